// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/accessibility/ToolkitAttribute.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#define KWENTRA_SELECTION_INTERFACE 1
#endif

class TTreeView;

// The tree as screen readers see it: a table of the visible rows, one child
// for each cell of a row, after the header's cells, which are counted
// whether the header is shown or not (the tree's own focus and selection
// events name an item by that count). The rows, their selection and the
// items (TTreeItemAccessible, one for each item of the tree, kept as long as
// the item is) are taken from the tree at every question, so they are right
// after every expansion and collapse. A hidden header describes no column.
class TTreeViewAccessible
    : public QAccessibleWidget
    , public QAccessibleTableInterface
#ifdef KWENTRA_SELECTION_INTERFACE
    , public QAccessibleSelectionInterface
#endif
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    , public ToolkitAttribute::Interface
#endif
{
public:
    explicit TTreeViewAccessible(TTreeView *tree);
    ~TTreeViewAccessible() override;

    // For QAccessible::installFactory.
    static QAccessibleInterface *Factory(const QString &className, QObject *object);

    QAccessible::Role role() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // The table.
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

#ifdef KWENTRA_SELECTION_INTERFACE
    int selectedItemCount() const override;
    QList<QAccessibleInterface *> selectedItems() const override;
    bool isSelected(QAccessibleInterface *childItem) const override;
    bool select(QAccessibleInterface *childItem) override;
    bool unselect(QAccessibleInterface *childItem) override;
    bool selectAll() override;
    bool clear() override;
#endif

private:
    TTreeView *tree() const;
    // The index of the item on a visible row (invalid for none).
    QModelIndex indexOfRow(int row, int column = 0) const;
    // The one selected row's item (invalid for none).
    QModelIndex selectedIndex() const;
    // The item that stands for a cell of the tree, and the header's cell.
    QAccessibleInterface *item(const QModelIndex &index) const;
    QAccessibleInterface *header(int column) const;

    mutable QHash<QPersistentModelIndex, QAccessible::Id> m_items;
    mutable QHash<int, QAccessible::Id> m_headers;
};
