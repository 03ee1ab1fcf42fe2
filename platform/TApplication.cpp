#include "platform/TApplication.h"

#include "platform/AccessKeys.h"
#include "platform/ActivationReports.h"
#include "platform/ApplicationStyle.h"
#include "platform/MainMenuShortcuts.h"
#include "platform/MenuBarF10.h"
#include "platform/MenuBarFocus.h"
#include "platform/StandardErrorBox.h"
#include "platform/TApplicationAccessible.h"
#include "platform/TForm.h"
#include "platform/TFormAccessible.h"
#include "platform/TTreeViewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

TApplication *Application = nullptr;

TApplication::TApplication()
{
    Application = this;
    QApplication::setStyle(new ApplicationStyle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    QApplication::setQuitOnLastWindowClosed(false);
    QAccessible::installFactory(&TApplicationAccessible::Factory);
    QAccessible::installFactory(&TFormAccessible::Factory);
    QAccessible::installFactory(&TTreeViewAccessible::Factory);
    ActivationReports::Install();
    // The filter installed last sees a key first: F10 before the shortcuts.
    qApp->installEventFilter(new MainMenuShortcuts(m_forms, this));
    qApp->installEventFilter(new MenuBarF10(m_forms, this));
    qApp->installEventFilter(new MenuBarFocus(this));
}

TApplication::~TApplication()
{
    DestroyForms();
    ActivationReports::Remove();
    QAccessible::removeFactory(&TTreeViewAccessible::Factory);
    QAccessible::removeFactory(&TFormAccessible::Factory);
    QAccessible::removeFactory(&TApplicationAccessible::Factory);
    if (Application == this)
        Application = nullptr;
}

void TApplication::Register(TForm *form)
{
    m_forms.Add(form);
    form->BuildLayout();
    // Menus and menu bars; a menu already handled keeps its keys.
    for (QMenuBar *bar : form->findChildren<QMenuBar *>())
        AssignAccessKeys(bar);
    for (QMenu *menu : form->findChildren<QMenu *>())
        AssignAccessKeys(menu);
    Guard([form] { form->FormCreate(); });
}

void TApplication::DestroyForms()
{
    m_forms.DestroyAll();
}

int TApplication::Run()
{
    if (TForm *main = MainForm())
        main->Show();
    return QApplication::exec();
}

void TApplication::Terminate()
{
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TApplication::ShowException(const std::exception &e)
{
    const QString message = StandardErrorBox::Message(e);
    if (ErrorBox)
        ErrorBox(message);
    else
        StandardErrorBox::Show(message);
}
