// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/linux/ModalFocus.h"

#include "platform/Logging.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Long enough, as a rule, for Qt's own request to have been answered.
constexpr int CheckAfterMs = 150;
// And for the window manager to have answered the program's.
constexpr int CheckAgainAfterMs = 500;

class FocusUnderModal
    : public QObject
    , public QAbstractNativeEventFilter
{
public:
    FocusUnderModal(xcb_connection_t *connection, QObject *owner) : QObject(owner), m_connection(connection)
    {
        m_check.setSingleShot(true);
        connect(&m_check, &QTimer::timeout, this, &FocusUnderModal::check);
        qApp->installNativeEventFilter(this);
    }
    ~FocusUnderModal() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
            return false;
        const auto *focusIn = reinterpret_cast<const xcb_focus_in_event_t *>(event);
        // As Qt does: the pointer's place says nothing of the focus. A grab
        // ending (a menu closing as it opens a window) moves no focus.
        const bool moved = focusIn->mode == XCB_NOTIFY_MODE_NORMAL || focusIn->mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
        if (moved && focusIn->detail != XCB_NOTIFY_DETAIL_POINTER && underModal(focusIn->event)) {
            m_activated = false;
            m_check.start(CheckAfterMs);
        }
        return false; // Qt makes its own request on it
    }

private:
    // The modal window, if the program's window `id` is one that it blocks.
    static QWidget *underModal(xcb_window_t id)
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || id == XCB_NONE)
            return nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = window->windowType();
            if (window != modal && (type == Qt::Window || type == Qt::Dialog) && window->isVisible() &&
                window->internalWinId() == id)
                return blocks(modal, window) ? modal : nullptr;
        }
        return nullptr;
    }

    // As Qt blocks: a window-modal window the windows it is over, an
    // application-modal one all the others.
    static bool blocks(QWidget *modal, QWidget *window)
    {
        if (modal->windowModality() == Qt::ApplicationModal)
            return true;
        const QWindow *below = window->windowHandle();
        for (QWindow *over = modal->windowHandle(); over; over = over->transientParent())
            if (over->transientParent() == below)
                return true;
        return false;
    }

    xcb_window_t inputFocus() const
    {
        const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&free)> reply(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr), &free);
        return reply ? reply->focus : xcb_window_t(XCB_NONE);
    }

    void check()
    {
        const xcb_window_t focus = inputFocus();
        QWidget *modal = underModal(focus);
        if (!modal)
            return;
        QWidget *below = QWidget::find(WId(focus));
        if (m_activated) {
            qCWarning(lcWindowSystem) << "The input focus has not come back from" << below << "to the modal window"
                                      << modal << "; keys typed now are taken nowhere";
            return;
        }
        qCInfo(lcWindowSystem) << "The input focus stayed on" << below << "under the modal window" << modal
                               << "; the modal window is activated again";
        activate(modal);
        m_activated = true;
        m_check.start(CheckAgainAfterMs);
    }

    // _NET_ACTIVE_WINDOW from an application, without a time of its own.
    void activate(QWidget *window)
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, false, 18, "_NET_ACTIVE_WINDOW");
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
            xcb_intern_atom_reply(m_connection, cookie, nullptr), &free);
        if (!screen || !atom)
            return;
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window->internalWinId());
        message.type = atom->atom;
        message.data.data32[0] = 1; // an application's request
        message.data.data32[1] = XCB_CURRENT_TIME;
        message.data.data32[2] = XCB_NONE;
        xcb_send_event(m_connection, false, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
    }

    xcb_connection_t *m_connection;
    QTimer m_check;
    bool m_activated = false;
};

} // namespace

void ModalFocus::Install(QObject *owner)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        new FocusUnderModal(x11->connection(), owner);
}
