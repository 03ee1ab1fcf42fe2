// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/TForm.h"

#include "platform/Logging.h"
#include "platform/keys/AccessKeys.h"
#include "platform/keys/MainMenuKeys.h"
#include "platform/widgets/TApplication.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QWindow>

TForm::TForm()
{
    setAttribute(Qt::WA_QuitOnClose, false); // the application decides when it ends
}

void TForm::Create()
{
    BuildLayout();
    // Menus and menu bars; a menu already handled keeps its keys.
    for (QMenuBar *bar : findChildren<QMenuBar *>())
        AssignAccessKeys(bar);
    for (QMenu *menu : findChildren<QMenu *>())
        AssignAccessKeys(menu);
    if (this == Application->MainForm())
        qApp->installEventFilter(new MainMenuKeys([this] { return mainMenuKeyTarget(); }, this));
    Application->Guard([this] { FormCreate(); });
}

QMenuBar *TForm::mainMenuKeyTarget() const
{
    // A modal window of the program over the hidden main window (the
    // greeting) leaves it its keys; any other modal window takes them.
    QWidget *modal = QApplication::activeModalWidget();
    if (!Enabled() || (modal && (isVisible() || !qobject_cast<TForm *>(modal))) || QApplication::activePopupWidget())
        return nullptr;
    return qobject_cast<QMenuBar *>(menuWidget());
}

namespace {

// The frame last seen around a window of the program, for each window type
// (a dialog's frame may differ from a normal window's). A window manager
// frames a window only once it is on the screen, and frames windows of one
// type alike, so a window shown for the first time is placed with the frame
// of its type, or of any type (none for the program's first window, which
// is then off centre by half its frame).
QHash<Qt::WindowType, QMargins> g_knownFrames;

QMargins knownFrame(Qt::WindowType type)
{
    return g_knownFrames.value(type, g_knownFrames.isEmpty() ? QMargins() : g_knownFrames.constBegin().value());
}

// The screen the user is looking at: the one under the middle of the window
// below, or the primary screen when there is none.
QScreen *screenUnder(const QWidget *below)
{
    if (below) {
        if (QScreen *screen = QGuiApplication::screenAt(below->frameGeometry().center()))
            return screen;
        return below->screen();
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

void TForm::showPlaced(QWidget *below, bool activate)
{
    if (!m_shownBefore) {
        // Centred on one screen, frame included: a window across two
        // monitors is split at the seam, the worst case for a magnifier.
        m_screen = screenUnder(below);
        placeCentred(knownFrame(windowType()));
        m_shownBefore = true;
        m_frameAwaited = true;
    } else {
        // The window manager may place a window again at every showing. The
        // place kept is the client area's: the frame Qt knew of when the
        // window was last shown may not be the one it knows now.
        setGeometry(m_lastGeometry);
    }
    if (!activate) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        return;
    }
    show();
    raise();
    activateWindow();
}

void TForm::placeCentred(const QMargins &frame)
{
    QScreen *screen = m_screen ? m_screen.data() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = size().grownBy(frame);
    // A window larger than the screen keeps its top left corner on it.
    const QPoint corner(area.left() + qMax(0, (area.width() - outer.width()) / 2),
                        area.top() + qMax(0, (area.height() - outer.height()) / 2));
    setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
}

// Once the window manager has framed the window, its frame is known for the
// windows of its type shown after it. The window is not moved again: a
// window manager may keep a window it has placed where it is (mutter does,
// for the greeting), and Qt would then report to screen readers and
// magnifiers the place it asked for, not the one on the screen.
void TForm::frameSettled(bool active)
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && !active)
        return;
    m_frameAwaited = false;
    if (!frame.isNull())
        g_knownFrames.insert(windowType(), frame);
}

void TForm::Show(bool activate)
{
    if (!isVisible()) {
        QWidget *active = QApplication::activeWindow();
        showPlaced(active && active->isVisible() ? active->window() : nullptr, activate);
    }
}

int TForm::ShowModal()
{
    if (isVisible())
        return mrNone;

    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    m_modalResult = mrNone;
    QWidget *below = previouslyActive && previouslyActive->isVisible() ? previouslyActive->window() : nullptr;
    setModalOver(below, true);
    showPlaced(below);
    Application->NotifyModal(this, below);

    QPointer<TForm> self(this);
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (!self) // taken apart while it was up
        return mrCancel;
    m_loop = nullptr;
    const bool closed = m_modalResult != mrNone;
    if (!closed) // the loop ended for the program's end
        m_modalResult = mrCancel;

    // The window that gets the activation back. Over no window of the
    // program (the greeting), the main window may come up first, under this
    // one: hiding this one then activates it (Qt unblocks it before the
    // window system hides this one), and the program never leaves the
    // foreground.
    QWidget *back = previouslyActive && previouslyActive->isVisible() ? previouslyActive.data() : nullptr;
    if (!back && closed && Application->MainWindowBeforeModalEnds)
        back = Application->ShowMainWithoutActivation();
    m_lastGeometry = geometry();
    hide();
    setModalOver(nullptr, false);
    Application->NotifyModalEnd(this);
    if (back && back->isVisible())
        back->activateWindow();
    return m_modalResult;
}

bool TForm::event(QEvent *event)
{
    // Qt's modality is the one record of which windows a modal window
    // blocks; a blocked window leaves its menu bar, as if Esc were pressed.
    if (event->type() == QEvent::WindowBlocked) {
        m_blocked = true;
        leaveMenuBar();
    } else if (event->type() == QEvent::WindowUnblocked) {
        m_blocked = false;
    } else if (event->type() == QEvent::Hide) {
        m_frameAwaited = false;
    }
    const bool handled = QMainWindow::event(event);
    if (m_frameAwaited && isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::WindowActivate))
        frameSettled(event->type() == QEvent::WindowActivate);
    return handled;
}

// Tells the window manager and screen readers that the window is modal, and
// for which window: the one it is over, or, with no window on the screen
// yet (the greeting before the main window), the whole program. Qt's
// modality that comes with it keeps the input from the windows below; it
// blocks hidden windows too, so the main menu's keys are dispatched by the
// application object while the main window is enabled.
void TForm::setModalOver(QWidget *below, bool modal)
{
    setWindowModality(!modal ? Qt::NonModal : below ? Qt::WindowModal : Qt::ApplicationModal);
    create();
    windowHandle()->setTransientParent(below ? below->windowHandle() : nullptr);
}

// A menu bar that the keyboard is in (after Alt or F10) would still hold
// the focus when the window comes back, with nothing highlighted: it gives
// the focus back first, as Esc does.
void TForm::leaveMenuBar()
{
    auto *bar = qobject_cast<QMenuBar *>(focusWidget());
    if (!bar)
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(bar, &escape);
    if (focusWidget() == bar)
        bar->clearFocus();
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
    if (!Enabled()) {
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !Enabled()) {
        auto *modal = qobject_cast<TForm *>(QApplication::activeModalWidget());
        if (modal && modal->IsShownModal() && modal->Enabled() && modal->isVisible())
            modal->activateWindow();
    }
    QMainWindow::changeEvent(event);
}
