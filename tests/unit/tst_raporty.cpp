// SPDX-License-Identifier: GPL-3.0-or-later
// Reports on their way to the Linux accessibility bus: Qt's second report of
// a window's activation is dropped, and every other report goes on to the
// bridge as Qt passes it, with Qt's own part of it done once.

#include "platform/accessibility/ActivationReports.h"
#include "platform/accessibility/linux/AtSpi.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusMessage>
#include <QListView>
#include <QStringListModel>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// A list view whose accessible counts the model changes applied to it.
class CountedList : public QListView
{
    Q_OBJECT
};

class CountingTable
    : public QAccessibleWidget
    , public QAccessibleTableInterface
{
public:
    using QAccessibleWidget::QAccessibleWidget;
    static QAccessibleInterface *Factory(const QString &, QObject *object)
    {
        auto *list = qobject_cast<CountedList *>(object);
        return list ? new CountingTable(list, QAccessible::List) : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface *>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    void modelChange(QAccessibleTableModelChangeEvent *) override { ++changes; }
    int changes = 0;

    QAccessibleInterface *cellAt(int, int) const override { return nullptr; }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return 0; }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
};

class TstRaporty : public QObject
{
    Q_OBJECT

    QList<QObject *> dropped;

private slots:
    void initTestCase()
    {
        QPlatformAccessibility *bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(bridge);
        bridge->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void init()
    {
        dropped.clear();
        ActivationReports::Install();
        ActivationReports::Dropped = [this](QObject *window) { dropped << window; };
    }
    void cleanup()
    {
        ActivationReports::Dropped = nullptr;
        ActivationReports::Remove();
    }

    // Qt applies a table's model change to its accessible before the
    // report goes on; the report then reaches the bridge, and the change is
    // not applied a second time (a table whose accessible moves its cells by
    // the change would move them twice).
    void tableChangesAppliedOnce()
    {
        QAccessible::installFactory(&CountingTable::Factory);
        QStringListModel model({"a", "b"});
        CountedList view;
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *table = static_cast<CountingTable *>(QAccessible::queryAccessibleInterface(&view));
        QVERIFY(table && table->tableInterface());
        table->changes = 0; // the view's own, on showing
        QAccessibleTableModelChangeEvent inserted(&view, QAccessibleTableModelChangeEvent::RowsInserted);
        inserted.setFirstRow(0);
        inserted.setLastRow(0);
        QAccessible::updateAccessibility(&inserted);
        QAccessible::removeFactory(&CountingTable::Factory);
        QCOMPARE(table->changes, 1);
    }

    // The echo of the bridge's reports: what the bus delivers back is
    // handed to it here as the bus would.
    static void deliver(AtSpi::Echo &echo, const char *member, const QString &path, const QString &detail = {})
    {
        const bool activate = qstrcmp(member, "Activate") == 0;
        QDBusMessage report = QDBusMessage::createSignal(
            path, activate ? "org.a11y.atspi.Event.Window" : "org.a11y.atspi.Event.Object", member);
        report << (activate ? QString() : detail) << 0 << 0;
        QVERIFY(QMetaObject::invokeMethod(&echo, activate ? "heardActivate" : "heardStateChanged",
                                          Q_ARG(QDBusMessage, report)));
    }

    // A window's activation, once heard, stays heard whatever comes after
    // it, as long as its check may wait.
    void echoKeepsActivationThroughABurst()
    {
        AtSpi::Echo echo;
        const QString window = QStringLiteral("/org/a11y/atspi/accessible/7");
        deliver(echo, "Activate", window);
        for (int i = 0; i < 5000; ++i)
            deliver(echo, "StateChanged", QStringLiteral("/org/a11y/atspi/accessible/%1").arg(100 + i % 5000),
                    i % 2 ? "focused" : "selected");
        QVERIFY(echo.Heard("Activate", window, QString()));
    }

    // The program's own reports come back too: they are not the bridge's,
    // whichever item they are about and however quickly they follow.
    void echoTellsOwnReportsFromTheBridges()
    {
        AtSpi::Echo echo;
        const QString chapter = QStringLiteral("/org/a11y/atspi/accessible/11");
        const QString other = QStringLiteral("/org/a11y/atspi/accessible/12");
        echo.Expect("StateChanged", chapter, "expanded");
        echo.Expect("StateChanged", other, "expanded");
        deliver(echo, "StateChanged", chapter, "expanded");
        deliver(echo, "StateChanged", other, "expanded");
        QVERIFY(!echo.Heard("StateChanged", chapter, "expanded"));
        QVERIFY(!echo.Heard("StateChanged", other, "expanded"));
        deliver(echo, "StateChanged", chapter, "expanded"); // the bridge's own
        QVERIFY(echo.Heard("StateChanged", chapter, "expanded"));
        QVERIFY(!echo.Heard("StateChanged", other, "expanded"));
    }

    // Only a top-level window's change of its active state alone is dropped.
    void onlyActivationOfWindowsDropped()
    {
        QWidget window;
        QWidget *inside = new QWidget(&window);
        QAccessible::State active;
        active.active = true;
        QAccessible::State activeAndFocused = active;
        activeAndFocused.focused = true;

        QAccessibleStateChangeEvent ofInside(inside, active);
        QAccessible::updateAccessibility(&ofInside);
        QAccessibleStateChangeEvent withMore(&window, activeAndFocused);
        QAccessible::updateAccessibility(&withMore);
        QVERIFY(dropped.isEmpty());

        QAccessibleStateChangeEvent ofWindow(&window, active);
        QAccessible::updateAccessibility(&ofWindow);
        QCOMPARE(dropped, QList<QObject *>({&window}));
    }
};

QTEST_MAIN(TstRaporty)
#include "tst_raporty.moc"
