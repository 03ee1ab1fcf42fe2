// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;

// Keeps the keys with the window that is modal over the others. When the
// window manager gives the X input focus to a window under it (the user
// clicks the main window while a section is open), Qt asks the window
// manager to activate the modal window again, with the time of the last
// event it has seen. Mutter refuses a request older than the user's last
// action; the focus then stays where no key is taken, and Alt+F4 goes to a
// window that refuses to close. If the focus is still under the modal
// window a moment later, the window is activated again here without a time
// (the window manager takes its own current time), and if even that has not
// brought the focus back soon after, a warning says so under
// kwentra.windowsystem.
namespace ModalFocus {

// Lives as long as `owner`; does nothing off X11.
void Install(QObject *owner);

} // namespace ModalFocus
