// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/TreeAnnouncer.h"

#include "platform/widgets/TTreeView.h"

#include <QAccessible>
#include <QApplication>
#include <QPersistentModelIndex>

namespace {

void sayFocused(QAccessibleInterface *accessible)
{
    QAccessible::State changed;
    changed.focused = true;
    QAccessibleStateChangeEvent event(accessible, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

TreeAnnouncer::TreeAnnouncer(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

QAccessibleInterface *TreeAnnouncer::AccessibleItem(TTreeView *tree, const QModelIndex &index, int *childIndex)
{
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(tree);
    QAccessibleTableInterface *table = view ? view->tableInterface() : nullptr;
    const int row = table ? tree->RowOf(index) : -1;
    QAccessibleInterface *cell = row >= 0 ? table->cellAt(row, 0) : nullptr;
    if (cell && childIndex)
        *childIndex = view->indexOfChild(cell);
    return cell;
}

bool TreeAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::FocusIn)
        return false;
    auto *tree = qobject_cast<TTreeView *>(watched);
    if (!tree)
        return false;
    attach(tree);
    if (type == QEvent::FocusIn) {
        // Before the tree's own handling: coming into the tree, the level is
        // heard with the item.
        describeLevel(tree, tree->currentIndex(), true);
        // After Qt's own announcement of the tree, which names no item.
        QMetaObject::invokeMethod(
            tree, [tree] { announceCurrentItem(tree); }, Qt::QueuedConnection);
    }
    return false;
}

void TreeAnnouncer::attach(TTreeView *tree)
{
    connect(tree, &TTreeView::CurrentChanging, this, &TreeAnnouncer::currentChanging, Qt::UniqueConnection);
    connect(tree, &QTreeWidget::itemExpanded, this, &TreeAnnouncer::itemExpanded, Qt::UniqueConnection);
    connect(tree, &QTreeWidget::itemCollapsed, this, &TreeAnnouncer::itemCollapsed, Qt::UniqueConnection);
}

void TreeAnnouncer::currentChanging(const QModelIndex &current, const QModelIndex &previous)
{
    // Before the tree announces the new current item.
    if (auto *tree = qobject_cast<TTreeView *>(sender()))
        describeLevel(tree, current,
                      !previous.isValid() || TTreeView::LevelOf(current) != TTreeView::LevelOf(previous));
}

void TreeAnnouncer::itemExpanded(QTreeWidgetItem *item)
{
    announceExpanded(qobject_cast<TTreeView *>(sender()), item, true);
}

void TreeAnnouncer::itemCollapsed(QTreeWidgetItem *item)
{
    announceExpanded(qobject_cast<TTreeView *>(sender()), item, false);
}

void TreeAnnouncer::describeLevel(TTreeView *tree, const QModelIndex &index, bool say)
{
    if (!DescribesLevel || !index.isValid() || tree->LevelText().isEmpty())
        return;
    const QModelIndex item = index.siblingAtColumn(0);
    const QString description = say ? tree->LevelText().arg(TTreeView::LevelOf(item)) : QString();
    if (item.data(Qt::AccessibleDescriptionRole).toString() == description)
        return;
    tree->model()->setData(item, description, Qt::AccessibleDescriptionRole);
    // A screen reader may hold the description it read before.
    if (QAccessibleInterface *child = QAccessible::isActive() ? AccessibleItem(tree, item) : nullptr) {
        QAccessibleEvent event(child, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TreeAnnouncer::announceCurrentItem(TTreeView *tree)
{
    if (!QAccessible::isActive() || !tree->hasFocus())
        return;
    int index = -1;
    QAccessibleInterface *item = AccessibleItem(tree, tree->currentIndex(), &index);
    if (!item)
        return;
    QAccessibleEvent event(tree, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
    // Qt's bridge to the Linux accessibility bus takes the focused state from
    // the object it announced before whenever it announces another one: here
    // from the tree. Screen readers then hold the tree as unfocused while it
    // has the focus, and one that looks for the focused object while the
    // windows change over (Orca does, on the key that closed the window above)
    // finds the item first, takes it silently, and stays silent when the
    // item's own focus event comes. Told that the tree is focused, it finds
    // the tree, and the item's focus event names the item. (Later moves
    // between items take the state from the item before, not from the tree.)
    // The item is said again last, for those that follow the focus by these
    // changes (a magnifier, say). TTreeItemAccessible::state() is the other
    // half: the current item is focused only while the tree has the focus.
    sayFocused(QAccessible::queryAccessibleInterface(tree));
    sayFocused(item);
}

void TreeAnnouncer::announceExpanded(TTreeView *tree, QTreeWidgetItem *item, bool expanded)
{
    if (!tree || !QAccessible::isActive())
        return;
    // After Qt's own handling of the change, which reports it first.
    const QPersistentModelIndex index(tree->IndexOf(item));
    QMetaObject::invokeMethod(
        tree,
        [tree, index, expanded] {
            QAccessibleInterface *child = index.isValid() ? AccessibleItem(tree, index) : nullptr;
            if (!child)
                return;
            QAccessible::State changed;
            changed.expanded = true;
            QAccessibleStateChangeEvent event(child, changed);
            QAccessible::updateAccessibility(&event);
            if (ExpansionReported)
                ExpansionReported(child, expanded);
        },
        Qt::QueuedConnection);
}
