// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's colours: which palette each setting chooses, the contrast of
// text and selection in each palette, and the tree's selection colours when
// the application's palette changes under it.
#include "tests/unit/Contrast.h"
#include "platform/desktop/DesktopPalette.h"
#include "platform/Platform.h"
#include "platform/widgets/TTreeView.h"

#include <QApplication>
#include <QtTest>

Q_DECLARE_METATYPE(DesktopPalette::Kind)

namespace {

const QColor white = Qt::white;
const QColor black = Qt::black;

// Pairs of foreground and background that carry text or the selection.
const QList<QPair<QPalette::ColorRole, QPalette::ColorRole>> textPairs {
    {QPalette::Text, QPalette::Base},
    {QPalette::WindowText, QPalette::Window},
    {QPalette::ButtonText, QPalette::Button},
    {QPalette::HighlightedText, QPalette::Highlight},
    {QPalette::ToolTipText, QPalette::ToolTipBase},
};

const char *groupName(QPalette::ColorGroup group)
{
    return group == QPalette::Active ? "active" : group == QPalette::Inactive ? "inactive" : "disabled";
}

} // namespace

class TestKolory : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatio_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << black << white << 21.0;
        QTest::newRow("white on black, order does not matter") << white << black << 21.0;
        QTest::newRow("same colour") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << white << 4.48;
        QTest::newRow("pure red on white") << QColor(255, 0, 0) << white << 4.0;
        QTest::newRow("navy on white") << QColor(0, 0, 128) << white << 16.0;
        QTest::newRow("yellow on black") << QColor(255, 255, 0) << black << 19.56;
    }

    void contrastRatio()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(Contrast::Ratio(a, b) - ratio) < 0.01, qPrintable(QString::number(Contrast::Ratio(a, b))));
    }

    void choice_data()
    {
        QTest::addColumn<uint>("colorScheme");
        QTest::addColumn<uint>("contrast");
        QTest::addColumn<DesktopPalette::Kind>("kind");
        QTest::newRow("no preference") << 0u << 0u << DesktopPalette::Standard;
        QTest::newRow("prefer light") << 2u << 0u << DesktopPalette::Standard;
        QTest::newRow("prefer dark") << 1u << 0u << DesktopPalette::Dark;
        QTest::newRow("high contrast") << 0u << 1u << DesktopPalette::HighContrast;
        QTest::newRow("high contrast, prefer light") << 2u << 1u << DesktopPalette::HighContrast;
        QTest::newRow("high contrast, prefer dark") << 1u << 1u << DesktopPalette::InverseHighContrast;
    }

    void choice()
    {
        QFETCH(uint, colorScheme);
        QFETCH(uint, contrast);
        QFETCH(DesktopPalette::Kind, kind);
        QCOMPARE(DesktopPalette::Choose(colorScheme, contrast), kind);
    }

    void palettes_data()
    {
        QTest::addColumn<DesktopPalette::Kind>("kind");
        QTest::addColumn<double>("minimum"); // for text on its background
        QTest::newRow("high contrast") << DesktopPalette::HighContrast << 7.0;
        QTest::newRow("inverse high contrast") << DesktopPalette::InverseHighContrast << 7.0;
        QTest::newRow("dark") << DesktopPalette::Dark << 4.5;
    }

    // Every colour group has the same legible colours, and the selection
    // stands out from the text's background: a disabled window's text and
    // selection look as an active one's do.
    void palettes()
    {
        QFETCH(DesktopPalette::Kind, kind);
        QFETCH(double, minimum);
        const QPalette p = DesktopPalette::Palette(kind);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (const auto &[fore, back] : textPairs) {
                const double ratio = Contrast::Ratio(p.color(group, fore), p.color(group, back));
                QVERIFY2(ratio >= minimum,
                         qPrintable(QStringLiteral("%1 %2: %3 on %4 is %5:1")
                                        .arg(DesktopPalette::Name(kind), groupName(group))
                                        .arg(fore)
                                        .arg(back)
                                        .arg(ratio)));
            }
            const double selection =
                Contrast::Ratio(p.color(group, QPalette::Highlight), p.color(group, QPalette::Base));
            QVERIFY2(selection >= 3.0,
                     qPrintable(QStringLiteral("%1 %2: selection on base %3:1")
                                    .arg(DesktopPalette::Name(kind), groupName(group))
                                    .arg(selection)));
            QCOMPARE(p.color(group, QPalette::Highlight), p.color(QPalette::Active, QPalette::Highlight));
        }
        qInfo("%s: text on base %.2f:1, selected text on selection %.2f:1, selection on base %.2f:1",
              DesktopPalette::Name(kind), Contrast::Ratio(p.color(QPalette::Text), p.color(QPalette::Base)),
              Contrast::Ratio(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)),
              Contrast::Ratio(p.color(QPalette::Highlight), p.color(QPalette::Base)));
    }

    // The tree hides its highlight without the focus and keeps its inactive
    // look while disabled, in whatever palette the application has now; the
    // standard palette comes back whole after another.
    void treeFollowsTheApplicationPalette()
    {
        const QPalette standard = QApplication::palette();
        TTreeView tree;
        tree.SetHideSelection(true);
        for (auto kind : {DesktopPalette::HighContrast, DesktopPalette::InverseHighContrast, DesktopPalette::Dark,
                          DesktopPalette::Standard}) {
            QApplication::setPalette(DesktopPalette::Palette(kind));
            QCoreApplication::sendPostedEvents(); // a window not yet shown hears of it by a posted event
            const QPalette application = QApplication::palette();
            const QPalette p = tree.palette();
            QCOMPARE(p.color(QPalette::Active, QPalette::Highlight),
                     application.color(QPalette::Active, QPalette::Highlight));
            QCOMPARE(p.color(QPalette::Active, QPalette::Text), application.color(QPalette::Active, QPalette::Text));
            QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight),
                     application.color(QPalette::Active, QPalette::Base));
            QCOMPARE(p.color(QPalette::Inactive, QPalette::HighlightedText),
                     application.color(QPalette::Active, QPalette::Text));
            for (auto role : {QPalette::Text, QPalette::Base, QPalette::Highlight, QPalette::HighlightedText})
                QCOMPARE(p.color(QPalette::Disabled, role), p.color(QPalette::Inactive, role));
        }
        QCOMPARE(QApplication::palette(), standard);
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_SetPalette));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Platform platform; // the program's style, as at start-up
    TestKolory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kolory.moc"
