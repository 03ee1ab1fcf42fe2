#include "platform/TFormAccessible.h"

#include "platform/TForm.h"

#include <QGuiApplication>
#include <QWindow>

TFormAccessible::TFormAccessible(TForm *form) : QAccessibleWidget(form, QAccessible::Window) {}

TForm *TFormAccessible::form() const
{
    return static_cast<TForm *>(widget());
}

QAccessible::Role TFormAccessible::role() const
{
    return form()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
}

QAccessible::State TFormAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = form()->IsShownModal();
    // Qt reports a frame's activation twice: once while it hands the focus
    // over, before the application counts the window as (no longer) the
    // active one, and once after. A window counts as active only when both
    // agree, so that the first report says "deactivated" for either window
    // and each activation is announced once.
    // A menu that pops up over the window leaves it the active one.
    const QWindow *focus = QGuiApplication::focusWindow();
    if (form()->windowHandle() != focus && !(focus && focus->type() == Qt::Popup))
        state.active = false;
    return state;
}

void *TFormAccessible::interface_cast(QAccessible::InterfaceType type)
{
#ifdef KWENTRA_TOOLKIT_ATTRIBUTE
    if (type == QAccessible::AttributesInterface)
        return static_cast<QAccessibleAttributesInterface *>(this);
#endif
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *TFormAccessible::Factory(const QString &, QObject *object)
{
    if (auto *form = qobject_cast<TForm *>(object))
        return new TFormAccessible(form);
    return nullptr;
}
