// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/accessibility/ToolkitAttribute.h"

#include <QAccessibleWidget>

class TForm;

// A window of the program as screen readers see it: a window with a dialog
// frame is a dialog, any other a frame, and a window shown modally carries
// the modal state while it is shown. Where the platform asks for it
// (TextAsDescription), a dialog's description is the text of its text area.
class TFormAccessible
    : public QAccessibleWidget
#ifdef KWENTRA_ATTRIBUTES_INTERFACE
    , public ToolkitAttribute::Interface
#endif
{
public:
    explicit TFormAccessible(TForm *form);

    // Set at start-up by a platform whose screen readers read a dialog's
    // description with its name but skip a multi-line text when they look
    // for the dialog's text, so that a dialog that is all text would be
    // heard with no text when it opens.
    static inline bool TextAsDescription = false;

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // For QAccessible::installFactory.
    static QAccessibleInterface *Factory(const QString &className, QObject *object);

private:
    TForm *form() const;
};
