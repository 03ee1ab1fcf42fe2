// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/PlatformDesktop.h"

#include "platform/desktop/linux/DesktopColours.h"
#include "platform/desktop/linux/ModalFocus.h"
#include "platform/desktop/linux/TransientFor.h"
#include "platform/desktop/linux/WindowSystem.h"
#include "platform/widgets/TApplication.h"

#include <QWidget>

namespace PlatformDesktop {

void ChoosePlatform(int argc, char *argv[]) { WindowSystem::ChoosePlatform(argc, argv); }

void Attach(TApplication &application, QObject *owner)
{
    QObject::connect(&application, &TApplication::ModalChanged, owner, [](QWidget *window, QWidget *below, bool shown) {
        SetTransientFor(window, shown ? below : nullptr);
    });
    ModalFocus::Install(owner);
}

void FollowColours(QObject *owner) { new DesktopColours(owner); }

} // namespace PlatformDesktop
