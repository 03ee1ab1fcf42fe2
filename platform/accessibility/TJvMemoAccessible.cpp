// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/TJvMemoAccessible.h"

#include "platform/widgets/TJvMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QLocale>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>

TJvMemoAccessible::TJvMemoAccessible(TJvMemo *memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

QAccessibleInterface *TJvMemoAccessible::Factory(const QString &, QObject *object)
{
    if (auto *memo = qobject_cast<TJvMemo *>(object))
        return new TJvMemoAccessible(memo);
    return nullptr;
}

QString TJvMemoAccessible::LanguageTag(const QLocale &locale) { return locale.name().replace(u'_', u'-'); }

TJvMemo *TJvMemoAccessible::memo() const { return static_cast<TJvMemo *>(widget()); }

QString TJvMemoAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? memo()->toPlainText() : QAccessibleWidget::text(t);
}

void TJvMemoAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value)
        QAccessibleWidget::setText(t, text);
    else if (!memo()->isReadOnly())
        memo()->setPlainText(text);
}

QAccessible::State TJvMemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    state.readOnly = memo()->isReadOnly();
    state.editable = !memo()->isReadOnly();
    return state;
}

void *TJvMemoAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    if (type == QAccessible::AttributesInterface)
        return static_cast<QAccessibleAttributesInterface *>(this);
#endif
    return QAccessibleWidget::interface_cast(type);
}

QTextCursor TJvMemoAccessible::cursorAt(int offset) const
{
    QTextCursor cursor = memo()->textCursor();
    cursor.setPosition(offset);
    return cursor;
}

QPoint TJvMemoAccessible::scrolled() const
{
    return {memo()->horizontalScrollBar()->value(), memo()->verticalScrollBar()->value()};
}

// The text as screen readers get it, and the way between its offsets and
// the memo's. Without ScreenLines both are the memo's own.
class TJvMemoAccessible::Shown
{
public:
    QString text;          // only when asked for
    QList<int> emptyLines; // the memo's offset of each empty line that has a space added
    int count = 0;         // the characters shown

    int fromDocument(int offset) const
    {
        return offset + int(std::lower_bound(emptyLines.begin(), emptyLines.end(), offset) - emptyLines.begin());
    }
    int toDocument(int offset) const
    {
        // The k-th added space is at emptyLines[k] + k.
        qsizetype before = 0, after = emptyLines.size();
        while (before < after) {
            const qsizetype middle = (before + after) / 2;
            if (emptyLines[middle] + middle < offset)
                before = middle + 1;
            else
                after = middle;
        }
        return offset - int(before);
    }
};

TJvMemoAccessible::Shown TJvMemoAccessible::shown(bool withText) const
{
    Shown shown;
    shown.count = documentCount();
    if (!ScreenLines) {
        if (withText)
            shown.text = documentText(0, shown.count);
        return shown;
    }
    const QTextDocument *document = memo()->document();
    document->documentLayout()->documentSize(); // every block laid out
    const bool severalLines = document->blockCount() > 1;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        const bool empty = line.isEmpty() && severalLines;
        if (empty)
            shown.emptyLines << block.position();
        if (!withText)
            continue;
        // Each wrap at a space is a line break; a wrap inside a word is not
        // shown, so that no offset moves.
        if (const QTextLayout *layout = block.layout()) {
            for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                const QTextLine wrapped = layout->lineAt(i);
                const int last = wrapped.textStart() + wrapped.textLength() - 1;
                if (last >= 0 && last < line.size() && line[last].isSpace())
                    line[last] = u'\n';
            }
        }
        shown.text += empty ? QStringLiteral(" ") : line;
        if (block.next().isValid())
            shown.text += u'\n';
    }
    shown.count += int(shown.emptyLines.size());
    return shown;
}

int TJvMemoAccessible::documentCount() const { return memo()->document()->characterCount() - 1; }

int TJvMemoAccessible::toDocument(int offset) const
{
    if (!ScreenLines)
        return validOffset(offset) ? offset : -1;
    const Shown text = shown(false);
    return offset >= 0 && offset <= text.count ? text.toDocument(offset) : -1;
}

int TJvMemoAccessible::fromDocument(int offset) const
{
    if (!ScreenLines || offset < 0)
        return offset;
    return shown(false).fromDocument(offset);
}

int TJvMemoAccessible::characterCount() const { return shown(false).count; }

int TJvMemoAccessible::cursorPosition() const { return fromDocument(memo()->textCursor().position()); }

void TJvMemoAccessible::setCursorPosition(int position)
{
    if (const int offset = toDocument(position); offset >= 0)
        memo()->setTextCursor(cursorAt(offset));
}

int TJvMemoAccessible::selectionCount() const { return memo()->textCursor().hasSelection() ? 1 : 0; }

void TJvMemoAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    const QTextCursor cursor = memo()->textCursor();
    const bool one = selectionIndex == 0 && cursor.hasSelection();
    *startOffset = one ? fromDocument(cursor.selectionStart()) : 0;
    *endOffset = one ? fromDocument(cursor.selectionEnd()) : 0;
}

void TJvMemoAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TJvMemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void TJvMemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    const int start = toDocument(startOffset), end = toDocument(endOffset);
    if (selectionIndex != 0 || start < 0 || end < 0)
        return;
    QTextCursor cursor = cursorAt(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    memo()->setTextCursor(cursor);
}

QString TJvMemoAccessible::documentText(int startOffset, int endOffset) const
{
    if (!validOffset(startOffset) || !validOffset(endOffset))
        return {};
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

QString TJvMemoAccessible::text(int startOffset, int endOffset) const
{
    if (!ScreenLines)
        return documentText(startOffset, endOffset);
    const Shown text = shown(true);
    if (startOffset < 0 || endOffset < 0 || startOffset > text.count || endOffset > text.count)
        return {};
    return text.text.mid(std::min(startOffset, endOffset), std::abs(endOffset - startOffset));
}

// The line, word, sentence... at the offset (step 0), or the one that ends
// where it starts (step -1) or starts where it ends (step 1). Before the
// first and after the last there is none: the text is then empty.
QString TJvMemoAccessible::around(int offset, QAccessible::TextBoundaryType boundaryType, int step, int *startOffset,
                                  int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (ScreenLines && boundaryType == QAccessible::LineBoundary)
        return shownLine(offset, step, startOffset, endOffset);
    const int at = toDocument(offset);
    if (at < 0)
        return {};
    const int count = documentCount();
    std::pair<int, int> range = QAccessible::qAccessibleTextBoundaryHelper(cursorAt(at), boundaryType);
    if (step < 0 && range.first <= 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    if (step > 0 && range.second >= count) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    if (step != 0)
        range = QAccessible::qAccessibleTextBoundaryHelper(cursorAt(step < 0 ? range.first - 1 : range.second),
                                                           boundaryType);
    *startOffset = fromDocument(range.first);
    *endOffset = ScreenLines && range.second >= count ? characterCount() : fromDocument(range.second);
    return text(*startOffset, *endOffset);
}

// A line of the text as shown, where every line on the screen ends in a
// break: from the break before it to the one that ends it, that break
// included. Each line after another starts past its end, so a reader that
// walks the lines one after another always reaches the last (Qt's UI
// Automation range asks for the line after each until the text's end).
QString TJvMemoAccessible::shownLine(int offset, int step, int *startOffset, int *endOffset) const
{
    const Shown shownText = shown(true);
    const QString &text = shownText.text;
    const int count = shownText.count;
    if (offset < 0 || offset > count)
        return {};
    const auto lineAt = [&](int at) {
        const int start = at > 0 ? int(text.lastIndexOf(u'\n', at - 1)) + 1 : 0;
        const int end = at < count ? int(text.indexOf(u'\n', at)) : -1;
        return std::pair<int, int>(start, end < 0 ? count : end + 1);
    };
    std::pair<int, int> line = lineAt(offset);
    if (step < 0) {
        if (line.first <= 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        line = lineAt(line.first - 1);
    } else if (step > 0) {
        if (line.second >= count) {
            *startOffset = *endOffset = count;
            return {};
        }
        line = lineAt(line.second);
    }
    *startOffset = line.first;
    *endOffset = line.second;
    return text.mid(line.first, line.second - line.first);
}

QString TJvMemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                            int *endOffset) const
{
    return around(offset, boundaryType, -1, startOffset, endOffset);
}

QString TJvMemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const
{
    return around(offset, boundaryType, 1, startOffset, endOffset);
}

QString TJvMemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                        int *endOffset) const
{
    return around(offset, boundaryType, 0, startOffset, endOffset);
}

namespace {

// The format of the character at a position of its block.
QTextCharFormat formatAt(const QTextBlock &block, int position, int *start = nullptr, int *end = nullptr)
{
    const int blockEnd = block.position() + block.length();
    int fragmentEnd = block.position();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position)) {
            if (start)
                *start = std::max(fragment.position(), block.position());
            if (end)
                *end = std::min(fragment.position() + fragment.length(), blockEnd);
            return fragment.charFormat();
        }
        fragmentEnd = fragment.position() + fragment.length();
    }
    // the block's end, or an empty block
    if (start)
        *start = fragmentEnd;
    if (end)
        *end = blockEnd;
    return block.charFormat();
}

QString rgb(const QColor &colour)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString underline(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::SingleUnderline: return QStringLiteral("solid");
    case QTextCharFormat::DashUnderline:
    case QTextCharFormat::DotLine: return QStringLiteral("dash");
    case QTextCharFormat::DashDotLine: return QStringLiteral("dot-dash");
    case QTextCharFormat::DashDotDotLine: return QStringLiteral("dot-dot-dash");
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline: return QStringLiteral("wave");
    default: return {};
    }
}

} // namespace

QRect TJvMemoAccessible::characterRect(int shownOffset) const
{
    const int offset = toDocument(shownOffset);
    if (offset < 0 || offset >= documentCount())
        return {};
    const QTextBlock block = memo()->document()->findBlock(offset);
    const QTextLayout *layout = block.layout();
    const int inBlock = offset - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
    if (!line.isValid())
        return {};
    const QFontMetrics metrics(formatAt(block, offset).font());
    const int height = metrics.height();
    const QPointF topLeft =
        layout->position() + QPointF(line.cursorToX(inBlock), line.y() + line.ascent() + metrics.descent() - height);
    const QRect rect(int(topLeft.x()), int(topLeft.y()), metrics.horizontalAdvance(documentText(offset, offset + 1)),
                     height);
    return rect.translated(memo()->viewport()->mapToGlobal(QPoint(0, 0)) - scrolled());
}

int TJvMemoAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint inDocument = memo()->viewport()->mapFromGlobal(point) + scrolled();
    return fromDocument(memo()->document()->documentLayout()->hitTest(inDocument, Qt::ExactHit));
}

void TJvMemoAccessible::scrollToSubstring(int shownStart, int shownEnd)
{
    const int startIndex = toDocument(shownStart), endIndex = toDocument(shownEnd);
    if (startIndex < 0 || endIndex < 0)
        return;
    const QRect wanted = memo()->cursorRect(cursorAt(startIndex)).united(memo()->cursorRect(cursorAt(endIndex)));
    const QRect shown = memo()->viewport()->rect();
    QScrollBar *bar = memo()->verticalScrollBar();
    if (wanted.bottom() > shown.bottom())
        bar->setValue(bar->value() + wanted.bottom() - shown.bottom());
    if (wanted.top() < shown.top() || wanted.height() > shown.height())
        bar->setValue(bar->value() + memo()->cursorRect(cursorAt(startIndex)).top() - shown.top());
}

QString TJvMemoAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    if (!ScreenLines)
        return documentAttributes(offset, startOffset, endOffset);
    const int count = characterCount();
    if (offset == -2) // the caret, for IAccessible2
        offset = cursorPosition();
    if (offset == -1 || offset == count) // the end: the last character's
        offset = count - 1;
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > count)
        return {};
    const QString result = documentAttributes(toDocument(offset), startOffset, endOffset);
    *startOffset = fromDocument(*startOffset);
    *endOffset = *endOffset >= documentCount() ? count : fromDocument(*endOffset);
    return result;
}

QString TJvMemoAccessible::documentAttributes(int offset, int *startOffset, int *endOffset) const
{
    const int count = documentCount();
    if (offset == -2) // the caret, for IAccessible2
        offset = cursorPosition();
    if (offset == -1 || offset == count) // the end: the last character's
        offset = count - 1;
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > count)
        return {};

    const QTextBlock block = memo()->document()->findBlock(offset);
    const QTextCharFormat format = formatAt(block, offset, startOffset, endOffset);
    const QFont font = format.font();
    QString result;
    const auto add = [&result](const char *key, const QString &value) {
        result += QLatin1String(key) + u':' + value + u';';
    };
    if (QString family = font.family(); !family.isEmpty()) {
        for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'})
            family.replace(special, QString(u'\\') + special);
        add("font-family", u'"' + family + u'"');
    }
    if (const int points = int(font.pointSize()); points != 0)
        add("font-size", QStringLiteral("%1pt").arg(points));
    add("font-weight", font.weight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal"));
    add("font-style",
        font.style() == QFont::StyleItalic        ? QStringLiteral("italic")
            : font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                  : QStringLiteral("normal"));
    add("text-line-through-type", font.strikeOut() ? QStringLiteral("single") : QStringLiteral("none"));
    const QString line = underline(format.underlineStyle() == QTextCharFormat::NoUnderline && font.underline()
                                       ? QTextCharFormat::SingleUnderline
                                       : format.underlineStyle());
    if (!line.isEmpty()) {
        add("text-underline-style", line);
        add("text-underline-type", QStringLiteral("single"));
    }
    if (block.textDirection() == Qt::RightToLeft)
        add("writing-mode", QStringLiteral("rl"));
    add("text-position",
        format.verticalAlignment() == QTextCharFormat::AlignSubScript         ? QStringLiteral("sub")
            : format.verticalAlignment() == QTextCharFormat::AlignSuperScript ? QStringLiteral("super")
                                                                              : QStringLiteral("baseline"));
    if (format.background().style() == Qt::SolidPattern)
        add("background-color", rgb(format.background().color()));
    if (format.foreground().style() == Qt::SolidPattern)
        add("color", rgb(format.foreground().color()));
    switch (block.blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
    case Qt::AlignLeft: add("text-align", QStringLiteral("left")); break;
    case Qt::AlignRight: add("text-align", QStringLiteral("right")); break;
    case Qt::AlignHCenter: add("text-align", QStringLiteral("center")); break;
    case Qt::AlignJustify: add("text-align", QStringLiteral("justify")); break;
    default: break;
    }
    add("language", LanguageTag(memo()->locale()));
    return result;
}

void TJvMemoAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void TJvMemoAccessible::insertText(int offset, const QString &text) { replaceText(offset, offset, text); }

void TJvMemoAccessible::replaceText(int shownStart, int shownEnd, const QString &text)
{
    const int startOffset = toDocument(shownStart), endOffset = toDocument(shownEnd);
    if (memo()->isReadOnly() || startOffset < 0 || endOffset < 0 ||
        documentCount() - std::abs(endOffset - startOffset) + text.size() > memo()->Capacity)
        return;
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}
