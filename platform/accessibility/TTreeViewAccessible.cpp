// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/TTreeViewAccessible.h"

#include "platform/accessibility/TTreeHeaderAccessible.h"
#include "platform/accessibility/TTreeItemAccessible.h"
#include "platform/widgets/TTreeView.h"

#include <QAccessible>
#include <QHeaderView>
#include <QItemSelectionModel>

TTreeViewAccessible::TTreeViewAccessible(TTreeView *tree) : QAccessibleWidget(tree, QAccessible::Tree) {}

TTreeViewAccessible::~TTreeViewAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : std::as_const(m_headers))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *TTreeViewAccessible::Factory(const QString &, QObject *object)
{
    if (auto *tree = qobject_cast<TTreeView *>(object))
        return new TTreeViewAccessible(tree);
    return nullptr;
}

TTreeView *TTreeViewAccessible::tree() const { return static_cast<TTreeView *>(widget()); }

QModelIndex TTreeViewAccessible::indexOfRow(int row, int column) const
{
    const QList<QModelIndex> shown = tree()->VisibleRows();
    if (row < 0 || row >= shown.size() || column < 0 || column >= columnCount())
        return {};
    return shown[row].siblingAtColumn(column);
}

QAccessibleInterface *TTreeViewAccessible::item(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    if (QAccessibleInterface *known = QAccessible::accessibleInterface(m_items.value(index)))
        return known;
    QAccessibleInterface *made = new TTreeItemAccessible(tree(), index);
    m_items.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface *TTreeViewAccessible::header(int column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    if (QAccessibleInterface *known = QAccessible::accessibleInterface(m_headers.value(column)))
        return known;
    QAccessibleInterface *made = new TTreeHeaderAccessible(tree(), column);
    m_headers.insert(column, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessible::Role TTreeViewAccessible::role() const { return QAccessible::Tree; }

void *TTreeViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
#ifdef KWENTRA_SELECTION_INTERFACE
    if (type == QAccessible::SelectionInterface)
        return static_cast<QAccessibleSelectionInterface *>(this);
#endif
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    if (type == QAccessible::AttributesInterface)
        return static_cast<QAccessibleAttributesInterface *>(this);
#endif
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *TTreeViewAccessible::focusChild() const { return item(tree()->currentIndex()); }

QAccessibleInterface *TTreeViewAccessible::childAt(int x, int y) const
{
    const QWidget *viewport = tree()->viewport();
    return item(tree()->indexAt(viewport->mapFromGlobal(QPoint(x, y))));
}

// The header's cells come first, then each visible row's cells.
QAccessibleInterface *TTreeViewAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || columns == 0)
        return nullptr;
    if (index < columns)
        return header(index);
    return item(indexOfRow(index / columns - 1, index % columns));
}

int TTreeViewAccessible::childCount() const { return int(tree()->VisibleRows().size() + 1) * columnCount(); }

int TTreeViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (auto *headerCell = dynamic_cast<const TTreeHeaderAccessible *>(child))
        return headerCell->Tree() == tree() ? headerCell->Column() : -1;
    if (auto *itemCell = dynamic_cast<const TTreeItemAccessible *>(child)) {
        const int row = itemCell->Tree() == tree() ? tree()->RowOf(itemCell->Index()) : -1;
        return row < 0 ? -1 : (row + 1) * columnCount() + itemCell->Index().column();
    }
    return -1;
}

QAccessibleInterface *TTreeViewAccessible::caption() const { return nullptr; }
QAccessibleInterface *TTreeViewAccessible::summary() const { return nullptr; }
QAccessibleInterface *TTreeViewAccessible::cellAt(int row, int column) const { return item(indexOfRow(row, column)); }

// A hidden header describes no column: a screen reader would show its
// caption with every item.
QString TTreeViewAccessible::columnDescription(int column) const
{
    const QAbstractItemModel *model = tree()->model();
    if (tree()->isHeaderHidden() || !model)
        return {};
    return model->headerData(column, Qt::Horizontal).toString();
}

QString TTreeViewAccessible::rowDescription(int) const { return {}; }

int TTreeViewAccessible::columnCount() const
{
    const QAbstractItemModel *model = tree()->model();
    return model ? model->columnCount(tree()->rootIndex()) : 0;
}

int TTreeViewAccessible::rowCount() const { return int(tree()->VisibleRows().size()); }

// The tree selects one row at a time, and one row is always selected once
// the tree has been used (TTreeView).
QModelIndex TTreeViewAccessible::selectedIndex() const
{
    const QItemSelectionModel *selection = tree()->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

QList<int> TTreeViewAccessible::selectedRows() const
{
    const int row = tree()->RowOf(selectedIndex());
    return row >= 0 ? QList<int> {row} : QList<int>();
}

int TTreeViewAccessible::selectedRowCount() const { return int(selectedRows().size()); }

QList<QAccessibleInterface *> TTreeViewAccessible::selectedCells() const
{
    const QModelIndex selected = selectedIndex();
    QList<QAccessibleInterface *> cells;
    for (int column = 0; tree()->RowOf(selected) >= 0 && column < columnCount(); ++column)
        cells << item(selected.siblingAtColumn(column));
    return cells;
}

int TTreeViewAccessible::selectedCellCount() const { return int(selectedCells().size()); }

// A tree selects whole rows, never a column alone.
int TTreeViewAccessible::selectedColumnCount() const { return 0; }
QList<int> TTreeViewAccessible::selectedColumns() const { return {}; }
bool TTreeViewAccessible::isColumnSelected(int) const { return false; }
bool TTreeViewAccessible::selectColumn(int) { return false; }
bool TTreeViewAccessible::unselectColumn(int) { return false; }

bool TTreeViewAccessible::isRowSelected(int row) const { return row >= 0 && row == tree()->RowOf(selectedIndex()); }

// Selecting a row makes it the one selected row.
bool TTreeViewAccessible::selectRow(int row)
{
    const QModelIndex index = indexOfRow(row);
    QItemSelectionModel *selection = tree()->selectionModel();
    if (!index.isValid() || !selection)
        return false;
    selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

// The one selected row stays selected.
bool TTreeViewAccessible::unselectRow(int) { return false; }

// The items follow the tree's own: only those whose item is gone are
// dropped (taking it twice, as a bridge may, changes nothing).
void TTreeViewAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    const bool all = event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset;
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (all || !it.key().isValid()) {
            QAccessible::deleteAccessibleInterface(it.value());
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
}

#ifdef KWENTRA_SELECTION_INTERFACE
int TTreeViewAccessible::selectedItemCount() const { return selectedCellCount(); }
QList<QAccessibleInterface *> TTreeViewAccessible::selectedItems() const { return selectedCells(); }

bool TTreeViewAccessible::isSelected(QAccessibleInterface *childItem) const
{
    const QAccessibleTableCellInterface *cell = childItem ? childItem->tableCellInterface() : nullptr;
    return cell && indexOfChild(childItem) >= 0 && cell->isSelected();
}

bool TTreeViewAccessible::select(QAccessibleInterface *childItem)
{
    const QAccessibleTableCellInterface *cell = childItem ? childItem->tableCellInterface() : nullptr;
    return cell && indexOfChild(childItem) >= 0 && selectRow(cell->rowIndex());
}

bool TTreeViewAccessible::unselect(QAccessibleInterface *childItem)
{
    const QAccessibleTableCellInterface *cell = childItem ? childItem->tableCellInterface() : nullptr;
    return cell && indexOfChild(childItem) >= 0 && unselectRow(cell->rowIndex());
}

// One row at a time: neither all rows nor none.
bool TTreeViewAccessible::selectAll() { return false; }
bool TTreeViewAccessible::clear() { return false; }
#endif
