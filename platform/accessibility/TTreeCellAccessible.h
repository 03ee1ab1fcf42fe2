// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/TTreeView.h"

#include <QAccessibleInterface>
#include <QPointer>

// A cell of the tree's accessible table, an item's or the header's: no
// object or children of its own, its parent the tree. The tree's table
// numbers its cells (TTreeViewAccessible).
class TTreeCellAccessible : public QAccessibleInterface
{
public:
    explicit TTreeCellAccessible(TTreeView *tree) : m_tree(tree) {}

    TTreeView *Tree() const { return m_tree; }

    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    // The handbook's table of contents is read, never edited.
    void setText(QAccessible::Text t, const QString &text) override;

protected:
    QPointer<TTreeView> m_tree;
};
