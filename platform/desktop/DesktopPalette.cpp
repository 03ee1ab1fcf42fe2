// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DesktopPalette.h"

QPalette DesktopPalette::Uniform(const Colours &c)
{
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, const QColor &colour) { p.setColor(QPalette::All, role, colour); };
    set(QPalette::Window, c.window);
    set(QPalette::WindowText, c.windowText);
    set(QPalette::Base, c.base);
    set(QPalette::AlternateBase, c.base);
    set(QPalette::Text, c.text);
    set(QPalette::Button, c.button);
    set(QPalette::ButtonText, c.buttonText);
    set(QPalette::BrightText, c.text);
    set(QPalette::Highlight, c.highlight);
    set(QPalette::HighlightedText, c.highlightedText);
    set(QPalette::ToolTipBase, c.base);
    set(QPalette::ToolTipText, c.text);
    set(QPalette::Light, c.light);
    set(QPalette::Midlight, c.midlight);
    set(QPalette::Mid, c.mid);
    set(QPalette::Dark, c.dark);
    set(QPalette::Shadow, c.shadow);
    set(QPalette::Link, c.link);
    set(QPalette::LinkVisited, c.link);
    set(QPalette::PlaceholderText, c.placeholder);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    set(QPalette::Accent, c.highlight);
#endif
    return p;
}

DesktopPalette::Kind DesktopPalette::Choose(uint colorScheme, uint contrast)
{
    const bool dark = colorScheme == 1;
    if (contrast == 1)
        return dark ? InverseHighContrast : HighContrast;
    return dark ? Dark : Standard;
}

QPalette DesktopPalette::Palette(Kind kind)
{
    switch (kind) {
    case Standard: break;
    case Dark:
        return Uniform({.window = QColor(45, 45, 45),
                        .windowText = QColor(235, 235, 235),
                        .base = QColor(30, 30, 30),
                        .text = QColor(235, 235, 235),
                        .button = QColor(55, 55, 55),
                        .buttonText = QColor(235, 235, 235),
                        .highlight = QColor(100, 170, 240),
                        .highlightedText = Qt::black,
                        .light = QColor(80, 80, 80),
                        .midlight = QColor(65, 65, 65),
                        .mid = QColor(40, 40, 40),
                        .dark = QColor(20, 20, 20),
                        .shadow = Qt::black,
                        .link = QColor(120, 185, 255),
                        .placeholder = QColor(160, 160, 160)});
    case HighContrast:
        return Uniform({.window = Qt::white,
                        .windowText = Qt::black,
                        .base = Qt::white,
                        .text = Qt::black,
                        .button = Qt::white,
                        .buttonText = Qt::black,
                        .highlight = QColor(0, 0, 128),
                        .highlightedText = Qt::white,
                        .light = Qt::white,
                        .midlight = QColor(224, 224, 224),
                        .mid = QColor(96, 96, 96),
                        .dark = Qt::black,
                        .shadow = Qt::black,
                        .link = QColor(0, 0, 160),
                        .placeholder = QColor(64, 64, 64)});
    case InverseHighContrast:
        return Uniform({.window = Qt::black,
                        .windowText = Qt::white,
                        .base = Qt::black,
                        .text = Qt::white,
                        .button = Qt::black,
                        .buttonText = Qt::white,
                        .highlight = QColor(255, 255, 0),
                        .highlightedText = Qt::black,
                        .light = Qt::white,
                        .midlight = QColor(64, 64, 64),
                        .mid = QColor(160, 160, 160),
                        .dark = Qt::white,
                        .shadow = Qt::white,
                        .link = QColor(0, 255, 255),
                        .placeholder = QColor(192, 192, 192)});
    }
    return QPalette();
}

const char *DesktopPalette::Name(Kind kind)
{
    switch (kind) {
    case Standard: return "standard";
    case Dark: return "dark";
    case HighContrast: return "high contrast";
    case InverseHighContrast: return "inverse high contrast";
    }
    return "?";
}
