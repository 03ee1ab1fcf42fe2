// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: key codes from Windows' own key events, and the reading window's
// shortcut table from the names that the active layout gives its keys, on
// the US and Polish layouts.
#include "Okna.h"
#include "platform/keys/KeyLayout.h"
#include "platform/keys/Keyboard.h"
#include "platform/keys/TShortCut.h"

#include <QKeyEvent>
#include <QtTest>

#include <qt_windows.h>

class TestUklady : public QObject
{
    Q_OBJECT

    HKL original = nullptr;

private slots:
    void initTestCase() { original = GetKeyboardLayout(0); }
    void cleanupTestCase() { ActivateKeyboardLayout(original, 0); }

    // A Windows key event carries the key's code: the physical key, whatever
    // the Qt key the layout's shift level makes of it; a synthesized event
    // has none, and Qt's key table stands in.
    void codeFromEvent_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("nativeVirtualKey");
        QTest::addColumn<int>("code");
        const int shiftCtrl = int(Qt::ShiftModifier | Qt::ControlModifier);
        QTest::newRow("Shift+Ctrl+period, Windows") << int(Qt::Key_Greater) << shiftCtrl << 0xBEu << 0xBE;
        QTest::newRow("Shift+Ctrl+comma, Windows") << int(Qt::Key_Less) << shiftCtrl << 0xBCu << 0xBC;
        // Polish layout: AltGr+period is no symbol Qt knows of as a key.
        QTest::newRow("period with AltGr, Windows")
            << int(Qt::Key_unknown) << int(Qt::ControlModifier | Qt::AltModifier) << 0xBEu << 0xBE;
        QTest::newRow("Shift+Ctrl+period, synthesized") << int(Qt::Key_Greater) << shiftCtrl << 0u << 0xBE;
        QTest::newRow("Ctrl+D, Windows") << int(Qt::Key_D) << int(Qt::ControlModifier) << 0x44u << 0x44;
        QTest::newRow("F1, Windows") << int(Qt::Key_F1) << 0 << 0x70u << 0x70;
    }
    void codeFromEvent()
    {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(quint32, nativeVirtualKey);
        QFETCH(int, code);
        QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), 0, nativeVirtualKey, 0);
        QCOMPARE(int(Keyboard::VirtualKey(event)), code);
    }

    // The layout's names are read when the reading window is made: its
    // table has the comma and period keys on both layouts.
    void shortcutTableOnLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("US") << QStringLiteral("00000409");
        QTest::newRow("Polish (programmers)") << QStringLiteral("00000415");
    }
    void shortcutTableOnLayout()
    {
        QFETCH(QString, layout);
        HKL hkl = LoadKeyboardLayoutW(reinterpret_cast<const wchar_t *>(layout.utf16()), KLF_ACTIVATE);
        const WORD language = WORD(layout.right(4).toUShort(nullptr, 16));
        if (!hkl || LOWORD(reinterpret_cast<quintptr>(GetKeyboardLayout(0))) != language)
            QSKIP(qPrintable(QStringLiteral("this system cannot switch to the keyboard layout %1").arg(layout)));
        QCOMPARE(KeyLayout::KeyName(0xBC), std::optional<QString>(QStringLiteral(",")));
        QCOMPARE(KeyLayout::KeyName(0xBE), std::optional<QString>(QStringLiteral(".")));
        QCOMPARE(int(TextToShortCut(QStringLiteral("Shift+Ctrl+,"))), 0x60BC);
        QCOMPARE(int(TextToShortCut(QStringLiteral("shift+^."))), 0x60BE);

        Okna okna;
        QCOMPARE(int(Skroty[0].Skrot), 0x60BC);
        QCOMPARE(int(Skroty[1].Skrot), 0x60BE);
        QCOMPARE(int(Skroty[2].Skrot), 0x4044);
    }
};

QTEST_MAIN(TestUklady)
#include "tst_uklady.moc"
