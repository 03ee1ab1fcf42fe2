// SPDX-License-Identifier: GPL-3.0-or-later
// Windows on two screens side by side, on Qt's offscreen platform set up with
// two screens and window frames: each window's first showing is centred,
// frame included, on one screen.

#include "Okna.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Off by at most a pixel: an odd difference in size halves with a remainder.
bool centredOn(const QWidget *window, const QScreen *screen)
{
    const QRect outer = window->frameGeometry(), area = screen->availableGeometry();
    const QPoint off = (outer.topLeft() + outer.bottomRight()) - (area.topLeft() + area.bottomRight());
    return outer != window->geometry() && area.contains(outer) && qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2;
}

QByteArray describe(const QWidget *window, const QScreen *screen)
{
    QString text;
    QDebug(&text) << window->windowTitle() << "framed at" << window->frameGeometry() << "on" << screen->name()
                  << screen->availableGeometry();
    return text.toUtf8();
}

} // namespace

class TestEkrany : public QObject
{
    Q_OBJECT

private slots:
    void firstShowingsOnOneScreen()
    {
        QScreen *primary = QGuiApplication::primaryScreen();
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QScreen *other = QGuiApplication::screens().at(QGuiApplication::screens().at(0) == primary ? 1 : 0);

        // no window of the program on the screen: the primary screen
        bool greetingCentred = false;
        QByteArray greeting;
        Okna okna([&] {
            greetingCentred = QTest::qWaitFor([&] { return centredOn(FormAbout, primary); });
            greeting = describe(FormAbout, primary);
            FormAbout->close();
        });
        QVERIFY2(greetingCentred, greeting);
        MainForm->Show();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        QTRY_VERIFY2(centredOn(MainForm, primary), describe(MainForm, primary));

        // over the main window with its middle on the other screen: that one,
        // for a window larger than the screen its top left corner
        const int seam = other->geometry().left() > primary->geometry().left() ? other->geometry().left() + 40
                                                                               : other->geometry().right() - 40;
        MainForm->move(seam - MainForm->frameGeometry().width() / 2, 100);
        QTRY_COMPARE(QGuiApplication::screenAt(MainForm->frameGeometry().center()), other);
        QVERIFY(MainForm->frameGeometry().intersects(primary->geometry()));
        bool helpCentred = false;
        QByteArray help;
        wModalu(FormPomoc, [&] {
            helpCentred = QTest::qWaitFor([&] { return centredOn(FormPomoc, other); });
            help = describe(FormPomoc, other);
            FormPomoc->close();
        });
        FormPomoc->ShowModal();
        QVERIFY2(helpCentred, help);
        QVERIFY(QTest::qWaitForWindowActive(MainForm));

        FormTekst->resize(other->availableGeometry().size() + QSize(200, 100));
        QRect large;
        wModalu(FormTekst, [&] {
            QTest::qWait(50);
            large = FormTekst->frameGeometry();
            FormTekst->close();
        });
        FormTekst->ShowModal();
        QCOMPARE(large.topLeft(), other->availableGeometry().topLeft());
    }
};

int main(int argc, char *argv[])
{
    // Two screens side by side; which is primary is the platform's choice.
    QTemporaryDir folder;
    const QString config = folder.filePath("offscreen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(R"({"windowFrameMargins": true, "screens": [
            {"name": "right", "x": 1280, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96},
            {"name": "left", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96}]})") < 0)
        return 1;
    file.close();
    // The platform's arguments are split at colons, as in "C:/" on Windows:
    // the file is named from its own folder.
    if (!QDir::setCurrent(folder.path()))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=offscreen.json");
    QApplication application(argc, argv);
    TestEkrany test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ekrany.moc"
