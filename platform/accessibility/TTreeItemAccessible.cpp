// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/TTreeItemAccessible.h"

#include "platform/widgets/TTreeView.h"

#include <QAccessible>
#include <QItemSelectionModel>

TTreeItemAccessible::TTreeItemAccessible(TTreeView *tree, const QModelIndex &index)
    : TTreeCellAccessible(tree), m_index(index)
{}

bool TTreeItemAccessible::isValid() const { return m_tree && m_tree->model() && m_index.isValid(); }

QString TTreeItemAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    if (t == QAccessible::Name) {
        const QString name = m_index.data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : name;
    }
    return t == QAccessible::Description ? m_index.data(Qt::AccessibleDescriptionRole).toString() : QString();
}

QRect TTreeItemAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect shown = m_tree->visualRect(m_index);
    return shown.isNull() ? QRect() : shown.translated(m_tree->viewport()->mapToGlobal(QPoint(0, 0)));
}

// Qt's bridge to the Linux bus marks an item with the tree-item role as transient, which
// forbids screen readers to cache anything about it, so that they ask for its
// name, role, states and interfaces again at every use: several hundred
// calls, and a tenth of a second or more, each time the focus comes back to
// the tree. Over AT-SPI a cell has the same role (table cell) and may be
// cached; the item's states and actions stay a tree item's, and the bridge
// reports their changes, which keeps a reader's cache right.
QAccessible::Role TTreeItemAccessible::role() const { return CellRole ? QAccessible::Cell : QAccessible::TreeItem; }

// The tree's current item is focused only while the tree has the focus
// (why: TreeAnnouncer::announceCurrentItem).
QAccessible::State TTreeItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QRect tree(m_tree->mapToGlobal(QPoint(0, 0)), m_tree->size());
    state.invisible = !tree.intersects(rect());
    const QItemSelectionModel *selection = m_tree->selectionModel();
    state.selected = selection && selection->isSelected(m_index);
    state.focused = selection && selection->currentIndex() == m_index && m_tree->hasFocus();
    if (m_index.flags() & Qt::ItemIsSelectable) {
        state.selectable = true;
        state.focusable = true;
        state.multiSelectable = m_tree->selectionMode() == QAbstractItemView::MultiSelection;
        state.extSelectable = m_tree->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    state.expandable = m_tree->model()->hasChildren(m_index);
    state.expanded = m_tree->isExpanded(m_index);
    return state;
}

void *TTreeItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    if (type == QAccessible::AttributesInterface)
        return static_cast<QAccessibleAttributesInterface *>(this);
#endif
    return nullptr;
}

bool TTreeItemAccessible::isSelected() const { return state().selected; }

QList<QAccessibleInterface *> TTreeItemAccessible::columnHeaderCells() const
{
    // the tree's first children
    QAccessibleInterface *header = isValid() && !m_tree->isHeaderHidden() ? table()->child(m_index.column()) : nullptr;
    return header ? QList<QAccessibleInterface *> {header} : QList<QAccessibleInterface *>();
}

QList<QAccessibleInterface *> TTreeItemAccessible::rowHeaderCells() const { return {}; }
int TTreeItemAccessible::columnIndex() const { return isValid() ? m_index.column() : -1; }

int TTreeItemAccessible::rowIndex() const { return isValid() ? m_tree->RowOf(m_index) : -1; }

int TTreeItemAccessible::columnExtent() const { return 1; }
int TTreeItemAccessible::rowExtent() const { return 1; }
QAccessibleInterface *TTreeItemAccessible::table() const { return parent(); }

QStringList TTreeItemAccessible::actionNames() const { return {toggleAction()}; }

void TTreeItemAccessible::doAction(const QString &actionName)
{
    if (actionName == toggleAction() && isValid() && m_tree->selectionModel())
        m_tree->selectionModel()->setCurrentIndex(m_index,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QStringList TTreeItemAccessible::keyBindingsForAction(const QString &) const { return {}; }

#ifdef KWENTRA_ATTRIBUTES_INTERFACE
QList<QAccessible::Attribute> TTreeItemAccessible::attributeKeys() const { return {QAccessible::Attribute::Level}; }

QVariant TTreeItemAccessible::attributeValue(QAccessible::Attribute key) const
{
    if (key != QAccessible::Attribute::Level || !isValid())
        return {};
    return TTreeView::LevelOf(m_index);
}
#endif
