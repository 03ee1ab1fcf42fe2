// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/accessibility/ToolkitAttribute.h"

#include <QAccessibleWidget>
#include <QString>

class QTextCursor;
class TJvMemo;

// A memo as screen readers see it: a text that reads as Qt's own text areas
// do (the same lines, words, sentences, offsets and formatting), and that
// also says which language it is in, with the text attribute "language" on
// every run of it. A screen reader that switches voices by the text's
// language then reads the Polish text with a Polish voice whatever the
// system's language.
//
// Where the platform's bridge asks for it (ScreenLines), the text's lines are
// the lines on the screen, for a bridge that cuts a text into lines only at
// its line breaks: the space at which a line wraps is a line break, and every
// empty line has a space before its break, so that it is a line of its own.
// Offsets after an empty line are one more for each empty line before them;
// all others are the memo's own.
class TJvMemoAccessible
    : public QAccessibleWidget
    , public QAccessibleTextInterface
    , public QAccessibleEditableTextInterface
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    , public ToolkitAttribute::Interface
#endif
{
public:
    explicit TJvMemoAccessible(TJvMemo *memo);

    // Set at start-up by a platform whose bridge makes a line of all the
    // text between two line breaks, so that a screen reader would read a
    // whole paragraph as one line.
    static inline bool ScreenLines = false;

    // For QAccessible::installFactory.
    static QAccessibleInterface *Factory(const QString &className, QObject *object);

    // The value of the text attribute "language": the memo's locale, as a
    // language tag ("pl-PL").
    static QString LanguageTag(const QLocale &locale);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // The text.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Changes, refused while the memo is read-only.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    class Shown;

    TJvMemo *memo() const;
    Shown shown(bool withText) const;
    int documentCount() const;
    // Between the offsets screen readers get and the memo's own; -1 for an
    // offset outside the text.
    int toDocument(int offset) const;
    int fromDocument(int offset) const;
    bool validOffset(int offset) const { return offset >= 0 && offset <= documentCount(); }
    QTextCursor cursorAt(int offset) const;
    QPoint scrolled() const;
    // A line of the shown text, where ScreenLines makes each line end in a break.
    QString shownLine(int offset, int step, int *startOffset, int *endOffset) const;
    // The boundaries of the text around the cursor, or of the one before or after it.
    QString around(int offset, QAccessible::TextBoundaryType boundaryType, int step, int *startOffset,
                   int *endOffset) const;
    // The same in the memo's own offsets.
    QString documentText(int startOffset, int endOffset) const;
    QString documentAttributes(int offset, int *startOffset, int *endOffset) const;
};
