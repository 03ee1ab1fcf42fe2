// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: what Qt's UI Automation bridge reads and is sent for the reading
// text and the tree, beyond what it does by itself (UiAutomationReports).
#include "Okna.h"
#include "content/Zasoby.h"
#include "platform/accessibility/PlatformAccessibility.h"
#include "platform/accessibility/windows/UiAutomationReports.h"
#include "platform/accessibility/MemoAnnouncer.h"
#include "platform/accessibility/TreeAnnouncer.h"
#include "platform/widgets/TJvMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest>

namespace {

struct Heard
{
    QAccessible::Event type = QAccessible::InvalidEvent;
    QObject *object = nullptr;
    QString name;    // the accessible object's name
    int cursor = -1; // caret and selection events
    int start = -1, end = -1;
    QString message; // announcements
};
QList<Heard> heard;

void record(QAccessibleEvent *event)
{
    Heard h;
    h.type = event->type();
    h.object = event->object();
    if (QAccessibleInterface *accessible = event->accessibleInterface())
        h.name = accessible->text(QAccessible::Name);
    if (event->type() == QAccessible::TextSelectionChanged) {
        auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        h.cursor = selection->cursorPosition();
        h.start = selection->selectionStart();
        h.end = selection->selectionEnd();
    } else if (event->type() == QAccessible::Announcement) {
        h.message = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
    }
    heard << h;
}

QList<Heard> heardOf(QAccessible::Event type)
{
    QList<Heard> found;
    for (const Heard &h : heard)
        if (h.type == type)
            found << h;
    return found;
}

// The line that Qt 6.8's UI Automation text range makes around an offset of
// the accessible text when a screen reader expands it to a line
// (QWindowsUiaTextRangeProvider::ExpandToEnclosingUnit, TextUnit_Line): back
// to the first character after a line break, on to the end of the run of
// line breaks that follows.
QString uiaLine(QAccessibleTextInterface *text, int offset)
{
    const int length = text->characterCount();
    if (length < 1)
        return {};
    const QString all = text->text(0, length);
    const auto isBreak = [&all](int i) { return all[i] == u'\n'; };
    int start = offset, end = offset;
    for (int i = offset >= 0 && offset < length ? offset : length - 1; i >= 0; --i) {
        if (!isBreak(i) && (i == 0 || isBreak(i - 1))) {
            start = i;
            break;
        }
    }
    for (int i = start; i < length; ++i) {
        if (i == length - 1 || (isBreak(i) && !isBreak(i + 1))) {
            end = i + 1;
            break;
        }
    }
    return all.mid(start, end - start);
}

// What a screen reader says of a line: nothing ("blank") for white space.
QString said(const QString &line) { return line.trimmed(); }

// The lines on the screen, from the memo's layout: each one's first offset
// and its text, and whether it wraps inside a word (at a hyphen, or a word
// longer than the line), where no line break can be put in without moving
// offsets: a screen reader then reads it together with the next.
struct ScreenLine
{
    int start;
    QString text;
    bool joinsNext;
};
QList<ScreenLine> screenLines(TJvMemo *memo)
{
    QList<ScreenLine> lines;
    const QTextDocument *document = memo->document();
    document->documentLayout()->documentSize();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString text = block.text().mid(line.textStart(), line.textLength());
            lines.append({block.position() + line.textStart(), text,
                          i + 1 < layout->lineCount() && !text.isEmpty() && !text.back().isSpace()});
        }
    }
    return lines;
}

// What a screen reader should read for the line on the screen that has the
// memo's caret: that line, with those it joins.
QString expectedAtCaret(TJvMemo *memo)
{
    const QList<ScreenLine> lines = screenLines(memo);
    const int caret = memo->textCursor().position();
    qsizetype at = 0;
    while (at + 1 < lines.size() && lines[at + 1].start <= caret)
        ++at;
    // the caret at a wrap inside a word is on the next line, as drawn
    qsizetype first = at, last = at;
    while (first > 0 && lines[first - 1].joinsNext)
        --first;
    while (last + 1 < lines.size() && lines[last].joinsNext)
        ++last;
    QString text;
    for (qsizetype i = first; i <= last; ++i)
        text += lines[i].text;
    return text;
}

// Whether the memo's caret is on an empty line.
bool onEmptyLine(TJvMemo *memo) { return memo->textCursor().block().length() == 1; }

} // namespace

class TestUia : public QObject
{
    Q_OBJECT

    std::unique_ptr<Okna> okna;

    TJvMemo *memo() const { return FormTekst->JvMemo1; }

private slots:
    // On Windows' own platform (the tests' environment chooses it), whose
    // UI Automation bridge turns active when a client first asks; here it
    // is turned on as such a client would, and its events are read on the
    // way to the bridge.
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        QPlatformAccessibility *bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(bridge);
        bridge->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void init()
    {
        okna = std::make_unique<Okna>();
        heard.clear();
        QAccessible::installUpdateHandler(&record);
    }
    void cleanup()
    {
        QAccessible::installUpdateHandler(nullptr);
        okna.reset();
    }

    // Every caret move in the read-only text reaches the bridge as a
    // selection change at the caret, the one event it passes on for a
    // read-only text; the text's interface, which the bridge reads then,
    // has the caret there too. A text that can be edited gets Qt's own.
    // The accessible text has a space before the empty line's break (see
    // linesAsOnTheScreen): past it, its offsets are one more than the memo's.
    void caretMovesReported_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<std::function<void(TJvMemo *)>>("move");
        QTest::addColumn<int>("memoCaret");
        QTest::addColumn<int>("caret");
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            return std::function<void(TJvMemo *)>([k, m](TJvMemo *memo) { QTest::keyClick(memo, k, m); });
        };
        // "Pierwsza\n\nTrzecia linia": the empty line starts at 9.
        QTest::newRow("Down") << true << key(Qt::Key_Down) << 9 << 9;
        QTest::newRow("Down twice, past the empty line") << true << std::function<void(TJvMemo *)>([](TJvMemo *m) {
            QTest::keyClick(m, Qt::Key_Down);
            QTest::keyClick(m, Qt::Key_Down);
        }) << 10 << 11;
        QTest::newRow("End") << true << key(Qt::Key_End) << 8 << 8;
        QTest::newRow("Ctrl+End") << true << key(Qt::Key_End, Qt::ControlModifier) << 23 << 24;
        QTest::newRow("set in code") << true << std::function<void(TJvMemo *)>([](TJvMemo *m) {
            QTextCursor cursor = m->textCursor();
            cursor.setPosition(12);
            m->setTextCursor(cursor);
        }) << 12 << 13;
        QTest::newRow("editable, Down") << false << key(Qt::Key_Down) << 9 << 9;
    }
    void caretMovesReported()
    {
        QFETCH(bool, readOnly);
        QFETCH(std::function<void(TJvMemo *)>, move);
        QFETCH(int, memoCaret);
        QFETCH(int, caret);
        QVERIFY(MemoAnnouncer::CaretMoved);
        MainForm->Show();
        FormTekst->show();
        memo()->setReadOnly(readOnly);
        memo()->SetText(QStringLiteral("Pierwsza\r\n\r\nTrzecia linia"));
        memo()->setFocus();
        QTRY_VERIFY(memo()->hasFocus());
        QAccessibleInterface *text = QAccessible::queryAccessibleInterface(memo());
        QVERIFY(text && text->textInterface());
        QCOMPARE(text->role(), QAccessible::EditableText); // UI Automation's Edit
        QCOMPARE(bool(text->state().readOnly), readOnly);
        heard.clear();

        move(memo());
        QCOMPARE(memo()->textCursor().position(), memoCaret);
        QCOMPARE(text->textInterface()->cursorPosition(), caret);
        const QList<Heard> selections = heardOf(QAccessible::TextSelectionChanged);
        if (!readOnly) {
            QVERIFY(selections.isEmpty());
            QVERIFY(!heardOf(QAccessible::TextCaretMoved).isEmpty());
            return;
        }
        QVERIFY(!selections.isEmpty());
        const Heard &last = selections.last();
        QCOMPARE(last.object, memo());
        QCOMPARE(last.cursor, caret);
        QCOMPARE(last.start, caret);
        QCOMPARE(last.end, caret);
    }

    // A screen reader reads the text by lines as Qt's UIA text range cuts
    // them from the accessible text: each is the line on the screen (with
    // the next where it wraps inside a word), at either width and either
    // size of the reading window, also where Down takes the caret.
    void linesAsOnTheScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("points");
        QTest::newRow("narrow, small") << 420 << 10;
        QTest::newRow("narrow, large") << 420 << 20;
        QTest::newRow("wide, small") << 900 << 10;
        QTest::newRow("wide, large") << 900 << 20;
    }
    void linesAsOnTheScreen()
    {
        QFETCH(int, width);
        QFETCH(int, points);
        MainForm->Show();
        FormTekst->show();
        FormTekst->resize(width, 500);
        QTRY_COMPARE(FormTekst->width(), width);
        memo()->SetFontSize(points);
        memo()->LoadFromStream(*OtworzZasob(QStringLiteral("Plik4")));
        memo()->setFocus();
        QTRY_VERIFY(memo()->hasFocus());
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(memo())->textInterface();
        QVERIFY(text);
        // A section has no empty line: every offset is the memo's own.
        QCOMPARE(text->characterCount(), memo()->document()->characterCount() - 1);

        const QList<ScreenLine> lines = screenLines(memo());
        QVERIFY(lines.size() > 2 * memo()->document()->blockCount());
        for (const ScreenLine &line : lines) {
            QTextCursor cursor = memo()->textCursor();
            cursor.setPosition(line.start);
            memo()->setTextCursor(cursor);
            QCOMPARE(said(uiaLine(text, text->cursorPosition())), said(expectedAtCaret(memo())));
        }
        memo()->moveCursor(QTextCursor::Start);
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(memo(), Qt::Key_Down);
            QCOMPARE(said(uiaLine(text, text->cursorPosition())), said(expectedAtCaret(memo())));
        }
    }

    // A word longer than a line wraps inside itself: nothing is put in, and
    // every offset stays the memo's.
    void wrapInsideAWordKeepsOffsets()
    {
        MainForm->Show();
        FormTekst->show();
        FormTekst->resize(420, 500);
        QTRY_COMPARE(FormTekst->width(), 420);
        const QString word(400, u'ż');
        memo()->SetText(QStringLiteral("Krótko. ") + word + QStringLiteral(" koniec"));
        QVERIFY(screenLines(memo()).size() >= 3);
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(memo())->textInterface();
        QCOMPARE(text->characterCount(), memo()->document()->characterCount() - 1);
        QCOMPARE(text->text(8, 8 + word.size()), word);
    }

    // Each empty line of the greeting, of "O programie" and at the end of a
    // text is a line of its own, read as blank when Down comes to it.
    void emptyLinesReadEmpty_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("the greeting") << TekstOKwentrze;
        QTest::newRow("O programie") << TekstOProgramie;
        QTest::newRow("a break at the end") << QStringLiteral("Pierwsza\r\nDruga\r\n");
    }
    void emptyLinesReadEmpty()
    {
        QFETCH(QString, content);
        FormAbout->show();
        TJvMemo *about = FormAbout->JvMemo1;
        about->SetText(content);
        about->setFocus();
        QTRY_VERIFY(about->hasFocus());
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(about)->textInterface();
        QVERIFY(text);
        int empty = 0;
        for (int previous = -1, i = 0; about->textCursor().position() != previous && i < 100; ++i) {
            QCOMPARE(said(uiaLine(text, text->cursorPosition())), said(expectedAtCaret(about)));
            empty += onEmptyLine(about);
            previous = about->textCursor().position();
            QTest::keyClick(about, Qt::Key_Down);
        }
        QVERIFY(empty > 0);
    }

    // Right expands a chapter and Left collapses it: each is announced on
    // the item, which keeps Qt's tree-item role (UI Automation's TreeItem
    // with its expand and collapse pattern) and reports its level.
    void expansionAnnounced()
    {
        TTreeView *tree = MainForm->Drzewko;
        QVERIFY(TreeAnnouncer::ExpansionReported);
        MainForm->Show();
        tree->setFocus();
        QTRY_VERIFY(tree->hasFocus());
        const QString chapter = QStringLiteral("Rozdział pierwszy – Wprowadzenie do skanowania");
        tree->setCurrentItem(tree->findItems(chapter, Qt::MatchExactly).value(0));
        QVERIFY(tree->currentItem());
        heard.clear();

        QTest::keyClick(tree, Qt::Key_Right);
        QTRY_COMPARE(heardOf(QAccessible::Announcement).size(), 1);
        Heard said = heardOf(QAccessible::Announcement).first();
        QCOMPARE(said.message, UiAutomationReports::ExpansionText(true));
        QCOMPARE(said.name, chapter);

        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(tree)->focusChild();
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), chapter);
        QCOMPARE(item->role(), QAccessible::TreeItem);
        QVERIFY(item->state().expandable);
        QVERIFY(item->state().expanded);
        QVERIFY(item->attributesInterface());
        QCOMPARE(item->attributesInterface()->attributeValue(QAccessible::Attribute::Level).toInt(), 1);

        QTest::keyClick(tree, Qt::Key_Left);
        QTRY_COMPARE(heardOf(QAccessible::Announcement).size(), 2);
        said = heardOf(QAccessible::Announcement).last();
        QCOMPARE(said.message, UiAutomationReports::ExpansionText(false));
        QCOMPARE(said.name, chapter);
    }

    // NVDA counts the tree items above an item for its level, and Qt's tree
    // reaches UI Automation flat: the level is the item's description, which
    // the bridge gives as its FullDescription, where the level changes.
    void levelHeardWhereItChanges()
    {
        TTreeView *tree = MainForm->Drzewko;
        MainForm->Show();
        tree->setFocus();
        QTRY_VERIFY(tree->hasFocus());
        tree->setCurrentItem(tree->topLevelItem(0));
        const auto heard = [tree] {
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(tree)->focusChild();
            return item ? qMakePair(item->text(QAccessible::Name), item->text(QAccessible::Description))
                        : QPair<QString, QString>();
        };
        using Heard = QPair<QString, QString>;
        for (const KrokPoziomu &step : SpacerPoziomow) {
            QTest::keyClick(tree, step.key);
            QCOMPARE(heard(), Heard(step.name, step.description));
        }
    }

    // NVDA reads a dialog's description with its name when the dialog opens
    // (it skips multi-line texts when it looks for a dialog's text): the
    // greeting's and the help's description, the FullDescription that the
    // bridge gives, is their text. A plain window has none.
    void dialogsDescribedByTheirText()
    {
        FormAbout->JvMemo1->SetText(TekstOKwentrze);
        FormPomoc->JvMemo1->SetText(QStringLiteral("Pomoc\r\n\r\nF1 otwiera tę pomoc."));
        for (TForm *form : {static_cast<TForm *>(FormAbout), static_cast<TForm *>(FormPomoc)}) {
            QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(form);
            QCOMPARE(dialog->role(), QAccessible::Dialog);
            QCOMPARE(dialog->text(QAccessible::Description), form->findChild<TJvMemo *>()->toPlainText());
        }
        QVERIFY(QAccessible::queryAccessibleInterface(FormAbout)
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Joanna Wierzbicka\nSkanowanie")));
        QCOMPARE(QAccessible::queryAccessibleInterface(MainForm)->text(QAccessible::Description), QString());
    }

    // "Window opened" is raised for a dialog once each time it is shown, when
    // it first becomes active; not when it becomes active again.
    void dialogOpenedOncePerShowing()
    {
        QList<QWidget *> raised;
        const auto raise = UiAutomationReports::RaiseWindowOpened;
        const auto restore = qScopeGuard([raise] { UiAutomationReports::RaiseWindowOpened = raise; });
        UiAutomationReports::RaiseWindowOpened = [&raised](QWidget *window) {
            raised << window;
            return true;
        };
        const auto activate = [](QWidget *window) {
            window->activateWindow();
            return QTest::qWaitForWindowActive(window);
        };
        MainForm->Show();
        QVERIFY(activate(MainForm));
        FormPomoc->show();
        QVERIFY(activate(FormPomoc));
        QTRY_COMPARE(raised, QList<QWidget *> {FormPomoc});

        QVERIFY(activate(MainForm));
        QVERIFY(activate(FormPomoc));
        QTest::qWait(100);
        QCOMPARE(raised.size(), 1);

        FormPomoc->hide();
        QVERIFY(activate(MainForm));
        FormPomoc->show();
        QVERIFY(activate(FormPomoc));
        QTRY_COMPARE(raised.size(), 2);
        QCOMPARE(raised.last(), FormPomoc);
        QVERIFY(!raised.contains(MainForm)); // a plain window: Qt raises it
    }

    // An input method module in the environment would make Qt's bridge
    // report the text area as static text: it is dropped, and said so.
    void inputMethodModuleDropped()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("kwentra.accessibility.info=true"));
        qputenv("QT_IM_MODULE", "ibus");
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("QT_IM_MODULE.*static text"));
        PlatformAccessibility::Prepare();
        QVERIFY(!qEnvironmentVariableIsSet("QT_IM_MODULE"));
        QLoggingCategory::setFilterRules(QString());
    }
};

QTEST_MAIN(TestUia)
#include "tst_uia.moc"
