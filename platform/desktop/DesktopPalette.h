// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

// The palette that the desktop's appearance settings ask for: the colour
// scheme (0 no preference, 1 prefer dark, 2 prefer light) and the contrast
// (0 normal, 1 high) as the desktop publishes them.
class DesktopPalette
{
public:
    enum Kind {
        Standard,            // the program's own colours, as without a desktop preference
        Dark,                // light text on dark grey
        HighContrast,        // black on white
        InverseHighContrast, // white on black
    };

    static Kind Choose(uint colorScheme, uint contrast);

    // The same colours in every colour group: a window under a modal window,
    // which is disabled, keeps its legible text and its visible selection.
    // For Standard an empty palette, which gives the application back the
    // colours of its style and platform.
    static QPalette Palette(Kind kind);

    static const char *Name(Kind kind);

    // The colours a palette is made from: text on base and on window, button
    // text on button, selected text on the selection, the bevels, links and
    // placeholder text.
    struct Colours
    {
        QColor window, windowText, base, text, button, buttonText, highlight, highlightedText;
        QColor light, midlight, mid, dark, shadow, link, placeholder;
    };

    // These colours in every colour group, as Palette(kind) gives its own.
    static QPalette Uniform(const Colours &colours);
};
