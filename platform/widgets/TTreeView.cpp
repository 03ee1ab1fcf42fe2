// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/TTreeView.h"

#include "platform/keys/Keyboard.h"
#include "platform/widgets/TApplication.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

TTreeView::TTreeView(QWidget *parent) : QTreeWidget(parent) {}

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

int TTreeView::RowOf(const QModelIndex &index) const
{
    return index.isValid() ? int(VisibleRows().indexOf(index.siblingAtColumn(0))) : -1;
}

int TTreeView::LevelOf(const QModelIndex &index)
{
    int level = 0;
    for (QModelIndex up = index; up.isValid(); up = up.parent())
        ++level;
    return level;
}

void TTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    emit CurrentChanging(current, previous);
    QTreeWidget::currentChanged(current, previous);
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
    QTreeWidget::focusInEvent(event); // makes the first item current if none is
    // The item that has the focus is the selected one, as the user hears it.
    if (selectedItems().isEmpty() && currentItem())
        currentItem()->setSelected(true);
}

void TTreeView::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown) {
        quint16 key = Keyboard::VirtualKey(*event);
        const TShiftState shift = Keyboard::ShiftState(*event);
        m_focusLeft = false;
        const bool pressed = key != 0;
        Application->Guard([&] { OnKeyDown(this, key, shift); });
        // The handler consumed the key, or the key opened a window, which
        // has been closed again by now: the key has done its work.
        if ((pressed && key == 0) || m_focusLeft) {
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
