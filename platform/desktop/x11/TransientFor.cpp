// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/linux/TransientFor.h"

#include "platform/Logging.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

void SetTransientFor(QWidget *window, QWidget *below)
{
    // Qt writes the hint itself for dialogs, and there for an absent parent
    // the program's group leader: leave those to it.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window->windowType() == Qt::Dialog ||
        !window->testAttribute(Qt::WA_WState_Created))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        qCWarning(lcWindowSystem) << "No X11 connection: the window manager is not told that" << window->windowTitle()
                                  << "belongs over another window";
        return;
    }
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    if (below) {
        const auto parent = xcb_window_t(below->winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &parent);
    } else {
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(connection);
}
