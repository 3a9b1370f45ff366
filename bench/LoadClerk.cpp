#include "LoadClerk.h"

#include "ClerkMessages.h"
#include "CompleteAdmission.h"
#include "FormDriving.h"
#include "LoadWard.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmBalanceCheck.h"
#include "admission/intake/frmBlocklisted.h"
#include "admission/intake/frmMasterSearch.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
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
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>

#include <deque>

namespace {

int random(int bound) { return bound <= 0 ? 0 : int(QRandomGenerator::global()->bounded(bound)); }

// The clerk's answers, whatever the question: mostly Yes (take the room, go on with the patient),
// but No to a fifth of the Yes or No questions, No and Cancel each to about one in seven where
// both are offered, Cancel to about one in seven OK or Cancel boxes and typed remarks; OK to every
// message, Cancel after a failed save. A clerk closing a window or the program answers Yes to
// what that asks. Windows run modally are driven by what the action set up for them, or by the
// standing answers (the clerk's own password when asked again).
class ClerkPrompt final : public Prompt
{
public:
    struct Message
    {
        QString text;
        Said said;
        QString answer;   // empty for a box without a choice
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
    // Closes the window, answering Yes to what closing it asks: false when it stayed open.
    bool leave(FormBase& window)
    {
        const QScopedValueRollback leaving(m_leaving, true);
        return window.Unload();
    }

    int MsgBox(const QString& text, int buttons, const QString& title) override
    {
        const int answer = choose(msgBoxButtonSet(buttons));
        note(title.isEmpty() ? text : title + QStringLiteral(": ") + text, buttons, {}, answerName(msgBoxButtonSet(buttons), answer));
        return answer;
    }
    std::optional<QString> InputBox(const QString& promptText, const QString&, const QString&, bool) override
    {
        const bool cancel = !m_leaving && random(100) < 15;
        note(promptText, vbOKCancel, {}, cancel ? QStringLiteral("Cancel") : QStringLiteral("typed"));
        if (cancel)
            return std::nullopt;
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
                leave(*form);
            window.hide();
        }
        return window.result();
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QPrinter&) override { return false; }

private:
    int choose(int set) const
    {
        const int pick = m_leaving ? 100 : random(100);
        switch (set) {
        case vbYesNo: return pick < 20 ? vbNo : vbYes;
        case vbYesNoCancel: return pick < 15 ? vbNo : pick < 30 ? vbCancel : vbYes;
        case vbOKCancel: return pick < 15 ? vbCancel : vbOK;
        case vbRetryCancel: return vbCancel;
        case vbAbortRetryIgnore: return vbAbort;
        default: return vbOK;
        }
    }
    static QString answerName(int set, int answer)
    {
        if (set == vbOKOnly)
            return {};
        switch (answer) {
        case vbYes: return QStringLiteral("Yes");
        case vbNo: return QStringLiteral("No");
        case vbCancel: return QStringLiteral("Cancel");
        case vbAbort: return QStringLiteral("Abort");
        default: return QStringLiteral("OK");
        }
    }
    void note(const QString& text, int buttons, std::optional<Said> said = {}, const QString& answer = {})
    {
        // A box inside a save holds every other workstation's locks until the clerk answers.
        if (const Conn* conn = session().conn; conn && conn->inTransaction())
            m_messages.append({QStringLiteral("a box was shown inside an open transaction: ") + text, Said::Error, {}});
        m_messages.append({text, said.value_or(classifyMessage(text, buttons)), answer});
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
    bool m_leaving = false;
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

// The rooms a clerk chooses from: the enlarged ward's.
QString anyRoom()
{
    const int pick = random(60);
    return pick < 50 ? QStringLiteral("L%1").arg(101 + pick) : QStringLiteral("L%1").arg(201 + pick - 50);
}

// What a window shows in its boxes, choices and lists, put back after a helper filled them all.
class ShownValues
{
public:
    explicit ShownValues(QWidget& window)
    {
        for (QComboBox* list : window.findChildren<QComboBox*>())
            if (list->currentIndex() >= 0)
                m_indexes.append({list, list->currentIndex()});
        for (QDateTimeEdit* box : window.findChildren<QDateTimeEdit*>())
            m_moments.append({box, box->dateTime()});
        // A date or time box's own line is put back with the box's value.
        for (QLineEdit* box : window.findChildren<QLineEdit*>())
            if (!box->text().isEmpty() && !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                m_lines.append({box, box->text()});
        for (QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>())
            if (!box->toPlainText().isEmpty())
                m_texts.append({box, box->toPlainText()});
        for (QRadioButton* option : window.findChildren<QRadioButton*>())
            if (option->isChecked())
                m_options.append(option);
    }
    void restore() const
    {
        for (const auto& [list, index] : m_indexes)
            list->setCurrentIndex(index);
        for (const auto& [box, moment] : m_moments)
            box->setDateTime(moment);
        for (const auto& [box, text] : m_lines)
            box->setText(text);
        for (const auto& [box, text] : m_texts)
            box->setPlainText(text);
        for (QRadioButton* option : m_options)
            option->setChecked(true);
    }

private:
    QList<std::pair<QComboBox*, int>> m_indexes;
    QList<std::pair<QDateTimeEdit*, QDateTime>> m_moments;
    QList<std::pair<QLineEdit*, QString>> m_lines;
    QList<std::pair<QPlainTextEdit*, QString>> m_texts;
    QList<QRadioButton*> m_options;
};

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
            {"switch list", &Clerk::switchList, 3},
            {"refresh", &Clerk::refresh, 2},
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
        record(log, "log in", QDateTime::currentMSecsSinceEpoch(), double(timer.nsecsElapsed()) / 1e6, started);
        return started;
    }

    // File > Exit, answered Yes: the program closes the log-in record and gives back what the
    // clerk held. True when the main window closed.
    bool logOut(QFile& log)
    {
        const qint64 began = QDateTime::currentMSecsSinceEpoch();
        QElapsedTimer timer;
        timer.start();
        frmMainNew& w = main();
        m_prompt.leave(w);
        const bool closed = !w.isLoaded();
        record(log, "log out", began, double(timer.nsecsElapsed()) / 1e6, closed);
        return closed;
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
            const qint64 began = QDateTime::currentMSecsSinceEpoch();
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
            record(log, step->name, began, ms, reached);
            // What the clerk does between actions: the windows' timers tick.
            QCoreApplication::processEvents();
        }
    }

private:
    frmMainNew& main() { return FormBase::shared<frmMainNew>(); }

    // One line of the log. The outcome: error when any box said one; done when a box told of
    // success or the action saw its work through; refused when a window refused; declined when
    // the clerk answered No or Cancel; none when there was nothing to do.
    void record(QFile& log, const char* action, qint64 began, double ms, bool reached)
    {
        const QList<ClerkPrompt::Message> messages = m_prompt.takeMessages();
        bool error = false, refusal = false, success = false, declined = false;
        QJsonArray said;
        for (const ClerkPrompt::Message& m : messages) {
            error |= m.said == Said::Error;
            refusal |= m.said == Said::Refusal;
            success |= m.said == Said::Success;
            declined |= m.answer == QLatin1String("No") || m.answer == QLatin1String("Cancel");
            said.append(QJsonObject{{QStringLiteral("kind"), QLatin1String(saidName(m.said))},
                                    {QStringLiteral("text"), m.text},
                                    {QStringLiteral("answer"), m.answer}});
        }
        const char* outcome = error                ? "error"
                              : success || reached ? "done"
                              : refusal            ? "refused"
                              : declined           ? "declined"
                                                   : "none";
        const QJsonObject line{{QStringLiteral("workstation"), m_workstation},
                               {QStringLiteral("action"), QLatin1String(action)},
                               {QStringLiteral("began"), began},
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

    // Leaves a window the action opened without blocking, whatever state it was left in.
    void closeWindow(FormBase& window)
    {
        if (window.isLoaded())
            m_prompt.leave(window);
    }

    // The clerk turns from the confined patients to today's discharges or back: the list the
    // view shows is loaded from the database each time.
    bool switchList()
    {
        frmMainNew& w = main();
        const QString other = w.menuItem(QStringLiteral("mnuViewPatientConfined"))->isChecked()
                                  ? QStringLiteral("mnuCurrentDischarges")
                                  : QStringLiteral("mnuViewPatientConfined");
        w.menuItem(other)->trigger();
        return w.menuItem(other)->isChecked();
    }

    // View > Refresh: the shown list reloaded, then the polls for requests and notices.
    bool refresh()
    {
        main().menuItem(QStringLiteral("mnuViewRefresh"))->trigger();
        return true;
    }

    // How the clerk came to the admission form: a patient not on file, a returning patient, or
    // a confined patient's record to edit.
    enum class Entry { NewPatient, Returning, Edit };

    // The admission form as the clerk completes it: every field the save asks for that is still
    // blank, what the patient's record already says kept as it is; a room of the ward for a new
    // admission, typed and left with Tab so the room check runs; an edit works out an age the
    // record lacks and changes the street. Then the Save button; a form the save left open is
    // closed without saving.
    void completeAndSave(frmAdmitPatient& form, Entry entry)
    {
        const QDate admitted = form.dtpAdmDate->date();
        const QTime at = form.txtAdmTime->time();
        const QString lastName = form.txtPatientName[0].text();
        const bool ageShown = !form.txtAge->text().trimmed().isEmpty();
        const ShownValues shown(form);
        CompleteAdmission::Knobs knobs;
        knobs.kind = entry == Entry::NewPatient ? CompleteAdmission::Kind::NewPatient : CompleteAdmission::Kind::Readmission;
        CompleteAdmission::fill(form, knobs);
        form.txtDoctor[0].setText(QStringLiteral("D001"));
        form.txtDoctor[1].setText(QStringLiteral("D002"));
        if (entry == Entry::NewPatient)
            form.txtPatientName[0].setText(lastName);
        else
            shown.restore();
        form.dtpAdmDate->setDate(admitted);
        form.txtAdmTime->setTime(at);
        if (entry == Entry::Edit && !ageShown)
            workOutAge(form);
        if (entry == Entry::Edit)
            form.txtPersonal[1].setText(QStringLiteral("%1 WARD ST.").arg(100 + random(900)));
        else
            form.txtRoom[0].setText(anyRoom());
        leaveWithTab(form, &form.txtRoom[0]);
        form.cmdOptions[0].click();
        closeWindow(form);
    }

    // A record filed without its age (as the ward's were) shows an empty age box on the edit, and
    // the form takes the patient for a child. The clerk works the age out from the birth date
    // with Enter, as the box asks, and gives a grown patient the civil status of one.
    void workOutAge(frmAdmitPatient& form)
    {
        bringIntoView(form.txtBirthDate);
        form.txtBirthDate->setFocus();
        QTest::keyClick(form.txtBirthDate, Qt::Key_Return);
        if (AgeYears(form.txtAge->text()) > siteSettings().PediaAgeLimit
            && form.cboCivilStatus->currentText().compare(QLatin1String("CHILD"), Qt::CaseInsensitive) == 0)
            pickEntry(form.cboCivilStatus, QStringLiteral("SINGLE"));
    }

    // New Admission: the master search, then the admission form of what the search led to.
    bool admitThroughSearch(const std::function<void(frmMasterSearch&)>& search, Entry entry)
    {
        frmMasterSearch& master = FormBase::shared<frmMasterSearch>();
        m_prompt.onModal(QStringLiteral("frmMasterSearch"), [&](QDialog&) {
            m_prompt.onModal(QStringLiteral("frmAdmitPatient"), [&](QDialog& window) {
                completeAndSave(static_cast<frmAdmitPatient&>(window), entry);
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
            Entry::NewPatient);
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
            Entry::Returning);
    }

    bool editPatient()
    {
        if (highlightRandom("mnuViewPatientConfined").isEmpty())
            return false;
        m_prompt.onModal(QStringLiteral("frmAdmitPatient"), [&](QDialog& window) {
            completeAndSave(static_cast<frmAdmitPatient&>(window), Entry::Edit);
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
            window.cmdOptions[0].click();
        }
        if (window.isLoaded())
            window.cmdOptions[1].click();
        closeWindow(window);
        return false;
    }

    bool discharge()
    {
        if (highlightRandom("mnuViewPatientConfined").isEmpty())
            return false;
        m_prompt.onModal(QStringLiteral("frmDischarge"), [](QDialog& window) {
            auto& form = static_cast<frmDischarge&>(window);
            // The list was read before another station discharged the patient: the window opens
            // on that discharge for editing, and the clerk, who came to discharge, backs out.
            if (form.windowTitle() != QLatin1String("Discharge Patient")) {
                form.cmdOptions[1].click();
                return;
            }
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
        m_prompt.onModal(QStringLiteral("frmWatchersList"), [this](QDialog& window) {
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
    const bool loggedOut = clerk.logOut(log);
    EndSession();
    return loggedOut ? 0 : 1;
}
