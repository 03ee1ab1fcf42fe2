#include "platform/TTreeView.h"

#include "platform/Keyboard.h"
#include "platform/TApplication.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

TTreeView::TTreeView(QWidget *parent) : QTreeWidget(parent)
{
}

void TTreeView::SetHideSelection(bool hide)
{
    QPalette p = palette();
    const QPalette active = QPalette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               hide ? active.color(QPalette::Active, QPalette::Base) : active.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               hide ? active.color(QPalette::Active, QPalette::Text) : active.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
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
        Application->Guard([&] { OnKeyDown(this, key, shift); });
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
            const int needed = fontMetrics().horizontalAdvance(caption) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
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
