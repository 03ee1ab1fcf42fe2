#include "platform/TForm.h"

#include "platform/TApplication.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>

TForm::TForm()
{
    setAttribute(Qt::WA_QuitOnClose, false); // the application decides when it ends
}

void TForm::showPlaced()
{
    if (!m_shownBefore) {
        // Centred on the desktop, all screens taken together.
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        const QSize outer = frameGeometry().size();
        move(desktop.center() - QPoint(outer.width() / 2, outer.height() / 2));
        m_shownBefore = true;
    } else {
        // The window manager may place a window again at every showing.
        resize(m_lastSize);
        move(m_lastPosition);
    }
    show();
    raise();
    activateWindow();
}

void TForm::Show()
{
    if (!isVisible())
        showPlaced();
}

int TForm::ShowModal()
{
    if (isVisible())
        return mrNone;

    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    m_modalResult = mrNone;
    showPlaced();
    // Disabled once this window has taken the activation, so that the
    // window below does not move its focus around while it loses it.
    QList<QPointer<TForm>> disabled;
    for (TForm *form : Application->Forms()) {
        if (form != this && form->isVisible() && form->isEnabled()) {
            form->setEnabled(false);
            disabled << form;
        }
    }

    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    if (m_modalResult == mrNone) // the loop ended for the program's end
        m_modalResult = mrCancel;

    m_lastPosition = pos();
    m_lastSize = size();
    hide();
    for (const QPointer<TForm> &form : disabled)
        if (form)
            form->setEnabled(true);
    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
    return m_modalResult;
}

void TForm::SetModalResult(int result)
{
    m_modalResult = result;
    if (m_loop && result != mrNone)
        m_loop->exit();
}

void TForm::Close()
{
    if (m_loop)
        SetModalResult(mrCancel);
    else if (this == Application->MainForm())
        close();
    else
        hide();
}

void TForm::closeEvent(QCloseEvent *event)
{
    // A window under a modal one takes no close request, as it takes no keys.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    if (m_loop) {
        SetModalResult(mrCancel);
        event->ignore(); // the modal loop hides the window
        return;
    }
    if (this == Application->MainForm())
        Application->Terminate();
    event->accept();
}

void TForm::changeEvent(QEvent *event)
{
    // A disabled window that the window manager activates hands the
    // activation on to the modal window above it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled()) {
        for (TForm *form : Application->Forms()) {
            if (form->IsShownModal() && form->isEnabled() && form->isVisible()) {
                form->activateWindow();
                break;
            }
        }
    }
    QMainWindow::changeEvent(event);
}
