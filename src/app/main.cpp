#include "core/Startup.h"
#include "mainwindow/frmMainNew.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KORVIS"));
    QApplication::setApplicationName(QStringLiteral("korvis-admission"));
    QApplication::setApplicationVersion(QStringLiteral(KORVIS_VERSION));

    StartupOptions options;
    options.mainWindow = []() -> FormBase& { return FormBase::shared<frmMainNew>(); };
    return RunProgram(options);
}
