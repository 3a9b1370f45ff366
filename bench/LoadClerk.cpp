#include "LoadClerk.h"

#include "CompleteAdmission.h"
#include "FormDriving.h"
#include "LoadWard.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmBalanceCheck.h"
#include "admission/intake/frmBlocklisted.h"
#include "admission/intake/frmMasterSearch.h"
#include "core/Session.h"
#include "core/Startup.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientClass.h"
#include "platform/components/frmUserLogin.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"
#include "rooms/frmDischarge.h"
#include "rooms/frmReservationList.h"
#include "rooms/frmRoomReservation.h"
#include "rooms/frmRoomTransfer.h"
#include "rooms/frmWatcher.h"
#include "rooms/frmWatchersList.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>

#include <deque>

namespace {

// What a message tells of the action that showed it. A refusal is one the windows are built to
// give (another station holds the admission, the room is full, the patient cannot go yet); an
// error is a failure of the database or of the program that reached the clerk.
enum class Said { Success, Refusal, Error, Question, Note };

const char* saidName(Said said)
{
    switch (said) {
    case Said::Success: return "success";
    case Said::Refusal: return "refusal";
    case Said::Error: return "error";
    case Said::Question: return "question";
    case Said::Note: return "note";
    }
    return "note";
}

Said classify(const QString& text, int buttons)
{
    // Refusals first: some are worded as failures ("Unable to load admission. It may be
    // exclusively in use by another station!").
    static const QRegularExpression refusal(
        QStringLiteral("in use by another station|held by|fully occupied|cannot discharged|not yet billed|not allowed|"
                       "already discharged|no patient selected|please contact station|cannot edit|deceased|opd registration|"
                       "confinement request|already confined|confined again|is not admitted|no open reservation"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression error(
        QStringLiteral("deadlock|locked|time-?out|canceling statement|could not serialize|cancelled by an earlier error|"
                       "unable to|failed|failure|violat|duplicate key|unique constraint|application error|error|no such|"
                       "not open|inside an open transaction|left open|exception"),
        QRegularExpression::CaseInsensitiveOption);
    if (refusal.match(text).hasMatch())
        return Said::Refusal;
    // The admission form's Retry or Cancel follows the message that told why the save failed.
    if (text == QLatin1String("Unable to save admission successfully..."))
        return Said::Question;
    if (error.match(text).hasMatch())
        return Said::Error;
    if (text.contains(QLatin1String("success"), Qt::CaseInsensitive) || text.contains(QLatin1String("Saved"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("restored"), Qt::CaseInsensitive))
        return Said::Success;
    const int set = msgBoxButtonSet(buttons);
    return set == vbYesNo || set == vbYesNoCancel ? Said::Question : Said::Note;
}

// The clerk's answers: Yes to every question (take the room, go on with the patient), OK to
// every message, Cancel after a failed save; windows run modally are driven by what the action
// set up for them, or by the standing answers (the clerk's own password when asked again).
class ClerkPrompt final : public Prompt
{
public:
    struct Message
    {
        QString text;
        Said said;
    };
    using Drive = std::function<void(QDialog&)>;

    void onModal(const QString& window, Drive drive) { m_modals.emplace_back(window, std::move(drive)); }
    QList<Message> takeMessages()
    {
        m_modals.clear();
        return std::exchange(m_messages, {});
    }
    // The log-in window: the clerk's code and password.
    void logIn(const QString& code)
    {
        onModal(QStringLiteral("frmLogin"), [code](QDialog& window) {
            auto& login = static_cast<frmUserLogin&>(window);
            login.txtEmployeeCode->setText(code);
            login.txtPassword->setText(LoadWard::Password);
            login.cmdOK->click();
        });
    }

    int MsgBox(const QString& text, int buttons, const QString& title) override
    {
        note(title.isEmpty() ? text : title + QStringLiteral(": ") + text, buttons);
        switch (msgBoxButtonSet(buttons)) {
        case vbYesNo:
        case vbYesNoCancel: return vbYes;
        case vbOKCancel: return vbOK;
        case vbRetryCancel: return vbCancel;
        case vbAbortRetryIgnore: return vbAbort;
        default: return vbOK;
        }
    }
    std::optional<QString> InputBox(const QString& promptText, const QString&, const QString&, bool) override
    {
        note(promptText, vbOKCancel);
        return QStringLiteral("WARD LOAD");
    }
    int runModal(QDialog& window) override
    {
        const QString className = QString::fromLatin1(window.metaObject()->className());
        Drive drive;
        for (auto it = m_modals.begin(); it != m_modals.end(); ++it)
            if (it->first == className || it->first == window.objectName()) {
                drive = std::move(it->second);
                m_modals.erase(it);
                break;
            }
        if (!drive)
            drive = standing(className, window.objectName());
        if (!drive) {
            note(QStringLiteral("window %1 (%2) was left unanswered").arg(className, window.objectName()), vbOKOnly, Said::Note);
            return QDialog::Rejected;
        }
        // Shown without a nested event loop: the drive runs on the live window.
        window.setResult(QDialog::Rejected);
        window.show();
        QApplication::setActiveWindow(&window);
        drive(window);
        if (window.isVisible()) {
            note(QStringLiteral("window %1 was left open by the clerk").arg(className), vbOKOnly, Said::Note);
            if (auto* form = qobject_cast<FormBase*>(&window))
                form->Unload();
            window.hide();
        }
        return window.result();
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QPrinter&) override { return false; }

private:
    void note(const QString& text, int buttons, std::optional<Said> said = {})
    {
        // A box inside a save holds every other workstation's locks until the clerk answers.
        if (const Conn* conn = session().conn; conn && conn->inTransaction())
            m_messages.append({QStringLiteral("a box was shown inside an open transaction: ") + text, Said::Error});
        m_messages.append({text, said.value_or(classify(text, buttons))});
    }
    Drive standing(const QString& className, const QString& name) const
    {
        if (name == QLatin1String("frmValidateUser"))
            return [](QDialog& window) {
                auto& check = static_cast<frmUserLogin&>(window);
                check.txtPassword->setText(LoadWard::Password);
                check.cmdOK->click();
            };
        if (className == QLatin1String("frmBlocklisted"))
            return [](QDialog& window) { static_cast<frmBlocklisted&>(window).Command1->click(); };
        if (className == QLatin1String("frmBalanceCheck"))
            return [](QDialog& window) { static_cast<frmBalanceCheck&>(window).Command1->click(); };
        return {};
    }

    std::deque<std::pair<QString, Drive>> m_modals;
    QList<Message> m_messages;
};

QString letters(int n)
{
    QString text;
    do {
        text.prepend(QChar(u'A' + n % 26));
        n /= 26;
    } while (n > 0);
    return text;
}

int random(int bound) { return bound <= 0 ? 0 : int(QRandomGenerator::global()->bounded(bound)); }

// The rooms a clerk chooses from: the enlarged ward's.
QString anyRoom()
{
    const int pick = random(60);
    return pick < 50 ? QStringLiteral("L%1").arg(101 + pick) : QStringLiteral("L%1").arg(201 + pick - 50);
}

// Leaves a window the action opened without blocking, whatever state it was left in.
void closeWindow(FormBase& window)
{
    if (window.isLoaded())
        window.Unload();
}

class Clerk
{
public:
    Clerk(int workstation, ClerkPrompt& prompt) : m_workstation(workstation), m_prompt(prompt) {}

    // An action is done when it showed a success message, or returned true where its window
    // closes without one (a watcher's save); refused when it showed a refusal and nothing else.
    using Action = bool (Clerk::*)();
    struct Step
    {
        const char* name;
        Action run;
        int weight;
    };
    static const QList<Step>& steps()
    {
        static const QList<Step> list{
            {"reload", &Clerk::reload, 3},
            {"polls", &Clerk::polls, 2},
            {"new patient", &Clerk::newPatient, 3},
            {"readmission", &Clerk::readmission, 3},
            {"edit patient", &Clerk::editPatient, 3},
            {"room transfer", &Clerk::transfer, 3},
            {"discharge", &Clerk::discharge, 4},
            {"revoke discharge", &Clerk::revokeDischarge, 2},
            {"reservation", &Clerk::reserve, 2},
            {"revoke reservation", &Clerk::revokeReservation, 2},
            {"watcher admit", &Clerk::admitWatcher, 2},
            {"watcher discharge", &Clerk::dischargeWatcher, 2},
        };
        return list;
    }

    // The program's own start: the log-in window answered with the clerk's code and password.
    bool logIn(const StartupOptions& options, QFile& log)
    {
        m_prompt.logIn(LoadWard::clerk(m_workstation));
        QElapsedTimer timer;
        timer.start();
        const bool started = Main(options);
        record(log, "log in", double(timer.nsecsElapsed()) / 1e6, started);
        return started;
    }

    void work(int seconds, QFile& log)
    {
        int total = 0;
        for (const Step& step : steps())
            total += step.weight;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < qint64(seconds) * 1000) {
            int pick = random(total);
            const Step* step = &steps().first();
            for (const Step& candidate : steps()) {
                if (pick < candidate.weight) {
                    step = &candidate;
                    break;
                }
                pick -= candidate.weight;
            }
            QElapsedTimer timer;
            timer.start();
            bool reached = false;
            try {
                reached = (this->*(step->run))();
            } catch (const std::exception& e) {
                m_prompt.MsgBox(QStringLiteral("the action ended on an exception: ") + QString::fromLocal8Bit(e.what()), vbCritical,
                                {});
            }
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            record(log, step->name, ms, reached);
            // What the clerk does between actions: the windows' timers tick.
            QCoreApplication::processEvents();
        }
    }

private:
    frmMainNew& main() { return FormBase::shared<frmMainNew>(); }

    void record(QFile& log, const char* action, double ms, bool reached)
    {
        const QList<ClerkPrompt::Message> messages = m_prompt.takeMessages();
        bool error = false, refusal = false, success = false;
        QJsonArray said;
        for (const ClerkPrompt::Message& m : messages) {
            error |= m.said == Said::Error;
            refusal |= m.said == Said::Refusal;
            success |= m.said == Said::Success;
            said.append(QJsonObject{{QStringLiteral("kind"), QLatin1String(saidName(m.said))}, {QStringLiteral("text"), m.text}});
        }
        const char* outcome = error ? "error" : success || reached ? "done" : refusal ? "refused" : "none";
        const QJsonObject line{{QStringLiteral("workstation"), m_workstation},
                               {QStringLiteral("action"), QLatin1String(action)},
                               {QStringLiteral("ms"), ms},
                               {QStringLiteral("outcome"), QLatin1String(outcome)},
                               {QStringLiteral("messages"), said}};
        log.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        log.flush();
    }

    // The list of confined patients, or today's discharges, with a random row highlighted: the
    // admission number, or empty when the list is empty.
    QString highlightRandom(const char* listCommand)
    {
        frmMainNew& w = main();
        w.menuItem(QLatin1String(listCommand))->trigger();
        const int rows = w.listModel().rowCount();
        if (rows == 0)
            return {};
        const int row = random(rows);
        w.grdPatient->setCurrentIndex(w.listModel().index(row, 1));
        return w.listModel().text(row, 1).trimmed();
    }

    bool reload()
    {
        main().menuItem(QStringLiteral("mnuViewPatientConfined"))->trigger();
        return true;
    }

    bool polls()
    {
        main().menuItem(QStringLiteral("mnuViewRefresh"))->trigger();
        return true;
    }

    // The admission form as the clerk completes it: every field the save asks for, the room
    // typed and left with Tab so the room check runs, then Save; a form the save left open is
    // closed without saving.
    void completeAndSave(frmAdmitPatient& form, CompleteAdmission::Kind kind, bool chooseRoom = true)
    {
        const QDate admitted = form.dtpAdmDate->date();
        const QTime at = form.txtAdmTime->time();
        const QString lastName = form.txtPatientName[0].text();
        const QString room = form.txtRoom[0].text();
        CompleteAdmission::Knobs knobs;
        knobs.kind = kind;
        CompleteAdmission::fill(form, knobs);
        if (kind == CompleteAdmission::Kind::NewPatient)
            form.txtPatientName[0].setText(lastName);
        form.dtpAdmDate->setDate(admitted);
        form.txtAdmTime->setTime(at);
        form.txtDoctor[0].setText(QStringLiteral("D001"));
        form.txtDoctor[1].setText(QStringLiteral("D002"));
        form.txtRoom[0].setText(chooseRoom ? anyRoom() : room);
        leaveWithTab(form, &form.txtRoom[0]);
        form.cmdOptions_Click(0);
        closeWindow(form);
    }

    // New Admission: the master search, then the admission form of what the search led to.
    bool admitThroughSearch(const std::function<void(frmMasterSearch&)>& search, CompleteAdmission::Kind kind)
    {
        frmMasterSearch& master = FormBase::shared<frmMasterSearch>();
        m_prompt.onModal(QStringLiteral("frmMasterSearch"), [&](QDialog&) {
            m_prompt.onModal(QStringLiteral("frmAdmitPatient"), [&](QDialog& window) {
                completeAndSave(static_cast<frmAdmitPatient&>(window), kind);
            });
            search(master);
            if (master.isVisible())
                master.Command1[frmMasterSearch::Close].click();
            closeWindow(master);
        });
        main().menuItem(QStringLiteral("mnuFileNew"))->trigger();
        return false;
    }

    bool newPatient()
    {
        // A last name of the clerk's own, so that no earlier patient matches.
        const QString lastName = QStringLiteral("NEW") + letters(m_workstation) + QLatin1Char('X') + letters(++m_newPatients);
        return admitThroughSearch(
            [&](frmMasterSearch& w) {
                w.txtName[0].setText(lastName);
                selectOption(w.Option1, 0);
                w.txtBirthDate->setText(QStringLiteral("03/15/1980"));
                w.Command1[frmMasterSearch::Search].click();
                w.Command1[frmMasterSearch::NewPatient].click();
            },
            CompleteAdmission::Kind::NewPatient);
    }

    bool readmission()
    {
        const QString hospNum = LoadWard::returningHospNum(random(LoadWard::ReturningPatients));
        return admitThroughSearch(
            [&](frmMasterSearch& w) {
                w.txtHospNum->setText(hospNum);
                w.Command1[frmMasterSearch::Search].click();
                if (w.patientList().rowCount() == 0)
                    return;
                w.gridPatientList->setFocus();
                w.gridPatientList->selectRow(0);
                QTest::keyClick(w.gridPatientList, Qt::Key_Return);
            },
            CompleteAdmission::Kind::Readmission);
    }

    bool editPatient()
    {
        if (highlightRandom("mnuViewPatientConfined").isEmpty())
            return false;
        m_prompt.onModal(QStringLiteral("frmAdmitPatient"), [&](QDialog& window) {
            // The record completed where the first clerk left it short; the room stays.
            completeAndSave(static_cast<frmAdmitPatient&>(window), CompleteAdmission::Kind::Readmission, false);
        });
        main().menuItem(QStringLiteral("mnuAdmissionEdit"))->trigger();
        return false;
    }

    bool transfer()
    {
        if (highlightRandom("mnuViewPatientConfined").isEmpty())
            return false;
        main().menuItem(QStringLiteral("mnuAdmissionTransfer"))->trigger();
        frmRoomTransfer& window = FormBase::shared<frmRoomTransfer>();
        if (!window.isLoaded())
            return false;
        QApplication::setActiveWindow(&window);
        window.txtRoom->setText(anyRoom());
        if (leaveWithTab(window, window.txtRoom)) {
            window.txtReason->setPlainText(QStringLiteral("MOVED UNDER LOAD"));
            window.cmdOptions_Click(0);
        }
        if (window.isLoaded())
            window.cmdOptions_Click(1);
        closeWindow(window);
        return false;
    }

    bool discharge()
    {
        if (highlightRandom("mnuViewPatientConfined").isEmpty())
            return false;
        m_prompt.onModal(QStringLiteral("frmDischarge"), [](QDialog& window) {
            auto& form = static_cast<frmDischarge&>(window);
            form.OptMDischarge[2].click();
            form.cmdOptions[0].click();
            if (form.isVisible())
                form.cmdOptions[1].click();
        });
        main().menuItem(QStringLiteral("mnuAdmissionDischarge"))->trigger();
        return false;
    }

    bool revokeDischarge()
    {
        if (highlightRandom("mnuCurrentDischarges").isEmpty())
            return false;
        main().menuItem(QStringLiteral("mnuAdmissionRevokeDcr"))->trigger();
        return false;
    }

    bool reserve()
    {
        const QString lastName = QStringLiteral("WARDRES") + letters(m_workstation);
        const QString firstName = letters(++m_reservations + 26 * 26);
        m_prompt.onModal(QStringLiteral("frmRoomReservation"), [&](QDialog& window) {
            auto& form = static_cast<frmRoomReservation&>(window);
            form.txtLastName->setText(lastName);
            form.txtFirstName->setText(firstName);
            form.optRoom->click();
            form.txtRoom->setText(anyRoom());
            if (leaveWithTab(form, form.txtRoom))
                form.cmdOK->click();
            closeWindow(form);
        });
        main().menuItem(QStringLiteral("mnuNewReservation"))->trigger();
        return false;
    }

    bool revokeReservation()
    {
        bool picked = false;
        m_prompt.onModal(QStringLiteral("frmReservationList"), [&](QDialog& window) {
            auto& list = static_cast<frmReservationList&>(window);
            list.txtSearch->setText(QStringLiteral("WARDRES"));
            const int rows = list.grdReservation->rowCount();
            if (rows > 0) {
                list.grdReservation->setFocus();
                list.grdReservation->setCurrentCell(random(rows), 0);
                QTest::keyClick(list.grdReservation, Qt::Key_Return);
                picked = true;
            }
            // Nothing to revoke: the clerk closes the list.
            closeWindow(list);
        });
        main().menuItem(QStringLiteral("mnuCancelReservation"))->trigger();
        frmRoomReservation& form = FormBase::shared<frmRoomReservation>();
        if (picked && form.isVisible() && form.cmdRevoke->isVisible())
            form.cmdRevoke->click();
        closeWindow(form);
        return false;
    }

    bool admitWatcher()
    {
        const QString IDNum = highlightRandom("mnuViewPatientConfined");
        if (IDNum.isEmpty())
            return false;
        main().menuItem(QStringLiteral("mnuAdmitNonPatient"))->trigger();
        frmWatcher& watcher = FormBase::shared<frmWatcher>();
        if (!watcher.isVisible())
            return false;
        QApplication::setActiveWindow(&watcher);
        watcher.txtPatientName[4].setText(QStringLiteral("BANTAY") + letters(m_workstation));
        watcher.txtPatientName[5].setText(letters(++m_watchers + 26 * 26));
        watcher.optSex[2].setChecked(true);
        watcher.txtRelation->setText(QStringLiteral("WIFE"));
        watcher.txtRoom[0].setText(watcher.txtRoom[1].text());
        bool saved = false;
        if (leaveWithTab(watcher, &watcher.txtRoom[0])) {
            watcher.cmdOptions[0].click();
            saved = !watcher.isVisible();
            if (saved)
                m_watched.append(IDNum);
        }
        if (watcher.isVisible())
            watcher.cmdOptions[1].click();
        closeWindow(watcher);
        return saved;
    }

    bool dischargeWatcher()
    {
        if (m_watched.isEmpty())
            return false;
        const QString IDNum = m_watched.takeAt(random(int(m_watched.size())));
        frmMainNew& w = main();
        w.menuItem(QStringLiteral("mnuViewPatientConfined"))->trigger();
        int row = -1;
        for (int r = 0; r < w.listModel().rowCount() && row < 0; ++r)
            if (w.listModel().text(r, 1).trimmed() == IDNum)
                row = r;
        if (row < 0)
            return false;
        w.grdPatient->setCurrentIndex(w.listModel().index(row, 1));
        w.menuItem(QStringLiteral("mnuDischargeNonPatient"))->trigger();
        frmWatcher& watcher = FormBase::shared<frmWatcher>();
        if (!watcher.isVisible())
            return false;
        QApplication::setActiveWindow(&watcher);
        watcher.txtPatientName[4].setText(QStringLiteral("BANTAY") + letters(m_workstation));
        m_prompt.onModal(QStringLiteral("frmWatchersList"), [](QDialog& window) {
            auto& list = static_cast<frmWatchersList&>(window);
            if (list.grdReferredFrom->rowCount() > 0) {
                list.grdReferredFrom->setFocus();
                QTest::keyClick(list.grdReferredFrom, Qt::Key_Return);
            }
            closeWindow(list);
        });
        QApplication::setActiveWindow(&watcher);
        bool discharged = false;
        if (leaveWithTab(watcher, &watcher.txtPatientName[4]) && watcher.cmdOptions[0].isEnabled()) {
            watcher.cmdOptions[0].click();
            discharged = !watcher.isVisible();
        }
        if (watcher.isVisible())
            watcher.cmdOptions[1].click();
        closeWindow(watcher);
        return discharged;
    }

    int m_workstation;
    ClerkPrompt& m_prompt;
    int m_newPatients = 0;
    int m_reservations = 0;
    int m_watchers = 0;
    QStringList m_watched;
};

} // namespace

int runWorkstation(int workstation, int seconds, const QString& logFile)
{
    QFile log(logFile);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;
    auto owned = std::make_unique<ClerkPrompt>();
    ClerkPrompt& prompt = *owned;
    setPrompt(std::move(owned));

    StartupOptions options;
    options.mainWindow = []() -> FormBase& { return FormBase::shared<frmMainNew>(); };
    options.anotherCopyRunning = [] { return false; };
    options.connection = ConnectionSettings::fromUserSettings();
    options.seedDemoOnFirstStart = false;
    Clerk clerk(workstation, prompt);
    if (!clerk.logIn(options, log)) {
        EndSession();
        return 1;
    }
    // Each workstation holds what it opens in its own name.
    SessionValues& s = session();
    s.Admission->setStation(LoadWard::station(workstation), s.CurrentEmployeeCode, s.LogSequence);
    s.PatientClass->clsRoom().setStation({LoadWard::station(workstation), s.CurrentEmployeeCode, s.LogSequence});
    clerk.work(seconds, log);
    EndSession();
    return 0;
}
