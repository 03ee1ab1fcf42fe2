// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: what Qt's UI Automation bridge reads and is sent for the reading
// text and the tree, beyond what it does by itself (UiAutomationReports).
#include "Okna.h"
#include "platform/accessibility/PlatformAccessibility.h"
#include "platform/accessibility/windows/UiAutomationReports.h"
#include "platform/accessibility/MemoAnnouncer.h"
#include "platform/accessibility/TreeAnnouncer.h"
#include "platform/widgets/TJvMemo.h"

#include <QAccessible>
#include <QLoggingCategory>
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
    void caretMovesReported_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<std::function<void(TJvMemo *)>>("move");
        QTest::addColumn<int>("caret");
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            return std::function<void(TJvMemo *)>([k, m](TJvMemo *memo) { QTest::keyClick(memo, k, m); });
        };
        // "Pierwsza\n\nTrzecia linia": the empty line starts at 9.
        QTest::newRow("Down") << true << key(Qt::Key_Down) << 9;
        QTest::newRow("Down twice, past the empty line") << true << std::function<void(TJvMemo *)>([](TJvMemo *m) {
            QTest::keyClick(m, Qt::Key_Down);
            QTest::keyClick(m, Qt::Key_Down);
        }) << 10;
        QTest::newRow("End") << true << key(Qt::Key_End) << 8;
        QTest::newRow("Ctrl+End") << true << key(Qt::Key_End, Qt::ControlModifier) << 23;
        QTest::newRow("set in code") << true << std::function<void(TJvMemo *)>([](TJvMemo *m) {
            QTextCursor cursor = m->textCursor();
            cursor.setPosition(12);
            m->setTextCursor(cursor);
        }) << 12;
        QTest::newRow("editable, Down") << false << key(Qt::Key_Down) << 9;
    }
    void caretMovesReported()
    {
        QFETCH(bool, readOnly);
        QFETCH(std::function<void(TJvMemo *)>, move);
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
        QCOMPARE(memo()->textCursor().position(), caret);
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
