/*
 * Starts the admission program by setting the application's names and version. It then takes one
 * of two paths. Either it handles a site-password option from the command line and exits with that
 * result, or it runs the windowed program with the shared main window.
 */
#include "core/Startup.h"
#include "mainwindow/frmMainNew.h"
#include "platform/suite/Suite.h"
#include "users/SitePasswords.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("KORVIS"));
    QApplication::setApplicationName(QStringLiteral("korvis-admission"));
    QApplication::setApplicationVersion(QStringLiteral(KORVIS_VERSION));

    // A site sets its hospital or transfer password from the terminal, without starting the
    // program's windows; only the hash is stored.
    if (const auto kind = SitePasswords::optionIn(QCoreApplication::arguments())) {
        const auto report = [](const QString& line) { std::cerr << line.toStdString() << '\n'; };
        try {
            ConnectionSettings settings = ConnectionSettings::fromUserSettings();
            // When the settings bring no way to ask for the database password, the password is
            // read from the terminal with a prompt naming the settings' user.
            if (!settings.askPassword)
                settings.askPassword = [user = settings.user] {
                    return SitePasswords::readSecretFromTerminal(QStringLiteral("Password of the database user %1: ").arg(user));
                };
            const auto conn = Suite::open(settings);
            // The result of setFromOption becomes the process exit code. A DbError while opening
            // or setting writes its description to stderr and exits with 1.
            return SitePasswords::setFromOption(*conn, *kind, SitePasswords::readSecretFromTerminal, report);
        } catch (const DbError& error) {
            report(error.description());
            return 1;
        }
    }

    StartupOptions options;
    // The main window is passed as a function that returns the shared instance, so it is only
    // fetched when RunProgram calls it.
    options.mainWindow = []() -> FormBase& { return FormBase::shared<frmMainNew>(); };
    return RunProgram(options);
}
