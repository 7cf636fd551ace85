#include "app/MessageOutput.h"
#include "app/PCR.h"
#include "export/office/OfficeFolder.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    qInstallMessageHandler(MessageOutput);
    QApplication app(argc, argv);
    // What the offices of a program that crashed or was killed left behind.
    OfficeFolder::removeLeftovers();
    PCR window;
    window.show();
    return app.exec();
}
