// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/accessibility/TTreeCellAccessible.h"
#include "platform/accessibility/ToolkitAttribute.h"

#include <QPersistentModelIndex>

// An item of the tree as screen readers see it: a cell of the tree's table
// on the item's visible row, named by the item's text, with its selection,
// focus and expansion. It stays the same object for as long as the item is
// in the tree, wherever expansions move its row. Where Qt can report it
// (from 6.8), it has the object attribute "level", its level in the tree; a
// screen reader then says the level itself when it changes, as it does in
// native trees. Where the platform's bridge asks for it (CellRole), its role
// is a cell's, which that bridge lets screen readers cache (see role()).
class TTreeItemAccessible
    : public TTreeCellAccessible
    , public QAccessibleTableCellInterface
    , public QAccessibleActionInterface
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    , public QAccessibleAttributesInterface
#endif
{
public:
    TTreeItemAccessible(TTreeView *tree, const QModelIndex &index);

    // Set at start-up by a platform whose bridge treats a tree item as
    // transient (see role()); elsewhere an item has the tree item's role,
    // from which the bridge takes its control type.
    static inline bool CellRole = false;

    QModelIndex Index() const { return m_index; }

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // The cell: a hidden header is no column header.
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface *table() const override;

    // Toggling makes the item the current one, as a click does.
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    QList<QAccessible::Attribute> attributeKeys() const override;
    QVariant attributeValue(QAccessible::Attribute key) const override;
#endif

private:
    QPersistentModelIndex m_index;
};
