// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/UnitMain.h"

#include "forms/UnitAbout.h"
#include "forms/UnitPomoc.h"
#include "forms/UnitTekst.h"
#include "platform/keys/KeyTable.h"
#include "platform/widgets/TJvMemo.h"
#include "platform/widgets/TApplication.h"
#include "platform/widgets/TTreeView.h"
#include "ui_UnitMain.h"

#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>

TMainForm *MainForm = nullptr;

TMainForm::TMainForm() = default;
TMainForm::~TMainForm() = default;

void TMainForm::BuildLayout()
{
    ui = std::make_unique<Ui::TMainForm>();
    ui->setupUi(this);
    MainMenu1 = ui->MainMenu1;
    StatusBar1 = ui->StatusBar1;
    Drzewko = ui->Drzewko;
    Pomoc1 = ui->Pomoc1;
    Oprogramie1 = ui->Oprogramie1;
    Okwentrze1 = ui->Okwentrze1;
    Pomoc2 = ui->Pomoc2;
    Zamknij1 = ui->Zamknij1;

    // The window is not scaled: its fonts keep their pixel heights.
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);
    QFont treeFont = Drzewko->font();
    treeFont.setPixelSize(16);
    Drzewko->setFont(treeFont);
    // The menu and the status bar use the desktop's fonts, not the window's.
    MainMenu1->setFont(QApplication::font(MainMenu1));
    StatusBar1->setFont(QApplication::font(StatusBar1));
    // The client area below the menu bar: the tree over the status bar.
    resize(507, MainMenu1->sizeHint().height() + 332);

    Drzewko->SetHideSelection(true);
    Drzewko->SayLevelChanges(QStringLiteral("poziom %1"));
    Drzewko->OnKeyDown = [this](QObject *Sender, quint16 &Key, TShiftState Shift) {
        DrzewkoKeyDown(Sender, Key, Shift);
    };
    Drzewko->OnDblClick = [this](QObject *Sender) { DrzewkoDblClick(Sender); };
    BindClick(Oprogramie1, &TMainForm::Oprogramie1Click);
    BindClick(Okwentrze1, &TMainForm::Okwentrze1Click);
    BindClick(Pomoc2, &TMainForm::Pomoc2Click);
    BindClick(Zamknij1, &TMainForm::Zamknij1Click);
}

void TMainForm::FormCreate()
{
    Tytuly[0] = QStringLiteral("Wstęp");
    Tytuly[1] = QStringLiteral("Jakie dokumenty można odczytywać za pomocą programów OCR");
    Tytuly[2] = QStringLiteral("Wybór oprogramowania OCR i sprzętu do skanowania");
    Tytuly[3] = QStringLiteral("Wprowadzenie");
    Tytuly[4] = QStringLiteral("Konfiguracja programu");
    Tytuly[5] = QStringLiteral("Interfejs programu FineReader®");
    Tytuly[6] = QStringLiteral("Etapy skanowania i przetwarzania dokumentu");
    Tytuly[7] = QStringLiteral("Informacje ogólne");
    Tytuly[8] = QStringLiteral("Przetwarzanie dokumentów tekstowych na pliki audio");
    Tytuly[9] = QStringLiteral("Zakończenie");
}

TIndeksSekcji TMainForm::ZnajdzTytul(const QString &Tytul) const
{
    TIndeksSekcji wynik = BrakSekcji;
    for (TIndeksSekcji i = 0; i < Tytuly.size(); ++i) {
        if (Tytul == Tytuly[i]) {
            wynik = i;
            break;
        }
    }
    return wynik;
}

void TMainForm::DrzewkoKeyDown(QObject *, quint16 &Key, TShiftState)
{
    if (Key == KeyTable::VkRight)
        Otworz();
}

void TMainForm::DrzewkoDblClick(QObject *) { Otworz(); }

void TMainForm::Otworz()
{
    const QList<QTreeWidgetItem *> wybrane = Drzewko->selectedItems();
    if (wybrane.isEmpty())
        return;
    const QString tytul = wybrane.constFirst()->text(0);
    const TIndeksSekcji indeks = ZnajdzTytul(tytul);
    if (indeks == BrakSekcji)
        return;
    // The stream is released when this returns, also when showing fails.
    const std::unique_ptr<TResourceStream> zrodlo = OtworzZasob(NazwaZasobu(indeks));
    FormTekst->PokazTekst(tytul, *zrodlo);
}

void TMainForm::Pomoc2Click(QObject *) { FormPomoc->ShowModal(); }

void TMainForm::Oprogramie1Click(QObject *)
{
    FormAbout->setWindowTitle(QStringLiteral("O programie"));
    FormAbout->JvMemo1->SetText(TekstOProgramie);
    FormAbout->ShowModal();
}

void TMainForm::Okwentrze1Click(QObject *) { OKwentrze(); }

void TMainForm::OKwentrze()
{
    FormAbout->setWindowTitle(QStringLiteral("O Kwentrze"));
    FormAbout->JvMemo1->SetText(TekstOKwentrze);
    FormAbout->ShowModal();
}

void TMainForm::Zamknij1Click(QObject *) { Application->Terminate(); }
