// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility/TFormAccessible.h"

#include "platform/widgets/TForm.h"
#include "platform/widgets/TJvMemo.h"

#include <QGuiApplication>
#include <QWindow>

TFormAccessible::TFormAccessible(TForm *form) : QAccessibleWidget(form, QAccessible::Window) {}

TForm *TFormAccessible::form() const { return static_cast<TForm *>(widget()); }

QString TFormAccessible::text(QAccessible::Text t) const
{
    const QString text = QAccessibleWidget::text(t);
    if (t != QAccessible::Description || !text.isEmpty() || !TextAsDescription || role() != QAccessible::Dialog)
        return text;
    const TJvMemo *memo = form()->findChild<TJvMemo *>();
    return memo ? memo->toPlainText() : text;
}

QAccessible::Role TFormAccessible::role() const
{
    return form()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
}

QAccessible::State TFormAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = form()->IsShownModal();
    // While Qt hands the focus over from one window to another, the
    // application and the window system each count a different window as
    // the active one. A window counts as active only when both agree, so
    // that a screen reader that asks then finds neither active, never both.
    // A menu that pops up over the window leaves it the active one.
    const QWindow *focus = QGuiApplication::focusWindow();
    if (form()->windowHandle() != focus && !(focus && focus->type() == Qt::Popup))
        state.active = false;
    return state;
}

void *TFormAccessible::interface_cast(QAccessible::InterfaceType type)
{
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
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
