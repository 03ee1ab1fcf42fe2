// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its layout, opening the selected section, and the
// application's handling of modal windows and of the menu's shortcut.
#include "Okna.h"
#include "platform/accessibility/TreeAnnouncer.h"
#include "platform/widgets/TJvMemo.h"
#include "platform/widgets/TTreeView.h"

#include <QAccessible>
#include <QApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

class TestGlowne : public QObject
{
    Q_OBJECT

    std::unique_ptr<Okna> okna;

    // An item's role: a cell's on the Linux bus, which lets screen readers
    // cache it; Qt's tree item's on Windows, where it gives UI Automation's
    // tree item with its expand and collapse pattern.
#ifdef Q_OS_WIN
    static constexpr QAccessible::Role ItemRole = QAccessible::TreeItem;
#else
    static constexpr QAccessible::Role ItemRole = QAccessible::Cell;
#endif

    QTreeWidgetItem *node(const QString &caption)
    {
        const auto found = MainForm->Drzewko->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void select(const QString &caption)
    {
        QTreeWidgetItem *item = node(caption);
        QVERIFY(item);
        if (item->parent())
            item->parent()->setExpanded(true);
        MainForm->Drzewko->setCurrentItem(item);
    }
    // What opening shows: the caption of the reading window, or "" when
    // nothing opened.
    QString openWith(const std::function<void()> &action)
    {
        QString shown;
        const QPointer<QTimer> watch = wModalu(FormTekst, [&] {
            shown = FormTekst->windowTitle();
            QTRY_VERIFY(!MainForm->Enabled());
            FormTekst->close();
        });
        action();
        delete watch;
        QCoreApplication::processEvents();
        return shown;
    }

    // As the window system delivers it: a click, then a press that arrives
    // as the double click.
    void doubleClickAt(QPoint at)
    {
        QTest::mouseClick(MainForm->Drzewko->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(MainForm->Drzewko->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    // The accessibility bus may ask for the application object before the
    // program has set up its own accessible classes (Qt's bridge answers the
    // bus as soon as it joins): the application object asked for here, before
    // any window exists, must still be the program's, which lists only the
    // windows shown (busListsTheWindowsShown).
    void initTestCase() { QVERIFY(QAccessible::queryAccessibleInterface(qApp)); }
    void init()
    {
        okna = std::make_unique<Okna>();
        MainForm->Show();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
    }
    void cleanup()
    {
        TResourceStream::setResourceRoot(":/RCDATA");
        okna.reset();
    }

    void layout()
    {
        QCOMPARE(MainForm->windowTitle(), QStringLiteral("Kwentra"));
        QCOMPARE(Application->MainForm(), MainForm);
        QCOMPARE(MainForm->Drzewko->topLevelItemCount(), 5);
        for (int i = 0; i < 5; ++i)
            QVERIFY(!MainForm->Drzewko->topLevelItem(i)->isExpanded());
        QCOMPARE(MainForm->Drzewko->indentation(), 19);
        QCOMPARE(MainForm->Drzewko->font().pixelSize(), 16);
        QVERIFY(MainForm->Drzewko->editTriggers() == QAbstractItemView::NoEditTriggers);
        QCOMPARE(MainForm->StatusBar1->currentMessage(), QString());
        QVERIFY(MainForm->StatusBar1->isSizeGripEnabled());
        // every menu item has an access key of its own
        QStringList menu;
        for (QAction *a : MainForm->Pomoc1->actions())
            menu << a->text() + (a->shortcut().isEmpty() ? "" : " " + a->shortcut().toString());
        QCOMPARE(MainForm->Pomoc1->title(), QStringLiteral("&Kwentra"));
        QCOMPARE(menu, (QStringList {"&O programie...", "O &Kwentrze...", "&Pomoc... F1", "&Zamknij"}));
        // the client area below the menu bar, with the desktop's fonts in the
        // menu and the status bar
        QCOMPARE(MainForm->Drzewko->size(), QSize(507, 313));
        QCOMPARE(MainForm->StatusBar1->geometry(), QRect(0, 313 + MainForm->MainMenu1->height(), 507, 19));
        QCOMPARE(MainForm->MainMenu1->font(), QApplication::font(MainForm->MainMenu1));
        QCOMPARE(MainForm->Pomoc1->font(), QApplication::font(MainForm->Pomoc1));
        QCOMPARE(MainForm->font().pixelSize(), 11);
    }

    // Ctrl+Space and Ctrl+click on the selected node keep it selected, so
    // that Right still opens it.
    void selectionStays()
    {
        TTreeView *tree = MainForm->Drzewko;
        select("Wstęp");
        QTest::keyClick(tree, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *> {node("Wstęp")});
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          tree->visualItemRect(node("Wstęp")).center());
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *> {node("Wstęp")});
        QCOMPARE(openWith([&] { QTest::keyClick(tree, Qt::Key_Right); }), QStringLiteral("Wstęp"));
    }

    void rightOpensASection_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Right") << 0;
        QTest::newRow("Shift+Right") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Right") << int(Qt::ControlModifier);
        QTest::newRow("Alt+Right") << int(Qt::AltModifier);
    }

    void rightOpensASection()
    {
        QFETCH(int, modifiers);
        select("Wybór oprogramowania OCR i sprzętu do skanowania");
        const QString shown =
            openWith([&] { QTest::keyClick(MainForm->Drzewko, Qt::Key_Right, Qt::KeyboardModifiers(modifiers)); });
        QCOMPARE(shown, QStringLiteral("Wybór oprogramowania OCR i sprzętu do skanowania"));
        QVERIFY(MainForm->Enabled());
        QCOMPARE(MainForm->Drzewko->currentItem()->text(0), shown);
        QVERIFY(MainForm->Drzewko->currentItem()->isSelected());
    }

    void chapterOnlyExpands()
    {
        const QString chapter = "Rozdział drugi – Program FineReader®";
        MainForm->Drzewko->setCurrentItem(node(chapter));
        QCOMPARE(openWith([&] { QTest::keyClick(MainForm->Drzewko, Qt::Key_Right); }), QString());
        QVERIFY(node(chapter)->isExpanded());
        QCOMPARE(openWith([&] { QTest::keyClick(MainForm->Drzewko, Qt::Key_Right); }), QString());
        QCOMPARE(MainForm->Drzewko->currentItem()->text(0), QStringLiteral("Wprowadzenie"));
        QCOMPARE(openWith([&] { QTest::keyClick(MainForm->Drzewko, Qt::Key_Right); }), QStringLiteral("Wprowadzenie"));
    }

    void otherKeysOpenNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void otherKeysOpenNothing()
    {
        QFETCH(int, key);
        select("Wstęp");
        QCOMPARE(openWith([&] { QTest::keyClick(MainForm->Drzewko, Qt::Key(key)); }), QString());
        QVERIFY(MainForm->isVisible());
    }

    void nothingSelected()
    {
        MainForm->Drzewko->clearSelection();
        QCOMPARE(openWith([&] { MainForm->Otworz(); }), QString());
        QVERIFY(okna->errors.isEmpty());
    }

    void doubleClick()
    {
        TTreeView *tree = MainForm->Drzewko;
        select("Zakończenie");
        const QRect last = tree->visualItemRect(node("Zakończenie"));
        QCOMPARE(openWith([&] { doubleClickAt(last.center()); }), QStringLiteral("Zakończenie"));
        // below the last node: the selected section opens
        const QPoint below(last.center().x(), last.bottom() + 40);
        QVERIFY(!tree->itemAt(below));
        QCOMPARE(openWith([&] { doubleClickAt(below); }), QStringLiteral("Zakończenie"));
        // on a chapter: toggles it, opens nothing
        QTreeWidgetItem *chapter = node("Rozdział trzeci – Jak korzystać z dokumentów elektronicznych");
        const QPoint on = tree->visualItemRect(chapter).center();
        QCOMPARE(openWith([&] { doubleClickAt(on); }), QString());
        QVERIFY(chapter->isExpanded());
        QCOMPARE(openWith([&] { doubleClickAt(on); }), QString());
        QVERIFY(!chapter->isExpanded());
    }

    void missingResource()
    {
        TResourceStream::setResourceRoot(":/no-such-folder");
        select("Konfiguracja programu");
        QCOMPARE(openWith([&] { QTest::keyClick(MainForm->Drzewko, Qt::Key_Right); }), QString());
        QCOMPARE(okna->errors, QStringList {"Resource Plik4 not found."});
        QVERIFY(!FormTekst->isVisible());
        QCOMPARE(FormTekst->windowTitle(), QStringLiteral("Tekst"));
        QCOMPARE(MainForm->Drzewko->currentItem()->text(0), QStringLiteral("Konfiguracja programu"));
        // the tree takes the next key
        QTest::keyClick(MainForm->Drzewko, Qt::Key_Down);
        QCOMPARE(MainForm->Drzewko->currentItem()->text(0), QStringLiteral("Interfejs programu FineReader®"));
    }

    void refusedText()
    {
        FormTekst->JvMemo1->Capacity = 100;
        select("Wstęp");
        QCOMPARE(openWith([&] { QTest::keyClick(MainForm->Drzewko, Qt::Key_Right); }), QString());
        QCOMPARE(okna->errors, QStringList {"Text exceeds memo capacity."});
        QVERIFY(MainForm->Enabled());
        QCOMPARE(MainForm->Drzewko->currentItem()->text(0), QStringLiteral("Wstęp"));
    }

    void sameSectionTwiceIsLoadedAfresh()
    {
        select("Wstęp");
        int movedTo = 0;
        wModalu(FormTekst, [&] {
            FormTekst->JvMemo1->moveCursor(QTextCursor::End);
            movedTo = FormTekst->JvMemo1->textCursor().position();
            FormTekst->close();
        });
        MainForm->Otworz();
        QVERIFY(movedTo > 0);
        int caret = -1;
        wModalu(FormTekst, [&] {
            caret = FormTekst->JvMemo1->textCursor().position();
            FormTekst->close();
        });
        MainForm->Otworz();
        QCOMPARE(caret, 0);
    }

    void mainMenuShortcut()
    {
        // Presses F1 in `target`; counts the help window's showings.
        int helpShown = 0;
        auto pressF1 = [&](QWidget *target) {
            const QPointer<QTimer> watch = wModalu(FormPomoc, [&] {
                ++helpShown;
                FormPomoc->close();
            });
            QTest::keyClick(target, Qt::Key_F1);
            delete watch;
        };
        pressF1(MainForm->Drzewko);
        QCOMPARE(helpShown, 1); // once, though the window's own shortcut would match too

        // not while a modal window is over the main window
        wModalu(FormTekst, [&] {
            pressF1(FormTekst->JvMemo1);
            FormTekst->close();
        });
        select("Wstęp");
        MainForm->Otworz();
        QCOMPARE(helpShown, 1);

        // but while the main window is hidden and enabled, from another window
        MainForm->hide();
        wModalu(FormTekst, [&] {
            pressF1(FormTekst->JvMemo1);
            FormTekst->close();
        });
        MainForm->Otworz();
        QCOMPARE(helpShown, 2);
    }

    void clickBesideTheMenusGivesTheKeysBack_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Alt") << int(Qt::Key_Alt);
        QTest::newRow("F10") << int(Qt::Key_F10);
    }
    void clickBesideTheMenusGivesTheKeysBack()
    {
        QFETCH(int, key);
        select("Zakończenie");
        MainForm->Drzewko->setFocus();
        QTRY_VERIFY(MainForm->Drzewko->hasFocus());
        QMenuBar *bar = MainForm->MainMenu1;
        QTest::keyClick(MainForm->Drzewko, Qt::Key(key));
        QTRY_VERIFY(bar->hasFocus());
        QVERIFY(bar->activeAction());

        // the empty part of the bar, right of its last menu
        const QRect last = bar->actionGeometry(bar->actions().constLast());
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(last.right() + 40, bar->height() / 2));
        QTRY_VERIFY(MainForm->Drzewko->hasFocus());
        QCOMPARE(openWith([&] { QTest::keyClick(MainForm->Drzewko, Qt::Key_Right); }), QString("Zakończenie"));
    }

    // F1 while the keyboard is in the menu bar: once the help is closed, the
    // keys are the tree's again, not the menu bar's with nothing highlighted.
    void helpFromTheMenuBarGivesTheKeysBack_data() { clickBesideTheMenusGivesTheKeysBack_data(); }
    void helpFromTheMenuBarGivesTheKeysBack()
    {
        QFETCH(int, key);
        select("Zakończenie");
        MainForm->Drzewko->setFocus();
        QTRY_VERIFY(MainForm->Drzewko->hasFocus());
        QTest::keyClick(MainForm->Drzewko, Qt::Key(key));
        QTRY_VERIFY(MainForm->MainMenu1->hasFocus());
        bool helpShown = false;
        wModalu(FormPomoc, [&] {
            helpShown = true;
            FormPomoc->close();
        });
        QTest::keyClick(MainForm->MainMenu1, Qt::Key_F1);
        QVERIFY(helpShown);
        QTRY_VERIFY(MainForm->Drzewko->hasFocus());
        QVERIFY(!MainForm->MainMenu1->activeAction());
        QCOMPARE(openWith([&] { QTest::keyClick(MainForm->Drzewko, Qt::Key_Right); }), QString("Zakończenie"));
    }

    void modalShowingDisablesOnlyVisibleWindows()
    {
        bool mainDisabled = false;
        bool controlsKept = false;
        const QList<QTreeWidgetItem *> selected = MainForm->Drzewko->selectedItems();
        wModalu(FormTekst, [&] {
            mainDisabled = QTest::qWaitFor([] { return !MainForm->Enabled(); });
            // no key reaches it, and its controls keep their state: screen
            // readers hear nothing from the window below
            QTest::keyClick(MainForm->windowHandle(), Qt::Key_Down);
            controlsKept = MainForm->isEnabled() && MainForm->Drzewko->isEnabled() &&
                MainForm->Drzewko->selectedItems() == selected;
            QCOMPARE(FormTekst->ShowModal(), int(mrNone)); // already on the screen
            FormTekst->close();
        });
        QCOMPARE(FormTekst->ShowModal(), int(mrCancel));
        QVERIFY(mainDisabled);
        QVERIFY(controlsKept);
        // meanwhile the tree kept its look, legible and without the highlight
        const QPalette tree = MainForm->Drzewko->palette();
        for (auto role : {QPalette::Text, QPalette::Base, QPalette::Highlight, QPalette::HighlightedText})
            QCOMPARE(tree.color(QPalette::Disabled, role), tree.color(QPalette::Inactive, role));
        QCOMPARE(tree.color(QPalette::Inactive, QPalette::Highlight), tree.color(QPalette::Inactive, QPalette::Base));
        QVERIFY(MainForm->Enabled());
        QTRY_VERIFY(MainForm->isActiveWindow());

        MainForm->hide();
        wModalu(FormTekst, [&] {
            mainDisabled = !MainForm->Enabled();
            FormTekst->close();
        });
        FormTekst->ShowModal();
        QVERIFY(!mainDisabled);
    }

    // On the accessibility bus the tree's item is focused only while the tree
    // has the focus: a screen reader that looks for the focused object while
    // the windows change over must not find the item before it is announced.
    void itemFocusedOnlyWithTheTree()
    {
        TTreeView *tree = MainForm->Drzewko;
        const auto focusedItems = [tree] {
            QStringList focused;
            QAccessibleInterface *view = QAccessible::queryAccessibleInterface(tree);
            for (int i = 0; i < view->childCount(); ++i)
                if (QAccessibleInterface *child = view->child(i); child && child->state().focused)
                    focused << child->text(QAccessible::Name);
            return focused;
        };
        select("Zakończenie");
        QTRY_VERIFY(tree->hasFocus());
        QCOMPARE(focusedItems(), QStringList {"Zakończenie"});

        QStringList whileOpen {"not checked"};
        QString currentWhileOpen;
        wModalu(FormTekst, [&] {
            QTRY_VERIFY(!tree->hasFocus());
            whileOpen = focusedItems();
            currentWhileOpen = tree->currentItem() ? tree->currentItem()->text(0) : QString();
            FormTekst->close();
        });
        QTest::keyClick(tree, Qt::Key_Right);
        QCOMPARE(whileOpen, QStringList());
        // the tree keeps its current item meanwhile, as code that asks for it expects
        QCOMPARE(currentWhileOpen, QString("Zakończenie"));
        QTRY_VERIFY(tree->hasFocus());
        QCOMPARE(focusedItems(), QStringList {"Zakończenie"});
        QCOMPARE(tree->currentItem()->text(0), QString("Zakończenie"));
        QCOMPARE(tree->selectedItems().size(), 1);
        QCOMPARE(tree->selectedItems().constFirst()->text(0), QString("Zakończenie"));
        // the keys go on from the item
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->currentItem()->text(0), QString("Rozdział trzeci – Jak korzystać z dokumentów elektronicznych"));
    }

    // The program's windows on the accessibility bus are those on the screen:
    // a screen reader that looks for the active window walks no hidden one.
    void busListsTheWindowsShown()
    {
        QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
        const auto listed = [app] {
            QStringList names;
            for (int i = 0; i < app->childCount(); ++i) {
                QAccessibleInterface *window = app->child(i);
                names << window->text(QAccessible::Name);
                if (app->indexOfChild(window) != i || window->parent()->object() != qApp)
                    names << "(not found at its own place)";
            }
            names.sort();
            return names;
        };
        QCOMPARE(listed(), QStringList {"Kwentra"});
        QCOMPARE(app->indexOfChild(QAccessible::queryAccessibleInterface(FormAbout)), -1);
        QCOMPARE(app->child(1), nullptr);

        select("Wstęp");
        QStringList whileReading;
        const QPointer<QTimer> watch = wModalu(FormTekst, [&] {
            whileReading = listed();
            FormTekst->close();
        });
        QTest::keyClick(MainForm->Drzewko, Qt::Key_Right);
        delete watch;
        QCOMPARE(whileReading, (QStringList {"Kwentra", "Wstęp"}));
        QCOMPARE(listed(), QStringList {"Kwentra"});
        MainForm->hide();
        QCOMPARE(listed(), QStringList());
    }

    // A screen reader that asks the tree for its selected item (Orca does
    // when the focus comes back to the tree) hears the selected section, also
    // below a chapter and below an expanded chapter.
    void selectedItemOnTheBus_data()
    {
        QTest::addColumn<QStringList>("expanded");
        QTest::addColumn<QString>("caption");
        QTest::newRow("top level") << QStringList() << "Zakończenie";
        QTest::newRow("first below a chapter")
            << QStringList {"Rozdział drugi – Program FineReader®"} << "Wprowadzenie";
        QTest::newRow("below an expanded chapter")
            << QStringList {"Rozdział pierwszy – Wprowadzenie do skanowania"} << "Rozdział drugi – Program FineReader®";
    }
    void selectedItemOnTheBus()
    {
        QFETCH(QStringList, expanded);
        QFETCH(QString, caption);
        for (const QString &chapter : expanded)
            node(chapter)->setExpanded(true);
        select(caption);
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(MainForm->Drzewko);
        QAccessibleTableInterface *table = view->tableInterface();
        QVERIFY(table);
        const auto names = [](const QList<QAccessibleInterface *> &cells) {
            QStringList result;
            for (QAccessibleInterface *cell : cells)
                result << cell->text(QAccessible::Name);
            return result;
        };
        QCOMPARE(names(table->selectedCells()), QStringList {caption});
        QCOMPARE(table->selectedRows().size(), 1);
        QCOMPARE(table->cellAt(table->selectedRows().constFirst(), 0)->text(QAccessible::Name), caption);
        QCOMPARE(view->indexOfChild(table->selectedCells().constFirst()), view->indexOfChild(view->focusChild()));
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        QAccessibleSelectionInterface *selection = view->selectionInterface();
        QVERIFY(selection);
        QCOMPARE(names(selection->selectedItems()), QStringList {caption});
        QVERIFY(selection->isSelected(table->selectedCells().constFirst()));
#endif
    }

    // A screen reader hears an item's level (its accessible description)
    // when the focus comes into the tree and when the level changes, not
    // with every item.
    void levelHeardWhenItChanges()
    {
        if (!TreeAnnouncer::DescribesLevel)
            QSKIP("The items report their level (itemsReportTheirLevel)");
        TTreeView *tree = MainForm->Drzewko;
        QTRY_VERIFY(tree->hasFocus());
        const auto heard = [&] {
            return qMakePair(tree->currentItem()->text(0),
                             tree->currentItem()->data(0, Qt::AccessibleDescriptionRole).toString());
        };
        using Heard = QPair<QString, QString>;
        QCOMPARE(heard(), Heard("Wstęp", "poziom 1"));
        for (const KrokPoziomu &step : SpacerPoziomow) {
            QTest::keyClick(tree, step.key);
            QCOMPARE(heard(), Heard(step.name, step.description));
        }
        // coming back into the tree, the level is heard again
        tree->clearFocus();
        tree->setFocus();
        QTRY_VERIFY(tree->hasFocus());
        QCOMPARE(heard(), Heard("Rozdział pierwszy – Wprowadzenie do skanowania", "poziom 1"));
    }

    // Where Qt can report it, each item gives its level on the bus, also
    // below an expanded chapter, and, where the level is not described
    // (levelHeardWhenItChanges), no description: screen readers say the
    // level themselves when it changes.
    void itemsReportTheirLevel()
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QSKIP("Qt reports no level before 6.8 (levelHeardWhenItChanges)");
#else
        node("Rozdział pierwszy – Wprowadzenie do skanowania")->setExpanded(true);
        node("Rozdział drugi – Program FineReader®")->setExpanded(true);
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(MainForm->Drzewko);
        QMap<QString, int> levels;
        for (int i = 0; i < view->childCount(); ++i) {
            QAccessibleInterface *child = view->child(i);
            if (!child || child->role() != ItemRole)
                continue;
            QCOMPARE(view->indexOfChild(child), i);
            QCOMPARE(child->parent(), view);
            if (!TreeAnnouncer::DescribesLevel)
                QVERIFY(child->text(QAccessible::Description).isEmpty());
            QAccessibleAttributesInterface *attributes = child->attributesInterface();
            QVERIFY(attributes);
            levels[child->text(QAccessible::Name)] = attributes->attributeValue(QAccessible::Attribute::Level).toInt();
        }
        QCOMPARE(levels.value("Wstęp"), 1);
        QCOMPARE(levels.value("Jakie dokumenty można odczytywać za pomocą programów OCR"), 2);
        QCOMPARE(levels.value("Rozdział drugi – Program FineReader®"), 1);
        QCOMPARE(levels.value("Konfiguracja programu"), 2);
        QCOMPARE(levels.value("Zakończenie"), 1);
        QCOMPARE(levels.size(),
                 MainForm->Drzewko->topLevelItemCount() + 2 +
                     node("Rozdział drugi – Program FineReader®")->childCount());
#endif
    }

    // The items have the platform's role (ItemRole) and a tree item's
    // states.
    void itemsAreCellsThatExpand()
    {
        QTreeWidgetItem *chapter = node("Rozdział pierwszy – Wprowadzenie do skanowania");
        select(chapter->text(0));
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(MainForm->Drzewko);
        QAccessibleInterface *item = view->focusChild();
        QVERIFY(item);
        QCOMPARE(item->role(), ItemRole);
        QCOMPARE(item->text(QAccessible::Name), chapter->text(0));
        QVERIFY(item->tableCellInterface());
        QVERIFY(item->state().expandable);
        QVERIFY(!item->state().expanded);
        QTest::keyClick(MainForm->Drzewko, Qt::Key_Right);
        QVERIFY(chapter->isExpanded());
        item = view->focusChild();
        QCOMPARE(item->text(QAccessible::Name), chapter->text(0));
        QVERIFY(item->state().expanded);
        const QAccessibleTableCellInterface *cell = item->tableCellInterface();
        QAccessibleInterface *below = view->tableInterface()->cellAt(cell->rowIndex() + 1, 0);
        QVERIFY(below);
        QCOMPARE(below->role(), ItemRole);
        QCOMPARE(below->text(QAccessible::Name), chapter->child(0)->text(0));
        QVERIFY(!below->state().expandable);
    }

    // The hidden header says nothing: its cell stays among the tree's
    // children (the tree's own events count it), nameless; no item has it for its
    // column's header, and the column has no description.
    void hiddenHeaderSaysNothing()
    {
        QVERIFY(MainForm->Drzewko->isHeaderHidden());
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(MainForm->Drzewko);
        QVERIFY(tree && tree->tableInterface());
        int headers = 0;
        for (int i = 0; i < tree->childCount(); ++i) {
            QAccessibleInterface *child = tree->child(i);
            QVERIFY(child);
            QCOMPARE(tree->indexOfChild(child), i);
            if (child->role() == QAccessible::ColumnHeader) {
                ++headers;
                QCOMPARE(child->text(QAccessible::Name), QString());
            } else {
                QVERIFY(child->tableCellInterface());
                QCOMPARE(child->tableCellInterface()->columnHeaderCells().size(), 0);
            }
        }
        QCOMPARE(headers, 1);
        QCOMPARE(tree->tableInterface()->columnDescription(0), QString());
    }

    // Qt keeps one accessible interface for each object (a Qt built for
    // debugging asserts it in its cache): none of the program's accessible
    // classes makes a second one for an object that has one. Seen from the
    // cache's own log of what it takes in and lets go, while every window is
    // made, shown and read, and the tree walked, expanded and collapsed.
    void oneAccessibleInterfacePerObject()
    {
        struct Log
        {
            QHash<QString, QString> live; // id -> object
            QStringList twice;
            QStringList objects;
        };
        static Log *log = nullptr;
        Log seen;
        log = &seen;
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context,
                                             const QString &message) {
            if (qstrcmp(context.category, "qt.accessibility.cache") != 0) {
                previous(type, context, message);
                return;
            }
            static const QRegularExpression insert(QStringLiteral(R"(insert - id: (\d+).* obj=(\w+\(0x[0-9a-f]+))"));
            static const QRegularExpression removed(QStringLiteral(R"(delete - id: (\d+))"));
            if (const auto m = insert.match(message); m.hasMatch()) {
                if (log->live.values().contains(m.captured(2)))
                    log->twice << m.captured(2);
                log->live.insert(m.captured(1), m.captured(2));
                log->objects << m.captured(2);
            } else if (const auto m = removed.match(message); m.hasMatch()) {
                log->live.remove(m.captured(1));
            }
        });
        QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.cache.debug=true"));
        const auto restore = qScopeGuard([] {
            QLoggingCategory::setFilterRules(QString());
            qInstallMessageHandler(previous);
            log = nullptr;
        });

        okna.reset();
        okna = std::make_unique<Okna>();
        MainForm->Show();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        for (QWidget *window : {static_cast<QWidget *>(MainForm), static_cast<QWidget *>(FormTekst),
                                static_cast<QWidget *>(FormPomoc), static_cast<QWidget *>(FormAbout)}) {
            QVERIFY(QAccessible::queryAccessibleInterface(window));
            for (QWidget *widget : window->findChildren<QWidget *>())
                QAccessible::queryAccessibleInterface(widget);
        }
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(MainForm->Drzewko);
        const auto walk = [&] {
            for (int i = 0; i < tree->childCount(); ++i)
                QVERIFY(tree->child(i) && tree->indexOfChild(tree->child(i)) == i);
        };
        walk();
        MainForm->Drzewko->expandAll();
        walk();
        MainForm->Drzewko->collapseAll();
        walk();
        for (QWidget *widget : {static_cast<QWidget *>(MainForm->Drzewko), static_cast<QWidget *>(FormTekst->JvMemo1)})
            QCOMPARE(QAccessible::queryAccessibleInterface(widget), QAccessible::queryAccessibleInterface(widget));

        QVERIFY2(seen.objects.filter(QStringLiteral("TTreeView(")).size() == 1, qPrintable(seen.objects.join(' ')));
        QVERIFY(!seen.objects.filter(QStringLiteral("TJvMemo(")).isEmpty());
        QVERIFY2(seen.twice.isEmpty(), qPrintable(seen.twice.join(' ')));
    }

    void windowKeepsItsPlace()
    {
        QPoint first, second;
        wModalu(FormTekst, [&] {
            first = FormTekst->pos();
            FormTekst->move(first + QPoint(30, 20));
            FormTekst->close();
        });
        FormTekst->ShowModal();
        wModalu(FormTekst, [&] {
            second = FormTekst->pos();
            FormTekst->close();
        });
        FormTekst->ShowModal();
        QCOMPARE(second, first + QPoint(30, 20));
    }
};

QTEST_MAIN(TestGlowne)
#include "tst_glowne.moc"
