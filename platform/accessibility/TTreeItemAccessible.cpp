// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/TTreeItemAccessible.h"

#include "platform/widgets/TTreeView.h"

#include <QAccessible>

TTreeItemAccessible::TTreeItemAccessible(TTreeView *tree, QAccessibleInterface *qt)
    : m_tree(tree), m_qtId(QAccessible::uniqueId(qt))
{}

QAccessibleInterface *TTreeItemAccessible::qtItem() const { return QAccessible::accessibleInterface(m_qtId); }

bool TTreeItemAccessible::isValid() const
{
    QAccessibleInterface *qt = qtItem();
    return qt && qt->isValid();
}

QObject *TTreeItemAccessible::object() const { return qtItem() ? qtItem()->object() : nullptr; }
QWindow *TTreeItemAccessible::window() const { return qtItem() ? qtItem()->window() : nullptr; }

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> TTreeItemAccessible::relations(
    QAccessible::Relation match) const
{
    return qtItem() ? qtItem()->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
}

QAccessibleInterface *TTreeItemAccessible::focusChild() const { return nullptr; }
QAccessibleInterface *TTreeItemAccessible::childAt(int, int) const { return nullptr; }
QAccessibleInterface *TTreeItemAccessible::parent() const { return qtItem() ? qtItem()->parent() : nullptr; }
QAccessibleInterface *TTreeItemAccessible::child(int) const { return nullptr; }
int TTreeItemAccessible::childCount() const { return 0; }
int TTreeItemAccessible::indexOfChild(const QAccessibleInterface *) const { return -1; }
QString TTreeItemAccessible::text(QAccessible::Text t) const { return qtItem() ? qtItem()->text(t) : QString(); }
void TTreeItemAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (qtItem())
        qtItem()->setText(t, text);
}
QRect TTreeItemAccessible::rect() const { return qtItem() ? qtItem()->rect() : QRect(); }
// Qt's bridge to the Linux bus marks an item with the tree-item role as transient, which
// forbids screen readers to cache anything about it, so that they ask for its
// name, role, states and interfaces again at every use: several hundred
// calls, and a tenth of a second or more, each time the focus comes back to
// the tree. Over AT-SPI a cell has the same role (table cell) and may be
// cached; the item's states and actions stay Qt's tree item's, and the bridge
// reports their changes, which keeps a reader's cache right.
QAccessible::Role TTreeItemAccessible::role() const
{
    const QAccessible::Role qt = qtItem() ? qtItem()->role() : QAccessible::TreeItem;
    return qt == QAccessible::TreeItem && CellRole ? QAccessible::Cell : qt;
}

// Qt reports the tree's current item as focused whether the tree has the
// focus or not. A screen reader that looks for the focused object while the
// program is still switching windows (Orca does on the key that closed the
// window above) would then take the item as its focus silently, and say
// nothing when the item's own focus event comes. The item is focused here
// only while the tree has the focus.
QAccessible::State TTreeItemAccessible::state() const
{
    if (QAccessibleInterface *qt = qtItem()) {
        QAccessible::State state = qt->state();
        if (!m_tree->hasFocus())
            state.focused = false;
        return state;
    }
    QAccessible::State gone;
    gone.invalid = true;
    return gone;
}

QColor TTreeItemAccessible::foregroundColor() const { return qtItem() ? qtItem()->foregroundColor() : QColor(); }
QColor TTreeItemAccessible::backgroundColor() const { return qtItem() ? qtItem()->backgroundColor() : QColor(); }

void TTreeItemAccessible::virtual_hook(int id, void *data)
{
    if (qtItem())
        qtItem()->virtual_hook(id, data);
}

void *TTreeItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return qtCell() ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    if (type == QAccessible::AttributesInterface)
        return static_cast<QAccessibleAttributesInterface *>(this);
#endif
    return qtItem() ? qtItem()->interface_cast(type) : nullptr;
}

QAccessibleTableCellInterface *TTreeItemAccessible::qtCell() const
{
    return qtItem() ? qtItem()->tableCellInterface() : nullptr;
}

bool TTreeItemAccessible::isSelected() const { return qtCell() && qtCell()->isSelected(); }
QList<QAccessibleInterface *> TTreeItemAccessible::columnHeaderCells() const
{
    return qtCell() && !m_tree->isHeaderHidden() ? qtCell()->columnHeaderCells() : QList<QAccessibleInterface *>();
}
QList<QAccessibleInterface *> TTreeItemAccessible::rowHeaderCells() const
{
    return qtCell() ? qtCell()->rowHeaderCells() : QList<QAccessibleInterface *>();
}
int TTreeItemAccessible::columnIndex() const { return qtCell() ? qtCell()->columnIndex() : -1; }
int TTreeItemAccessible::rowIndex() const { return qtCell() ? qtCell()->rowIndex() : -1; }
int TTreeItemAccessible::columnExtent() const { return qtCell() ? qtCell()->columnExtent() : 0; }
int TTreeItemAccessible::rowExtent() const { return qtCell() ? qtCell()->rowExtent() : 0; }
QAccessibleInterface *TTreeItemAccessible::table() const { return qtCell() ? qtCell()->table() : nullptr; }

#ifdef KWENTRA_ATTRIBUTES_INTERFACE
QList<QAccessible::Attribute> TTreeItemAccessible::attributeKeys() const { return {QAccessible::Attribute::Level}; }

QVariant TTreeItemAccessible::attributeValue(QAccessible::Attribute key) const
{
    QAccessibleInterface *qt = qtItem();
    const QAccessibleTableCellInterface *cell = qt ? qt->tableCellInterface() : nullptr;
    if (key != QAccessible::Attribute::Level || !cell)
        return {};
    const int level = m_tree->LevelOfRow(cell->rowIndex());
    return level > 0 ? QVariant(level) : QVariant();
}
#endif
