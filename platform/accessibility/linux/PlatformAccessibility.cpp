// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/PlatformAccessibility.h"

#include "platform/Logging.h"
#include "platform/accessibility/ActivationReports.h"
#include "platform/accessibility/linux/AccessibilityBus.h"
#include "platform/accessibility/TTreeItemAccessible.h"
#include "platform/accessibility/linux/AtSpi.h"
#include "platform/accessibility/TreeAnnouncer.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace PlatformAccessibility {

namespace {

QPointer<AtSpi::Echo> echo;

// The bridge's own report of a window's activation is what makes dropping
// the second one right. The first activation heard while a screen reader
// listens for window events settles it; if the bridge sent none, the
// dropping ends there and Qt's own reports go out from then on.
void checkActivationReported(QObject *window)
{
    static bool settled = false;
    auto *widget = qobject_cast<QWidget *>(window);
    if (settled || !echo || !widget || !widget->isActiveWindow())
        return;
    const bool wasListening = echo->Listening();
    if (!echo->Listen() || !wasListening)
        return; // the bridge's report may have gone before the echo was heard
    const QString path = AtSpi::PathOf(QAccessible::queryAccessibleInterface(widget));
    echo->AfterRoundTrip([path] {
        if (settled || !echo)
            return;
        if (echo->Heard(QStringLiteral("Activate"), path, QString())) {
            settled = true;
            qCDebug(lcAccessibility) << "Qt's accessibility bridge reports window activations itself";
            return;
        }
        echo->AskListened(QStringLiteral("window:"), [](bool listened) {
            if (settled || !listened)
                return; // nobody asked for window events: the bridge sends none
            settled = true;
            qCWarning(lcAccessibility) << "Qt's accessibility bridge did not report a window's activation itself:"
                                          " its accessibility events about windows are passed on from now on";
            ActivationReports::Remove();
        });
    });
}

// Qt's bridge to the Linux bus drops a tree item's expanded state change in
// the Qt versions this program was first made with; screen readers there
// announce an expansion only from its own event. Where the bridge sends it
// (the echo shows it), nothing is added.
void reportExpansion(QAccessibleInterface *item, bool expanded)
{
    static bool bridgeReports = false;
    if (bridgeReports || !item)
        return;
    const QString path = AtSpi::PathOf(item);
    const auto send = [path, expanded](QAccessibleInterface *now) {
        if (AtSpi::StateChanged(now, "expanded", expanded) && echo)
            echo->Expect(QStringLiteral("StateChanged"), path, QStringLiteral("expanded"));
    };
    const bool wasListening = echo && echo->Listening();
    if (!wasListening) {
        // The bridge's report, if any, went before the echo listened.
        if (echo)
            echo->Listen();
        send(item);
        return;
    }
    // The bridge's report, if any, is on its way already. The echo holds the
    // bridge's reports apart from the program's own, whatever else came.
    const QAccessible::Id id = QAccessible::uniqueId(item);
    echo->AfterRoundTrip([id, path, send] {
        if (echo && echo->Heard(QStringLiteral("StateChanged"), path, QStringLiteral("expanded"))) {
            bridgeReports = true;
            qCDebug(lcAccessibility) << "Qt's accessibility bridge reports expansions itself";
            return;
        }
        if (QAccessibleInterface *now = QAccessible::accessibleInterface(id))
            send(now);
    });
}

} // namespace

void Prepare() { AccessibilityBus::RequestAlwaysOn(); }

// Debian 12, Debian 13 and Debian testing.
QList<QVersionNumber> TestedQt() { return {{6, 4}, {6, 8}, {6, 11}}; }

void Attach(QObject *owner)
{
    new AccessibilityBus(owner);
    echo = new AtSpi::Echo(owner);
    // The echo is heard only from the moment it listens: it starts as soon
    // as the bridge is connected, which is before any window is in use.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, echo, [] { echo->Listen(); });
    ActivationReports::Install();
    ActivationReports::Dropped = &checkActivationReported;
    TreeAnnouncer::ExpansionReported = &reportExpansion;
    TTreeItemAccessible::CellRole = true;
}

void Detach()
{
    TreeAnnouncer::ExpansionReported = nullptr;
    ActivationReports::Dropped = nullptr;
    TTreeItemAccessible::CellRole = false;
    ActivationReports::Remove();
    delete echo;
}

} // namespace PlatformAccessibility
