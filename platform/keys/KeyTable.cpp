// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keys/KeyTable.h"

#include <QChar>

namespace KeyTable {

namespace {

struct Key
{
    quint16 code;
    int qtKey = 0;              // Qt's key, unshifted (fixed keys), or shifted (punctuation)
    int qtKeyAlt = 0;           // a second Qt key for the same key (Backtab, keypad Enter)
    const char *name = nullptr; // the fixed shortcut name
    char32_t unshifted = 0;     // punctuation: the US layout's unshifted symbol
    quint32 evdev = 0;          // punctuation: the key's X key code (evdev)
};

// Fixed keys first, then the punctuation keys of the 102-key keyboard.
constexpr Key keys[] = {
    {0x08, Qt::Key_Backspace, 0, "BkSp"},
    {0x09, Qt::Key_Tab, Qt::Key_Backtab, "Tab"},
    {0x0C, Qt::Key_Clear},
    {0x0D, Qt::Key_Return, Qt::Key_Enter, "Enter"},
    {0x10, Qt::Key_Shift},
    {0x11, Qt::Key_Control},
    {0x12, Qt::Key_Alt},
    {0x13, Qt::Key_Pause},
    {0x14, Qt::Key_CapsLock},
    {VkEscape, Qt::Key_Escape, 0, "Esc"},
    {0x20, Qt::Key_Space, 0, "Space"},
    {0x21, Qt::Key_PageUp, 0, "PgUp"},
    {0x22, Qt::Key_PageDown, 0, "PgDn"},
    {0x23, Qt::Key_End, 0, "End"},
    {0x24, Qt::Key_Home, 0, "Home"},
    {0x25, Qt::Key_Left, 0, "Left"},
    {0x26, Qt::Key_Up, 0, "Up"},
    {VkRight, Qt::Key_Right, 0, "Right"},
    {0x28, Qt::Key_Down, 0, "Down"},
    {0x2C, Qt::Key_Print},
    {0x2D, Qt::Key_Insert, 0, "Ins"},
    {0x2E, Qt::Key_Delete, 0, "Del"},
    {0x5B, Qt::Key_Meta, Qt::Key_Super_L},
    {0x5C, Qt::Key_Super_R},
    {0x5D, Qt::Key_Menu},
    {0x90, Qt::Key_NumLock},
    {0x91, Qt::Key_ScrollLock},
    {0xBA, Qt::Key_Colon, 0, nullptr, ';', 47},
    {0xBB, Qt::Key_Plus, 0, nullptr, '=', 21},
    {0xBC, Qt::Key_Less, 0, nullptr, ',', 59},
    {0xBD, Qt::Key_Underscore, 0, nullptr, '-', 20},
    {0xBE, Qt::Key_Greater, 0, nullptr, '.', 60},
    {0xBF, Qt::Key_Question, 0, nullptr, '/', 61},
    {0xC0, Qt::Key_AsciiTilde, 0, nullptr, '`', 49},
    {0xDB, Qt::Key_BraceLeft, 0, nullptr, '[', 34},
    {0xDC, Qt::Key_Bar, 0, nullptr, '\\', 51},
    {0xDD, Qt::Key_BraceRight, 0, nullptr, ']', 35},
    {0xDE, Qt::Key_QuoteDbl, 0, nullptr, '\'', 48},
    {0xDF},
    {0xE2, 0, 0, nullptr, '<', 94},
};

constexpr bool isPunctuation(const Key &key) { return key.code >= 0xBA; }

} // namespace

quint16 FixedKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return quint16(0x60 + qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk: return 0x6A;
        case Qt::Key_Plus: return 0x6B;
        case Qt::Key_Minus: return 0x6D;
        case Qt::Key_Period:
        case Qt::Key_Comma: return 0x6E;
        case Qt::Key_Slash: return 0x6F;
        }
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return quint16(0x70 + qtKey - Qt::Key_F1);
    for (const Key &key : keys)
        if (!isPunctuation(key) && (key.qtKey == qtKey || (key.qtKeyAlt && key.qtKeyAlt == qtKey)))
            return key.code;
    return 0;
}

quint16 CharacterKey(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return quint16(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return quint16(c);
    for (const Key &key : keys)
        if (key.unshifted && key.unshifted == c)
            return key.code;
    return 0;
}

quint16 QtCharacterKey(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return quint16(qtKey);
    static const char shiftedDigits[] = ")!@#$%^&*(";
    for (int i = 0; i < 10; ++i)
        if (qtKey == shiftedDigits[i])
            return quint16('0' + i);
    for (const Key &key : keys)
        if (isPunctuation(key) && key.qtKey && key.qtKey == qtKey)
            return key.code;
    return qtKey < 0x80 ? CharacterKey(char32_t(qtKey)) : 0;
}

quint16 PositionKey(quint32 evdevKeycode)
{
    for (const Key &key : keys)
        if (key.evdev && key.evdev == evdevKeycode)
            return key.code;
    return 0;
}

QString FixedName(quint16 code)
{
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return QString(QChar(code));
    if (code >= 0x70 && code <= 0x87)
        return QStringLiteral("F%1").arg(code - 0x6F);
    for (const Key &key : keys)
        if (key.code == code && key.name)
            return QString::fromLatin1(key.name);
    return {};
}

bool IsLayoutKey(quint16 code)
{
    for (const Key &key : keys)
        if (key.code == code)
            return isPunctuation(key);
    return false;
}

} // namespace KeyTable
