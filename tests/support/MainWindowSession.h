#pragma once

#include "SessionDatabase.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class QTemporaryDir;
class ScriptedPrompt;
class clsAdmission;
class clsPatientClass;
class frmMainNew;

// A clerk at work in the main window, on a fresh database: clerk "CLERK1" (ANA CRUZ REYES of
// department 1, whose password is MainWindowSession::Password) holding the rights given, the
// session's admission object of station "STATION-1", its patient-class factory and patient
// search on the connection, the hospital record (pediatric age limit 17, no seafarer mode), both
// clocks stopped at the moment given, the user's settings in a folder of their own and a scripted
// prompt. The windows opened are released when it goes.
class MainWindowSession : public SessionDatabase
{
public:
    static inline const QString Clerk = QStringLiteral("CLERK1");
    static inline const QString Password = QStringLiteral("Mabuhay-2024!");

    MainWindowSession(const QString& rights, const QDateTime& now);
    ~MainWindowSession();

    ScriptedPrompt& prompts() { return *m_prompts; }
    clsAdmission& admission() { return *m_admission; }

    // The main window loaded with the confined patients listed and, when one is named, that
    // admission's row current, looked for among the confined, then today's discharges, then
    // every admission of its patient's last name; a missing admission ends the test program.
    frmMainNew& loadWindow(const QString& highlighted = {});
    // Makes the listed admission's row current: false when the list does not hold it.
    static bool highlight(frmMainNew& window, const QString& IDNum);
    // The next re-typed password (frmValidateUser) is answered with the one given; with
    // codeFixed, the test also checks whether the clerk's code could be typed.
    void confirmPassword(const QString& password, std::optional<bool> codeFixed = {});

private:
    std::unique_ptr<QTemporaryDir> m_settingsFolder;
    std::unique_ptr<clsAdmission> m_admission;
    std::unique_ptr<clsPatientClass> m_factory;
    std::unique_ptr<ScriptedPrompt> m_prompts;
};
