// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The one table of the keys that the program names or codes itself: each
// key's 16-bit Windows-style virtual-key code with its Qt key codes, its
// fixed shortcut name, and, for the punctuation keys whose symbols depend on
// the layout, the symbols that the US layout gives it and its place on the
// keyboard.
namespace KeyTable {

// The codes of the keys that the windows' own handlers look for.
inline constexpr quint16 VkEscape = 0x1B;
inline constexpr quint16 VkRight = 0x27;

// A key whose code does not depend on the layout (Enter, F1, keypad keys);
// 0 for any other.
quint16 FixedKey(int qtKey, Qt::KeyboardModifiers modifiers);
// An unshifted character to its key's code, as the US and Polish layouts
// place them; 0 for one they do not have.
quint16 CharacterKey(char32_t c);
// Qt's key code, read as the US layout places its symbols (the fallback
// where the active layout cannot be read); 0 for one it does not have.
quint16 QtCharacterKey(int qtKey);
// A punctuation key by its place (X key code of the evdev driver); 0 for
// any other place.
quint16 PositionKey(quint32 evdevKeycode);
// The shortcut name of a key that has a fixed one ("Enter", "F5", "A");
// empty for one whose name comes from the layout or that has none.
QString FixedName(quint16 code);
// True for a punctuation key, whose name the active layout gives.
bool IsLayoutKey(quint16 code);

} // namespace KeyTable
