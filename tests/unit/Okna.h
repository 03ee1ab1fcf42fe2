// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test support: the program's windows created by its own start-up, and
// acting inside a modal window's loop.

#include "app/Startup.h"
#include "forms/UnitAbout.h"
#include "forms/UnitMain.h"
#include "forms/UnitPomoc.h"
#include "forms/UnitTekst.h"
#include "platform/Platform.h"
#include "platform/widgets/TTreeView.h"

#include <QApplication>
#include <QStringList>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

struct Okna
{
    std::unique_ptr<Platform> platform = std::make_unique<Platform>();
    TApplication *application = &platform->application;
    QStringList errors; // what the error box would have shown

    // The windows as the program's start-up creates them. Creating the about
    // dialog shows it modally; `greeting` runs inside that showing and must
    // close it (by default it just closes it).
    explicit Okna(std::function<void()> greeting = {})
    {
        application->ErrorBox = [this](const QString &message) { errors << message; };
        StartupHooks hooks;
        hooks.greeting = greeting ? greeting : [] { FormAbout->close(); };
        CreateForms(*application, hooks);
    }
    ~Okna()
    {
        platform.reset();
        MainForm = nullptr;
        FormTekst = nullptr;
        FormPomoc = nullptr;
        FormAbout = nullptr;
    }
};

// Runs `action` once `form` is up in its modal loop; the action is expected
// to end the modal showing. If the form is still up after five seconds it is
// closed, so that a failing test cannot hang. Stop the watch by deleting the
// returned timer once the code under test has returned.
inline QPointer<QTimer> wModalu(TForm *form, std::function<void()> action)
{
    auto *poll = new QTimer(form);
    poll->setInterval(10);
    QElapsedTimer started;
    started.start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, form, action, started] {
        if (form->IsShownModal() && form->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action();
        } else if (started.hasExpired(5000)) {
            poll->deleteLater();
        }
    });
    QTimer::singleShot(5000, poll, [form] {
        if (form->IsShownModal())
            form->SetModalResult(mrCancel);
    });
    poll->start();
    return poll;
}

// A walk through the table of contents from its first item, and what a
// screen reader is to hear after each key: the item's name and, where the
// level changes, its level as the item's description.
struct KrokPoziomu
{
    Qt::Key key;
    QString name;
    QString description;
};
inline const QList<KrokPoziomu> SpacerPoziomow = {
    {Qt::Key_Down, "Rozdział pierwszy – Wprowadzenie do skanowania", ""},
    {Qt::Key_Down, "Rozdział drugi – Program FineReader®", ""},
    {Qt::Key_Right, "Rozdział drugi – Program FineReader®", ""}, // expands
    {Qt::Key_Right, "Wprowadzenie", "poziom 2"},
    {Qt::Key_Down, "Konfiguracja programu", ""},
    {Qt::Key_Up, "Wprowadzenie", ""},
    {Qt::Key_Left, "Rozdział drugi – Program FineReader®", "poziom 1"},
    {Qt::Key_Up, "Rozdział pierwszy – Wprowadzenie do skanowania", ""},
};
