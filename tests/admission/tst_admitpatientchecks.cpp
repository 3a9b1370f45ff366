/*
 * Runs the admission form's pre-save checks and its database look-ups against a fixture database,
 * with one test slot per behaviour. Before each case, init builds a new session and fixture, fixes
 * the server clock and fills the form with entries that pass. Data-driven slots then apply a
 * FormChange to the form or the connection, and expect either a refusal with a scripted series of
 * messages or a pass. runChecks is the shared path: it scripts the expected prompts, calls
 * ValidateEntries and compares what was shown. entries and withNoRoomBeside take snapshots of the
 * visible widget values, so a refusal can be shown to leave the clerk's input as it was.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/Procedures.h"
#include "platform/ui/OptionButtons.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "LoggedInUser.h"
#include "FormDriving.h"
#include "ScriptedPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_admitpatientchecks {

// One thing done to a form that passes every check, or to its database.
using FormChange = std::function<void(frmAdmitPatient&, Conn&)>;

// A message the checks are expected to show, with the clerk's answer.
struct Expected
{
    // Compared with startsWith, so an empty text accepts any message; the failing look-up row
    // depends on that.
    QString text;   // the beginning of the message
    // The button value the scripted prompt returns when this message is shown: vbOK for plain
    // notices, vbYes or vbNo for questions.
    int answer = vbOK;
};

namespace {

using namespace AdmissionFixture;

// A fixed server time, put in place by init through Clock::setServerNow, so date and time checks
// give the same result on every run.
const QDateTime ServerNow(QDate(2025, 6, 10), QTime(10, 30));
// The date part of ServerNow; rows build future and past dates from it, such as tomorrow for a
// refused admission date.
const QDate Today = ServerNow.date();

// Writes the date as month/day/year text, the layout every date box in these tests is given.
void setDate(QLineEdit* box, const QDate& date)
{
    box->setText(date.toString(QStringLiteral("MM/dd/yyyy")));
}

// A thin wrapper whose default empty value list serves statements without placeholders, such as
// the DROP TABLE rows.
void execute(Conn& conn, const QString& sql, const QVariantList& values = {})
{
    conn.execute(sql, values);
}

// A request of the nurse log; an empty status is an open request (empty text, not null).
void logRequest(Conn& conn, const QString& idNum, const QString& status)
{
    // Rows are told apart by admission number and status only; the hospital number and revenue
    // code are the same fixed values on every row.
    execute(conn, QStringLiteral("INSERT INTO Station.tbNurseLogBook (Hospnum, IDnum, RecordStatus, RevenueID) VALUES (?, ?, ?, 'PH')"),
            {QStringLiteral("H"), idNum, status.isEmpty() ? QStringLiteral("") : status});
}

// Number and expiry are QVariant so that rows can give no value, blanks or unreadable text as well
// as a date string.
void setDoctorAccreditation(Conn& conn, const QString& doctor, const QVariant& number, const QVariant& expiry)
{
    execute(conn, QStringLiteral("UPDATE Build_File.tbCoDoctor SET PhilhealthNum = ?, PHICExpireDate = ? WHERE DoctorID = ?"),
            {number, expiry, doctor});
}

// Formats an expiry as the same month/day/year text that setDate writes, for storing in the doctor
// table.
QString expiryText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// The confined admission on the form as the clerk edits it, moved to the free room.
void editConfinedAdmission(frmAdmitPatient& form)
{
    // QVERIFY in a helper returns only from the helper, so a failed open lets the calling row go
    // on; the framework still records the failure.
    QString hospNum;
    QVERIFY(session().Admission->OpenAdmission(ConfinedIDNum, hospNum));
    // The admission and hospital numbers, and the boxes showing them, name the confined admission,
    // so the checks treat the form as an edit; the room box keeps the free room typed by
    // fillValidForm, which makes it a room change.
    form.strIDNum = ConfinedIDNum;
    form.strHospnum = ConfinedHospNum;
    form.txtIDNum->setText(ConfinedIDNum);
    form.txtHospNum->setText(ConfinedHospNum);
}

// What the clerk sees on the form: every box, list, option and date.
QStringList entries(const frmAdmitPatient& form)
{
    // Each entry is objectName=value; repeated widgets carry an index in their name, such as
    // txtRoom(1), which withNoRoomBeside matches.
    QStringList seen;
    // The same widget tree gives the same order, so two snapshots of one form can be compared as
    // whole lists.
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Each widget gives at most one entry, and widgets of other types, such as push buttons,
        // give none; check boxes record their state as 0, 1 or 2, so a partial check is told
        // apart.
        if (const auto* box = qobject_cast<const QLineEdit*>(w))
            seen << name + QLatin1Char('=') + box->displayText();
        else if (const auto* notes = qobject_cast<const QPlainTextEdit*>(w))
            seen << name + QLatin1Char('=') + notes->toPlainText();
        else if (const auto* list = qobject_cast<const QComboBox*>(w))
            seen << name + QLatin1Char('=') + list->currentText();
        else if (const auto* date = qobject_cast<const QDateEdit*>(w))
            seen << name + QLatin1Char('=') + date->dateTime().toString(Qt::ISODate);
        else if (const auto* check = qobject_cast<const QCheckBox*>(w))
            seen << name + QLatin1Char('=') + QString::number(check->checkState());
        else if (const auto* option = qobject_cast<const QRadioButton*>(w))
            seen << name + QLatin1Char('=') + QString::number(option->isChecked());
    }
    // Returned by value so that callers can hold a snapshot taken before the checks run.
    return seen;
}

// The entries with nothing of a room beside the room box: its station and bed as at opening.
QStringList withNoRoomBeside(QStringList seen)
{
    // Blanks the station beside the room and sets every additional-bed option to 0, which is what
    // the checks leave when they refuse a room other than the one shown.
    for (QString& entry : seen) {
        // The name is the text before the first '=', so a value that itself contains '=' does not
        // change the match.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        if (name == QLatin1String("txtRoom(1)"))
            entry = name + QLatin1Char('=');
        else if (name.startsWith(QLatin1String("optAdditionalBed(")))
            entry = name + QStringLiteral("=0");
    }
    return seen;
}

} // namespace

// The checks the admission form runs before a save, and the look-ups the save makes. Each case
// starts from a new admission of a new patient that passes every check: self-pay, the free
// room R103, a 40-year-old single patient of nationality "1", not a senior citizen nor a
// claimant, at a site other than "HOQ".
class tst_AdmitPatientChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt runs this before every test function and every data row, so each row starts from the
    // fixture.
    void init();
    // Runs after every row, including a failed one.
    void cleanup();

    void validFormPasses();
    void eachCheckRefuses_data();
    void eachCheckRefuses();
    void variationsThatPass_data();
    void variationsThatPass();
    void occupiedRoomAcceptedChargesTheAdditionalBed();
    void datePickerLetsGoOfARefusedBirthDate();
    void doctorAccreditation_data();
    void doctorAccreditation();
    void failingAccreditationQueryShowsOneMessage();
    void overrideBelongsToTheLastRun();
    void roomChangeAndPendingRequests_data();
    void roomChangeAndPendingRequests();
    void criticalCareRoom_data();
    void criticalCareRoom();
    void visitingDoctor_data();
    void visitingDoctor();
    void fileNumber_data();
    void fileNumber();
    void dischargeOutPatientClosesTheVisit();
    void dischargeOutPatientBelongsToTheTransaction();
    void saveLookUpsRaiseWithoutAMessage();

private:
    // Every statement and look-up in these tests goes through this one connection, which the form
    // reads from as well.
    Conn& conn() { return db->conn(); }
    // Fills the form so that every check passes, and lets one run settle what the checks
    // recompute (the age, the room's station and rate).
    void fillValidForm();
    // Runs the checks, which show the messages expected, in order, get the answers given and
    // pass or refuse; what was shown.
    QList<ScriptedPrompt::Shown> runChecks(const QList<Expected>& expected, bool passes);

    // Created again for each case by init, so dropped tables, closed rooms and log rows never
    // reach the next case.
    std::unique_ptr<AdmissionFormSession> db;
    // Reset before db in cleanup, so the form never outlives the connection it reads through.
    std::unique_ptr<frmAdmitPatient> form;
};

void tst_AdmitPatientChecks::init()
{
    // A new fixture database each time; everything below depends on it.
    db = std::make_unique<AdmissionFormSession>();
    SessionValues& s = session();
    s.CurrentEmployeeCode = QStringLiteral("CLERK1");
    // The user's name appears in the override line that DoctorAccredited builds after a Yes.
    s.CurrentUser = std::make_unique<LoggedInUser>(conn(), QStringLiteral("CLERK1"), QStringLiteral("ANA REYES"));
    // The factor for an additional bed: an occupied room accepted at save is charged its rate
    // times this, so 1500 becomes 750 in occupiedRoomAcceptedChargesTheAdditionalBed.
    s.AdditionalRate = *Money::parse(QStringLiteral("0.5"));
    // A failure here fails the current case before any fixture rows go in.
    QVERIFY(db->connectPatientSearch());
    insertAll(conn());
    // Any site name other than HOQ skips the diagnosis check; rows turn that check on by setting
    // HOQ.
    siteSettings().ClientName = QStringLiteral("DEMO");
    // Set before the form exists, so every date comparison uses ServerNow.
    Clock::setServerNow(ServerNow);
    form = std::make_unique<frmAdmitPatient>();
    // Filled after the clock and site settings are in place, since the final run of the checks
    // reads them.
    fillValidForm();
}

void tst_AdmitPatientChecks::cleanup()
{
    form.reset();
    db.reset();
}

void tst_AdmitPatientChecks::fillValidForm()
{
    frmAdmitPatient& f = *form;
    // "New" in the numbers and boxes marks a new admission; the room-change rows show that "NEW"
    // in capitals counts as well.
    f.strHospnum = QStringLiteral("New");
    f.strIDNum = QStringLiteral("New");
    f.txtHospNum->setText(QStringLiteral("New"));
    f.txtIDNum->setText(QStringLiteral("New"));
    f.txtPatientName[0].setText(QStringLiteral("DELA CRUZ"));
    f.txtPatientName[1].setText(QStringLiteral("JUAN"));
    // Option 0 is self-pay, which needs no account.
    selectOption(f.optHospPlan, 0);
    f.dtpAdmDate->setDate(Today);
    // Gives the age 40 at the server date, which validFormPasses checks in the age box.
    setDate(f.txtBirthDate, QDate(1985, 5, 20));
    f.txtRoom[0].setText(FreeRoom);
    f.txtService[0].setText(QStringLiteral("1"));
    f.txtDoctor[0].setText(QStringLiteral("D101"));
    // The doctor name box, whose text goes into the override line after a Yes to the accreditation
    // question.
    f.txtDoctor[4].setText(QStringLiteral("DEL ROSARIO, JOSE MARI L."));
    // The civil status list is loaded before pickEntry chooses from its entries.
    f.LoadCivilStatus();
    pickEntry(f.cboCivilStatus, QStringLiteral("SINGLE"));
    f.txtAdmissionType[0].setText(QStringLiteral("R"));
    f.txtNotify[0].setText(QStringLiteral("PEDRO DELA CRUZ"));
    f.txtNotify[1].setText(QStringLiteral("12 ACACIA ST., CEBU CITY"));
    f.cmbNotifyRelation->setEditText(QStringLiteral("FATHER"));
    f.txtZipcode->setText(QStringLiteral("6000"));
    // Nationality "1" needs no type of stay, while an empty one or "AME" does, as the type-of-stay
    // rows show.
    f.txtNationality->setText(QStringLiteral("1"));
    // A refusal here fails init, and so every case, since each case takes this passing baseline
    // for granted.
    runChecks({}, true);
}

QList<ScriptedPrompt::Shown> tst_AdmitPatientChecks::runChecks(const QList<Expected>& expected, bool passes)
{
    // Kept for the whole run, so each message ValidateEntries shows is answered from the script,
    // in order.
    ScriptedPrompt script;
    for (const Expected& message : expected)
        script.expectMessage(message.text, message.answer);
    // QCOMPARE and QVERIFY expand to a bare return on failure, which would not compile in a
    // function returning a list; the lambda called at once gives them a void scope, and the shown
    // list is still returned after a failure.
    [&] {
        QCOMPARE(form->ValidateEntries(), passes);
        script.verify();
        // The counts are compared before the loop, so the indexed reads below stay inside both
        // lists.
        QCOMPARE(script.shown().size(), expected.size());
        // On a mismatch the message actually shown is printed, which makes a changed wording easy
        // to see.
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(script.shown().at(i).text.startsWith(expected.at(i).text), qPrintable(script.shown().at(i).text));
    }();
    return script.shown();
}

// ---------------------------------------------------------------------------------------------

void tst_AdmitPatientChecks::validFormPasses()
{
    // A second run on the settled form must ask nothing and change nothing that the compares below
    // read.
    runChecks({}, true);
    QCOMPARE(form->txtRoom[0].text(), FreeRoom);
    // The free room's station, filled in beside the room by the checks.
    QCOMPARE(form->txtRoom[1].text(), QStringLiteral("NORTH WING"));
    // The regular bed: the selected option and the stored flag both say 0.
    QCOMPARE(selectedOption(form->optAdditionalBed), 0);
    QCOMPARE(form->AdditionalBedFlag(), QStringLiteral("0"));
    // The free room's own rate, with no additional-bed factor applied.
    QCOMPARE(form->AdmRoomRate, *Money::parse(QStringLiteral("800")));
    QVERIFY(!form->blnCompanyPlan);
    // Worked out from the birth date by the run in fillValidForm.
    QCOMPARE(form->txtAge->text(), QStringLiteral("40"));
    // No claimant question was asked, so no override is kept.
    QVERIFY(form->strAccreditationOverride.isEmpty());
}

void tst_AdmitPatientChecks::eachCheckRefuses_data()
{
    QTest::addColumn<FormChange>("change");
    QTest::addColumn<QList<Expected>>("messages");
    QTest::addColumn<int>("icon");   // of the last message
    QTest::addColumn<bool>("roomCleared");   // the room refused in place of the room shown

    // The icon constants are copied into plain ints for the int column; the date rows expect 0, a
    // message shown with no icon.
    const int Critical = vbCritical;
    const int Information = vbInformation;
    const int Question = vbQuestion;
    // Shared texts, since several rows refuse with the same message.
    const QString company = QStringLiteral("Please enter patient's company");
    const QString notify = QStringLiteral("Please fill up 'Whom to Notify In Case Of Emergency'");

    // The number at the start of each row name groups rows by check; roomCleared defaults to false
    // because most checks leave the room alone.
    auto row = [](const char* name, FormChange change, QList<Expected> messages, int icon, bool roomCleared = false) {
        QTest::newRow(name) << change << messages << icon << roomCleared;
    };

    // A name of spaces alone is refused like an empty one.
    row("1 last name of blanks", [](frmAdmitPatient& f, Conn&) { f.txtPatientName[0].setText(QStringLiteral("   ")); },
        {{"Invalid patient name..."}}, Critical);
    row("1 first name empty", [](frmAdmitPatient& f, Conn&) { f.txtPatientName[1].clear(); },
        {{"Invalid patient name..."}}, Critical);
    // A company plan with only the second account is refused, while insurance with only the second
    // account passes in variationsThatPass.
    row("2 company without account I, account II given", [](frmAdmitPatient& f, Conn&) {
        selectOption(f.optHospPlan, 1);
        f.txtAccountII[0].setText(SecondAccount);
    }, {{company}}, Critical);
    row("3 insurance without either account", [](frmAdmitPatient& f, Conn&) { selectOption(f.optHospPlan, 2); },
        {{company}}, Critical);
    // A date after the server date shows a message with no icon.
    row("4 admission date tomorrow", [](frmAdmitPatient& f, Conn&) { f.dtpAdmDate->setDate(Today.addDays(1)); },
        {{"Admission must not be later than the current date..."}}, 0);
    // The server's own date but an hour after its time is refused too: date and time are compared
    // together.
    row("4 admission later today than now", [](frmAdmitPatient& f, Conn&) {
        f.dtpAdmDate->setDate(Today);
        f.txtAdmTime->setTime(ServerNow.time().addSecs(3600));
    }, {{"Admission must not be later than the current date..."}}, 0);
    // A birth date after the admission date shows two messages, the order check and then the age
    // check's date message; the icon compared is that of the second.
    row("4 admission date before the birth date", [](frmAdmitPatient& f, Conn&) { setDate(f.txtBirthDate, Today.addDays(1)); },
        {{"Admission date must not be earlier than the patient's birthdate..."}, {"Invalid date..."}}, 0);
    // The last day before 1980 is refused while the first day of 1980 passes in
    // variationsThatPass; the age box is made to match the two dates, so only the admission-date
    // limit is left to refuse.
    row("4 admission date before 1980", [](frmAdmitPatient& f, Conn&) {
        setDate(f.txtBirthDate, QDate(1950, 1, 1));
        f.dtpAdmDate->setDate(QDate(1979, 12, 31));
        f.txtAge->setText(QStringLiteral("29"));
    }, {{"Invalid admission date..."}}, 0);
    // A month of 13 and a day of 45 cannot be read, so the age check refuses before any later
    // check runs.
    row("4 birth date the age check refuses", [](frmAdmitPatient& f, Conn&) {
        f.txtBirthDate->setText(QStringLiteral("13/45/2000"));
    }, {{"Invalid date..."}}, 0);
    row("5 room of blanks", [](frmAdmitPatient& f, Conn&) { f.txtRoom[0].setText(QStringLiteral("  ")); },
        {{"Please assign a room for the patient..."}}, Critical);
    // An unknown room shows two messages and sets roomCleared: the typed room stays, but the
    // station and bed beside the box are reset.
    row("6 room not on file", [](frmAdmitPatient& f, Conn&) { f.txtRoom[0].setText(QStringLiteral("ZZ9")); },
        {{"Invalid Room!"}, {"Please enter the correct room for the patient..."}}, Critical, true);
    // The room was open when typed and is closed in the database only afterwards, so its status is
    // read again at check time and named in the message with its remarks; roomCleared stays false
    // because the refused room is the one whose station is already shown.
    row("6 room closed since it was typed", [](frmAdmitPatient& f, Conn& c) {
        f.txtRoom[0].setText(FreeRoom);
        c.execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET RoomStatus = 'D', Remarks = 'NO WATER' WHERE RoomID = ?"),
                  {FreeRoom});
    }, {{"Room R103 cannot take a patient: its status is Defective (NO WATER). Kindly coordinate to House Keeping department."},
        {"Please enter the correct room for the patient..."}}, Critical);
    // No to the occupied-room question refuses that room; it is not the room shown, so its station
    // and bed go.
    row("6 occupied room declined", [](frmAdmitPatient& f, Conn&) { f.txtRoom[0].setText(ConfinedRoom); },
        {{"Warning! The room is already occupied by ", vbNo}, {"Please enter the correct room for the patient..."}}, Critical,
        true);
    row("7 service of blanks", [](frmAdmitPatient& f, Conn&) { f.txtService[0].setText(QStringLiteral(" ")); },
        {{"Please assign a valid service for the patient..."}}, Critical);
    row("8 no attending doctor", [](frmAdmitPatient& f, Conn&) { f.txtDoctor[0].clear(); },
        {{"Please assign an attending doctor for the patient..."}}, Critical);
    // A new patient's empty civil status becomes single with the age; a returning one's stays.
    row("9 no civil status", [](frmAdmitPatient& f, Conn&) {
        // editConfinedAdmission makes this a returning patient, so the empty status is not filled
        // in from the age.
        editConfinedAdmission(f);
        f.cboCivilStatus->setCurrentIndex(-1);
    },
        {{"Please Enter the civil status of the patient..."}}, Critical);
    // A status with only a blank in its code box is refused the same way, so the code box is
    // checked as well as the list.
    row("9 civil status without its code", [](frmAdmitPatient& f, Conn&) {
        editConfinedAdmission(f);
        f.cboCivilStatusID->setEditText(QStringLiteral(" "));
    },
        {{"Please Enter the civil status of the patient..."}}, Critical);
    row("10 no admission type", [](frmAdmitPatient& f, Conn&) { f.txtAdmissionType[0].clear(); },
        {{"Please Enter the type of admission..."}}, Critical);
    // Emptying any one of the three notify entries refuses with one shared message; a single blank
    // in each passes, as a variationsThatPass row shows.
    row("11 no one to notify", [](frmAdmitPatient& f, Conn&) { f.txtNotify[0].clear(); }, {{notify}}, Critical);
    row("11 no address to notify", [](frmAdmitPatient& f, Conn&) { f.txtNotify[1].clear(); }, {{notify}}, Critical);
    row("11 no relation", [](frmAdmitPatient& f, Conn&) { f.cmbNotifyRelation->setEditText(QString()); }, {{notify}}, Critical);
    // The HOQ site setting together with service 14 turns on the diagnosis check; service 13 at
    // the same site passes without a diagnosis.
    row("12 site HOQ, service 14, no diagnosis", [](frmAdmitPatient& f, Conn&) {
        siteSettings().ClientName = QStringLiteral("HOQ");
        f.txtService[0].setText(QStringLiteral("14"));
    }, {{"Please fill up Admission diagnosis"}}, Critical);
    // The zip code message is an information notice, not a critical one.
    row("13 no zip code", [](frmAdmitPatient& f, Conn&) { f.txtZipcode->clear(); },
        {{"Please fill up the Patient zipcode."}}, Information);
    // The senior citizen question is the only check here that the clerk can answer either way; No
    // refuses.
    row("14 senior citizen without ID, No", [](frmAdmitPatient& f, Conn&) { f.chkSeniorCitizen->setChecked(true); },
        {{"Patient is Senior Citizen and ID is not entered,do you want to continue saving?", vbNo}}, Question);
    // A partially checked senior citizen box counts as checked, while the same state on the
    // claimant box counts as unchecked in variationsThatPass.
    row("14 greyed senior citizen box counts", [](frmAdmitPatient& f, Conn&) {
        f.chkSeniorCitizen->setTristate(true);
        f.chkSeniorCitizen->setCheckState(Qt::PartiallyChecked);
    }, {{"Patient is Senior Citizen and ID is not entered,do you want to continue saving?", vbNo}}, Question);
    row("15 empty nationality without a type of stay", [](frmAdmitPatient& f, Conn&) { f.txtNationality->clear(); },
        {{"Please fill up Type of Stay "}}, Critical);
    // Seafarer mode is switched on through the site settings; "Member" with the embarked date left
    // empty is refused.
    row("16 seafarer member without embarked date", [](frmAdmitPatient& f, Conn&) {
        siteSettings().SeaFarerEnabled = true;
        f.txtPatientClass[2].setText(QStringLiteral("Member"));
    }, {{"Cannot save if  EmbarkedDate is left blank."}}, Critical);
    row("16 seafarer without a patient class", [](frmAdmitPatient&, Conn&) { siteSettings().SeaFarerEnabled = true; },
        {{"Cannot save if  Patient Classification is left blank."}}, Critical);
    // A claimant whose number is only blanks and who has no membership type is refused, so blanks
    // do not count as a number here.
    row("17 claimant without number or membership", [](frmAdmitPatient& f, Conn&) {
        f.chkMedicareMember->setChecked(true);
        f.txtPHICNum->setText(QStringLiteral("  "));
    }, {{"Admission is tagged as claimant,please enter philhealth number or enter membership type"}}, Information);
    // With a number given the claim reaches the accreditation question; the fixture doctor has no
    // accreditation until setDoctorAccreditation gives one, so the question appears and No
    // refuses.
    row("18 claimant's doctor not accredited, No", [](frmAdmitPatient& f, Conn&) {
        f.chkMedicareMember->setChecked(true);
        f.txtPHICNum->setText(QStringLiteral("PH-1"));
    }, {{"Doctor information is neither entered with phic number or accreditation is expired", vbNo}}, Question);
    // Moving the confined admission while its nurse log holds an open request refuses, and the
    // message names the station the request was found at.
    row("19 moved while a request is open", [](frmAdmitPatient& f, Conn& c) {
        editConfinedAdmission(f);
        logRequest(c, ConfinedIDNum, QString());
    }, {{"Can not process room change,the patient has pending request.Please contact station NORTH WING "}}, Critical);
    // The child status is refused once the age is above the pediatric limit; a newborn with it
    // passes in variationsThatPass.
    row("20 child above the pediatric age", [](frmAdmitPatient& f, Conn&) { pickEntry(f.cboCivilStatus, QStringLiteral("Child")); },
        {{"Child is not allowed for patient's above pediatric age..."}}, Critical);
    // With the nurse log dropped, the pending-request look-up fails inside the checks; the empty
    // expected text matches any message, and eachCheckRefuses then checks that the message names
    // the table.
    row("a look-up that cannot run", [](frmAdmitPatient& f, Conn& c) {
        editConfinedAdmission(f);
        execute(c, QStringLiteral("DROP TABLE Station.tbNurseLogBook"));
    }, {{""}}, Critical);
}

// Each check refuses with its own message, and the checks after it do not run; the entries
// stay as the clerk left them, but for a room refused in place of the one shown beside the box:
// that room's station and bed go.
void tst_AdmitPatientChecks::eachCheckRefuses()
{
    QFETCH(FormChange, change);
    QFETCH(QList<Expected>, messages);
    QFETCH(int, icon);
    QFETCH(bool, roomCleared);
    // The change goes in before the snapshot, so the snapshot holds the clerk's entries as
    // changed.
    change(*form, conn());
    const QStringList before = entries(*form);
    const QList<ScriptedPrompt::Shown> shown = runChecks(messages, false);
    // A refusal must show at least one message, which also keeps shown.last() valid.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().icon, icon);
    // Everything the clerk sees must be unchanged by a refusal, apart from the reset beside the
    // box when a room other than the one shown was refused.
    QCOMPARE(entries(*form), roomCleared ? withNoRoomBeside(before) : before);
    // Only the look-up row is picked out by its tag, since its expected text is empty and proves
    // nothing by itself.
    if (QByteArray(QTest::currentDataTag()).startsWith("a look-up"))
        QVERIFY(shown.last().text.contains(QStringLiteral("tbNurseLogBook"), Qt::CaseInsensitive));
}

void tst_AdmitPatientChecks::variationsThatPass_data()
{
    QTest::addColumn<FormChange>("change");
    QTest::addColumn<QList<Expected>>("messages");

    // With no messages given, the row must pass without showing anything.
    auto row = [](const char* name, FormChange change, QList<Expected> messages = {}) {
        QTest::newRow(name) << change << messages;
    };
    row("insurance with account II only", [](frmAdmitPatient& f, Conn&) {
        selectOption(f.optHospPlan, 2);
        f.txtAccountII[0].setText(SecondAccount);
    });
    row("company with account I", [](frmAdmitPatient& f, Conn&) {
        selectOption(f.optHospPlan, 1);
        f.txtAccount[0].setText(CompanyAccount);
    });
    // Plan option 3 passes without any account.
    row("others needs no account", [](frmAdmitPatient& f, Conn&) { selectOption(f.optHospPlan, 3); });
    // Born on the admission day passes, together with the child status that age allows.
    row("admission date of today, born today", [](frmAdmitPatient& f, Conn&) {
        setDate(f.txtBirthDate, Today);
        pickEntry(f.cboCivilStatus, QStringLiteral("Child"));
    });
    row("admitted on 1980/01/01", [](frmAdmitPatient& f, Conn&) {
        setDate(f.txtBirthDate, QDate(1950, 1, 1));
        f.dtpAdmDate->setDate(QDate(1980, 1, 1));
    });
    // A single blank in each notify entry is enough, and no telephone is needed.
    row("notify: one blank each, no telephone", [](frmAdmitPatient& f, Conn&) {
        f.txtNotify[0].setText(QStringLiteral(" "));
        f.txtNotify[1].setText(QStringLiteral(" "));
        f.cmbNotifyRelation->setEditText(QStringLiteral(" "));
    });
    // Service 13 needs no diagnosis even at the HOQ site.
    row("site HOQ, newborn service without diagnosis", [](frmAdmitPatient& f, Conn&) {
        siteSettings().ClientName = QStringLiteral("HOQ");
        f.txtService[0].setText(QStringLiteral("13"));
    });
    row("site HOQ with a diagnosis", [](frmAdmitPatient& f, Conn&) {
        siteSettings().ClientName = QStringLiteral("HOQ");
        f.txtDiagnosis->setPlainText(QStringLiteral("PNEUMONIA"));
    });
    // One blank counts as a senior citizen ID, unlike the name and claimant-number checks, where
    // blanks count as empty.
    row("senior citizen with an ID of one blank", [](frmAdmitPatient& f, Conn&) {
        f.chkSeniorCitizen->setChecked(true);
        f.txtSeniorCitizenID->setText(QStringLiteral(" "));
    });
    // Yes to the senior citizen question lets the run go on to pass.
    row("senior citizen without ID, Yes", [](frmAdmitPatient& f, Conn&) { f.chkSeniorCitizen->setChecked(true); },
        {{"Patient is Senior Citizen and ID is not entered", vbYes}});
    // For a foreign nationality either the code or the description of the type of stay is enough;
    // the next row gives only the description.
    row("foreigner with a type-of-stay code only", [](frmAdmitPatient& f, Conn&) {
        f.txtNationality->setText(QStringLiteral("AME"));
        f.txtStayType[0].setText(QStringLiteral("T"));
    });
    row("foreigner with a type-of-stay description only", [](frmAdmitPatient& f, Conn&) {
        f.txtNationality->setText(QStringLiteral("AME"));
        f.txtStayType[1].setText(QStringLiteral("TOURIST"));
    });
    // "MEMBER" in capitals skips the embarked date, while "Member" is refused without one: the
    // comparison is case sensitive.
    row("seafarer MEMBER in capitals without embarked date", [](frmAdmitPatient& f, Conn&) {
        siteSettings().SeaFarerEnabled = true;
        f.txtPatientClass[2].setText(QStringLiteral("MEMBER"));
    });
    row("seafarer member with embarked date", [](frmAdmitPatient& f, Conn&) {
        siteSettings().SeaFarerEnabled = true;
        f.txtPatientClass[2].setText(QStringLiteral("Member"));
        setDate(f.txtEmbarked, QDate(2025, 5, 1));
    });
    // The embarked date is checked only in seafarer mode.
    row("member without embarked date outside seafarer mode", [](frmAdmitPatient& f, Conn&) {
        f.txtPatientClass[2].setText(QStringLiteral("Member"));
    });
    // An expiry of tomorrow makes the doctor accredited, so no question comes; a membership type
    // takes the place of the number.
    row("claimant with membership type, accredited doctor", [](frmAdmitPatient& f, Conn& c) {
        setDoctorAccreditation(c, QStringLiteral("D101"), QStringLiteral("1234-5678"), expiryText(Today.addDays(1)));
        f.chkMedicareMember->setChecked(true);
        f.txtMedicareType[0].setText(QStringLiteral("PM"));
    });
    row("greyed claimant box is no claim", [](frmAdmitPatient& f, Conn&) {
        f.chkMedicareMember->setTristate(true);
        f.chkMedicareMember->setCheckState(Qt::PartiallyChecked);
    });
    // Staying in the stored room is no room change, so the open request does not refuse.
    row("edited admission in its own room with an open request", [](frmAdmitPatient& f, Conn& c) {
        editConfinedAdmission(f);
        f.txtRoom[0].setText(ConfinedRoom);
        logRequest(c, ConfinedIDNum, QString());
    });
    // Only an open request refuses a move; a closed one does not.
    row("edited admission moved, requests closed", [](frmAdmitPatient& f, Conn& c) {
        editConfinedAdmission(f);
        logRequest(c, ConfinedIDNum, QStringLiteral("C"));
    });
    // A new admission is not checked for requests, even when the hand-over number names an
    // admission with one open.
    row("new admission: another admission's open request", [](frmAdmitPatient&, Conn& c) {
        logRequest(c, ConfinedIDNum, QString());
        handOver().CurrentIDNum = ConfinedIDNum;
    });
}

void tst_AdmitPatientChecks::variationsThatPass()
{
    QFETCH(FormChange, change);
    QFETCH(QList<Expected>, messages);
    // Each row's change is applied to the passing baseline, so each row shows one variation on its
    // own.
    change(*form, conn());
    runChecks(messages, true);
}

// The clerk takes an occupied room at save time: the additional bed is selected and charged,
// so the option, the flag the save stores and the rate agree.
void tst_AdmitPatientChecks::occupiedRoomAcceptedChargesTheAdditionalBed()
{
    // Typed in small letters; the checks write the room back in capitals.
    form->txtRoom[0].setText(ConfinedRoom.toLower());
    runChecks({{"Warning! The room is already occupied by ", vbYes}}, true);
    QCOMPARE(form->txtRoom[0].text(), ConfinedRoom);
    // Accepting the occupied room selects the additional-bed option, and the flag the save stores
    // agrees with it.
    QCOMPARE(selectedOption(form->optAdditionalBed), 1);
    QCOMPARE(form->AdditionalBedFlag(), QStringLiteral("1"));
    // The room's own rate is kept apart from the rate charged: 750 is 1500 times the 0.5 factor
    // set in init.
    QCOMPARE(form->OriginalRoomRate, *Money::parse(QStringLiteral("1500")));
    QCOMPARE(form->AdmRoomRate, *Money::parse(QStringLiteral("750")));

    // Back in the free room, the regular bed and its own rate.
    form->txtRoom[0].setText(FreeRoom);
    // Running again after the move clears the additional bed and brings back the free room's own
    // rate, so nothing from the earlier run is left behind.
    runChecks({}, true);
    QCOMPARE(selectedOption(form->optAdditionalBed), 0);
    QCOMPARE(form->AdditionalBedFlag(), QStringLiteral("0"));
    QCOMPARE(form->AdmRoomRate, *Money::parse(QStringLiteral("800")));
}

// The age check refuses the birth date, and the save stops on it; the admission date itself is
// fine, so the clerk may leave the picker to mend the birth date.
void tst_AdmitPatientChecks::datePickerLetsGoOfARefusedBirthDate()
{
    form->txtBirthDate->setText(QStringLiteral("13/45/2000"));
    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("Invalid date..."), vbOK);
    // Cancel starts true, so the test proves the validate handler clears it.
    bool Cancel = true;
    // The picker's validate handler runs the age check, which shows the date message, yet it lets
    // the clerk leave the picker.
    form->dtpAdmDate_Validate(Cancel);
    QVERIFY(script.allAnswered());
    QVERIFY(!Cancel);
}

void tst_AdmitPatientChecks::doctorAccreditation_data()
{
    QTest::addColumn<QString>("doctor");
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QVariant>("expiry");
    QTest::addColumn<int>("answer");     // 0: no question expected
    QTest::addColumn<bool>("result");

    const QVariant number(QStringLiteral("1234-5678"));
    const QVariant noValue;
    const QVariant tomorrow(expiryText(Today.addDays(1)));
    const QVariant today(expiryText(Today));
    // Blanks and slashes, the empty pattern of a date box, count as no expiry.
    const QVariant blankMask(QStringLiteral("  /  /    "));
    QTest::newRow("number, expires tomorrow") << "D101" << number << tomorrow << 0 << true;
    // A single-digit month and day are still read as a date.
    QTest::newRow("number, expiry in short form") << "D101" << number << QVariant(QStringLiteral("1/5/2026")) << 0 << true;
    QTest::newRow("number, no expiry entered") << "D101" << number << blankMask << 0 << true;
    QTest::newRow("number, no expiry at all") << "D101" << number << noValue << 0 << true;
    // An expiry of today is refused while tomorrow passes, so the expiry must fall after the
    // server date.
    QTest::newRow("expires today, No") << "D101" << number << today << int(vbNo) << false;
    QTest::newRow("expired last year, No") << "D101" << number << QVariant(expiryText(Today.addYears(-1))) << int(vbNo) << false;
    // A number of blanks counts as no number.
    QTest::newRow("number of blanks, No") << "D101" << QVariant(QStringLiteral("   ")) << tomorrow << int(vbNo) << false;
    // No number asks the question, and Yes makes the result true.
    QTest::newRow("no number, Yes") << "D101" << noValue << tomorrow << int(vbYes) << true;
    // A doctor code with no row also asks the question rather than failing.
    QTest::newRow("doctor not on file, Yes") << "D999" << number << tomorrow << int(vbYes) << true;
    // The doctor code is matched without regard to case.
    QTest::newRow("code in small letters") << "d101" << number << tomorrow << 0 << true;
}

// The accreditation of the first attending doctor. A Yes is kept for the save to log: nothing
// is written while the checks run.
void tst_AdmitPatientChecks::doctorAccreditation()
{
    QFETCH(QString, doctor);
    QFETCH(QVariant, number);
    QFETCH(QVariant, expiry);
    QFETCH(int, answer);
    QFETCH(bool, result);
    // Only the D101 row is ever updated; the doctor typed on the form decides whether that row is
    // found.
    setDoctorAccreditation(conn(), QStringLiteral("D101"), number, expiry);
    form->txtDoctor[0].setText(doctor);

    ScriptedPrompt script;
    if (answer)
        script.expectMessage(QStringLiteral("Doctor information is neither entered with phic number or accreditation is "
                                            "expired,Do you want to continue?"),
                             answer);
    // True when the doctor is accredited or the clerk says Yes; false only after No.
    QCOMPARE(form->DoctorAccredited(), result);
    script.verify();
    if (answer) {
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().icon, int(vbQuestion));
        QCOMPARE(script.shown().first().buttons, int(vbYesNo));
    }
    // Only a Yes leaves an override line, built from the logged-in user's name and the text of the
    // doctor name box; every other case leaves it empty.
    QCOMPARE(form->strAccreditationOverride,
             answer == vbYes ? QStringLiteral(" ANA REYES  proceeded with Doctor DEL ROSARIO, JOSE MARI L.") : QString());
}

// A query that cannot run is told once; the clerk is then asked as for a doctor without an
// accreditation.
void tst_AdmitPatientChecks::failingAccreditationQueryShowsOneMessage()
{
    // Expiry texts that cannot be read make the query fail; each time one error message is shown,
    // then the question as for a doctor without an accreditation.
    for (const QString& broken : {QStringLiteral("99/99/2025"), QStringLiteral("SOON")}) {
        setDoctorAccreditation(conn(), QStringLiteral("D101"), QStringLiteral("1234-5678"), broken);
        ScriptedPrompt script;
        // An empty expected text accepts any error message; its content is checked after the run.
        script.expectMessage(QString(), vbOK);
        script.expectMessage(QStringLiteral("Doctor information is neither"), vbYes);
        QVERIFY(form->DoctorAccredited());
        script.verify();
        QCOMPARE(script.shown().size(), 2);
        const auto& failure = script.shown().first();
        QVERIFY2(failure.text.contains(broken), qPrintable(failure.text));
        // The error text ends with a CR LF and the method the failure was raised in.
        QVERIFY(failure.text.endsWith(QStringLiteral("\r\nin Admission.frmAdmitPatient.DoctorAccredited at line 114")));
        QCOMPARE(failure.title, QStringLiteral("Application Error"));
        QCOMPARE(failure.icon, int(vbExclamation));
    }

    // With the doctor table gone the same path is followed, and No after the error makes the
    // result false.
    execute(conn(), QStringLiteral("DROP TABLE Build_File.tbCoDoctor"));
    ScriptedPrompt script;
    script.expectMessage(QString(), vbOK);
    script.expectMessage(QStringLiteral("Doctor information is neither"), vbNo);
    QVERIFY(!form->DoctorAccredited());
    script.verify();
    QCOMPARE(script.shown().size(), 2);
    QVERIFY(script.shown().first().text.contains(QStringLiteral("tbCoDoctor"), Qt::CaseInsensitive));
}

// The override line is the last run's: a run that refuses before the question, or whose doctor
// is accredited, leaves none.
void tst_AdmitPatientChecks::overrideBelongsToTheLastRun()
{
    form->chkMedicareMember->setChecked(true);
    form->txtPHICNum->setText(QStringLiteral("PH-1"));
    // A claimant with a number reaches the accreditation question; Yes keeps an override line.
    runChecks({{"Doctor information is neither", vbYes}}, true);
    QCOMPARE(form->strAccreditationOverride, QStringLiteral(" ANA REYES  proceeded with Doctor DEL ROSARIO, JOSE MARI L."));

    // This run refuses before the question is reached, and the override kept by the previous run
    // is cleared.
    form->txtZipcode->clear();
    runChecks({{"Please fill up the Patient zipcode."}}, false);
    QVERIFY(form->strAccreditationOverride.isEmpty());

    form->txtZipcode->setText(QStringLiteral("6000"));
    // A number with no expiry counts as accredited, so no question is asked and no override is
    // kept.
    setDoctorAccreditation(conn(), QStringLiteral("D101"), QStringLiteral("1234-5678"), QVariant());
    runChecks({}, true);
    QVERIFY(form->strAccreditationOverride.isEmpty());
}

void tst_AdmitPatientChecks::roomChangeAndPendingRequests_data()
{
    QTest::addColumn<QString>("idNum");          // the form's admission
    QTest::addColumn<QString>("currentIDNum");   // the hand-over number, which may name another
    QTest::addColumn<QVariant>("storedRoom");    // of the confined admission
    QTest::addColumn<QString>("formRoom");
    QTest::addColumn<QStringList>("requests");   // "admission:status" rows of the nurse log
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("station");        // strPendingStation after; it starts "EARLIER"

    const QString confined = ConfinedIDNum;
    const QString mother = MotherIDNum;
    const QVariant r101(ConfinedRoom);
    // A trailing colon gives an empty status, that is, an open request.
    const QString open = confined + QStringLiteral(":");
    // The same room is no change, yet the pending check on its own still finds the open request
    // and records its station.
    QTest::newRow("same room") << confined << confined << r101 << "R101" << QStringList{open} << false << true << "NORTH WING";
    // Small letters and a trailing blank count as a change, so the room comparison is exact.
    QTest::newRow("small letters on the form") << confined << confined << r101 << "r101" << QStringList{} << true << false << "EARLIER";
    QTest::newRow("trailing blank on the form") << confined << confined << r101 << "R101 " << QStringList{} << true << false << "EARLIER";
    // With no stored room there is no change, whatever room the form shows.
    QTest::newRow("no stored room") << confined << confined << QVariant() << "R103" << QStringList{} << false << false << "EARLIER";
    // One open request among closed ones is enough to find a pending request.
    QTest::newRow("one open, two closed") << confined << confined << r101 << "R103"
                                          << QStringList{confined + ":C", open, confined + ":X"} << true << true << "NORTH WING";
    QTest::newRow("only closed") << confined << confined << r101 << "R103" << QStringList{confined + ":C", confined + ":D"}
                                 << true << false << "EARLIER";
    // Requests of other admissions are ignored.
    QTest::newRow("another admission's open request") << confined << confined << r101 << "R103"
                                                      << QStringList{mother + ":"} << true << false << "EARLIER";
    // The hand-over number names the admission with the open request, but the form's own admission
    // is the one read.
    QTest::newRow("hand-over number names another admission") << confined << mother << r101 << "R102"
                                                              << QStringList{mother + ":"} << true << false << "EARLIER";
    QTest::newRow("hand-over names this one, form another") << mother << confined << r101 << "R103"
                                                            << QStringList{open} << true << false << "EARLIER";
    // A new admission, in either case, is never a change and never pending.
    QTest::newRow("new admission") << "New" << confined << r101 << "R103" << QStringList{open} << false << false << "EARLIER";
    QTest::newRow("new admission in capitals") << "NEW" << confined << r101 << "R103" << QStringList{open} << false << false << "EARLIER";
}

// Both read the admission on the form, whatever the hand-over number says.
void tst_AdmitPatientChecks::roomChangeAndPendingRequests()
{
    QFETCH(QString, idNum);
    QFETCH(QString, currentIDNum);
    QFETCH(QVariant, storedRoom);
    QFETCH(QString, formRoom);
    QFETCH(QStringList, requests);
    QFETCH(bool, changed);
    QFETCH(bool, pending);
    QFETCH(QString, station);
    // The no-stored-room row passes an empty QVariant here.
    execute(conn(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"), {storedRoom, ConfinedIDNum});
    // Each "admission:status" row is split at the colon; the status after it may be empty.
    for (const QString& request : requests)
        logRequest(conn(), request.section(QLatin1Char(':'), 0, 0), request.section(QLatin1Char(':'), 1));
    form->strIDNum = idNum;
    handOver().CurrentIDNum = currentIDNum;
    form->txtRoom[0].setText(formRoom);
    // A marker value, so the test can tell whether the pending check wrote the station or left it
    // alone.
    form->strPendingStation = QStringLiteral("EARLIER");

    // No message is scripted, so neither look-up is expected to show one.
    ScriptedPrompt quiet;
    // The two are called one after the other on the same state and give independent answers, as
    // the same-room row shows.
    QCOMPARE(form->RoomChanged(), changed);
    QCOMPARE(form->RoomWithPendingRequest(), pending);
    QCOMPARE(form->strPendingStation, station);
}

void tst_AdmitPatientChecks::criticalCareRoom_data()
{
    QTest::addColumn<QString>("accommodation");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("critical");
    QTest::newRow("Z") << "Z" << "ICU1" << true;
    QTest::newRow("K") << "K" << "ICU1" << true;
    QTest::newRow("T") << "T" << "ICU1" << true;
    QTest::newRow("blanks around the typed code") << "Z" << "  ICU1 " << true;
    QTest::newRow("code typed in small letters") << "K" << "icu1" << true;
    // The accommodation code is compared exactly, so a small z or a Z with a trailing blank is not
    // critical care, while the typed room is trimmed and matched without regard to case.
    QTest::newRow("z in small type") << "z" << "ICU1" << false;
    QTest::newRow("Z with a blank after it") << "Z " << "ICU1" << false;
    QTest::newRow("ward") << "W" << "ICU1" << false;
    // A typed room with no row gives false rather than failing.
    QTest::newRow("room not on file") << "Z" << "ICU9" << false;
}

void tst_AdmitPatientChecks::criticalCareRoom()
{
    QFETCH(QString, accommodation);
    QFETCH(QString, typed);
    QFETCH(bool, critical);
    // One critical-care candidate room, whose accommodation code is the row's.
    execute(conn(), QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate) "
                                   "VALUES ('ICU1', 'ST1', ?, '5000')"),
            {accommodation});
    form->txtRoom[0].setText(typed);
    QCOMPARE(form->IsCriticalCareRoom(), critical);
}

void tst_AdmitPatientChecks::visitingDoctor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("visiting");
    QTest::newRow("visiting doctor") << "D103" << true;
    // The typed doctor code is trimmed before the look-up; an empty code gives false.
    QTest::newRow("blanks around the code") << " D103  " << true;
    QTest::newRow("resident doctor") << "D101" << false;
    QTest::newRow("doctor not on file") << "D999" << false;
    QTest::newRow("no doctor") << "" << false;
}

void tst_AdmitPatientChecks::visitingDoctor()
{
    QFETCH(QString, typed);
    QFETCH(bool, visiting);
    form->txtDoctor[0].setText(typed);
    QCOMPARE(form->IsVisitingDoctor(), visiting);
}

void tst_AdmitPatientChecks::fileNumber_data()
{
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<QVariant>("fileNum");
    QTest::addColumn<bool>("lacking");
    const QString patient = ConfinedHospNum;
    // No value and an empty string both count as lacking, but blanks count as a number.
    QTest::newRow("no file number") << patient << QVariant() << true;
    QTest::newRow("empty file number") << patient << QVariant(QString(QLatin1String(""))) << true;
    QTest::newRow("blanks count as a number") << patient << QVariant(QStringLiteral("  ")) << false;
    QTest::newRow("a number") << patient << QVariant(QStringLiteral("00000101")) << false;
    // The hospital number is trimmed before the look-up.
    QTest::newRow("hospital number with blanks around") << QStringLiteral(" %1 ").arg(patient) << QVariant() << true;
    // A patient with no row is not reported as lacking, so only a patient found without a number
    // gives true.
    QTest::newRow("patient not on file") << "0999999" << QVariant() << false;
}

void tst_AdmitPatientChecks::fileNumber()
{
    QFETCH(QString, hospNum);
    QFETCH(QVariant, fileNum);
    QFETCH(bool, lacking);
    // Always the confined patient's row; the form's hospital number decides whether that row is
    // the one found.
    execute(conn(), QStringLiteral("UPDATE Patient_Data.tbMaster SET FileNum = ? WHERE HospNum = ?"), {fileNum, ConfinedHospNum});
    form->strHospnum = hospNum;
    QCOMPARE(form->GetFileNum(), lacking);
}

// The referring visit is closed as of the server's time; one already closed keeps its date.
void tst_AdmitPatientChecks::dischargeOutPatientClosesTheVisit()
{
    const QDateTime closedEarlier(QDate(2025, 1, 2), QTime(9, 0));
    // Two visits of the confined patient, one still open and one closed at closedEarlier.
    execute(conn(), QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
                                   "('OP000010', ?, ?, NULL), ('OP000011', ?, ?, ?)"),
            {ConfinedHospNum, SqlDate::bind(ServerNow.addDays(-1)), ConfinedHospNum, SqlDate::bind(closedEarlier.addDays(-1)),
             SqlDate::bind(closedEarlier)});
    // Reads the discharge date back from the database, not from the form.
    auto dischargeDate = [this](const QString& visit) {
        return conn().query(QStringLiteral("SELECT DcrDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?"), {visit})
            .dateTime(QStringLiteral("DcrDate"));
    };

    QVERIFY(form->DischargeOutPatient(QStringLiteral("OP000010")));
    // The open visit is closed at the fixed server time.
    QCOMPARE(dischargeDate(QStringLiteral("OP000010")), ServerNow);
    QVERIFY(form->DischargeOutPatient(QStringLiteral("OP000011")));
    // The visit already closed keeps its earlier date.
    QCOMPARE(dischargeDate(QStringLiteral("OP000011")), closedEarlier);
    // No visit number: the procedure runs and changes nothing.
    QVERIFY(form->DischargeOutPatient(QString()));
    // No visit remains open, so the open visit was closed and no other row was changed.
    QCOMPARE(conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbOutPatient WHERE DcrDate IS NULL"))
                 .integer(QStringLiteral("N")),
             0);
}

void tst_AdmitPatientChecks::dischargeOutPatientBelongsToTheTransaction()
{
    execute(conn(), QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('OP000010', ?, ?)"),
            {ConfinedHospNum, SqlDate::bind(ServerNow.addDays(-1))});
    // The discharge runs on the transaction's connection, so the rollback undoes it; its result is
    // not checked.
    conn().BeginTrans();
    form->DischargeOutPatient(QStringLiteral("OP000010"));
    conn().RollbackTrans();
    QVERIFY(conn().query(QStringLiteral("SELECT DcrDate FROM Patient_Data.tbOutPatient WHERE IDNum = 'OP000010'"))
                .isNull(QStringLiteral("DcrDate")));
}

// Inside the save's transaction nothing may be shown: the look-ups raise and the save reports.
void tst_AdmitPatientChecks::saveLookUpsRaiseWithoutAMessage()
{
    // The real procedure is kept, so the scope guard can put it back even when a check below fails
    // and returns early.
    const ProcFunction original = *Procedures::find(QStringLiteral("Patient_Data..sp_Adm_DischargeOutPatient"));
    const auto restore = qScopeGuard([&] {
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_DischargeOutPatient"), original);
    });
    // Replaced by one that always throws, so the discharge fails inside the procedure call.
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_DischargeOutPatient"),
                    [](Conn&, const QVariantList&) -> ProcResult { throw DbError(QStringLiteral("visit locked")); });
    // Dropping these tables makes the critical-care and file-number look-ups fail.
    execute(conn(), QStringLiteral("DROP TABLE Build_File.tbCoRoom"));
    execute(conn(), QStringLiteral("DROP TABLE Patient_Data.tbMaster"));

    ScriptedPrompt nothingShown;
    // Inside a transaction the look-ups must throw DbError rather than show a message.
    conn().BeginTrans();
    QVERIFY_THROWS_EXCEPTION(DbError, form->IsCriticalCareRoom());
    QVERIFY_THROWS_EXCEPTION(DbError, form->GetFileNum());
    QVERIFY_THROWS_EXCEPTION(DbError, form->DischargeOutPatient(QStringLiteral("OP000001")));
    conn().RollbackTrans();
    execute(conn(), QStringLiteral("DROP TABLE Build_File.tbCoDoctor"));
    // IsVisitingDoctor throws DbError in the same way, here outside the transaction.
    QVERIFY_THROWS_EXCEPTION(DbError, form->IsVisitingDoctor());
    // None of the failures above showed anything.
    QCOMPARE(nothingShown.shown().size(), 0);
}

} // namespace tst_admitpatientchecks

// Runs the test class through the project's own test main.
KORVIS_TEST_MAIN(tst_admitpatientchecks::tst_AdmitPatientChecks)
#include "tst_admitpatientchecks.moc"
