/*
 * Exercises the admission side of emergency-room referrals against a fresh database for each test:
 * the inbox form that lists pending requests, revoking a request, handing one over to the
 * admission form, copying the referring visit into that form, and the save that consolidates the
 * visit's account and copies its vital signs. init builds an AdmissionFormSession, seeds the
 * shared fixture rows plus four visits and five requests, and installs a fake main window. cleanup
 * releases the shared forms, resets the site switches the tests change and drops the database. A
 * ScriptedPrompt answers every dialog and message box, so each expected message must be scripted
 * before the action that raises it. Small helpers read back request status, visit dates and form
 * fields as plain strings for comparison.
 */
#include "TestMain.h"
#include "admission/entry/frmER_Communication.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/components/frmUserLogin.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Money.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/CompleteText.h"
#include "platform/suite/Suite.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/OptionButtons.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "CompleteAdmission.h"
#include "FakeMainWindow.h"
#include "LoggedInUser.h"
#include "ScriptedPrompt.h"
#include "TestPasswords.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace tst_ercommunication {

using namespace AdmissionFixture;

namespace {

// signInClerk stores a hash of this password and confirmClerk types it into the validation dialog,
// so the two stay in step only while both use this constant.
const QString ClerkPassword = QStringLiteral("Mabuhay-2024!");
const QString ERVisit = QStringLiteral("OP000002");      // the discharged patient's ER visit, company account
const QString SelfPayVisit = QStringLiteral("OP000011"); // an out-patient visit without account or ER number
const QString OwnAccountVisit = QStringLiteral("OP000012"); // charged to the patient's own number, blanks around it
// Belongs to ConfinedHospNum; its request is the one the inbox refuses to open in
// confinedPatientIsRefused.
const QString ConfinedVisit = QStringLiteral("OP000003");
// ScriptedPrompt matches message text exactly, so any change to the wording in the forms must be
// repeated in these constants.
const QString Saved = QStringLiteral("Admission Successfully Saved.");
const QString Consolidated = QStringLiteral("Account Successfully Consolidated.");
const QString ConfinedQuestion = QStringLiteral("Computer record shows that this patient is still confined in this hospital.");
const QString SureToRevoke = QStringLiteral("Are you sure you want to revoke this request? Yes or No");
const QString Revoked = QStringLiteral("Request for Admission successfully revoked, and patient OPD registration is again active.");
// When the ER sent its requests up and closed the visits.
QVariant transmitted()
{
    // One bound timestamp is used for the visits' admission, discharge and billing dates, the ER
    // records' discharge and the clerk's log-in row, so "set" in visitDates always refers to this
    // value.
    return SqlDate::bind(QDateTime(QDate(2024, 6, 4), QTime(9, 0)));
}

// A request inserted with a NULL or empty status reads back as an empty string, which is how the
// tests spell "still pending"; 'R' marks a revoked request and 'A' an admitted one.
QString statusOf(Conn& conn, const QString& hospNum, const QString& visit)
{
    return conn.query(QStringLiteral("SELECT RecordStatus FROM Patient_Data.tbER_Admitting_Communication "
                                     "WHERE HospNum = ? AND OPDIDNum = ?"),
                      {hospNum, visit})
        .textOrEmpty(QStringLiteral("RecordStatus"));
}

// The visit's discharge and billing dates and its ER record's discharge date, "null" or "set".
QString visitDates(Conn& conn, const QString& visit)
{
    // The LEFT JOIN still yields a row for a visit without an ER record, whose ERDcrDate then
    // reads null; SelfPayVisit, for example, would give "set set null".
    const Recordset rs = conn.query(QStringLiteral("SELECT o.DcrDate, o.BillingDate, e.DcrDate AS ERDcrDate "
                                                   "FROM Patient_Data.tbOutPatient o "
                                                   "LEFT JOIN Patient_Data.tbERMaster e ON e.IDNum = o.IDNum WHERE o.IDNum = ?"),
                                    {visit});
    QStringList dates;
    // The fixed column order makes the result comparable as one string: a revoke that reopens the
    // ER visit clears all three and gives "null null null".
    for (const char* column : {"DcrDate", "BillingDate", "ERDcrDate"})
        dates << (rs.value(QLatin1String(column)).isNull() ? QStringLiteral("null") : QStringLiteral("set"));
    return dates.join(QLatin1Char(' '));
}

// Replaces a stored procedure for the lifetime of the guard.
class ReplacedProcedure
{
public:
    // The current function is saved before the replacement is added; the lookup key is
    // "database..name", so the procedure must already be registered under that name.
    ReplacedProcedure(const QString& database, const QString& name, ProcFunction replacement)
        : m_database(database), m_name(name), m_original(*Procedures::find(database + QStringLiteral("..") + name))
    {
        Procedures::add(database, name, std::move(replacement));
    }
    // Putting the saved function back on destruction keeps a replacement from leaking into later
    // tests; copying is deleted so that only one guard ever restores it.
    ~ReplacedProcedure() { Procedures::add(m_database, m_name, m_original); }
    ReplacedProcedure(const ReplacedProcedure&) = delete;
    ReplacedProcedure& operator=(const ReplacedProcedure&) = delete;

private:
    QString m_database;
    QString m_name;
    // The function that was registered before this guard replaced it.
    ProcFunction m_original;
};

// A field of the admission form by the name a case gives it, as text; an option group as the
// index of its selected option.
QString fieldText(frmAdmitPatient& form, const QString& field)
{
    // Maps the field names the data rows use to widgets; array members are picked by index, so
    // txtInformant[1] is the informant's address and txtDoctor[4] the doctor's name. A name
    // missing from the map and not handled below passes nullptr to controlText.
    const QHash<QString, QWidget*> boxes{
        {"informant", &form.txtInformant[0]},
        {"informant address", &form.txtInformant[1]},
        {"informant telephone", &form.txtInformant[2]},
        {"informant occupation", form.txtInformantOccupation},
        {"informant relation", form.cmbInformantRelation},
        {"guarantor", &form.txtGuarantor[0]},
        {"guarantor employer", &form.txtGuarantor[3]},
        {"guarantor occupation", form.txtGuarantorPosition},
        {"guarantor relation", form.cmbGuarantorRelation},
        {"precautions", form.txtPrecautions},
        {"complaint", form.txtChiefComplaint},
        {"findings", form.txtDiagnosis},
        {"account", &form.txtAccount[0]},
        {"account name", &form.txtAccount[1]},
        {"doctor", &form.txtDoctor[0]},
        {"doctor name", &form.txtDoctor[4]},
        {"classification", &form.txtPHClass[0]},
        {"classification name", &form.txtPHClass[1]},
        {"trade", &form.cboTrade[0]},
        {"trade code", &form.cboTrade[1]},
        {"department", &form.cboDepartment[0]},
        {"department code", &form.cboDepartment[1]},
        {"other department", &form.txtSeamansInfo[4]},
        {"ship type", &form.txtSeamansInfo[3]},
    };
    // Option groups are reported as the index of their selected option, so the "blank ER number"
    // case expects "-1" when no patient type is selected.
    if (field == QLatin1String("plan"))
        return QString::number(selectedOption(form.optHospPlan));
    if (field == QLatin1String("patient type"))
        return QString::number(selectedOption(form.optPxType));
    // The role is read from the caption of the first doctor-type button, not from a text box.
    if (field == QLatin1String("role"))
        return form.cmdDrType[0].text();
    return controlText(boxes.value(field));
}

} // namespace

// The ER road: the request inbox, the copy of the referring visit into a new admission, and the
// save's consolidation of the visit's account and copy of its vital signs.
class tst_ERCommunication : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdmissionFormSession> db;
    // Reassigned in every init and installed as the main window services, so forms reach this fake
    // instead of a real main window.
    FakeMainWindow mainWindow;

    // Valid only between init and cleanup, while db holds a session.
    Conn& conn() { return db->conn(); }

    frmER_Communication& openInbox()
    {
        // The shared instance; cleanup's FormBase::releaseAll drops it between tests.
        frmER_Communication& w = FormBase::shared<frmER_Communication>();
        w.Load();
        w.show();
        return w;
    }

    // The form as the inbox hands a request over to it.
    frmAdmitPatient& openReferred(const QString& visit, const QString& hospNum = DischargedHospNum)
    {
        // Cleared first so the form loads from the setters below rather than from an ID left in
        // the hand-over.
        handOver().CurrentIDNum.clear();
        frmAdmitPatient& form = FormBase::shared<frmAdmitPatient>();
        // These setters reproduce what the inbox sets before it shows the form. The visit number
        // must be in place before Load, because the copy happens there: visitCopiedIntoTheForm
        // checks the fields straight after this call.
        form.setNewAdmission(true);
        form.setIDNumber(QStringLiteral("New"));
        form.setHospitalNumber(hospNum);
        form.setHospNumFromCommunication(hospNum);
        form.setIsFromERCommunication(true);
        form.setOPDIDNum(visit);
        form.Load();
        return form;
    }

    void confirmClerk(ScriptedPrompt& script)
    {
        // Handles the clerk validation dialog by typing the clerk's password and pressing OK, so
        // the save goes on as CLERK1.
        script.onModal(QStringLiteral("frmValidateUser"), [](QDialog& window) {
            auto& login = static_cast<frmUserLogin&>(window);
            login.txtPassword->setText(ClerkPassword);
            QTest::mouseClick(login.cmdOK, Qt::LeftButton);
        });
    }

    QString savedIDNum()
    {
        // The fixture gives the discharged patient one admission, DischargedIDNum, so any other
        // admission for that hospital number is the one the save created; the result is empty if
        // nothing was saved.
        return conn()
            .query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum = ? AND IDNum <> ?"),
                   {DischargedHospNum, DischargedIDNum})
            .textOrEmpty(QStringLiteral("IDNum"));
    }

    void insertVisits()
    {
        Conn& c = conn();
        // Four visits, all discharged and billed at the transmitted time: the ER visit with a
        // company account and seafarer codes, a self-pay visit with a blank ER number and an empty
        // account, a visit whose account is the patient's own hospital number padded with blanks,
        // and the confined patient's ER visit.
        insertRows(c, QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, OPDStatus, "
                                     "ERNum, AccountNum, DoctorID1, PHClass, TradeID, SeamanDeptID, SeamanDeptOther, ShipType) "
                                     "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {{ERVisit, DischargedHospNum, transmitted(), transmitted(), transmitted(), "ER000002", CompanyAccount, "D102", "SM",
                     "AB", "DK", "GALLEY", "TANKER"},
                    {SelfPayVisit, DischargedHospNum, transmitted(), transmitted(), transmitted(), "  ", "", "D101", QVariant(),
                     QVariant(), QVariant(), QVariant(), QVariant()},
                    {OwnAccountVisit, DischargedHospNum, transmitted(), transmitted(), transmitted(), QVariant(),
                     QStringLiteral(" ") + DischargedHospNum + QStringLiteral(" "), "D101", QVariant(), QVariant(), QVariant(),
                     QVariant(), QVariant()},
                    {ConfinedVisit, ConfinedHospNum, transmitted(), transmitted(), transmitted(), "ER000003", "", "D101", QVariant(),
                     QVariant(), QVariant(), QVariant(), QVariant()}});
        // Only the ER visit and the confined visit get ER records; their discharge date is set, so
        // the revoke tests can see whether it is cleared.
        insertRows(c, QStringLiteral("INSERT INTO Patient_Data.tbERMaster (IDNum, HospNum, DcrDate) VALUES (?, ?, ?)"),
                   {{ERVisit, DischargedHospNum, transmitted()}, {ConfinedVisit, ConfinedHospNum, transmitted()}});
        // The doubled quote in the SQL literal stores a single apostrophe in the informant's name,
        // which the copy must keep ("informant, apostrophe kept").
        c.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientInformant (IDNum, InformantName, InformantAddress, "
                                 "InformantOccupation, InformantRelation, InformantTelNum) "
                                 "VALUES (?, 'O''BRIEN, LUZ', '3 RIZAL ST.', 'TEACHER', 'AUNT', '0917-555-0300')"),
                  {ERVisit});
        c.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientGuarantor (IDNum, GuarantorName, GuarantorAddress, "
                                 "GuarantorEmployer, GuarantorOccupation, GuarantorRelation, GuarantorTelNum) "
                                 "VALUES (?, 'SANTOS, BEN', '8 MABINI ST.', 'CEBU PORTS', 'ENGINEER', 'SON', '0918-555-0301')"),
                  {ERVisit});
        // Precautions, complaint and findings feed the form fields, and height and weight feed the
        // admission history that the save writes.
        c.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Precautions, ChiefComplaints, Findings, "
                                 "Height, Weight) VALUES (?, 'FALL RISK', 'CHEST PAIN SINCE 6 AM', 'T/C ACUTE CORONARY SYNDROME', "
                                 "'170 cm', '70 kg')"),
                  {ERVisit});
        // The ER visit's vital signs, which the save copies onto the new admission.
        c.execute(QStringLiteral("INSERT INTO Station.tbNurseVitalSigns (IDNum, Temperature, BP, PulseRate, RespRate) "
                                 "VALUES (?, '37.8', '140/90', '88', '18')"),
                  {ERVisit});
        // Five requests: two pending for the discharged patient (one with a NULL status, one with
        // an empty status), the confined patient's request without a request date, and one each
        // already revoked ('R') and admitted ('A'). The inbox shows one line per patient, so only
        // two lines appear.
        insertRows(c, QStringLiteral("INSERT INTO Patient_Data.tbER_Admitting_Communication (HospNum, OPDIDNum, RequestBy, "
                                     "RequestDate, RecordStatus) VALUES (?, ?, ?, ?, ?)"),
                   {{DischargedHospNum, ERVisit, "ER NURSE", SqlDate::bind(QDateTime(QDate(2024, 6, 4), QTime(9, 30))), QVariant()},
                    {DischargedHospNum, SelfPayVisit, "OPD NURSE", SqlDate::bind(QDateTime(QDate(2024, 6, 4), QTime(10, 0))), ""},
                    {ConfinedHospNum, ConfinedVisit, "ER NURSE", QVariant(), QVariant()},
                    {MaleHospNum, "OP000004", "ER NURSE", transmitted(), "R"},
                    {FemaleHospNum, "OP000005", "ER NURSE", transmitted(), "A"}});
        // The seafarer code tables the visit's codes name.
        c.execute(QStringLiteral("INSERT INTO Build_File.tbPHClassification (PHClassCode, PHClassification) VALUES ('SM', 'SEAFARER MEMBER')"));
        // The trade and department codes match TradeID 'AB' and SeamanDeptID 'DK' on the ER visit,
        // so the seafarer rows can expect their names.
        c.execute(QStringLiteral("INSERT INTO Build_File.tbCoTrade (TradeID, Trade) VALUES ('AB', 'ABLE SEAMAN')"));
        c.execute(QStringLiteral("INSERT INTO Build_File.tbCoSeamanDepartment (DepartmentID, Department) VALUES ('DK', 'DECK')"));
    }

    // The clerk who saves, as after the log-in, and the patient search the save checks the room with.
    void signInClerk()
    {
        Conn& c = conn();
        // The clerk's row carries a hash of ClerkPassword, so the validation dialog accepts what
        // confirmClerk types.
        c.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, Position, "
                                 "PasswordHash, IsSupervisor, Active) VALUES ('CLERK1', 'REYES', 'ANA', 'CRUZ', 'Clerk', ?, 0, 1)"),
                  {testPasswordHash(ClerkPassword)});
        c.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES ('CLERK1', '1')"));
        // A log-in row matching LogSequence 1 in the session below, as a real log-in would leave.
        c.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                 "VALUES (1, 'CLERK1', ?, 'LogIn:')"),
                  {transmitted()});
        session().LogSequence = 1;
        session().CurrentEmployeeCode = QStringLiteral("CLERK1");
        // The user and patient-search objects set here are the ones a real log-in would put in the
        // session.
        session().CurrentUser = std::make_unique<LoggedInUser>(c, QStringLiteral("CLERK1"), QStringLiteral("ANA C. REYES"));
        session().PatientSearch = std::make_unique<clsPatientSearch>();
        QString connection = c.ConnectionString();
        QString server;
        // QVERIFY only returns from this helper when it fails; the calling test keeps running, and
        // the failure is still recorded.
        QVERIFY(session().PatientSearch->InitConnection(&c, connection, server));
    }

    // Opens the ER visit's admission as the inbox does, completes it and saves it; the test's
    // script confirms the clerk first (confirmClerk).
    void saveReferredAdmission()
    {
        // The save is triggered by calling cmdOptions_Click(0) directly, so every prompt it raises
        // must already be scripted by the caller.
        frmAdmitPatient& form = openReferred(ERVisit);
        CompleteAdmission::Knobs knobs;
        knobs.kind = CompleteAdmission::Kind::Readmission;
        CompleteAdmission::fill(form, knobs);
        form.cmdOptions_Click(0);
    }

private Q_SLOTS:
    // Test mode points QStandardPaths at test locations, so these runs don't touch the user's own
    // files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // A new database for every test function and every data row, so inserted rows and renamed
        // columns never carry over.
        db = std::make_unique<AdmissionFormSession>();
        insertAll(conn());
        insertVisits();
        mainWindow = FakeMainWindow();
        setMainWindowServices(&mainWindow);
    }

    void cleanup()
    {
        // Order matters here: shared forms are released first, then the main window is unhooked
        // and the site switches the tests change are reset, and the database is dropped last.
        FormBase::releaseAll();
        setMainWindowServices(nullptr);
        SiteSettings& site = siteSettings();
        site.ClientName.clear();
        site.SeaFarerEnabled = false;
        site.AllowAccountConsolidation = false;
        db.reset();
    }

    // ---- The inbox ----

    // One line per patient, the first request of each; revoked and admitted requests are not
    // pending; a request without a date shows an empty date.
    void listHoldsOneLinePerPatient()
    {
        ScriptedPrompt script;
        frmER_Communication& w = openInbox();
        QTreeWidget* list = w.lsvER_Communication;
        // Two lines even though five requests exist: the revoked and admitted requests are left
        // out, and the discharged patient's second pending request folds into that patient's
        // single line.
        QCOMPARE(list->topLevelItemCount(), 2);
        auto line = [list](int row) {
            QStringList texts;
            for (int column = 0; column < list->columnCount(); ++column)
                texts << list->topLevelItem(row)->text(column);
            return texts;
        };
        // Columns are hospital number, composed name, visit, requester and request date (month
        // first); the confined patient's request has no date, so its last column is empty.
        QCOMPARE(line(0), (QStringList{DischargedHospNum, CompleteText::name("SANTOS", "PEDRO", "CRUZ"), ERVisit, "ER NURSE",
                                       "06/04/2024"}));
        QCOMPARE(line(1), (QStringList{ConfinedHospNum, CompleteText::name("O`NEIL", "MARY GRACE", "DELA PAZ"), ConfinedVisit,
                                       "ER NURSE", ""}));
        // Loading the inbox must raise no message box.
        QVERIFY(script.shown().isEmpty());
    }

    // The same check runs with no lines at all and with lines present but none selected.
    void admitWithoutASelection_data()
    {
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("empty list") << true;
        QTest::newRow("no line selected") << false;
    }

    void admitWithoutASelection()
    {
        QFETCH(bool, emptyList);
        if (emptyList)
            conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbER_Admitting_Communication"));
        ScriptedPrompt script;
        frmER_Communication& w = openInbox();
        // Clearing the selection makes the second row exercise "lines present, none selected".
        w.lsvER_Communication->clearSelection();
        // OK with nothing selected reports an error from the double-click handler, which shows
        // that OK is routed through it; the inbox stays loaded afterwards.
        script.expectMessage(QStringLiteral("in Admission.frmER_Communication.lsvER_Communication_DblClick at line 1"), vbOK);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(script.allAnswered());
        QCOMPARE(script.shown().at(0).title, QStringLiteral("Load Admission Request Error"));
        QVERIFY(w.isLoaded());
        // Revoke with an empty list does nothing at all.
        if (emptyList) {
            // Only in the empty-list case: a revoke then raises no prompt, so the message count
            // stays at one.
            QTest::mouseClick(w.cmdRevoke, Qt::LeftButton);
            QCOMPARE(script.shown().size(), 1);
        }
    }

    // A confined patient's request is not opened: the clerk may revoke it instead, and the
    // patient's visit stays closed.
    void confinedPatientIsRefused_data()
    {
        // Message-box answers are stored as ints; a "sure" value of 0 means the second question is
        // never expected.
        QTest::addColumn<int>("revokeIt");
        QTest::addColumn<int>("sure");
        QTest::addColumn<QString>("status");
        QTest::newRow("No") << int(vbNo) << 0 << "";
        QTest::newRow("Yes, then not sure") << int(vbYes) << int(vbNo) << "";
        QTest::newRow("Yes, then sure") << int(vbYes) << int(vbYes) << "R";
    }

    void confinedPatientIsRefused()
    {
        QFETCH(int, revokeIt);
        QFETCH(int, sure);
        QFETCH(QString, status);
        ScriptedPrompt script;
        frmER_Communication& w = openInbox();
        // Row 1 is the confined patient's line, as listHoldsOneLinePerPatient shows.
        QTreeWidgetItem* line = w.lsvER_Communication->topLevelItem(1);
        w.lsvER_Communication->setCurrentItem(line);
        script.expectMessage(ConfinedQuestion, revokeIt);
        if (sure)
            script.expectMessage(SureToRevoke, sure);
        // Clicks once to make the line current, then double-clicks at the centre of its rectangle
        // in viewport coordinates, which is where the list takes mouse events.
        const QPoint cell = w.lsvER_Communication->visualItemRect(line).center();
        QTest::mouseClick(w.lsvER_Communication->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(w.lsvER_Communication->viewport(), Qt::LeftButton, {}, cell);
        QVERIFY(script.allAnswered());
        // Only the Yes-then-sure path sets 'R'. In every path the visit's dates stay "set set set"
        // and the admission form is never loaded.
        QCOMPARE(script.shown().size(), sure ? 2 : 1);
        QCOMPARE(statusOf(conn(), ConfinedHospNum, ConfinedVisit), status);
        QCOMPARE(visitDates(conn(), ConfinedVisit), QStringLiteral("set set set"));
        QVERIFY(w.isLoaded());
        QVERIFY(!FormBase::shared<frmAdmitPatient>().isLoaded());
    }

    // Revoke marks the request revoked; without an open admission the visit and its ER record
    // are active again. The line stays listed until the inbox opens again.
    void revoke_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("dates");
        // Row 0 is the discharged patient, whose visit and ER record are reopened (all three dates
        // cleared); row 1 is the confined patient, whose dates stay set.
        QTest::newRow("patient not confined") << 0 << DischargedHospNum << ERVisit << "null null null";
        QTest::newRow("patient confined") << 1 << ConfinedHospNum << ConfinedVisit << "set set set";
    }

    void revoke()
    {
        QFETCH(int, row);
        QFETCH(QString, hospNum);
        QFETCH(QString, visit);
        QFETCH(QString, dates);
        ScriptedPrompt script;
        frmER_Communication& w = openInbox();
        w.lsvER_Communication->setCurrentItem(w.lsvER_Communication->topLevelItem(row));
        script.expectMessage(SureToRevoke, vbYes);
        // The expected dates decide whether the confirmation message appears: it is shown only
        // when the visit is made active again, so the confined case sees one prompt and the other
        // sees two.
        const bool reopened = dates.startsWith(QLatin1String("null"));
        if (reopened)
            script.expectMessage(Revoked, vbOK);
        QTest::mouseClick(w.cmdRevoke, Qt::LeftButton);
        QVERIFY(script.allAnswered());
        QCOMPARE(script.shown().size(), reopened ? 2 : 1);
        QCOMPARE(script.shown().at(0).title, QStringLiteral("Revoke"));
        QCOMPARE(statusOf(conn(), hospNum, visit), QStringLiteral("R"));
        QCOMPARE(visitDates(conn(), visit), dates);
        // The list is not reloaded after a revoke, so the revoked line is still counted.
        QCOMPARE(w.lsvER_Communication->topLevelItemCount(), 2);
        // The other patient's request is untouched.
        QCOMPARE(statusOf(conn(), row == 0 ? ConfinedHospNum : DischargedHospNum, row == 0 ? ConfinedVisit : ERVisit), QString());
    }

    // The visit cannot be made active again: the request stays pending and the ER record closed.
    void revokeFailingHalfWayChangesNothing()
    {
        // Renaming BillingDate makes the reopen step fail. The test then checks that the status
        // update and the ER record's reopening were both rolled back and that no transaction is
        // left open.
        conn().execute(QStringLiteral("ALTER TABLE Patient_Data.tbOutPatient RENAME COLUMN BillingDate TO BillingDateGone"));
        ScriptedPrompt script;
        frmER_Communication& w = openInbox();
        script.expectMessage(SureToRevoke, vbYes);
        // The error text names cmdRevoke_Click, and the error box has its own title, checked below
        // as the second prompt shown.
        script.expectMessage(QStringLiteral("in Admission.frmER_Communication.cmdRevoke_Click at line 6"), vbOK);
        QTest::mouseClick(w.cmdRevoke, Qt::LeftButton);
        QVERIFY(script.allAnswered());
        QCOMPARE(script.shown().at(1).title, QStringLiteral("Revoke Request Error"));
        QVERIFY(!conn().inTransaction());
        QCOMPARE(statusOf(conn(), DischargedHospNum, ERVisit), QString());
        QVERIFY(!conn().query(QStringLiteral("SELECT DcrDate FROM Patient_Data.tbERMaster WHERE IDNum = ?"), {ERVisit})
                     .value(QStringLiteral("DcrDate"))
                     .isNull());
    }

    // Admit hands the request over: the inbox closes and the admission form opens on a new
    // admission of the patient, referred from the request's visit, with the visit copied. The
    // main list's reload may have run under the inbox, in a session without an earlier new
    // admission.
    void admitOpensTheReferredAdmission_data()
    {
        QTest::addColumn<QString>("leftOver");
        QTest::newRow("nothing left over") << QString();
        QTest::newRow("the list's highlighted admission") << ConfinedIDNum;
    }

    void admitOpensTheReferredAdmission()
    {
        QFETCH(QString, leftOver);
        ScriptedPrompt script;
        frmER_Communication& w = openInbox();
        // Leaves an admission ID in the hand-over, as the main list's reload may do, to show that
        // the inbox still opens a new admission rather than that ID.
        handOver().CurrentIDNum = leftOver;
        session().ReloadOnSearch = false;
        bool inboxClosed = false;
        // Runs while the admission form is modal. It records whether the inbox was already closed
        // at that moment, checks the copied fields, then calls Unload so the modal call returns
        // and the test can go on.
        script.onModal(QStringLiteral("frmAdmitPatient"), [&](QDialog& window) {
            auto& form = static_cast<frmAdmitPatient&>(window);
            inboxClosed = !w.isLoaded();
            QVERIFY(form.NewAdmission());
            QCOMPARE(form.strHospnum, DischargedHospNum);
            QCOMPARE(form.txtHospNum->text(), DischargedHospNum);
            QCOMPARE(form.txtPatientName[0].text(), QStringLiteral("SANTOS"));
            QCOMPARE(form.txtAdmStatus->text(), QStringLiteral("Readmission"));
            QCOMPARE(form.txtIDNum->text(), QStringLiteral("New"));
            QCOMPARE(fieldText(form, "informant"), QStringLiteral("O'BRIEN, LUZ"));
            QCOMPARE(fieldText(form, "account"), CompanyAccount);
            form.Unload();
        });
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(script.allAnswered());
        QVERIFY(inboxClosed);
        // Closed unsaved, the request still waits.
        QCOMPARE(statusOf(conn(), DischargedHospNum, ERVisit), QString());
    }

    // ---- The copy of the referring visit ----

    void visitCopiedIntoTheForm_data()
    {
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("seafarer");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Converts the Latin-1 literals to QString so each row reads as one call.
        auto row = [](const char* name, const QString& visit, const char* site, bool seafarer, const char* field,
                      const QString& expected) {
            QTest::newRow(name) << visit << QString::fromLatin1(site) << seafarer << QString::fromLatin1(field) << expected;
        };
        row("informant, apostrophe kept", ERVisit, "", false, "informant", "O'BRIEN, LUZ");
        row("informant occupation", ERVisit, "", false, "informant occupation", "TEACHER");
        row("relation the list lacks", ERVisit, "", false, "informant relation", "AUNT");
        row("guarantor", ERVisit, "", false, "guarantor", "SANTOS, BEN");
        row("guarantor employer", ERVisit, "", false, "guarantor employer", "CEBU PORTS");
        row("guarantor occupation", ERVisit, "", false, "guarantor occupation", "ENGINEER");
        row("guarantor relation", ERVisit, "", false, "guarantor relation", "SON");
        row("precautions", ERVisit, "", false, "precautions", "FALL RISK");
        row("complaint", ERVisit, "", false, "complaint", "CHEST PAIN SINCE 6 AM");
        row("findings", ERVisit, "", false, "findings", "T/C ACUTE CORONARY SYNDROME");
        row("company plan", ERVisit, "", false, "plan", "1");
        row("company account", ERVisit, "", false, "account", CompanyAccount);
        row("company name", ERVisit, "", false, "account name", "CEBU SHIPPING LINES");
        row("ER patient", ERVisit, "", false, "patient type", "0");
        // A visit without an account becomes self-pay (plan 0), charged to the patient's own
        // hospital number and named "Personal".
        row("no account: self-pay", SelfPayVisit, "", false, "plan", "0");
        row("no account: own number", SelfPayVisit, "", false, "account", DischargedHospNum);
        row("no account: Personal", SelfPayVisit, "", false, "account name", "Personal");
        row("blank ER number: type unchanged", SelfPayVisit, "", false, "patient type", "-1");
        // The padded account equals the hospital number once its blanks are ignored, so this visit
        // is treated as self-pay too.
        row("own number with blanks: self-pay", OwnAccountVisit, "", false, "plan", "0");
        row("own number with blanks: Personal", OwnAccountVisit, "", false, "account name", "Personal");
        row("visit without informant", SelfPayVisit, "", false, "informant", "");
        // An unknown visit copies nothing, so the account name keeps the form's default "PERSONAL"
        // rather than the "Personal" set by the copy.
        row("unknown visit copies nothing", "OP999999", "", false, "account name", "PERSONAL");
        // The doctor is copied only under the ClientName "JAX"; with "KEV" or an empty name the
        // field stays empty.
        row("doctor elsewhere untouched", ERVisit, "KEV", false, "doctor", "");
        row("JAX doctor", SelfPayVisit, "JAX", false, "doctor", "D101");
        row("JAX doctor's name", SelfPayVisit, "JAX", false, "doctor name", "DEL ROSARIO, JOSE MARI LUNA");
        row("JAX doctor's role", SelfPayVisit, "JAX", false, "role", "Attending");
        // D102 on the ER visit has no middle name; the doctor code is still copied, but the name
        // comes out empty.
        row("JAX doctor without a middle name", ERVisit, "JAX", false, "doctor name", "");
        row("JAX code without a middle name", ERVisit, "JAX", false, "doctor", "D102");
        // The seafarer rows need SeaFarerEnabled; the names come from the code tables filled in
        // insertVisits.
        row("seafarer classification", ERVisit, "", true, "classification name", "SEAFARER MEMBER");
        row("seafarer trade", ERVisit, "", true, "trade", "ABLE SEAMAN");
        row("seafarer trade code", ERVisit, "", true, "trade code", "AB");
        row("seafarer department", ERVisit, "", true, "department", "DECK");
        row("seafarer department code", ERVisit, "", true, "department code", "DK");
        row("seafarer other department", ERVisit, "", true, "other department", "GALLEY");
        row("seafarer ship type", ERVisit, "", true, "ship type", "TANKER");
        row("seafarer visit without seafarer data", SelfPayVisit, "", true, "classification", "");
    }

    void visitCopiedIntoTheForm()
    {
        QFETCH(QString, visit);
        QFETCH(QString, site);
        QFETCH(bool, seafarer);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // Set before openReferred because the copy runs inside Load; cleanup resets both values.
        siteSettings().ClientName = site;
        siteSettings().SeaFarerEnabled = seafarer;
        ScriptedPrompt script;
        frmAdmitPatient& form = openReferred(visit);
        QVERIFY(form.isLoaded());
        QCOMPARE(fieldText(form, field), expected);
    }

    // ---- The save of a referred admission ----

    // The visit's balance moves to the new admission: no bill, paid in full, overpaid, owing.
    void saveConsolidatesTheVisitsAccount_data()
    {
        // The visit's entries are inserted with PatientKind 2; for example, "overpaid" has a 500
        // debit and a -520 credit, which gives a balance of -20.00.
        QTest::addColumn<QStringList>("entries");   // DrCr:RevenueID:Amount of the visit
        QTest::addColumn<QString>("balance");
        QTest::newRow("no bill") << QStringList{} << "0.00";
        QTest::newRow("paid in full") << QStringList{"D:ER:1500", "C:PY:-1500"} << "0.00";
        QTest::newRow("overpaid") << QStringList{"D:ER:500", "C:DE:-520"} << "-20.00";
        QTest::newRow("owing") << QStringList{"D:ER:1500", "D:LB:850.5", "C:PY:-1000", "C:DS:-200"} << "1350.50";
    }

    void saveConsolidatesTheVisitsAccount()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, balance);
        for (const QString& entry : entries) {
            const QStringList parts = entry.split(QLatin1Char(':'));
            conn().execute(QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount) "
                                          "VALUES (?, 2, ?, ?, ?, ?)"),
                           {ERVisit, DischargedHospNum, parts.at(0), parts.at(1), parts.at(2)});
        }
        // Clearing DcrDate reopens the visit, so the check below shows that the save closes it
        // again.
        conn().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET DcrDate = NULL WHERE IDNum = ?"), {ERVisit});
        siteSettings().AllowAccountConsolidation = true;
        signInClerk();
        ScriptedPrompt script;
        confirmClerk(script);
        script.expectMessage(Consolidated, vbOK);
        script.expectMessage(Saved, vbOK);
        saveReferredAdmission();
        QVERIFY(script.allAnswered());

        const QString idNum = savedIDNum();
        QVERIFY(!idNum.isEmpty());
        // The consolidation row links the new admission to the visit and records the balance and
        // the clerk. The balance must also match the sum of the entries posted under the admission
        // with PatientKind 1.
        const Recordset link = conn().query(QStringLiteral("SELECT OPDIDNum, HospNum, Balance, EmployeeID FROM Billing.tbConsolidation "
                                                           "WHERE IDNum = ?"),
                                            {idNum});
        QCOMPARE(link.textOrEmpty(QStringLiteral("OPDIDNum")), ERVisit);
        QCOMPARE(link.textOrEmpty(QStringLiteral("HospNum")), DischargedHospNum);
        QCOMPARE(link.money(QStringLiteral("Balance")).toString(2), balance);
        QCOMPARE(link.textOrEmpty(QStringLiteral("EmployeeID")), QStringLiteral("CLERK1"));
        Money charged;
        Recordset posted = conn().query(QStringLiteral("SELECT Amount FROM Billing.tbAccountEntry WHERE IDNum = ? AND PatientKind = 1"),
                                        {idNum});
        for (; !posted.eof(); posted.MoveNext())
            charged += posted.money(QStringLiteral("Amount"));
        QCOMPARE(charged.toString(2), balance);
        // The new admission records the visit it was referred from.
        QCOMPARE(conn().query(QStringLiteral("SELECT OPDIDNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
                     .textOrEmpty(QStringLiteral("OPDIDNum")),
                 ERVisit);
        // The request is admitted and the visit closed.
        QCOMPARE(statusOf(conn(), DischargedHospNum, ERVisit), QStringLiteral("A"));
        QVERIFY(!conn().query(QStringLiteral("SELECT DcrDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?"), {ERVisit})
                     .value(QStringLiteral("DcrDate"))
                     .isNull());
        // Gone from the pending requests; the patient's other request still waits.
        QStringList pending;
        // The procedure that lists pending requests: after the save the ER visit is gone, while
        // the discharged patient's other request and the confined request remain, in that order.
        for (Recordset rs = conn().proc(QStringLiteral("Patient_Data.dbo.Check_ER_Admitting_Communication")); !rs.eof(); rs.MoveNext())
            pending << rs.textOrEmpty(QStringLiteral("OPDIdNum"));
        QCOMPARE(pending, (QStringList{SelfPayVisit, ConfinedVisit}));
    }

    // With the switch off the account stays with the visit; the vital signs come along anyway.
    void saveWithoutConsolidation()
    {
        // AllowAccountConsolidation is left off, as cleanup leaves it, so no Consolidated message
        // is scripted.
        signInClerk();
        ScriptedPrompt script;
        confirmClerk(script);
        script.expectMessage(Saved, vbOK);
        saveReferredAdmission();
        QVERIFY(script.allAnswered());
        const QString idNum = savedIDNum();
        QCOMPARE(conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Billing.tbConsolidation WHERE IDNum = ?"), {idNum})
                     .integer(QStringLiteral("N")),
                 0);
        // The vital signs are copied under the new admission number, and height and weight move
        // from the visit's history into the admission's history.
        const Recordset vitals = conn().query(QStringLiteral("SELECT Temperature, BP, PulseRate, RespRate FROM Station.tbNurseVitalSigns "
                                                             "WHERE IDNum = ?"),
                                              {idNum});
        QCOMPARE(vitals.textOrEmpty(QStringLiteral("BP")), QStringLiteral("140/90"));
        QCOMPARE(vitals.textOrEmpty(QStringLiteral("RespRate")), QStringLiteral("18"));
        const Recordset history = conn().query(QStringLiteral("SELECT Height, Weight, Precautions FROM Patient_Data.tbPatientHistory "
                                                              "WHERE IDNum = ?"),
                                               {idNum});
        QCOMPARE(history.textOrEmpty(QStringLiteral("Height")), QStringLiteral("170 cm"));
        QCOMPARE(history.textOrEmpty(QStringLiteral("Weight")), QStringLiteral("70 kg"));
    }

    // A failed consolidation or vital-sign copy fails the save: nothing of the admission stays,
    // the request still waits, and no success is shown.
    void failingERStepFailsTheSave_data()
    {
        QTest::addColumn<QString>("failure");
        // Three ways to fail: the consolidation procedure throws, the bill procedure returns a
        // NULL HospitalBill, or the vital-sign table loses its BP column.
        QTest::newRow("consolidation") << "consolidation";
        QTest::newRow("bill with a null amount") << "null bill";
        QTest::newRow("vital signs") << "vital signs";
    }

    void failingERStepFailsTheSave()
    {
        QFETCH(QString, failure);
        siteSettings().AllowAccountConsolidation = true;
        // Stays empty for the vital-signs case. When set, the guard lives until the end of the
        // test and restores the original procedure.
        std::unique_ptr<ReplacedProcedure> replaced;
        if (failure == QLatin1String("consolidation"))
            replaced = std::make_unique<ReplacedProcedure>(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_Consolidate"),
                                                           [](Conn&, const QVariantList&) -> ProcResult {
                                                               throw DbError(QStringLiteral("injected failure"));
                                                           });
        else if (failure == QLatin1String("null bill"))
            replaced = std::make_unique<ReplacedProcedure>(
                QStringLiteral("Billing"), QStringLiteral("sp_RURO_LoadConfinementBill_OutPatient"), [](Conn&, const QVariantList&) {
                    return ProcResult{Recordset({QStringLiteral("HospitalBill"), QStringLiteral("TotalPayment")},
                                                {{QVariant(), QStringLiteral("0")}}),
                                      {}};
                });
        else
            conn().execute(QStringLiteral("ALTER TABLE Station.tbNurseVitalSigns RENAME COLUMN BP TO BPGone"));
        signInClerk();
        // The admission count before the save, so the check after it shows that no admission row
        // survived.
        const int admissions = conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient")).integer(QStringLiteral("N"));
        ScriptedPrompt script;
        confirmClerk(script);
        // Answers the failure's own message whatever its text, then Cancel on the save-failed
        // question.
        script.answer(vbOK);   // the failure's own message
        script.expectMessage(QStringLiteral("Unable to save admission successfully..."), vbCancel);
        saveReferredAdmission();
        QVERIFY(script.allAnswered());
        // Neither success message may appear in any of the cases.
        for (const ScriptedPrompt::Shown& shown : script.shown())
            QVERIFY2(shown.text != Consolidated && shown.text != Saved, qPrintable(shown.text));
        QCOMPARE(conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient")).integer(QStringLiteral("N")), admissions);
        QCOMPARE(conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Billing.tbConsolidation")).integer(QStringLiteral("N")), 0);
        QCOMPARE(statusOf(conn(), DischargedHospNum, ERVisit), QString());
        QVERIFY(!conn().inTransaction());
    }

    // Admitted from the inbox and saved, the admission keeps its referring visit, consolidated
    // or not. Revoked as Revoke Admission does it (the visit read back from the admission), a
    // consolidated account goes back to the visit and the visit's request is revoked.
    void admissionFromTheInboxKeepsItsVisit_data()
    {
        QTest::addColumn<bool>("consolidation");
        QTest::newRow("consolidation on") << true;
        QTest::newRow("consolidation off") << false;
    }

    void admissionFromTheInboxKeepsItsVisit()
    {
        QFETCH(bool, consolidation);
        // A single 1500 debit on the visit, used to see the money move to the admission and back.
        conn().execute(QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount) "
                                      "VALUES (?, 2, ?, 'D', 'ER', 1500)"),
                       {ERVisit, DischargedHospNum});
        siteSettings().AllowAccountConsolidation = consolidation;
        signInClerk();
        ScriptedPrompt script;
        frmER_Communication& inbox = openInbox();
        QTreeWidgetItem* request = inbox.lsvER_Communication->topLevelItem(0);
        QCOMPARE(request->text(2), ERVisit);
        inbox.lsvER_Communication->setCurrentItem(request);
        // The admission form opens modally from the inbox's OK, so the fill and save run inside
        // this handler; the clerk prompt and messages that follow are scripted below it.
        script.onModal(QStringLiteral("frmAdmitPatient"), [](QDialog& window) {
            auto& form = static_cast<frmAdmitPatient&>(window);
            CompleteAdmission::Knobs knobs;
            knobs.kind = CompleteAdmission::Kind::Readmission;
            CompleteAdmission::fill(form, knobs);
            form.cmdOptions_Click(0);
        });
        confirmClerk(script);
        if (consolidation)
            script.expectMessage(Consolidated, vbOK);
        script.expectMessage(Saved, vbOK);
        QTest::mouseClick(inbox.cmdOK, Qt::LeftButton);
        QVERIFY(script.allAnswered());

        const QString idNum = savedIDNum();
        QVERIFY(!idNum.isEmpty());
        const QString visit = conn().query(QStringLiteral("SELECT OPDIDNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum})
                                  .textOrEmpty(QStringLiteral("OPDIDNum"));
        QCOMPARE(visit, ERVisit);
        QCOMPARE(statusOf(conn(), DischargedHospNum, ERVisit), QStringLiteral("A"));

        {
            // Reproduces Revoke Admission directly: unconsolidate only when the account was
            // consolidated, then revoke the admission, both in one transaction.
            Transaction revoking(conn());
            if (consolidation)
                conn().proc(QStringLiteral("Billing..sp_BILLING_UnConsolidate"), {idNum, DischargedHospNum, QStringLiteral("CLERK1")});
            conn().proc(QStringLiteral("Patient_Data..sp_Adm_RevokeAdmission"), {idNum, QStringLiteral("CLERK1")});
            revoking.commit();
        }
        // Adds up every entry for a number regardless of PatientKind, so the admission should come
        // to 0.00 and the visit back to 1500.00.
        auto owed = [this](const QString& number) {
            Money sum;
            for (Recordset rs = conn().query(QStringLiteral("SELECT Amount FROM Billing.tbAccountEntry WHERE IDNum = ?"), {number});
                 !rs.eof(); rs.MoveNext())
                sum += rs.money(QStringLiteral("Amount"));
            return sum.toString(2);
        };
        QCOMPARE(owed(idNum), QStringLiteral("0.00"));
        QCOMPARE(owed(ERVisit), QStringLiteral("1500.00"));
        // No consolidation row may remain active, meaning none has UnconsolidatedAt still NULL.
        QCOMPARE(conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM Billing.tbConsolidation WHERE IDNum = ? AND UnconsolidatedAt IS NULL"),
                              {idNum})
                     .integer(QStringLiteral("N")),
                 0);
        QCOMPARE(statusOf(conn(), DischargedHospNum, ERVisit), QStringLiteral("R"));
    }

    // The vital signs and measures of the visit reach the admission's records; a value the
    // visit lacks never blanks one the admission already holds.
    void vitalSignsCopied_data()
    {
        QTest::addColumn<QString>("visit");
        QTest::addColumn<bool>("admissionHasRecords");
        QTest::addColumn<QStringList>("expected");   // temperature, BP, pulse, respiration, height, weight
        QTest::newRow("complete visit, new records") << ERVisit << false
                                                     << QStringList{"37.8", "140/90", "88", "18", "170 cm", "70 kg"};
        QTest::newRow("complete visit, records updated") << ERVisit << true
                                                         << QStringList{"37.8", "140/90", "88", "18", "170 cm", "70 kg"};
        // OPHIST has a history row but no vital signs, and OPVITALS has vital signs but no
        // history; both are inserted in the test body.
        QTest::newRow("history without vital signs") << "OPHIST" << false << QStringList{"", "", "", "", "5' 2\"", "50 kg"};
        QTest::newRow("history without vital signs, stored kept") << "OPHIST" << true
                                                                  << QStringList{"36.5", "120/80", "72", "16", "5' 2\"", "50 kg"};
        // For OPVITALS even its own vital signs are not expected, yet one row of each kind still
        // exists afterwards; stored values stay when the admission already had them.
        QTest::newRow("vital signs without history") << "OPVITALS" << false << QStringList{"", "", "", "", "", ""};
        QTest::newRow("vital signs without history, stored kept") << "OPVITALS" << true
                                                                  << QStringList{"36.5", "120/80", "72", "16", "160 cm", "55 kg"};
    }

    void vitalSignsCopied()
    {
        QFETCH(QString, visit);
        QFETCH(bool, admissionHasRecords);
        QFETCH(QStringList, expected);
        // A fixed admission number with no tbPatient row, so only the copy's own tables are
        // involved.
        const QString idNum = QStringLiteral("20009999");
        // The height contains an apostrophe, so it is passed as a bound parameter instead of being
        // placed in the SQL literal.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Height, Weight) VALUES ('OPHIST', ?, '50 kg')"),
                       {QStringLiteral("5' 2\"")});
        conn().execute(QStringLiteral("INSERT INTO Station.tbNurseVitalSigns (IDNum, Temperature, BP, PulseRate, RespRate) "
                                      "VALUES ('OPVITALS', '39.0', '90/60', '120', '24')"));
        if (admissionHasRecords) {
            conn().execute(QStringLiteral("INSERT INTO Station.tbNurseVitalSigns (IDNum, Temperature, BP, PulseRate, RespRate) "
                                          "VALUES (?, '36.5', '120/80', '72', '16')"),
                           {idNum});
            conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, Height, Weight) VALUES (?, '160 cm', '55 kg')"),
                           {idNum});
        }
        // A form built locally that is never loaded: GetVitalSignsFromOPD is called directly,
        // inside a transaction that is then committed.
        frmAdmitPatient form;
        {
            Transaction transaction(conn());
            form.GetVitalSignsFromOPD(idNum, visit);
            transaction.commit();
        }
        const Recordset vitals = conn().query(QStringLiteral("SELECT Temperature, BP, PulseRate, RespRate FROM Station.tbNurseVitalSigns "
                                                             "WHERE IDNum = ?"),
                                              {idNum});
        const Recordset history = conn().query(QStringLiteral("SELECT Height, Weight FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                                               {idNum});
        // Exactly one row each shows that rows the admission already holds are updated rather than
        // duplicated.
        QCOMPARE(vitals.RecordCount(), 1);
        QCOMPARE(history.RecordCount(), 1);
        const QStringList stored{vitals.textOrEmpty(QStringLiteral("Temperature")), vitals.textOrEmpty(QStringLiteral("BP")),
                                 vitals.textOrEmpty(QStringLiteral("PulseRate")),   vitals.textOrEmpty(QStringLiteral("RespRate")),
                                 history.textOrEmpty(QStringLiteral("Height")),     history.textOrEmpty(QStringLiteral("Weight"))};
        QCOMPARE(stored, expected);
    }
};

} // namespace tst_ercommunication

// The test class is declared in this source file, so the moc output for it is included right after
// the main macro.
KORVIS_TEST_MAIN(tst_ercommunication::tst_ERCommunication)
#include "tst_ercommunication.moc"
