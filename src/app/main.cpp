#include "platform/suite/Suite.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KORVIS"));
    QApplication::setApplicationName(QStringLiteral("korvis-admission"));
    QApplication::setApplicationVersion(QStringLiteral(KORVIS_VERSION));
    auto conn = Suite::open(ConnectionSettings::fromUserSettings());
    if (Suite::isEmpty(*conn))
        Suite::seedDemoData(*conn);
    return 0;
}
