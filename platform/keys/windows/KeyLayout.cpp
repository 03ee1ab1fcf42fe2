// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keys/KeyLayout.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <qt_windows.h>

// Windows gives every key event the key's virtual-key code, which names the
// physical key in the active layout (the comma key is VK_OEM_COMMA with or
// without Shift), and names each key as the active layout labels it.
namespace KeyLayout {

quint16 VirtualKey(const QKeyEvent &event)
{
    if (const quint32 code = event.nativeVirtualKey())
        return quint16(code & 0xFF);
    // No code: the event did not come from Windows (a synthesized one), or
    // Qt's platform is not Windows' own and passes none on.
    if (QGuiApplication::platformName() != u"windows")
        ReportKeyTable(
            QStringLiteral("Qt's platform is not Windows' own (platform %1)").arg(QGuiApplication::platformName()));
    return 0;
}

std::optional<QString> KeyName(quint16 virtualKey)
{
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    if (scanCode == 0)
        return QString();
    // The scan code goes into bits 16-23 of a key message's lParam, which is
    // what GetKeyNameTextW reads; punctuation keys are never extended keys.
    wchar_t name[64] = {};
    const int length = GetKeyNameTextW(LONG(scanCode << 16), name, int(std::size(name)));
    if (length <= 0)
        return QString();
    return QString::fromWCharArray(name, length);
}

} // namespace KeyLayout
