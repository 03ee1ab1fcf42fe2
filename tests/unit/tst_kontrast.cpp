// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the program's colours follow the high-contrast setting while it
// runs, on Windows' own platform (scripts/test-windows, under Wine).
//
// Wine 10 keeps no high-contrast setting: SPI_GETHIGHCONTRAST always answers
// "off" and SPI_SETHIGHCONTRAST is not implemented (dlls/win32u/sysparams.c).
// So the test answers that one question itself. Everything else is Wine's:
// the system colours are set with SetSysColors, which sends every window
// WM_SYSCOLORCHANGE, and the setting's change is broadcast as Windows
// broadcasts it (WM_SETTINGCHANGE with SPI_SETHIGHCONTRAST). The program
// reacts to those messages only; the test never asks it to.
#include "Okna.h"
#include "tests/unit/Contrast.h"
#include "platform/desktop/windows/WindowsColours.h"
#include "platform/widgets/TJvMemo.h"
#include "platform/widgets/TTreeView.h"

#include <QProxyStyle>
#include <QScreen>
#include <QtTest>

#include <windows.h>

#include <array>

namespace {

// The system colours a high-contrast theme sets, and two schemes in the
// manner of Windows' own black and white high-contrast themes.
constexpr std::array<int, 15> schemeIndices {
    COLOR_WINDOW,        COLOR_WINDOWTEXT, COLOR_BTNFACE,  COLOR_BTNTEXT,     COLOR_HIGHLIGHT,
    COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT,   COLOR_HOTLIGHT, COLOR_3DHIGHLIGHT, COLOR_3DLIGHT,
    COLOR_3DSHADOW,      COLOR_3DDKSHADOW, COLOR_MENU,     COLOR_MENUTEXT,    COLOR_INFOBK,
};
using Scheme = std::array<COLORREF, schemeIndices.size()>;
const Scheme black {
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0),     RGB(255, 255, 255), RGB(26, 235, 255),
    RGB(0, 0, 0),       RGB(63, 242, 63),   RGB(255, 255, 0), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0),     RGB(255, 255, 255), RGB(0, 0, 0),
};
const Scheme white {
    RGB(255, 255, 255), RGB(0, 0, 0),  RGB(255, 255, 255), RGB(0, 0, 0), RGB(55, 0, 110),
    RGB(255, 255, 255), RGB(96, 0, 0), RGB(0, 0, 159),     RGB(0, 0, 0), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(0, 0, 0),  RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255),
};

void setSystemColours(const Scheme &scheme)
{
    QVERIFY(SetSysColors(int(schemeIndices.size()), schemeIndices.data(), scheme.data()));
}

QColor systemColour(int index)
{
    const COLORREF c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// What Windows sends every top-level window when high contrast is switched.
void broadcastHighContrastChanged()
{
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0, SMTO_ABORTIFHUNG, 2000, &answer);
}

// The application's palette is the system colours, in every group (Qt's
// own palette from the Windows theme follows the system colours too, but
// greys disabled text out and is not set on the application).
bool takesSystemColours()
{
    if (!QCoreApplication::testAttribute(Qt::AA_SetPalette))
        return false;
    const QPalette p = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (p.color(group, QPalette::Text) != systemColour(COLOR_WINDOWTEXT) ||
            p.color(group, QPalette::Highlight) != systemColour(COLOR_HIGHLIGHT))
            return false;
    }
    return true;
}

// The share of what the screen shows of the widget that is in `colour`:
// what Wine's display has after the repaint, not what Qt would paint.
double onScreen(QWidget *widget, const QColor &colour)
{
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    const QImage shot =
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), widget->width(), widget->height()).toImage();
    if (shot.isNull())
        return 0;
    qsizetype matching = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            matching += shot.pixelColor(x, y) == colour;
    return double(matching) / (qsizetype(shot.width()) * shot.height());
}

// The reading text on the screen: its background, and its selection, in the
// system's colours.
bool readingTextShowsSystemColours(QWidget *viewport)
{
    return onScreen(viewport, systemColour(COLOR_WINDOW)) > 0.5 &&
        onScreen(viewport, systemColour(COLOR_HIGHLIGHT)) > 0.005;
}

QString baseStyleName()
{
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    return proxy && proxy->baseStyle() ? proxy->baseStyle()->name() : QString();
}

const char *groupName(QPalette::ColorGroup group)
{
    return group == QPalette::Active ? "active" : group == QPalette::Inactive ? "inactive" : "disabled";
}

} // namespace

class TestKontrast : public QObject
{
    Q_OBJECT

    Scheme m_saved {};
    bool m_highContrast = false;
    std::unique_ptr<Okna> m_okna;

    // The application's colours are the system's, in every colour group,
    // legible as the high-contrast theme's pairs are; the tree draws its
    // selection in the system's selection colour.
    void checkSystemColours()
    {
        QCoreApplication::sendPostedEvents(); // a window's palette may follow by a posted event
        const QPalette p = QApplication::palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(p.color(group, QPalette::Text), systemColour(COLOR_WINDOWTEXT));
            QCOMPARE(p.color(group, QPalette::Base), systemColour(COLOR_WINDOW));
            QCOMPARE(p.color(group, QPalette::Highlight), systemColour(COLOR_HIGHLIGHT));
            QCOMPARE(p.color(group, QPalette::HighlightedText), systemColour(COLOR_HIGHLIGHTTEXT));
            QCOMPARE(p.color(group, QPalette::ButtonText), systemColour(COLOR_BTNTEXT));
            const std::array<std::pair<QPalette::ColorRole, QPalette::ColorRole>, 4> pairs {{
                {QPalette::Text, QPalette::Base},
                {QPalette::WindowText, QPalette::Window},
                {QPalette::ButtonText, QPalette::Button},
                {QPalette::HighlightedText, QPalette::Highlight},
            }};
            for (const auto &[fore, back] : pairs) {
                const double ratio = Contrast::Ratio(p.color(group, fore), p.color(group, back));
                QVERIFY2(ratio >= 7.0,
                         qPrintable(QStringLiteral("%1: role %2 on %3 is %4:1")
                                        .arg(groupName(group))
                                        .arg(fore)
                                        .arg(back)
                                        .arg(ratio)));
            }
            QVERIFY(Contrast::Ratio(p.color(group, QPalette::Highlight), p.color(group, QPalette::Base)) >= 3.0);
        }
        // The tree of the main window takes them too.
        QCOMPARE(MainForm->Drzewko->palette().color(QPalette::Active, QPalette::Highlight),
                 systemColour(COLOR_HIGHLIGHT));
        QCOMPARE(FormTekst->JvMemo1->palette().color(QPalette::Active, QPalette::Text), systemColour(COLOR_WINDOWTEXT));

        // A tree's current row is painted in the selection colour, its text
        // in the selected text's (Qt's native styles paint a faint colour of
        // their own there).
        TTreeView tree;
        tree.setHeaderHidden(true);
        auto *first = new QTreeWidgetItem(&tree, {QStringLiteral("Wstęp")});
        new QTreeWidgetItem(&tree, {QStringLiteral("Rozdział pierwszy")});
        tree.setCurrentItem(first);
        tree.resize(300, 120);
        const QImage image = tree.viewport()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRect row = tree.visualItemRect(first);
        int highlight = 0, text = 0, all = 0;
        for (int y = int(row.top() * ratio); y < int((row.bottom() + 1) * ratio); ++y) {
            for (int x = int(row.left() * ratio); x < int((row.right() + 1) * ratio) && x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                ++all;
                highlight += c == systemColour(COLOR_HIGHLIGHT);
                text += c == systemColour(COLOR_HIGHLIGHTTEXT);
            }
        }
        QVERIFY2(
            all > 0 && highlight * 2 > all,
            qPrintable(
                QStringLiteral("%1 of %2 pixels of the current row in the selection colour").arg(highlight).arg(all)));
        QVERIFY2(text > 0, "the current row's text is not in the selected text's colour");
    }

    // The reading text and the tree keep their fonts whatever the colours.
    void checkFonts(const QFont &reading, const QFont &tree)
    {
        QCOMPARE(FormTekst->JvMemo1->font(), reading);
        QCOMPARE(FormTekst->JvMemo1->FontSize(), 20);
        QCOMPARE(MainForm->Drzewko->font(), tree);
    }

    void screenshot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("KWENTRA_SCREENS_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(QStringLiteral("Z:") + dir);
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        QVERIFY(shot.save(QStringLiteral("Z:%1/%2").arg(dir, name)));
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
        for (size_t i = 0; i < schemeIndices.size(); ++i)
            m_saved[i] = GetSysColor(schemeIndices[i]);
    }
    void cleanupTestCase()
    {
        m_okna.reset();
        SetSysColors(int(schemeIndices.size()), schemeIndices.data(), m_saved.data());
    }

    // On when the colours are first read, off, on again and a change of the
    // high-contrast theme while it is on, each taken while the program runs.
    void followsHighContrast()
    {
        m_okna = std::make_unique<Okna>();
        MainForm->Show();
        MainForm->setGeometry(40, 60, 420, 520);
        FormTekst->show();
        FormTekst->setGeometry(480, 60, 620, 520);
        TJvMemo *memo = FormTekst->JvMemo1;
        memo->SetText(QStringLiteral("Skanowanie zamienia stronę w obraz, a rozpoznawanie tekstu zamienia obraz "
                                     "w tekst, który czytnik ekranu przeczyta na głos albo pokaże na monitorze "
                                     "brajlowskim.\r\n\r\nDrugi akapit."));
        memo->SetFontSize(20);
        QTextCursor selection = memo->textCursor();
        selection.setPosition(31);
        selection.setPosition(45, QTextCursor::KeepAnchor);
        memo->setTextCursor(selection);
        QVERIFY(QTest::qWaitForWindowExposed(FormTekst));
        const QFont reading = memo->font();
        const QFont tree = MainForm->Drzewko->font();
        const QString nativeStyle = baseStyleName();
        QVERIFY(nativeStyle != QStringLiteral("windows"));

        setSystemColours(black);
        m_highContrast = true;
        new WindowsColours(&m_okna->platform->desktop, [this] { return m_highContrast; });
        checkSystemColours();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(systemColour(COLOR_WINDOW), QColor(Qt::black));
        checkFonts(reading, tree);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(readingTextShowsSystemColours(memo->viewport()));
        QTRY_VERIFY(onScreen(MainForm->Drzewko->viewport(), Qt::black) > 0.5);
        screenshot(QStringLiteral("high-contrast-black.png"));

        // Off: Qt's own palette from the Windows theme and the native style.
        m_highContrast = false;
        setSystemColours(m_saved);
        broadcastHighContrastChanged();
        QTRY_VERIFY(!QCoreApplication::testAttribute(Qt::AA_SetPalette));
        QCOMPARE(baseStyleName(), nativeStyle);
        QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Text), systemColour(COLOR_WINDOWTEXT));
        checkFonts(reading, tree);
        if (QTest::currentTestFailed())
            return;

        // On again, with the white theme.
        m_highContrast = true;
        setSystemColours(white);
        broadcastHighContrastChanged();
        QCOMPARE(systemColour(COLOR_HIGHLIGHT), QColor(55, 0, 110));
        QTRY_VERIFY(takesSystemColours());
        checkSystemColours();
        if (QTest::currentTestFailed())
            return;
        checkFonts(reading, tree);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(readingTextShowsSystemColours(memo->viewport()));
        screenshot(QStringLiteral("high-contrast-white.png"));

        // Another high-contrast theme chosen while it is on: only the system
        // colours change.
        setSystemColours(black);
        QTRY_VERIFY(takesSystemColours());
        QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white));
        checkSystemColours();
        if (QTest::currentTestFailed())
            return;
        checkFonts(reading, tree);
        if (QTest::currentTestFailed())
            return;
    }
};

QTEST_MAIN(TestKontrast)
#include "tst_kontrast.moc"
