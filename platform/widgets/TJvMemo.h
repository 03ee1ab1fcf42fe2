// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/keys/TShiftState.h"

#include <QFlags>
#include <QTextEdit>

#include <functional>

class QIODevice;
class QMenu;

enum TClipboardCommand { caCopy = 0x1, caCut = 0x2, caPaste = 0x4, caUndo = 0x8 };
Q_DECLARE_FLAGS(TJvClipboardCommands, TClipboardCommand)
Q_DECLARE_OPERATORS_FOR_FLAGS(TJvClipboardCommands)

// A multi-line plain-text area. Its text is its lines joined by CR LF.
// Read-only with a visible caret that the navigation keys move, wrapped at
// the control's width. Read-only mode itself refuses cut, paste and undo.
class TJvMemo : public QTextEdit
{
    Q_OBJECT

public:
    // A handler that sets Key to 0 consumes the key: the memo's own handling
    // of it does not follow.
    using KeyDownEvent = std::function<void(QObject *Sender, quint16 &Key, TShiftState Shift)>;

    explicit TJvMemo(QWidget *parent = nullptr);

    // ReadOnly is QTextEdit's own readOnly property. Without caCopy, copying
    // is refused too.
    TJvClipboardCommands ClipboardCommands = caCopy;
    void SetHideCaret(bool hide);
    void SetAlignment(Qt::Alignment alignment);

    // The largest text, in characters, that the memo takes.
    qsizetype Capacity = 1 << 20;
    // The most lines the memo holds: every window's memo has no limit (0),
    // and no other value is taken into account.
    int MaxLines = 0;

    QString Text() const;
    // Breaks may be CR LF, CR or LF. A text equal to the present one changes
    // nothing; another replaces the whole content, caret at the start.
    // Raises EInvalidOperation "Text exceeds memo capacity" for a larger text.
    void SetText(const QString &text);
    void Clear();
    // Every byte from the stream's position to its end, Windows-1250, each
    // CR LF, lone CR and lone LF one line break.
    void LoadFromStream(QIODevice &stream);
    QStringList Lines() const;

    // The font's size in points. 0 draws at the face's default height and
    // still reads back 0.
    int FontSize() const;
    void SetFontSize(int points);

    KeyDownEvent OnKeyDown;
    QMenu *PopupMenu = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyInteraction();
    void applyAlignment();

    bool m_hideCaret = false;
    bool m_fontSizeZero = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};
