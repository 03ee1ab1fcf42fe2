// SPDX-License-Identifier: GPL-3.0-or-later
// The program's hold on the accessibility bus: the switch that keeps Qt's
// bridge on it, the loud failure when the bridge has not joined, and the
// line logged on a Qt the work-arounds were not tested with.

#include "platform/accessibility/Accessibility.h"
#include "platform/accessibility/linux/AccessibilityBus.h"

#include <QRegularExpression>
#include <QTest>

class TstMagistrala : public QObject
{
    Q_OBJECT

private slots:
    void missingBridgeIsLogged();
    void untestedQtIsLogged_data();
    void untestedQtIsLogged();
};

// The offscreen platform has no bridge to the bus: exactly what a toolkit
// that ignores the switch looks like.
void TstMagistrala::missingBridgeIsLogged()
{
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("unix:path=/run/a11y.*has not joined.*"
                                            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
    QVERIFY(!AccessibilityBus::Verify(QStringLiteral("unix:path=/run/a11y")));
}

void TstMagistrala::untestedQtIsLogged_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("tested");
    QTest::newRow("Debian 12") << QByteArray("6.4.2") << true;
    QTest::newRow("Debian 13") << QByteArray("6.8.2") << true;
    QTest::newRow("Debian testing") << QByteArray("6.11.2") << true;
    QTest::newRow("between two tested") << QByteArray("6.6.1") << false;
    QTest::newRow("newer") << QByteArray("6.12.0") << false;
    QTest::newRow("same minor, other major") << QByteArray("7.4.0") << false;
}

void TstMagistrala::untestedQtIsLogged()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, tested);
    if (!tested)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Qt " + QRegularExpression::escape(QString(version)) +
                                                " is not one of .*\\(6\\.4, 6\\.8, 6\\.11\\)"));
    QCOMPARE(Accessibility::CheckTestedQt(version.constData()), tested);
}

QTEST_MAIN(TstMagistrala)
#include "tst_magistrala.moc"
