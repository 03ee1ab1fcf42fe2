// SPDX-License-Identifier: GPL-3.0-or-later
// The text area: loading from a stream, its capacity and line limit, the
// caret, the clipboard requests it accepts, its font size, and what screen
// readers are told of it.
#include "content/Zasoby.h"
#include "platform/Exceptions.h"
#include "platform/Platform.h"
#include "platform/accessibility/TJvMemoAccessible.h"
#include "platform/widgets/TJvMemo.h"
#include "platform/text/Windows1250.h"
#include "SystemCp1250.h"

#include <QAccessible>
#include <QBuffer>
#include <QClipboard>
#include <QScopeGuard>
#include <QScrollBar>
#include <QtTest>

class TestMemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<Platform> platform;
    std::unique_ptr<TJvMemo> memo;

    void load(const QByteArray &bytes, qint64 from = 0)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(from);
        memo->LoadFromStream(buffer);
    }

private slots:
    void initTestCase() { platform = std::make_unique<Platform>(); }
    void cleanupTestCase() { platform.reset(); }

    void init()
    {
        memo = std::make_unique<TJvMemo>();
        memo->setReadOnly(true);
        memo->resize(300, 200);
    }
    void cleanup() { memo.reset(); }

    void loading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << QStringList {"a", "b"};
        QTest::newRow("lone LF") << QByteArray("a\nb") << QStringList {"a", "b"};
        QTest::newRow("lone CR") << QByteArray("a\rb") << QStringList {"a", "b"};
        QTest::newRow("CR before CR LF") << QByteArray("a\r\r\nb") << QStringList {"a", "", "b"};
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << QStringList {"a", "", "b"};
        QTest::newRow("final CR LF") << QByteArray("a\r\n") << QStringList {"a", ""};
        QTest::newRow("final lone LF") << QByteArray("a\n") << QStringList {"a", ""};
        QTest::newRow("empty") << QByteArray() << QStringList {""};
        QTest::newRow("spaces kept") << QByteArray(" a  \r\n b ") << QStringList {" a  ", " b "};
        QTest::newRow("Windows-1250") << QByteArray("\xB3\xF3\x64\x9F \x84x\x94 \x96 \xAE")
                                      << QStringList {"łódź „x” – ®"};
    }

    void loading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        load(bytes);
        QCOMPARE(memo->Lines(), lines);
        QCOMPARE(memo->Text(), lines.join("\r\n"));
    }

    void loadsFromTheStreamsPosition()
    {
        load("skip\r\nrest", 6);
        QCOMPARE(memo->Text(), QStringLiteral("rest"));
    }

    void equalTextKeepsTheCaret()
    {
        load("first line\r\nsecond line");
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(15);
        memo->setTextCursor(cursor);
        load("first line\nsecond line"); // the same text once its break is CR LF
        QCOMPARE(memo->textCursor().position(), 15);
        load("other text");
        QCOMPARE(memo->textCursor().position(), 0);
        QVERIFY(!memo->textCursor().hasSelection());
    }

    void capacity()
    {
        memo->Capacity = 10;
        load("0123456789"); // exactly the capacity
        QCOMPARE(memo->Text(), QStringLiteral("0123456789"));
        try {
            load("0123456789A");
            QFAIL("no error raised");
        } catch (const EInvalidOperation &e) {
            QCOMPARE(e.Message, QStringLiteral("Text exceeds memo capacity"));
        }
        QCOMPARE(memo->Text(), QStringLiteral("0123456789"));
    }

    void decodesEveryByteAsTheCodePage()
    {
        // The program's own table, against the system's conversion (Qt's
        // decoder, or Windows' own where Qt is built without ICU).
        if (!SystemCp1250::Available())
            QSKIP("this system has no windows-1250 conversion to compare with");
        const QByteArray undefined("\x81\x83\x88\x90\x98");
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            const QString ours = DecodeWindows1250(byte);
            if (undefined.contains(char(b)))
                QCOMPARE(ours, QString(QChar(0xFFFD)));
            else
                QVERIFY2(ours == SystemCp1250::Decode(byte), qPrintable(QString::number(b, 16)));
        }
        QCOMPARE(DecodeWindows1250("\xB3\xF3"
                                   "d\x9F \xA3\x84\x94\x92\x96\xAE"),
                 QStringLiteral("łódź Ł„”’–®"));
    }

    void largestSectionLoadsWhole()
    {
        const auto stream = OtworzZasob("Plik4");
        const QByteArray bytes = stream->readAll();
        stream->seek(0);
        memo->LoadFromStream(*stream);
        QCOMPARE(memo->Lines().size(), 14);
        QCOMPARE(memo->Text(), SystemCp1250::Decode(bytes));
    }

    void caretMovesInReadOnlyText()
    {
        load("one\r\ntwo\r\nthree");
        QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QVERIFY(!(memo->textInteractionFlags() & Qt::TextEditable));
        QTest::keyClick(memo.get(), Qt::Key_Down);
        QCOMPARE(memo->textCursor().blockNumber(), 1);
        QTest::keyClick(memo.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(memo->textCursor().position(), memo->toPlainText().size());
        QTest::keyClick(memo.get(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(memo->textCursor().position(), 0);
    }

    // A key handler that sets the key to 0 consumes it: the caret stays.
    void handlerMayConsumeTheKey_data()
    {
        QTest::addColumn<bool>("consume");
        QTest::newRow("left unchanged") << false;
        QTest::newRow("set to 0") << true;
    }
    void handlerMayConsumeTheKey()
    {
        QFETCH(bool, consume);
        load("one\r\ntwo");
        quint16 seen = 0;
        memo->OnKeyDown = [&](QObject *, quint16 &Key, TShiftState) {
            seen = Key;
            if (consume)
                Key = 0;
        };
        QTest::keyClick(memo.get(), Qt::Key_Down);
        QCOMPARE(seen, quint16(0x28));
        QCOMPARE(memo->textCursor().blockNumber(), consume ? 0 : 1);
    }

    // However the read-only state changes (the layout sets it through the
    // property), the caret keeps its keys unless HideCaret, and the memo is
    // editable exactly when it is not read-only.
    void readOnlyKeepsTheCaret_data()
    {
        QTest::addColumn<QString>("through");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("hideCaret");
        for (const char *through : {"QTextEdit", "property"}) {
            QTest::addRow("%s, read-only", through) << QString(through) << true << false;
            QTest::addRow("%s, editable", through) << QString(through) << false << false;
            QTest::addRow("%s, read-only, caret hidden", through) << QString(through) << true << true;
        }
    }

    void readOnlyKeepsTheCaret()
    {
        QFETCH(QString, through);
        QFETCH(bool, readOnly);
        QFETCH(bool, hideCaret);
        memo->SetHideCaret(hideCaret);
        memo->setReadOnly(!readOnly);
        QTextEdit *edit = memo.get();
        if (through == "QTextEdit")
            edit->setReadOnly(readOnly);
        else
            QVERIFY(edit->setProperty("readOnly", readOnly));
        QCOMPARE(memo->isReadOnly(), readOnly);
        const Qt::TextInteractionFlags flags = memo->textInteractionFlags();
        QCOMPARE(bool(flags & Qt::TextSelectableByKeyboard), !hideCaret);
        QCOMPARE(bool(flags & Qt::TextEditable), !readOnly);
        QVERIFY(flags & Qt::TextSelectableByMouse);
    }

    void editingKeysChangeNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("typing") << int(Qt::Key_A) << 0;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
        QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    }

    void editingKeysChangeNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        load("some text");
        memo->selectAll();
        QGuiApplication::clipboard()->setText("clipboard");
        QTest::keyClick(memo.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(memo->Text(), QStringLiteral("some text"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clipboard")); // a cut does not even copy
    }

    void copyKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+C") << int(Qt::Key_C);
        QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert);
    }

    void copyKeys()
    {
        QFETCH(int, key);
        load("copy me please");
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(5);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        QGuiApplication::clipboard()->setText("clipboard");
        QTest::keyClick(memo.get(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("me"));
    }

    void fontSizeZeroDrawsAtTheDefaultHeight()
    {
        memo->SetFontSize(15);
        QCOMPARE(memo->FontSize(), 15);
        memo->SetFontSize(0);
        QCOMPARE(memo->FontSize(), 0);
        QVERIFY(memo->font().pointSizeF() > 0);
        memo->SetFontSize(2);
        QCOMPARE(memo->FontSize(), 2);
        QCOMPARE(memo->font().pointSize(), 2);
    }

    // Screen readers read a memo as they read Qt's own text areas: the same
    // units of text at every offset, the same places on the screen, the same
    // formatting, with the text's language on every run. There is no line
    // (word...) before the first nor after the last; Qt names the first as the
    // one before itself (before 6.11), and the last as the one after itself.
    // (Where the platform has the lines shown as on the screen, they differ
    // by design: tst_uia tests that.)
    void readsAsQtsOwnTextArea_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("centred");
        QTest::newRow("a section") << OtworzZasob("Plik4")->readAll().left(4000) << false;
        QTest::newRow("centred") << QByteArray("Kwentra\r\n\r\nwersja 1.0, zdanie. I drugie!\r\n") << true;
        QTest::newRow("empty") << QByteArray() << false;
    }

    // With the lines on the screen as the text's lines, a reader that asks
    // for the line after each, as Qt's UI Automation range does for their
    // rectangles (from one past the line's end), gets to the end; asked from
    // each line's end, it gets every line once, in order, the whole text.
    void shownLinesWalkToTheEnd()
    {
        const bool screenLines = TJvMemoAccessible::ScreenLines;
        const auto restore = qScopeGuard([screenLines] { TJvMemoAccessible::ScreenLines = screenLines; });
        TJvMemoAccessible::ScreenLines = true;
        QByteArray bytes = OtworzZasob("Plik4")->readAll().left(3000) + "\r\n\r\nkoniec";
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        memo->LoadFromStream(buffer);
        memo->show();
        QVERIFY(QTest::qWaitForWindowExposed(memo.get()));
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(memo.get())->textInterface();
        const int length = text->characterCount();

        int start = -1, end = -1, asked = 0;
        text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        while (start >= 0 && end >= 0 && end < length) {
            const int before = end;
            text->textAfterOffset(end + 1, QAccessible::LineBoundary, &start, &end);
            QVERIFY2(end > before || end >= length, qPrintable(QString("stuck at %1").arg(before)));
            QVERIFY(++asked <= length);
        }

        QString whole;
        int lines = 0;
        text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        while (start < end) {
            whole += text->text(start, end);
            ++lines;
            text->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
        }
        QCOMPARE(whole, text->text(0, length));
        QVERIFY2(lines > 5, qPrintable(QString::number(lines))); // the paragraph wraps
    }

    void readsAsQtsOwnTextArea()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, centred);
        const bool screenLines = TJvMemoAccessible::ScreenLines;
        const auto restore = qScopeGuard([screenLines] { TJvMemoAccessible::ScreenLines = screenLines; });
        TJvMemoAccessible::ScreenLines = false;
        const auto make = [&] {
            auto made = std::make_unique<TJvMemo>();
            made->setReadOnly(true);
            made->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            made->LoadFromStream(buffer);
            if (centred)
                made->SetAlignment(Qt::AlignHCenter);
            made->setGeometry(40, 50, 300, 200);
            made->show();
            return made;
        };
        const auto ours = make();
        QAccessible::removeFactory(&TJvMemoAccessible::Factory);
        const auto qts = make();
        QAccessibleInterface *qtMemo = QAccessible::queryAccessibleInterface(qts.get());
        QAccessible::installFactory(&TJvMemoAccessible::Factory);
        QAccessibleInterface *memoAccessible = QAccessible::queryAccessibleInterface(ours.get());
        QVERIFY(dynamic_cast<TJvMemoAccessible *>(memoAccessible));
        QVERIFY(!dynamic_cast<TJvMemoAccessible *>(qtMemo));
        QAccessibleTextInterface *mine = memoAccessible->textInterface();
        QAccessibleTextInterface *qt = qtMemo->textInterface();

        QCOMPARE(memoAccessible->role(), qtMemo->role());
        QCOMPARE(memoAccessible->text(QAccessible::Value), qtMemo->text(QAccessible::Value));
        const QAccessible::State state = memoAccessible->state(), qtState = qtMemo->state();
        QCOMPARE(state.readOnly, qtState.readOnly);
        QCOMPARE(state.editable, qtState.editable);
        QCOMPARE(state.multiLine, qtState.multiLine);
        QCOMPARE(state.selectableText, qtState.selectableText);
        QCOMPARE(state.focusable, qtState.focusable);
        QVERIFY(memoAccessible->editableTextInterface());
        const int count = mine->characterCount();
        QCOMPARE(count, qt->characterCount());
        QCOMPARE(mine->text(0, count), qt->text(0, count));

        using Answer = std::tuple<QString, int, int>;
        const auto ask = [](QAccessibleTextInterface *text, auto how, int offset, QAccessible::TextBoundaryType type) {
            int start = 0, end = 0;
            const QString said = (text->*how)(offset, type, &start, &end);
            return Answer {said, start, end};
        };
        for (int offset = 0; offset <= count; ++offset) {
            const QByteArray where = "offset " + QByteArray::number(offset);
            for (const auto type :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                  QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                const Answer at = ask(mine, &QAccessibleTextInterface::textAtOffset, offset, type);
                QCOMPARE(at, ask(qt, &QAccessibleTextInterface::textAtOffset, offset, type));
                // the unit before is the one that ends where this one starts, the unit
                // after the one that starts where this one ends
                const auto [_, start, end] = at;
                const Answer before = ask(mine, &QAccessibleTextInterface::textBeforeOffset, offset, type);
                QCOMPARE(before,
                         start > 0 ? ask(qt, &QAccessibleTextInterface::textAtOffset, start - 1, type)
                                   : Answer(QString(), 0, 0));
                const Answer after = ask(mine, &QAccessibleTextInterface::textAfterOffset, offset, type);
                QCOMPARE(after,
                         end < count ? ask(qt, &QAccessibleTextInterface::textAtOffset, end, type)
                                     : Answer(QString(), count, count));
            }
            if (offset < count) {
                const QRect place = mine->characterRect(offset);
                QCOMPARE(place, qt->characterRect(offset));
                QCOMPARE(mine->offsetAtPoint(place.center()), qt->offsetAtPoint(place.center()));
            }
            int start = 0, end = 0, qtStart = 0, qtEnd = 0;
            const QString attributes = mine->attributes(offset, &start, &end);
            const QString qtAttributes = qt->attributes(offset, &qtStart, &qtEnd);
            QCOMPARE(std::pair(start, end), std::pair(qtStart, qtEnd));
            // Qt's, and the language (and strikeout where Qt does not say it yet)
            const auto pairs = [](const QString &attributes) {
                const QStringList list = attributes.split(u';', Qt::SkipEmptyParts);
                return QSet<QString>(list.begin(), list.end());
            };
            const QSet<QString> added = pairs(attributes) - pairs(qtAttributes);
            QVERIFY2(pairs(attributes).contains(pairs(qtAttributes)), qPrintable(attributes));
            QCOMPARE(added - QSet<QString> {"text-line-through-type:none"},
                     count ? QSet<QString> {"language:pl-PL"} : QSet<QString>());
        }
        for (const int outside : {-3, count + 1}) {
            QCOMPARE(ask(mine, &QAccessibleTextInterface::textAtOffset, outside, QAccessible::LineBoundary),
                     (Answer {QString(), -1, -1}));
            QCOMPARE(mine->characterRect(outside), QRect());
        }
    }

    // A screen reader that shows a part of the text scrolls it into view;
    // it changes the text only where the user could.
    void screenReaderScrollsAndEditsAsTheUserCould()
    {
        memo->SetText(QStringList(60, QStringLiteral("wiersz")).join("\r\n"));
        memo->show();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(memo.get());
        QAccessibleTextInterface *text = accessible->textInterface();
        const int last = text->characterCount() - 3;
        const QRect shown(memo->viewport()->mapToGlobal(QPoint(0, 0)), memo->viewport()->size());
        QVERIFY(!shown.contains(text->characterRect(last).center()));
        text->scrollToSubstring(last, last + 1);
        QVERIFY(shown.contains(text->characterRect(last).center()));
        text->scrollToSubstring(0, 1);
        QVERIFY(shown.contains(text->characterRect(0).center()));

        const QString before = memo->Text();
        accessible->editableTextInterface()->insertText(0, QStringLiteral("x"));
        accessible->editableTextInterface()->deleteText(0, 5);
        accessible->setText(QAccessible::Value, QStringLiteral("x"));
        QCOMPARE(memo->Text(), before);
        memo->setReadOnly(false);
        memo->Capacity = text->characterCount() + 1;
        accessible->editableTextInterface()->insertText(0, QStringLiteral("xy"));
        QCOMPARE(memo->Text(), before);
        accessible->editableTextInterface()->insertText(0, QStringLiteral("x"));
        QCOMPARE(memo->Text(), "x" + before);
    }
};

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
