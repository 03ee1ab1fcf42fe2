// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/linux/ModalFocus.h"

// Built without X11: there is no X input focus to follow.
void ModalFocus::Install(QObject *) {}
