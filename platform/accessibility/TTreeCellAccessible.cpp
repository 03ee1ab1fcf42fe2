// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/TTreeCellAccessible.h"

#include "platform/widgets/TTreeView.h"

#include <QAccessible>
#include <QWindow>

QObject *TTreeCellAccessible::object() const { return nullptr; }
QWindow *TTreeCellAccessible::window() const { return m_tree ? m_tree->window()->windowHandle() : nullptr; }
QAccessibleInterface *TTreeCellAccessible::parent() const
{
    return m_tree ? QAccessible::queryAccessibleInterface(m_tree.data()) : nullptr;
}
QAccessibleInterface *TTreeCellAccessible::focusChild() const { return nullptr; }
QAccessibleInterface *TTreeCellAccessible::childAt(int, int) const { return nullptr; }
QAccessibleInterface *TTreeCellAccessible::child(int) const { return nullptr; }
int TTreeCellAccessible::childCount() const { return 0; }
int TTreeCellAccessible::indexOfChild(const QAccessibleInterface *) const { return -1; }
void TTreeCellAccessible::setText(QAccessible::Text, const QString &) {}
