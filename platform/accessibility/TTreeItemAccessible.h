// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/accessibility/ToolkitAttribute.h"

#include <QAccessibleInterface>
#include <QtGlobal>

class TTreeView;

// An item of the tree as screen readers see it: Qt's own accessible item,
// which it stands in for, with the item's level in the tree where Qt can
// report it (from 6.8, the object attribute "level"); a screen reader then
// says the level itself when it changes, as it does in native trees. Where
// the platform's bridge asks for it (CellRole), its role is a cell's, which
// that bridge lets screen readers cache (see role()).
class TTreeItemAccessible
    : public QAccessibleInterface
    , public QAccessibleTableCellInterface
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    , public QAccessibleAttributesInterface
#endif
{
public:
    TTreeItemAccessible(TTreeView *tree, QAccessibleInterface *qt);

    // Set at start-up by a platform whose bridge treats a tree item as
    // transient (see role()); elsewhere an item keeps Qt's role, from which
    // the bridge takes its control type and its expand and collapse actions.
    static inline bool CellRole = false;

    // Qt's item, or nullptr once Qt has dropped it.
    QAccessibleInterface *qtItem() const;

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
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
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    void virtual_hook(int id, void *data) override;

    // The cell: Qt's, but a hidden header is no column header.
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    QList<QAccessible::Attribute> attributeKeys() const override;
    QVariant attributeValue(QAccessible::Attribute key) const override;
#endif

private:
    QAccessibleTableCellInterface *qtCell() const;

    TTreeView *m_tree;
    QAccessible::Id m_qtId;
};
