// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QAccessibleInterface;
class QObject;
class QWidget;
class TJvMemo;

// What Qt's UI Automation bridge (Qt 6.8) does not tell screen readers by
// itself, told here:
// - It turns a caret move into a UIA text selection change only in a text
//   that is not read-only, so a read-only text's caret moves reach no one:
//   each is sent here as a selection change, which it passes on for any text.
// - It raises nothing when a tree item expands or collapses: an
//   announcement says it.
// - It raises "window opened" for plain windows only, not for dialogs: it is
//   raised here when a dialog that has been shown first becomes the active
//   window, once each time it is shown.
namespace UiAutomationReports {

void CaretMoved(TJvMemo *memo);
void Expanded(QAccessibleInterface *item, bool expanded);
// What Expanded announces.
QString ExpansionText(bool expanded);
// Raises "window opened" for every dialog when it first becomes active
// after it is shown, for as long as `owner` lives.
void FollowDialogs(QObject *owner);
// Raises "window opened" for the window; false when UI Automation is not
// there to take it (logged once).
bool WindowOpened(QWidget *window);
// What FollowDialogs raises it with: WindowOpened, or a test's own.
inline std::function<bool(QWidget *window)> RaiseWindowOpened = &WindowOpened;

} // namespace UiAutomationReports
