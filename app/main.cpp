#include "forms/UnitMain.h"
#include "forms/UnitTekst.h"
#include "platform/TApplication.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qtApplication(argc, argv);
    TApplication application;
    application.CreateForm(MainForm);
    application.CreateForm(FormTekst);
    return application.Run();
}
