// A minimal Qt Widgets program: one window with one text area. Prints its
// resident memory once the window is on the screen, then ends.
#include "Pomiar.h"

#include <QApplication>
#include <QMainWindow>
#include <QTextEdit>
#include <QtTest>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QTextEdit);
    window.resize(507, 352);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::printf("rss_kb %ld\n", residentKb());
    return 0;
}
