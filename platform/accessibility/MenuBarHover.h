// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// A menu title under the mouse pointer is the menu bar's current item for Qt,
// which then reports it to screen readers as focused, and says so again
// whenever the pointer moves to another title, while the keyboard focus stays
// where it was (in the tree): the screen reader names a menu the user never
// went to and loses the real focus. The pointer's moves over a menu bar that
// is not in use (no menu open, the keyboard not in the menu bar, no mouse
// button held) are kept from it here, so its titles are lit, and reported,
// only once the menu bar is used: by a click, Alt or F10.
class MenuBarHover : public QObject
{
    Q_OBJECT

public:
    explicit MenuBarHover(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
