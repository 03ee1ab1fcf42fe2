// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/Accessibility.h"

#include "platform/accessibility/MenuBarHover.h"
#include "platform/accessibility/PlatformAccessibility.h"
#include "platform/accessibility/TApplicationAccessible.h"
#include "platform/accessibility/TFormAccessible.h"
#include "platform/accessibility/TJvMemoAccessible.h"
#include "platform/accessibility/TTreeViewAccessible.h"

#include "platform/Logging.h"

#include <QAccessible>
#include <QVersionNumber>

void Accessibility::Prepare() { PlatformAccessibility::Prepare(); }

bool Accessibility::CheckTestedQt(const char *version)
{
    const QVersionNumber running = QVersionNumber::fromString(QLatin1String(version));
    for (const auto &tested : TestedQt)
        if (running.majorVersion() == tested[0] && running.minorVersion() == tested[1])
            return true;
    QStringList names;
    for (const auto &tested : TestedQt)
        names << QStringLiteral("%1.%2").arg(tested[0]).arg(tested[1]);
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
