#include "platform/MainMenuShortcuts.h"

#include "platform/FormList.h"
#include "platform/TForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

void collectActions(const QList<QAction *> &actions, QList<QAction *> &into)
{
    for (QAction *action : actions) {
        into << action;
        if (QMenu *menu = action->menu())
            collectActions(menu->actions(), into);
    }
}

} // namespace

MainMenuShortcuts::MainMenuShortcuts(const FormList &forms, QObject *parent) : QObject(parent), m_forms(forms) {}

QMenuBar *MainMenuShortcuts::KeyTarget(const FormList &forms)
{
    TForm *main = forms.Main();
    // A modal window of the program over the hidden main window (the
    // greeting) leaves it its keys; any other modal window takes them.
    QWidget *modal = QApplication::activeModalWidget();
    if (!main || !main->Enabled() || (modal && (main->isVisible() || !qobject_cast<TForm *>(modal)))
        || QApplication::activePopupWidget())
        return nullptr;
    return qobject_cast<QMenuBar *>(main->menuWidget());
}

bool MainMenuShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    QMenuBar *menuBar = KeyTarget(m_forms);
    if (!menuBar)
        return false;

    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    QList<QAction *> actions;
    collectActions(menuBar->actions(), actions);
    for (QAction *action : std::as_const(actions)) {
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed && action->isEnabled()) {
            if (event->type() == QEvent::KeyPress)
                action->trigger();
            event->accept();
            return true;
        }
    }
    return false;
}
