// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/ActivationReports.h"

#include "platform/Logging.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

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

// Where updateAccessibility passes an event on when no handler takes it:
// the platform's bridge. Qt has done its own part of the update (a table's
// model change) before the handler's turn; updateAccessibility called again
// would do it a second time.
void passOn(QAccessibleEvent *event)
{
    if (next) {
        next(event);
        return;
    }
    QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility *bridge = platform ? platform->accessibility() : nullptr)
        bridge->notifyAccessibilityUpdate(event);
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
