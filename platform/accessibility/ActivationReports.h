// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;

// Qt's bridge to the Linux accessibility bus reports a window's activation
// twice for every change: once from the window system's activation event,
// and once from the accessibility event that Qt sends for the same change,
// where it reports the window's state at that moment (during the hand-over
// from one window to another, often the state before the change). Screen
// readers take each report as news and spend time on it before they speak
// (opening a section cost Orca 43 about a third of its time on the two extra
// reports). The first report is the true one; the accessibility event is
// dropped here on its way to the bus, but only where it reports a top-level
// window's activation and nothing else. Every other accessibility event
// passes unchanged. Whether the bridge still reports the activation itself
// is for the platform to check (Dropped), and Remove() then gives Qt's own
// behaviour back. The other events go straight to the platform's bridge, as
// Qt passes them on, after Qt's own part of each (a table's model change)
// has been done once. It is installed only where Qt's bridge to the Linux bus is in
// use: other platforms' bridges may take a window's opening from the
// dropped event alone (Windows' does).
namespace ActivationReports {

void Install();
void Remove();

// Called with the window whose activation report was just dropped.
inline std::function<void(QObject *window)> Dropped;

} // namespace ActivationReports
