// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPalette>
#include <QTimer>

#include <functional>

// The program's colours follow Windows' high-contrast setting, as they follow
// the portal's contrast setting on Linux. While it is on, the application
// takes the system colours that the user's high-contrast theme sets, the same
// in every colour group, and its style draws every part in them: Qt's native
// Windows styles draw a tree's or list's selection in a faint colour of their
// own, not the system's selection colour. When it goes off, Qt's own palette
// from the Windows theme and the native style come back. Read once when made,
// then again whenever Windows tells the program's windows that a setting, the
// system colours or the theme changed (the setting is switched with Left
// Alt+Left Shift+Print Screen, or in Settings). Fonts are left alone.
class WindowsColours
    : public QObject
    , public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Whether high contrast is on. By default Windows' own answer
    // (SystemParametersInfo, SPI_GETHIGHCONTRAST).
    using HighContrastQuery = std::function<bool()>;
    static bool SystemHighContrast();

    explicit WindowsColours(QObject *parent = nullptr, HighContrastQuery highContrast = SystemHighContrast);
    ~WindowsColours() override;

    // The palette made of the current system colours (GetSysColor).
    static QPalette SystemPalette();

    // Windows sends a change to every top-level window, and a switch of
    // high contrast sends several: they are taken together.
    static constexpr int SettleMs = 50;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void apply();

    HighContrastQuery m_highContrast;
    bool m_applied = false; // the system's colours are the application's
    QPalette m_palette;
    QTimer m_settle;
};
