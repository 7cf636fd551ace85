#include "app/MessageOutput.h"
#include "app/PCR.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    qInstallMessageHandler(MessageOutput);
    QApplication app(argc, argv);
    PCR window;
    window.show();
    return app.exec();
}
