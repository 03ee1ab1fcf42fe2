// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/MenuBarHover.h"

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>

MenuBarHover::MenuBarHover(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

bool MenuBarHover::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    auto *bar = qobject_cast<QMenuBar *>(watched);
    return bar && static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton && !bar->hasFocus() &&
        !QApplication::activePopupWidget();
}
