// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/PlatformDesktop.h"

#include "platform/Logging.h"
#include "platform/desktop/windows/WindowsColours.h"
#include "platform/widgets/TApplication.h"

#include <QGuiApplication>
#include <QObject>
#include <QtGui/private/qguiapplication_p.h>

#include <windows.h>

namespace {

// Keeps the activation from windows that are not on the screen. The
// windowsvista style makes a hidden helper window a top-level window when
// it first draws a tree (createTreeViewHelperWindow: SetParent(helper,
// NULL)); Wine 10's SetParent moves the window without SWP_NOACTIVATE, and
// its window-position code then makes the helper the foreground window. The
// main window, just activated, loses the activation to a window nobody
// sees: the keys go there, and Qt draws the main window inactive. Windows'
// own SetParent activates nothing, so there this never refuses anything.
class NoHiddenActivation : public QObject
{
public:
    explicit NoHiddenActivation(QObject *owner) : QObject(owner)
    {
        m_hook = SetWindowsHookExW(WH_CBT, &NoHiddenActivation::filter, nullptr, GetCurrentThreadId());
        if (!m_hook)
            qCWarning(lcWindowSystem) << "no CBT hook (" << GetLastError()
                                      << "): a hidden window may take the activation";
    }
    ~NoHiddenActivation() override
    {
        if (m_hook)
            UnhookWindowsHookEx(m_hook);
    }

private:
    static LRESULT CALLBACK filter(int code, WPARAM wParam, LPARAM lParam)
    {
        // A null window is a deactivation, which goes through.
        const auto window = reinterpret_cast<HWND>(wParam);
        if (code == HCBT_ACTIVATE && window && !IsWindowVisible(window))
            return 1;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook = nullptr;
};

} // namespace

// Qt's Windows platform gives a window shown over another its owner itself.
namespace PlatformDesktop {

void ChoosePlatform(int, char *[]) {}

void Attach(TApplication &application, QObject *owner)
{
    // What keeps the keyboard with the windows the program brings up:
    // - the main window comes up under the greeting before the greeting
    //   leaves (TForm::ShowModal). Hidden first, the greeting would leave the
    //   program with no window on the screen, and Windows takes such a
    //   program for one in the background, whose new windows do not get the
    //   keyboard;
    // - Qt forces the activation of a window the program brings up while
    //   another program is in the foreground (AlwaysActivateWindow);
    // - no window off the screen takes the activation (NoHiddenActivation).
    using QNativeInterface::Private::QWindowsApplication;
    if (auto *windows = qGuiApp->nativeInterface<QWindowsApplication>()) {
        new NoHiddenActivation(owner);
        application.MainWindowBeforeModalEnds = true;
        windows->setWindowActivationBehavior(QWindowsApplication::AlwaysActivateWindow);
    } else if (QGuiApplication::platformName() == u"windows")
        qCWarning(lcWindowSystem) << "Qt's Windows platform has no activation setting: a window the program"
                                     " opens may come up without the keyboard";
}

void FollowColours(QObject *owner) { new WindowsColours(owner); }

} // namespace PlatformDesktop
