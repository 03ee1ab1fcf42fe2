// SPDX-License-Identifier: GPL-3.0-or-later
// The reading window: its commands, the font sizes they reach, showing a
// section and closing from the context menu.
#include "Okna.h"
#include "platform/Exceptions.h"
#include "platform/widgets/TJvMemo.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest>

class TestTekst : public QObject
{
    Q_OBJECT

    std::unique_ptr<Okna> okna;

    int size() const { return FormTekst->JvMemo1->FontSize(); }
    void press(int times, quint16 key, TShiftState shift)
    {
        for (int i = 0; i < times; ++i)
            FormTekst->WykonajSkrot(key, shift);
    }
    static constexpr TShiftState ShiftCtrl = TShiftState(ssShift) | ssCtrl;

private slots:
    void init()
    {
        okna = std::make_unique<Okna>();
        MainForm->Show(); // the reading window always opens over it
    }
    void cleanup() { okna.reset(); }

    void shortcutTable()
    {
        for (const TSkrot &skrot : Skroty)
            QVERIFY(skrot.Akcja);
        okna.reset(); // the window goes, and its commands with it
        for (const TSkrot &skrot : Skroty)
            QVERIFY(!skrot.Akcja);
    }

    void exactModifiers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("size");
        QTest::newRow("Shift+Ctrl+comma") << 0xBC << int(ssShift | ssCtrl) << 13;
        QTest::newRow("Shift+Ctrl+period") << 0xBE << int(ssShift | ssCtrl) << 17;
        QTest::newRow("Ctrl+D") << 0x44 << int(ssCtrl) << 14;
        QTest::newRow("Ctrl+comma") << 0xBC << int(ssCtrl) << 15;
        QTest::newRow("Shift+comma") << 0xBC << int(ssShift) << 15;
        QTest::newRow("Shift+Ctrl+D") << 0x44 << int(ssShift | ssCtrl) << 15;
        QTest::newRow("Ctrl+Alt+D") << 0x44 << int(ssCtrl | ssAlt) << 15;
        QTest::newRow("Shift+Ctrl+Alt+period") << 0xBE << int(ssShift | ssCtrl | ssAlt) << 15;
        QTest::newRow("D") << 0x44 << 0 << 15;
        QTest::newRow("key without a code") << 0xFF << 0 << 15;
        QTest::newRow("code 0") << 0 << 0 << 15;
    }

    void exactModifiers()
    {
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(int, size);
        FormTekst->WykonajSkrot(quint16(key), TShiftState::fromInt(shift));
        QCOMPARE(this->size(), size);
    }

    void oddWalk()
    {
        for (int expected : {13, 11, 9, 7, 5, 3, 1, 1}) {
            press(1, 0xBC, ShiftCtrl);
            QCOMPARE(size(), expected);
        }
        FormTekst->JvMemo1->SetFontSize(15);
        press(120, 0xBE, ShiftCtrl);
        QCOMPARE(size(), 255);
        press(3, 0xBE, ShiftCtrl);
        QCOMPARE(size(), 255);
    }

    void evenWalk()
    {
        press(1, 0x44, ssCtrl);
        QCOMPARE(size(), 14);
        press(7, 0xBC, ShiftCtrl);
        QCOMPARE(size(), 0);
        press(2, 0xBC, ShiftCtrl);
        QCOMPARE(size(), 0);
        press(1, 0xBE, ShiftCtrl);
        QCOMPARE(size(), 2);
        press(126, 0xBE, ShiftCtrl);
        QCOMPARE(size(), 254);
        press(1, 0xBE, ShiftCtrl);
        QCOMPARE(size(), 254);
        press(1, 0x44, ssCtrl);
        QCOMPARE(size(), 14);
    }

    void keysReachTheCommands()
    {
        // The memo's key events, auto-repeat included, reach the table.
        QTest::keyClick(FormTekst->JvMemo1, Qt::Key_Comma, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(size(), 13);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Greater, Qt::ShiftModifier | Qt::ControlModifier, ">", true);
        QApplication::sendEvent(FormTekst->JvMemo1, &repeat);
        QApplication::sendEvent(FormTekst->JvMemo1, &repeat);
        QCOMPARE(size(), 17);
        QTest::keyClick(FormTekst->JvMemo1, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(size(), 14);
    }

    void pokazTekst()
    {
        QBuffer source;
        source.setData("Nag\xB3\xF3wek\r\nAkapit pierwszy \r\nAkapit drugi ");
        source.open(QIODevice::ReadOnly);
        FormTekst->JvMemo1->SetFontSize(21);

        for (int showing = 0; showing < 2; ++showing) {
            source.seek(0);
            bool checked = false;
            wModalu(FormTekst, [&] {
                QVERIFY(FormTekst->isVisible());
                QTRY_VERIFY(!MainForm->Enabled());
                QCOMPARE(FormTekst->windowTitle(), QStringLiteral("Wstęp"));
                QCOMPARE(FormTekst->JvMemo1->Lines().first(), QStringLiteral("Nagłówek"));
                QCOMPARE(FormTekst->JvMemo1->textCursor().position(), 0);
                QCOMPARE(size(), 21); // the size carries over
                // Esc and F1 do nothing here; move the caret before closing
                QTest::keyClick(FormTekst->JvMemo1, Qt::Key_Escape);
                QTest::keyClick(FormTekst->JvMemo1, Qt::Key_F1);
                QVERIFY(FormTekst->IsShownModal());
                QTest::keyClick(FormTekst->JvMemo1, Qt::Key_Down);
                checked = true;
                FormTekst->close(); // as the close box does
            });
            FormTekst->PokazTekst("Wstęp", source);
            QVERIFY(checked);
            QVERIFY(!FormTekst->isVisible());
        }
    }

    void refusedTextShowsNothing()
    {
        QBuffer source;
        source.setData(QByteArray(200, 'x'));
        source.open(QIODevice::ReadOnly);
        FormTekst->JvMemo1->Capacity = 100;
        QVERIFY_THROWS_EXCEPTION(EInvalidOperation, FormTekst->PokazTekst("Wstęp", source));
        QVERIFY(!FormTekst->isVisible());
        QCOMPARE(FormTekst->windowTitle(), QStringLiteral("Tekst"));
        QCOMPARE(FormTekst->JvMemo1->Text(), QString());
    }

    void contextMenuCloses_data()
    {
        QTest::addColumn<bool>("chooseItem");
        QTest::newRow("item chosen") << true;
        QTest::newRow("menu dismissed") << false;
    }

    void contextMenuCloses()
    {
        QFETCH(bool, chooseItem);
        QBuffer source;
        source.setData("Tekst ");
        source.open(QIODevice::ReadOnly);
        QPoint menuAt;
        QStringList items;
        wModalu(FormTekst, [&] {
            QTimer::singleShot(50, FormTekst, [&] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                QVERIFY(menu);
                QVERIFY(FormTekst->IsShownModal()); // still up while the menu is
                menuAt = menu->pos();
                for (QAction *a : menu->actions())
                    items << a->text() + (a->isChecked() ? "+checked" : "") +
                            (menu->defaultAction() == a ? "+default" : "");
                if (chooseItem)
                    menu->actions().first()->trigger();
                menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                    FormTekst->JvMemo1->mapToGlobal(QPoint(0, 0)));
            QApplication::sendEvent(FormTekst->JvMemo1, &event);
        });
        FormTekst->PokazTekst("Wstęp", source);
        QVERIFY(!FormTekst->isVisible());
        QCOMPARE(items, QStringList {"&Zamknij+checked+default"});
        QCOMPARE(menuAt, FormTekst->JvMemo1->mapToGlobal(QPoint(0, 0)));
        QVERIFY(FormTekst->Zamknij1->isChecked()); // also at the next showing
    }
};

QTEST_MAIN(TestTekst)
#include "tst_tekst.moc"
