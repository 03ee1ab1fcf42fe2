// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/UnitAbout.h"

#include "forms/UnitMain.h"
#include "platform/keys/KeyTable.h"
#include "platform/widgets/TJvMemo.h"
#include "ui_UnitAbout.h"

TFormAbout *FormAbout = nullptr;

const QString TekstOKwentrze =
    QStringLiteral("Joanna Wierzbicka\r\n"
                   "Skanowanie\r\n"
                   "dokumentów dla niewidomych i słabowidzących\r\n"
                   "\r\n"
                   "Publikację sfinansowano ze środków Fundacji Przykładowej na rzecz Dostępności Cyfrowej, "
                   "a współfinansowało ją Stowarzyszenie Przykładowe Czytelników Niewidomych.\r\n"
                   "\r\n"
                   "Wydawca Oficyna Przykładowa Lublin 2025\r\n"
                   "Wszelkie prawa zastrzeżone");

const QString TekstOProgramie =
    QStringLiteral("Przeglądarka podręcznika\r\n"
                   "Skanowanie dokumentów z użyciem programów OCR – poradnik dla osób niewidomych i słabowidzących\r\n"
                   "\r\n"
                   "\r\n"
                   "\r\n"
                   "kontakt:\r\n"
                   "e-mail: kontakt@example.org\r\n"
                   "tel.+48 000 000 000\r\n"
                   "\r\n"
                   "Wszelkie prawa zastrzeżone\r\n"
                   "OP 2025");

TFormAbout::TFormAbout() = default;
TFormAbout::~TFormAbout() = default;

void TFormAbout::BuildLayout()
{
    ui = std::make_unique<Ui::TFormAbout>();
    ui->setupUi(this);
    JvMemo1 = ui->JvMemo1;

    // A dialog frame of fixed size, not scaled.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(453, 307);

    JvMemo1->ClipboardCommands = caCopy;
    JvMemo1->SetHideCaret(false);
    JvMemo1->MaxLines = 0;
    JvMemo1->SetAlignment(Qt::AlignHCenter);
    JvMemo1->OnKeyDown = [this](QObject *Sender, quint16 &Key, TShiftState Shift) {
        JvMemo1KeyDown(Sender, Key, Shift);
    };
}

void TFormAbout::FormCreate() { MainForm->OKwentrze(); }

void TFormAbout::JvMemo1KeyDown(QObject *, quint16 &Key, TShiftState)
{
    if (Key == KeyTable::VkEscape)
        Close();
}
