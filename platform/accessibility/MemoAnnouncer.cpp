// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/MemoAnnouncer.h"

#include "platform/widgets/TJvMemo.h"

#include <QAccessible>
#include <QApplication>

MemoAnnouncer::MemoAnnouncer(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

bool MemoAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::FocusIn)
        return false;
    auto *memo = qobject_cast<TJvMemo *>(watched);
    if (!memo)
        return false;
    connect(memo, &QTextEdit::cursorPositionChanged, this, &MemoAnnouncer::caretMoved, Qt::UniqueConnection);
    if (type != QEvent::FocusIn)
        return false;
    // Once the focus has settled, screen readers are told where the caret
    // is. One that learns of a newly opened window from the key that opened
    // it (Orca does, when the key reaches it after the window is up) takes
    // the focused text area as its focus without reading it, and then stays
    // silent at the text area's own focus event; the caret's position makes
    // it read the line. One that has read the text area already knows the
    // position and says nothing more.
    QMetaObject::invokeMethod(
        memo,
        [memo] {
            if (!memo->hasFocus() || !QAccessible::isActive())
                return;
            QAccessibleTextCursorEvent caret(memo, memo->textCursor().position());
            QAccessible::updateAccessibility(&caret);
        },
        Qt::QueuedConnection);
    return false;
}

void MemoAnnouncer::caretMoved()
{
    if (auto *memo = qobject_cast<TJvMemo *>(sender()); memo && CaretMoved)
        CaretMoved(memo);
}
