// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/windows/WindowsColours.h"

#include "platform/desktop/ApplicationStyle.h"
#include "platform/desktop/DesktopPalette.h"
#include "platform/Logging.h"

#include <QApplication>

#include <windows.h>

namespace {

QColor systemColour(int index)
{
    const COLORREF c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

bool WindowsColours::SystemHighContrast()
{
    HIGHCONTRASTW setting = {};
    setting.cbSize = sizeof(setting);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, setting.cbSize, &setting, 0) &&
        (setting.dwFlags & HCF_HIGHCONTRASTON);
}

WindowsColours::WindowsColours(QObject *parent, HighContrastQuery highContrast)
    : QObject(parent), m_highContrast(std::move(highContrast))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &WindowsColours::apply);
    QCoreApplication::instance()->installNativeEventFilter(this);
    apply();
}

WindowsColours::~WindowsColours()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

QPalette WindowsColours::SystemPalette()
{
    // The pairs that Windows' high-contrast themes set: text on the window's
    // background, button text on the button face, selected text on the
    // selection; links take its hot-tracking colour, placeholder text its
    // grey text colour.
    return DesktopPalette::Uniform({.window = systemColour(COLOR_WINDOW),
                                    .windowText = systemColour(COLOR_WINDOWTEXT),
                                    .base = systemColour(COLOR_WINDOW),
                                    .text = systemColour(COLOR_WINDOWTEXT),
                                    .button = systemColour(COLOR_BTNFACE),
                                    .buttonText = systemColour(COLOR_BTNTEXT),
                                    .highlight = systemColour(COLOR_HIGHLIGHT),
                                    .highlightedText = systemColour(COLOR_HIGHLIGHTTEXT),
                                    .light = systemColour(COLOR_3DHIGHLIGHT),
                                    .midlight = systemColour(COLOR_3DLIGHT),
                                    .mid = systemColour(COLOR_3DSHADOW),
                                    .dark = systemColour(COLOR_3DSHADOW),
                                    .shadow = systemColour(COLOR_3DDKSHADOW),
                                    .link = systemColour(COLOR_HOTLIGHT),
                                    .placeholder = systemColour(COLOR_GRAYTEXT)});
}

bool WindowsColours::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "windows_generic_MSG")
        return false;
    switch (static_cast<const MSG *>(message)->message) {
    case WM_SETTINGCHANGE: // SPI_SETHIGHCONTRAST among others
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        if (!m_settle.isActive())
            m_settle.start();
        break;
    default: break;
    }
    return false; // Qt's Windows theme hears of it too
}

void WindowsColours::apply()
{
    if (!m_highContrast()) {
        if (!m_applied)
            return;
        m_applied = false;
        m_palette = QPalette();
        qCDebug(lcColours) << "colours: Windows' own (high contrast is off)";
        QApplication::setStyle(new ApplicationStyle);
        QApplication::setPalette(QPalette());
        return;
    }
    const QPalette system = SystemPalette();
    if (m_applied && system == m_palette)
        return;
    qCDebug(lcColours).noquote() << "colours: Windows' high contrast, text" << system.color(QPalette::Text).name()
                                 << "on" << system.color(QPalette::Base).name() << ", selection"
                                 << system.color(QPalette::Highlight).name();
    if (!m_applied)
        QApplication::setStyle(new ApplicationStyle(QStringLiteral("Windows")));
    m_applied = true;
    m_palette = system;
    QApplication::setPalette(system);
}
