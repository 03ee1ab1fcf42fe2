// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

#include <exception>
#include <functional>
#include <stdexcept>

class QWidget;
class TForm;

// The application object: creates the windows in order and owns them, runs
// the message loop and shows errors that reach a handler's boundary in the
// standard error box. The windows know it; it knows them only as the
// windows it made.
class TApplication : public QObject
{
    Q_OBJECT

public:
    TApplication();
    ~TApplication() override;

    // Creates a window: the reference is set before the window builds its
    // layout and before its creation handler runs. The first window created
    // is the main window.
    template<class T> void CreateForm(T *&reference)
    {
        T *form = new T();
        reference = form;
        m_windows << form;
        if (!m_main) {
            m_main = form;
            m_showMain = [form](bool activate) -> QWidget * {
                form->Show(activate);
                return form;
            };
        }
        form->Create();
    }

    // Shows the main window and dispatches events until a quit request.
    int Run();

    // Whether a modal window shown over no window of the program (the
    // greeting before Run) brings the main window up under itself before it
    // leaves the screen, so that the activation passes from the one to the
    // other inside the program and the main window gets the keyboard. The
    // desktop decides: Windows gives the keyboard to no window that a
    // program in the background brings up, and a program with no window on
    // the screen is in the background.
    bool MainWindowBeforeModalEnds = false;
    // Brings the main window up now, without the activation, if Run is
    // still to show it; returns it, or null.
    QWidget *ShowMainWithoutActivation();

    // Posts a quit request; the message loop ends when it reaches it.
    void Terminate();

    // The first window created.
    TForm *MainForm() const { return m_main; }

    // Runs a handler; an error that leaves it is shown in the error box and
    // the program carries on.
    template<class F> void Guard(F &&handler)
    {
        try {
            handler();
        } catch (const std::exception &e) {
            ShowException(e);
        } catch (...) {
            ShowException(std::runtime_error("Unknown error"));
        }
    }
    void ShowException(const std::exception &e);

    // Replaces the standard error box (tests watch what it would show).
    std::function<void(const QString &)> ErrorBox;

    // Takes the windows apart again, last created first (tests).
    void DestroyForms();

    // A window shown modally over `below` (null: over the whole program),
    // and the same window hidden again; for the desktop's window hints.
    void NotifyModal(QWidget *window, QWidget *below) { emit ModalChanged(window, below, true); }
    void NotifyModalEnd(QWidget *window) { emit ModalChanged(window, nullptr, false); }

signals:
    void ModalChanged(QWidget *window, QWidget *below, bool shown);

private:
    QList<QWidget *> m_windows;
    TForm *m_main = nullptr;
    // Shows the main window (if hidden), activated or not; returns it.
    std::function<QWidget *(bool activate)> m_showMain;
    bool m_running = false;
};

// The one application object, valid while main() runs (and in tests).
extern TApplication *Application;
