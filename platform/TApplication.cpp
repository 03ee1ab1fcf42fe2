#include "platform/TApplication.h"

#include "platform/AccessKeys.h"
#include "platform/Exceptions.h"
#include "platform/TForm.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>

#include <memory>

TApplication *Application = nullptr;

namespace {

// The behaviours that the program relies on, whatever the user's style:
// Right on an expanded tree item moves to its first child, Left on a child to
// its parent, and Alt alone opens the menu bar.
class ApplicationStyle : public QProxyStyle
{
public:
    ApplicationStyle() : m_treeLines(QStyleFactory::create(QStringLiteral("Windows"))) {}

    // Tree branches with lines between the nodes and boxed expand/collapse
    // buttons, which the Fusion style does not draw.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_IndicatorBranch && m_treeLines)
            m_treeLines->drawPrimitive(element, option, painter, widget);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ItemView_ArrowKeysNavigateIntoChildren || hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    std::unique_ptr<QStyle> m_treeLines;
};

void collectActions(const QList<QAction *> &actions, QList<QAction *> &into)
{
    for (QAction *action : actions) {
        into << action;
        if (QMenu *menu = action->menu())
            collectActions(menu->actions(), into);
    }
}

QString withFullStop(QString message)
{
    if (!message.isEmpty() && message.back() > u'.')
        message += u'.';
    return message;
}

} // namespace

TApplication::TApplication()
{
    Application = this;
    QApplication::setStyle(new ApplicationStyle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
}

TApplication::~TApplication()
{
    DestroyForms();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Register(TForm *form)
{
    m_forms << form;
    if (!m_mainForm)
        m_mainForm = form;
    form->BuildLayout();
    // Menus and menu bars; a menu already handled keeps its keys.
    for (QMenuBar *bar : form->findChildren<QMenuBar *>())
        AssignAccessKeys(bar);
    for (QMenu *menu : form->findChildren<QMenu *>())
        AssignAccessKeys(menu);
    Guard([form] { form->FormCreate(); });
}

void TApplication::DestroyForms()
{
    m_mainForm = nullptr;
    while (!m_forms.isEmpty())
        delete m_forms.takeLast();
}

int TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->Show();
    return QApplication::exec();
}

void TApplication::Terminate()
{
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TApplication::ShowException(const std::exception &e)
{
    const auto *own = dynamic_cast<const Exception *>(&e);
    const QString message = withFullStop(own ? own->Message : QString::fromLocal8Bit(e.what()));
    if (ErrorBox) {
        ErrorBox(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kwentra"), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool TApplication::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        return dispatchMainMenuShortcut(event);
    return QObject::eventFilter(watched, event);
}

// The main menu's shortcuts act whenever the main window is enabled, also
// while it is hidden, and exactly once: Qt's own shortcut handling, which
// acts only in an active window, is kept out of it.
bool TApplication::dispatchMainMenuShortcut(QEvent *event)
{
    if (!m_mainForm || !m_mainForm->isEnabled() || QApplication::activeModalWidget()
        || QApplication::activePopupWidget())
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    QMenuBar *menuBar = m_mainForm->menuBar();
    if (!menuBar)
        return false;

    // F10 goes to the menu bar as Alt does: the menu bar's own handling of a
    // lone Alt press enters its keyboard mode and hands the focus back after.
    if (keyEvent->key() == Qt::Key_F10 && keyEvent->modifiers() == Qt::NoModifier
        && m_mainForm->isActiveWindow()) {
        if (event->type() == QEvent::KeyPress && !keyEvent->isAutoRepeat()) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_mainForm;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
        event->accept();
        return true;
    }

    const QKeySequence pressed(keyEvent->keyCombination());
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
