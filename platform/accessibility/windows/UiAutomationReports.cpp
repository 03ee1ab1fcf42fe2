// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/windows/UiAutomationReports.h"

#include "platform/Logging.h"
#include "platform/widgets/TJvMemo.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <qt_windows.h>
#include <uiautomation.h>

namespace UiAutomationReports {

void CaretMoved(TJvMemo *memo)
{
    if (!QAccessible::isActive() || !memo->isReadOnly())
        return;
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(memo);
    if (!text || !text->textInterface()) {
        static bool reported = false;
        if (!reported)
            qCWarning(lcAccessibility) << "the text area has no accessible text: screen readers will not follow"
                                          " its caret";
        reported = true;
        return;
    }
    const int caret = text->textInterface()->cursorPosition();
    QAccessibleTextSelectionEvent event(memo, caret, caret);
    QAccessible::updateAccessibility(&event);
}

QString ExpansionText(bool expanded) { return expanded ? QStringLiteral("rozwinięty") : QStringLiteral("zwinięty"); }

void Expanded(QAccessibleInterface *item, bool expanded)
{
    QAccessibleAnnouncementEvent event(item, ExpansionText(expanded));
    QAccessible::updateAccessibility(&event);
}

namespace {

using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
using RaiseAutomationEvent = HRESULT(WINAPI *)(IRawElementProviderSimple *, EVENTID);

struct UiaCore
{
    HostProviderFromHwnd hostProvider = nullptr;
    RaiseAutomationEvent raise = nullptr;

    static const UiaCore &instance()
    {
        static const UiaCore core = [] {
            UiaCore c;
            if (HMODULE dll = LoadLibraryW(L"uiautomationcore.dll")) {
                c.hostProvider = reinterpret_cast<HostProviderFromHwnd>(
                    reinterpret_cast<void *>(GetProcAddress(dll, "UiaHostProviderFromHwnd")));
                c.raise = reinterpret_cast<RaiseAutomationEvent>(
                    reinterpret_cast<void *>(GetProcAddress(dll, "UiaRaiseAutomationEvent")));
            }
            return c;
        }();
        return core;
    }
};

void reportOnce(const char *what, HRESULT result = S_OK)
{
    static bool reported = false;
    if (!reported)
        qCWarning(lcAccessibility).nospace()
            << "cannot raise UI Automation's \"window opened\" for a dialog: " << what << " (0x" << Qt::hex
            << quint32(result) << "); screen readers may not announce dialogs";
    reported = true;
}

} // namespace

bool WindowOpened(QWidget *window)
{
    const UiaCore &core = UiaCore::instance();
    if (!core.hostProvider || !core.raise) {
        reportOnce("uiautomationcore.dll lacks UiaHostProviderFromHwnd or UiaRaiseAutomationEvent");
        return false;
    }
    const HWND hwnd = reinterpret_cast<HWND>(window->winId());
    IRawElementProviderSimple *host = nullptr;
    HRESULT result = core.hostProvider(hwnd, &host);
    if (FAILED(result) || !host) {
        reportOnce("no host provider for the window", result);
        return false;
    }
    result = core.raise(host, UIA_Window_WindowOpenedEventId);
    host->Release();
    if (FAILED(result)) {
        reportOnce("the event was refused", result);
        return false;
    }
    return true;
}

namespace {

// Marks each window that is shown as one whose opening is still to be
// reported; the mark goes with the report, or when the window is hidden.
class ShownWindows : public QObject
{
public:
    explicit ShownWindows(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

    static constexpr const char *Unreported = "kwentraOpeningUnreported";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide) {
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->isWindow())
                widget->setProperty(Unreported, type == QEvent::Show);
        }
        return false;
    }
};

} // namespace

void FollowDialogs(QObject *owner)
{
    // Only Windows' own windows have a handle that UI Automation knows.
    if (QGuiApplication::platformName() != u"windows")
        return;
    auto *shown = new ShownWindows(owner);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, shown, [](QWindow *focus) {
        QWidget *window = focus ? QWidget::find(focus->winId()) : nullptr;
        if (!window || !window->isWindow() || !window->property(ShownWindows::Unreported).toBool() ||
            !QAccessible::isActive())
            return;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window);
        if (!accessible || accessible->role() != QAccessible::Dialog)
            return;
        window->setProperty(ShownWindows::Unreported, false);
        if (RaiseWindowOpened)
            RaiseWindowOpened(window);
    });
}

} // namespace UiAutomationReports
