// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/TJvMemo.h"

#include "platform/Exceptions.h"
#include "platform/keys/Keyboard.h"
#include "platform/widgets/TApplication.h"
#include "platform/text/Windows1250.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QIODevice>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

// Memo text (CR LF breaks, or lone CR / LF) to the document's form (LF).
QString toDocument(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            result += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

TJvMemo::TJvMemo(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    applyInteraction();
}

void TJvMemo::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    // QTextEdit::setReadOnly resets the interaction flags, however it is
    // reached: through a base-class pointer, the property or the form's layout.
    if (event->type() == QEvent::ReadOnlyChange)
        applyInteraction();
}

void TJvMemo::SetHideCaret(bool hide)
{
    m_hideCaret = hide;
    applyInteraction();
}

void TJvMemo::applyInteraction()
{
    Qt::TextInteractionFlags flags = Qt::TextSelectableByMouse;
    if (!m_hideCaret)
        flags |= Qt::TextSelectableByKeyboard;
    if (!isReadOnly())
        flags |= Qt::TextEditable;
    setTextInteractionFlags(flags);
}

void TJvMemo::SetAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    applyAlignment();
}

void TJvMemo::applyAlignment()
{
    // Screen readers read the alignment from each paragraph's format, not
    // from the document's default option that lays the text out.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(m_alignment);
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    cursor.mergeBlockFormat(format);
    document()->setUndoRedoEnabled(undo);
}

QString TJvMemo::Text() const
{
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QStringList TJvMemo::Lines() const { return toPlainText().split(u'\n'); }

void TJvMemo::SetText(const QString &text)
{
    const QString document = toDocument(text);
    if (document == toPlainText())
        return;
    if (document.size() > Capacity)
        throw EInvalidOperation(QStringLiteral("Text exceeds memo capacity"));
    setPlainText(document);
    if (m_alignment != Qt::AlignLeft)
        applyAlignment();
}

void TJvMemo::Clear() { clear(); }

void TJvMemo::LoadFromStream(QIODevice &stream) { SetText(DecodeWindows1250(stream.readAll())); }

int TJvMemo::FontSize() const { return m_fontSizeZero ? 0 : font().pointSize(); }

void TJvMemo::SetFontSize(int points)
{
    QFont f = font();
    m_fontSizeZero = points <= 0;
    // Qt refuses a size of 0: draw at the default height for the face.
    f.setPointSizeF(m_fontSizeZero ? QApplication::font().pointSizeF() : points);
    setFont(f);
}

void TJvMemo::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown) {
        quint16 key = Keyboard::VirtualKey(*event);
        const TShiftState shift = Keyboard::ShiftState(*event);
        const bool pressed = key != 0;
        Application->Guard([&] { OnKeyDown(this, key, shift); });
        if (pressed && key == 0) {
            event->accept();
            return;
        }
    }
    if (event->matches(QKeySequence::Copy) && !(ClipboardCommands & caCopy)) {
        event->accept();
        return;
    }
    // The context-menu key and Shift+F10 ask for the context menu; Qt on X11
    // turns neither into a context-menu event by itself.
    const bool menuKey = (event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(0, 0), mapToGlobal(QPoint(0, 0)));
        contextMenuEvent(&menuEvent);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TJvMemo::contextMenuEvent(QContextMenuEvent *event)
{
    if (!PopupMenu) {
        QTextEdit::contextMenuEvent(event);
        return;
    }
    setFocus(Qt::PopupFocusReason);
    const bool fromKeyboard = event->reason() != QContextMenuEvent::Mouse;
    if (fromKeyboard) {
        // Opened from the keyboard, the menu starts on its first item, so that
        // Enter chooses it and a screen reader names it.
        QMenu *menu = PopupMenu;
        QTimer::singleShot(0, menu, [menu] {
            if (menu->isVisible() && !menu->actions().isEmpty())
                menu->setActiveAction(menu->actions().constFirst());
        });
    }
    PopupMenu->exec(fromKeyboard ? mapToGlobal(QPoint(0, 0)) : event->globalPos());
}
