// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/PlatformDesktop.h"

#include "platform/Logging.h"
#include "platform/desktop/windows/WindowsColours.h"

#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>

// Qt's Windows platform gives a window shown over another its owner itself.
namespace PlatformDesktop {

void ChoosePlatform(int, char *[]) {}

void Attach(TApplication &, QObject *)
{
    // When the greeting closes, the program has no window on the screen for
    // a moment and Windows takes it for a program in the background: the
    // main window that comes up next would then not be activated, and the
    // keyboard (and a screen reader's focus) would stay wherever it was.
    // The program always activates the window it brings up.
    using QNativeInterface::Private::QWindowsApplication;
    if (auto *windows = qGuiApp->nativeInterface<QWindowsApplication>())
        windows->setWindowActivationBehavior(QWindowsApplication::AlwaysActivateWindow);
    else if (QGuiApplication::platformName() == u"windows")
        qCWarning(lcWindowSystem) << "Qt's Windows platform has no activation setting: a window the program"
                                     " opens may come up without the keyboard";
}

void FollowColours(QObject *owner) { new WindowsColours(owner); }

} // namespace PlatformDesktop
