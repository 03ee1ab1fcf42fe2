// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/TApplication.h"

#include "platform/widgets/StandardErrorBox.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

TApplication *Application = nullptr;

TApplication::TApplication()
{
    Application = this;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    DestroyForms();
    if (Application == this)
        Application = nullptr;
}

void TApplication::DestroyForms()
{
    m_main = nullptr;
    m_showMain = nullptr;
    while (!m_windows.isEmpty())
        delete m_windows.takeLast();
}

int TApplication::Run()
{
    m_running = true;
    if (m_showMain)
        m_showMain(true);
    return QApplication::exec();
}

QWidget *TApplication::ShowMainWithoutActivation() { return m_showMain && !m_running ? m_showMain(false) : nullptr; }

void TApplication::Terminate() { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }

void TApplication::ShowException(const std::exception &e)
{
    const QString message = StandardErrorBox::Message(e);
    if (ErrorBox)
        ErrorBox(message);
    else
        StandardErrorBox::Show(message);
}
