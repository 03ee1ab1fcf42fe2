// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/UnitPomoc.h"

#include "platform/keys/KeyTable.h"
#include "platform/widgets/TJvMemo.h"
#include "ui_UnitPomoc.h"

TFormPomoc *FormPomoc = nullptr;

TFormPomoc::TFormPomoc() = default;
TFormPomoc::~TFormPomoc() = default;

void TFormPomoc::BuildLayout()
{
    ui = std::make_unique<Ui::TFormPomoc>();
    ui->setupUi(this);
    JvMemo1 = ui->JvMemo1;

    // A dialog frame of fixed size, scaled with the screen's resolution.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const qreal scale = logicalDpiY() / 96.0;
    setFixedSize(qRound(404 * scale), qRound(242 * scale));

    JvMemo1->ClipboardCommands = caCopy;
    JvMemo1->SetHideCaret(false);
    JvMemo1->MaxLines = 0;
    JvMemo1->OnKeyDown = [this](QObject *Sender, quint16 &Key, TShiftState Shift) {
        JvMemo1KeyDown(Sender, Key, Shift);
    };
}

void TFormPomoc::JvMemo1KeyDown(QObject *, quint16 &Key, TShiftState)
{
    if (Key == KeyTable::VkEscape)
        Close();
}
