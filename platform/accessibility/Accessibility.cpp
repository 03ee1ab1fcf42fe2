// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/Accessibility.h"

#include "platform/accessibility/MemoAnnouncer.h"
#include "platform/accessibility/MenuBarHover.h"
#include "platform/accessibility/PlatformAccessibility.h"
#include "platform/accessibility/TApplicationAccessible.h"
#include "platform/accessibility/TFormAccessible.h"
#include "platform/accessibility/TJvMemoAccessible.h"
#include "platform/accessibility/TTreeViewAccessible.h"
#include "platform/accessibility/TreeAnnouncer.h"

#include "platform/Logging.h"

#include <QAccessible>
#include <QVersionNumber>

void Accessibility::Prepare() { PlatformAccessibility::Prepare(); }

bool Accessibility::CheckTestedQt(const char *version)
{
    const QVersionNumber running = QVersionNumber::fromString(QLatin1String(version));
    const QList<QVersionNumber> testedQt = PlatformAccessibility::TestedQt();
    for (const QVersionNumber &tested : testedQt)
        if (running.majorVersion() == tested.majorVersion() && running.minorVersion() == tested.minorVersion())
            return true;
    QStringList names;
    for (const QVersionNumber &tested : testedQt)
        names << tested.toString();
    qCWarning(lcAccessibility).noquote() << "Qt" << version << "is not one of the versions the program's"
                                         << "accessibility work-arounds were tested with (" + names.join(", ") +
            "): screen readers may miss or repeat what it reports";
    return false;
}

Accessibility::Accessibility(QObject *parent) : QObject(parent)
{
    static const bool tested = CheckTestedQt(qVersion()); // once a run
    Q_UNUSED(tested);
    QAccessible::installFactory(&TApplicationAccessible::Factory);
    QAccessible::installFactory(&TFormAccessible::Factory);
    QAccessible::installFactory(&TTreeViewAccessible::Factory);
    QAccessible::installFactory(&TJvMemoAccessible::Factory);
    TApplicationAccessible::TakeOver();
    new MenuBarHover(this);
    new TreeAnnouncer(this);
    new MemoAnnouncer(this);
    PlatformAccessibility::Attach(this);
}

Accessibility::~Accessibility()
{
    PlatformAccessibility::Detach();
    QAccessible::removeFactory(&TJvMemoAccessible::Factory);
    QAccessible::removeFactory(&TTreeViewAccessible::Factory);
    QAccessible::removeFactory(&TFormAccessible::Factory);
    QAccessible::removeFactory(&TApplicationAccessible::Factory);
}
