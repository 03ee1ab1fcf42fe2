// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/PlatformAccessibility.h"

#include "platform/Logging.h"
#include "platform/accessibility/windows/UiAutomationReports.h"
#include "platform/accessibility/MemoAnnouncer.h"
#include "platform/accessibility/TFormAccessible.h"
#include "platform/accessibility/TJvMemoAccessible.h"
#include "platform/accessibility/TreeAnnouncer.h"

#include <QAccessible>
#include <QGuiApplication>

// Qt's UI Automation bridge passes most accessibility events on as they
// are; what it leaves out for the program's controls is added here (see
// UiAutomationReports).
namespace PlatformAccessibility {

void Prepare()
{
    // With an input method module named, Qt's bridge reports every text
    // area as static text, which screen readers then neither browse nor
    // follow by its caret.
    if (qEnvironmentVariableIsSet("QT_IM_MODULE")) {
        qCInfo(lcAccessibility) << "QT_IM_MODULE is set to" << qgetenv("QT_IM_MODULE")
                                << "and is ignored: with it, screen readers would take the text area for static text";
        qunsetenv("QT_IM_MODULE");
    }
}

// The Qt for Windows that the program is built and tested with.
QList<QVersionNumber> TestedQt() { return {{6, 8}}; }

void Attach(QObject *owner)
{
    MemoAnnouncer::CaretMoved = &UiAutomationReports::CaretMoved;
    // Qt's UIA text range makes a line of all the text between two line
    // breaks: the text shows the lines on the screen as such.
    TJvMemoAccessible::ScreenLines = true;
    TreeAnnouncer::ExpansionReported = &UiAutomationReports::Expanded;
    // Qt's UIA bridge gives a tree item's level only in AriaProperties,
    // which NVDA reads for web content only; NVDA counts the tree items
    // above an item instead, and Qt's tree reaches UIA flat, so every item
    // would be level 1. The item's description reaches UIA as its
    // FullDescription, which NVDA reads.
    TreeAnnouncer::DescribesLevel = true;
    // NVDA reads a dialog's description with its name when the dialog
    // opens, and looks for the dialog's text only where it has none, then
    // skipping multi-line texts: the greeting and the help are just that.
    TFormAccessible::TextAsDescription = true;
    UiAutomationReports::FollowDialogs(owner);
}

void Detach()
{
    MemoAnnouncer::CaretMoved = nullptr;
    TJvMemoAccessible::ScreenLines = false;
    TreeAnnouncer::ExpansionReported = nullptr;
    TreeAnnouncer::DescribesLevel = TreeAnnouncer::DescribesLevelByDefault;
    TFormAccessible::TextAsDescription = false;
}

} // namespace PlatformAccessibility
