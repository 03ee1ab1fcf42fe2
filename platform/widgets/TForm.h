// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/widgets/TApplication.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>

class QEventLoop;
class QMenuBar;
class QScreen;

enum TModalResult { mrNone = 0, mrCancel = 2 };

// A window of the program. It is created once, builds its components from
// its layout data, and is shown modally or, for the main window, as the
// application's window. Hiding never destroys it, so what it holds lasts.
class TForm : public QMainWindow
{
    Q_OBJECT

public:
    TForm();

    // Builds the window's components from its layout data.
    virtual void BuildLayout() = 0;
    // The creation handler, run once the layout exists.
    virtual void FormCreate() {}
    // Builds the layout, gives the menus their access keys, and runs the
    // creation handler (TApplication::CreateForm). The main window's menu
    // also gets its keys at application level.
    void Create();

    // Shows the window and runs a nested loop until it is closed; meanwhile
    // the program's other visible windows are disabled. Then hides it,
    // enables them again and reactivates the window that was active. A window
    // already on the screen is left as it is (mrNone).
    int ShowModal();
    // False while a modal window disables this one: it then takes no input
    // and no close request, and its main-menu keys do not act. Its controls
    // stay as they are, so screen readers hear no change of state from the
    // windows below a modal one. Qt's modality decides which windows a modal
    // one blocks; it blocks hidden windows too, but a modal window disables
    // only the windows on the screen, so a hidden one is never disabled (the
    // hidden main window's menu keys act while the greeting is up).
    bool Enabled() const { return !m_blocked || !isVisible(); }
    // Shows the window without a loop of its own (the main window), and
    // activates it unless told not to (it then comes up without taking the
    // keyboard from the window that has it).
    void Show(bool activate = true);
    // A close request: ends a modal showing with mrCancel; for the main
    // window, ends the program.
    void Close();

    void SetModalResult(int result);
    bool IsShownModal() const { return m_loop != nullptr; }

protected:
    // Calls the handler when the menu item is chosen; an error that leaves
    // the handler is shown in the error box.
    template<class Form> void BindClick(QAction *item, void (Form::*handler)(QObject *))
    {
        connect(item, &QAction::triggered, this,
                [this, item, handler] { Application->Guard([&] { (static_cast<Form *>(this)->*handler)(item); }); });
    }

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Shows the window over `below` (null: over no window of the program).
    void showPlaced(QWidget *below, bool activate = true);
    // Centres the window, with a frame of these margins, on its screen.
    void placeCentred(const QMargins &frame);
    // Places the first showing again once its frame is known (`active`:
    // the window is active, the last moment to wait for the frame).
    void frameSettled(bool active);
    void setModalOver(QWidget *below, bool modal);
    void leaveMenuBar();
    // The main window's menu bar while the main window takes keys: it is
    // enabled and no other modal window or popup is up. Null otherwise.
    QMenuBar *mainMenuKeyTarget() const;

    QEventLoop *m_loop = nullptr;
    bool m_blocked = false;
    int m_modalResult = mrNone;
    bool m_shownBefore = false;
    bool m_frameAwaited = false;
    QPointer<QScreen> m_screen;
    QRect m_lastGeometry;
};
