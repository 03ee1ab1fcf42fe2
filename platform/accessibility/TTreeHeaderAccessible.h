// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class TTreeView;

// A cell of the tree's header as screen readers see it. While the header is
// hidden it is neither shown nor named, and screen readers pass over it.
class TTreeHeaderAccessible : public QAccessibleInterface
{
public:
    TTreeHeaderAccessible(TTreeView *tree, int column);

    TTreeView *Tree() const { return m_tree; }
    int Column() const { return m_column; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<TTreeView> m_tree;
    int m_column;
};
