// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/TTreeView.h"

#include "platform/keys/Keyboard.h"
#include "platform/widgets/TApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

TTreeView::TTreeView(QWidget *parent) : QTreeWidget(parent)
{
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { announceExpanded(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { announceExpanded(item, false); });
}

namespace {

// The item's row among the tree's visible rows; -1 when it is not shown
// (under a collapsed chapter).
int visibleRow(QTreeWidget *tree, QTreeWidgetItem *item)
{
    int row = 0;
    for (QTreeWidgetItem *i = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr; i;
         i = tree->itemBelow(i), ++row)
        if (i == item)
            return row;
    return -1;
}

// The accessible child of the tree that stands for the item: the cell on
// its visible row, as the tree's accessible table counts rows.
QAccessibleInterface *accessibleItem(QTreeWidget *tree, QTreeWidgetItem *item, int *childIndex = nullptr)
{
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(tree);
    QAccessibleTableInterface *table = view ? view->tableInterface() : nullptr;
    const int row = table && item ? visibleRow(tree, item) : -1;
    QAccessibleInterface *cell = row >= 0 ? table->cellAt(row, 0) : nullptr;
    if (cell && childIndex)
        *childIndex = view->indexOfChild(cell);
    return cell;
}

void sayFocused(QAccessibleInterface *accessible)
{
    QAccessible::State changed;
    changed.focused = true;
    QAccessibleStateChangeEvent event(accessible, changed);
    QAccessible::updateAccessibility(&event);
}

int levelOf(const QModelIndex &index)
{
    int level = 0;
    for (QModelIndex up = index; up.isValid(); up = up.parent())
        ++level;
    return level;
}

} // namespace

QList<QModelIndex> TTreeView::VisibleRows() const
{
    QList<QModelIndex> shown;
    const auto add = [&](const auto &self, const QModelIndex &parent) -> void {
        for (int row = 0; row < model()->rowCount(parent); ++row) {
            if (isRowHidden(row, parent))
                continue;
            const QModelIndex index = model()->index(row, 0, parent);
            shown << index;
            if (isExpanded(index))
                self(self, index);
        }
    };
    if (model())
        add(add, rootIndex());
    return shown;
}

void TTreeView::SayLevelChanges(const QString &levelText)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The items report their level on the bus (TTreeItemAccessible), and
    // screen readers say it when it changes.
    Q_UNUSED(levelText);
#else
    m_levelText = levelText;
#endif
}

void TTreeView::describeLevel(QTreeWidgetItem *item, bool say)
{
    if (!item || m_levelText.isEmpty())
        return;
    const QString description = say ? m_levelText.arg(levelOf(indexFromItem(item))) : QString();
    if (item->data(0, Qt::AccessibleDescriptionRole).toString() == description)
        return;
    item->setData(0, Qt::AccessibleDescriptionRole, description);
    // A screen reader may hold the description it read before.
    if (QAccessibleInterface *child = QAccessible::isActive() ? accessibleItem(this, item) : nullptr) {
        QAccessibleEvent event(child, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Before Qt announces the new current item.
    describeLevel(itemFromIndex(current), !previous.isValid() || levelOf(current) != levelOf(previous));
    QTreeWidget::currentChanged(current, previous);
}

void TTreeView::announceCurrentItem()
{
    if (!QAccessible::isActive() || !hasFocus())
        return;
    int index = -1;
    QAccessibleInterface *item = accessibleItem(this, currentItem(), &index);
    if (!item)
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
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
    // changes (a magnifier, say).
    sayFocused(QAccessible::queryAccessibleInterface(this));
    sayFocused(item);
}

void TTreeView::announceExpanded(QTreeWidgetItem *item, bool expanded)
{
    if (!QAccessible::isActive())
        return;
    // After Qt's own handling of the change, which reports it first.
    QPersistentModelIndex index(indexFromItem(item));
    QMetaObject::invokeMethod(
        this,
        [this, index, expanded] {
            QTreeWidgetItem *item = itemFromIndex(index);
            QAccessibleInterface *child = item ? accessibleItem(this, item) : nullptr;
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

void TTreeView::SetHideSelection(bool hide)
{
    m_hideSelection = hide;
    applySelectionColours();
}

void TTreeView::applySelectionColours()
{
    // Derived from the application's palette, which the desktop's colours may
    // change at any time: then again.
    const QPalette application = QApplication::palette(this);
    // Only the roles set here are the tree's own; the others follow the window.
    QPalette p = application;
    p.setResolveMask(0);
    const bool hide = m_hideSelection;
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               application.color(QPalette::Active, hide ? QPalette::Base : QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               application.color(QPalette::Active, hide ? QPalette::Text : QPalette::HighlightedText));
    // A modal window disables the main window: the tree keeps its inactive
    // look then, legible and without the highlight, instead of greying out.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        p.setBrush(QPalette::Disabled, r, p.brush(QPalette::Inactive, r));
    }
    m_applyingColours = true;
    setPalette(p);
    m_applyingColours = false;
}

void TTreeView::changeEvent(QEvent *event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_applyingColours)
        applySelectionColours();
}

QItemSelectionModel::SelectionFlags TTreeView::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    if (index.isValid() && command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void TTreeView::focusOutEvent(QFocusEvent *event)
{
    QTreeWidget::focusOutEvent(event);
    m_focusLeft = true;
}

void TTreeView::focusInEvent(QFocusEvent *event)
{
    // Coming into the tree, the level is heard with the item.
    describeLevel(currentItem(), true);
    QTreeWidget::focusInEvent(event); // makes the first item current if none is
    // The item that has the focus is the selected one, as the user hears it.
    if (selectedItems().isEmpty() && currentItem())
        currentItem()->setSelected(true);
    // After Qt's own announcement of the tree, which names no item.
    QMetaObject::invokeMethod(this, &TTreeView::announceCurrentItem, Qt::QueuedConnection);
}

void TTreeView::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown) {
        quint16 key = Keyboard::VirtualKey(*event);
        const TShiftState shift = Keyboard::ShiftState(*event);
        m_focusLeft = false;
        Application->Guard([&] { OnKeyDown(this, key, shift); });
        // The key opened a window, which has been closed again by now: the
        // key has done its work.
        if (m_focusLeft) {
            event->accept();
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}

void TTreeView::mousePressEvent(QMouseEvent *event)
{
    // A click on the empty part of the tree keeps the selected item.
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (OnDblClick)
        Application->Guard([&] { OnDblClick(this); });
}

bool TTreeView::viewportEvent(QEvent *event)
{
    // A caption that does not fit is shown whole in a tooltip.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) {
            const QRect shown = visualRect(index).intersected(viewport()->rect());
            const QString caption = index.data().toString();
            const int needed =
                fontMetrics().horizontalAdvance(caption) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
            if (needed > shown.width()) {
                QToolTip::showText(help->globalPos(), caption, viewport(), shown);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}
