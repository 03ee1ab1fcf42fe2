// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/TTreeViewAccessible.h"

#include "platform/accessibility/ActivationReports.h"
#include "platform/Logging.h"
#include "platform/accessibility/TTreeItemAccessible.h"
#include "platform/widgets/TTreeView.h"

#include <QAccessible>
#include <QLibraryInfo>

QAccessibleInterface *TTreeViewAccessible::Factory(const QString &className, QObject *object)
{
    // Qt's own accessible tree is made by asking Qt for the tree's interface
    // once more, with this factory out of the way; the answer given here then
    // replaces it as the tree's interface, and Qt's cells take this one for
    // their parent.
    // Qt then holds two interfaces for the tree in its cache, which a Qt
    // built for debugging refuses with an assertion (QAccessibleCache
    // allows one per object): there the tree keeps Qt's own interface.
    static bool makingQtOwn = false;
    auto *tree = qobject_cast<TTreeView *>(object);
    if (makingQtOwn || !tree || className != QLatin1String(tree->metaObject()->className()))
        return nullptr;
    if (QLibraryInfo::isDebugBuild()) {
        static const bool reported = [] {
            qCWarning(lcAccessibility) << "Qt is built for debugging: the tree keeps Qt's own accessible"
                                          " interface, and screen readers may hear the wrong item named as"
                                          " the selected one";
            return true;
        }();
        Q_UNUSED(reported);
        return nullptr;
    }
    makingQtOwn = true;
    QAccessibleInterface *qt = QAccessible::queryAccessibleInterface(tree);
    makingQtOwn = false;
    if (!qt || !qt->tableInterface() || qt->role() != QAccessible::Tree) {
        qCWarning(lcAccessibility) << "Qt gives the tree no accessible table: screen readers may hear"
                                      " the wrong item named as the selected one";
        return nullptr;
    }
    return new TTreeViewAccessible(tree, qt);
}

TTreeViewAccessible::TTreeViewAccessible(TTreeView *tree, QAccessibleInterface *qt) : m_tree(tree), m_qt(qt) {}

TTreeViewAccessible::~TTreeViewAccessible()
{
    dropItems(true);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_qt));
}

QAccessibleInterface *TTreeViewAccessible::item(QAccessibleInterface *qt) const
{
    if (!qt || qt->role() != QAccessible::TreeItem)
        return qt;
    const QAccessible::Id qtId = QAccessible::uniqueId(qt);
    if (QAccessibleInterface *known = QAccessible::accessibleInterface(m_items.value(qtId)))
        return known;
    QAccessibleInterface *standIn = new TTreeItemAccessible(m_tree, qt);
    m_items.insert(qtId, QAccessible::registerAccessibleInterface(standIn));
    return standIn;
}

// The items whose Qt item is gone (or all of them).
void TTreeViewAccessible::dropItems(bool all)
{
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (all || !QAccessible::accessibleInterface(it.key())) {
            QAccessible::deleteAccessibleInterface(it.value());
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

QAccessibleInterface *qtItemOf(const QAccessibleInterface *child)
{
    if (auto *standIn = dynamic_cast<const TTreeItemAccessible *>(child))
        return standIn->qtItem();
    return const_cast<QAccessibleInterface *>(child);
}

} // namespace

bool TTreeViewAccessible::isValid() const { return m_qt->isValid(); }
QObject *TTreeViewAccessible::object() const { return m_qt->object(); }
QWindow *TTreeViewAccessible::window() const { return m_qt->window(); }
QList<QPair<QAccessibleInterface *, QAccessible::Relation>> TTreeViewAccessible::relations(
    QAccessible::Relation match) const
{
    return m_qt->relations(match);
}
QAccessibleInterface *TTreeViewAccessible::focusChild() const { return item(m_qt->focusChild()); }
QAccessibleInterface *TTreeViewAccessible::childAt(int x, int y) const { return item(m_qt->childAt(x, y)); }
QAccessibleInterface *TTreeViewAccessible::parent() const { return m_qt->parent(); }
// The children are Qt's, the header's cells first even when it is hidden:
// Qt's own events about the items name them by that count.
QAccessibleInterface *TTreeViewAccessible::child(int index) const { return item(m_qt->child(index)); }
int TTreeViewAccessible::childCount() const { return m_qt->childCount(); }

int TTreeViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    QAccessibleInterface *qt = qtItemOf(child);
    return qt ? m_qt->indexOfChild(qt) : -1;
}
QString TTreeViewAccessible::text(QAccessible::Text t) const { return m_qt->text(t); }
void TTreeViewAccessible::setText(QAccessible::Text t, const QString &text) { m_qt->setText(t, text); }
QRect TTreeViewAccessible::rect() const { return m_qt->rect(); }
QAccessible::Role TTreeViewAccessible::role() const { return m_qt->role(); }
QAccessible::State TTreeViewAccessible::state() const { return m_qt->state(); }
QColor TTreeViewAccessible::foregroundColor() const { return m_qt->foregroundColor(); }
QColor TTreeViewAccessible::backgroundColor() const { return m_qt->backgroundColor(); }
void TTreeViewAccessible::virtual_hook(int id, void *data) { m_qt->virtual_hook(id, data); }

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
    return m_qt->interface_cast(type);
}

QAccessibleInterface *TTreeViewAccessible::caption() const { return table()->caption(); }
QAccessibleInterface *TTreeViewAccessible::summary() const { return table()->summary(); }
QAccessibleInterface *TTreeViewAccessible::cellAt(int row, int column) const
{
    return item(table()->cellAt(row, column));
}
// A hidden header describes no column: a screen reader would show its
// caption with every item.
QString TTreeViewAccessible::columnDescription(int column) const
{
    return m_tree->isHeaderHidden() ? QString() : table()->columnDescription(column);
}
QString TTreeViewAccessible::rowDescription(int row) const { return table()->rowDescription(row); }
int TTreeViewAccessible::selectedColumnCount() const { return table()->selectedColumnCount(); }
int TTreeViewAccessible::columnCount() const { return table()->columnCount(); }
int TTreeViewAccessible::rowCount() const { return table()->rowCount(); }
QList<int> TTreeViewAccessible::selectedColumns() const { return table()->selectedColumns(); }
bool TTreeViewAccessible::isColumnSelected(int column) const { return table()->isColumnSelected(column); }
bool TTreeViewAccessible::isRowSelected(int row) const { return table()->isRowSelected(row); }
bool TTreeViewAccessible::selectRow(int row) { return table()->selectRow(row); }
bool TTreeViewAccessible::selectColumn(int column) { return table()->selectColumn(column); }
bool TTreeViewAccessible::unselectRow(int row) { return table()->unselectRow(row); }
bool TTreeViewAccessible::unselectColumn(int column) { return table()->unselectColumn(column); }
void TTreeViewAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    if (ActivationReports::AppliedAlready(event))
        return;
    ActivationReports::Applied(event);
    table()->modelChange(event);
    dropItems(false);
}

// Qt's tree answers whether a visible row is selected rightly: the selection
// is taken from there.
QList<int> TTreeViewAccessible::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isRowSelected(row))
            rows << row;
    return rows;
}

int TTreeViewAccessible::selectedRowCount() const { return int(selectedRows().size()); }

QList<QAccessibleInterface *> TTreeViewAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    for (int row : selectedRows())
        for (int column = 0; column < columnCount(); ++column)
            if (QAccessibleInterface *cell = cellAt(row, column))
                cells << cell;
    return cells;
}

int TTreeViewAccessible::selectedCellCount() const { return int(selectedCells().size()); }

#ifdef KWENTRA_SELECTION_INTERFACE
int TTreeViewAccessible::selectedItemCount() const { return selectedCellCount(); }
QList<QAccessibleInterface *> TTreeViewAccessible::selectedItems() const { return selectedCells(); }

bool TTreeViewAccessible::isSelected(QAccessibleInterface *childItem) const
{
    const QAccessibleTableCellInterface *cell = childItem ? childItem->tableCellInterface() : nullptr;
    return cell && cell->isSelected();
}

bool TTreeViewAccessible::select(QAccessibleInterface *childItem)
{
    const QAccessibleTableCellInterface *cell = childItem ? childItem->tableCellInterface() : nullptr;
    return cell && selectRow(cell->rowIndex());
}

bool TTreeViewAccessible::unselect(QAccessibleInterface *childItem)
{
    const QAccessibleTableCellInterface *cell = childItem ? childItem->tableCellInterface() : nullptr;
    return cell && unselectRow(cell->rowIndex());
}

bool TTreeViewAccessible::selectAll() { return m_qt->selectionInterface() && m_qt->selectionInterface()->selectAll(); }
bool TTreeViewAccessible::clear() { return m_qt->selectionInterface() && m_qt->selectionInterface()->clear(); }
#endif
