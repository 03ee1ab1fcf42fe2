// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/ActivationReports.h"

#include "platform/Logging.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QWidget>

namespace ActivationReports {

void Handle(QAccessibleEvent *event);

namespace {

bool installed = false;
QAccessible::UpdateHandler next = nullptr; // a handler installed before this one

bool isActivationReport(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::StateChanged)
        return false;
    QAccessible::State onlyActive;
    onlyActive.active = true;
    if (static_cast<QAccessibleStateChangeEvent *>(event)->changedStates() != onlyActive)
        return false;
    // The bridge reports the activation of windows alone.
    const QObject *object = event->object();
    const bool window = object && object->isWidgetType() && static_cast<const QWidget *>(object)->isWindow();
    qCDebug(lcAccessibility) << "activation report about" << object << (window ? "dropped" : "passed on");
    return window;
}

void passOn(QAccessibleEvent *event)
{
    if (next) {
        next(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    const QAccessible::UpdateHandler between = QAccessible::installUpdateHandler(&Handle);
    if (between)
        qCWarning(lcAccessibility) << "an accessibility update handler installed while an event was passed on"
                                      " has been replaced";
}

} // namespace

void Handle(QAccessibleEvent *event)
{
    if (isActivationReport(event)) {
        if (Dropped)
            Dropped(event->object());
        return;
    }
    passOn(event);
}

void Install()
{
    if (installed)
        return;
    next = QAccessible::installUpdateHandler(&Handle);
    installed = true;
}

void Remove()
{
    if (!installed)
        return;
    QAccessible::installUpdateHandler(next);
    next = nullptr;
    installed = false;
}

} // namespace ActivationReports
