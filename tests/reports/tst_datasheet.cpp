/*
 * Checks the admission data sheet that sp_Adm_PatientData fills for a session, and the doctor-name
 * function it draws on. Each test function gets a fresh TestDatabase holding the AdmissionFixture
 * rows and one clerk. prepare fills the sheet for an admission number, an age text and a session
 * number, and sheetOf reads back the rows whose LogSequence is that session. The column cases
 * compare one column's text with the fixture, for a fully filled confined admission and for a
 * sparse newborn one. The other tests check that the room rate stays numeric, that an unknown
 * admission clears the session's row, and that two connections with different sessions keep
 * separate rows.
 */
#include "AdmissionFixture.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/sql/Conn.h"

#include <QtTest>

namespace tst_datasheet {

namespace {

using namespace AdmissionFixture;

} // namespace

// The data sheet's row: what each column shows for an admission, and whose row a session sees.
class TestDataSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // Arguments reach the procedure in this order: admission number, age text as the caller shows
    // it, session number; the procedure writes that session's sheet row, which sheetOf then reads.
    static void prepare(Conn& conn, const QString& idNum, const QString& ageText, int session)
    {
        conn.callProc(QStringLiteral("Patient_Data..sp_Adm_PatientData"), {idNum, ageText, session});
    }
    // The session number is the sheet table's LogSequence, so this returns only the rows one
    // session prepared, whatever other sessions hold.
    static Recordset sheetOf(Conn& conn, int session)
    {
        return conn.query(QStringLiteral("SELECT * FROM Patient_Data.tbAdmDataSheet WHERE LogSequence = ?"), {session});
    }

private Q_SLOTS:
    void init()
    {
        // A new database for each test function, so no sheet row one test leaves can reach the
        // next; cleanup drops it.
        db = std::make_unique<TestDatabase>();
        insertAll(db->conn());
        // The clerk row lets the sheet turn the admission's clerk code into a name in last, first,
        // middle-initial form, as the AdmClerk case expects.
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName) "
                                          "VALUES (?, ?, ?, ?)"),
                           {QStringLiteral("CLERK1"), QStringLiteral("BAUTISTA"), QStringLiteral("ROSA"), QStringLiteral("M")});
    }
    void cleanup() { db.reset(); }

    void columnShowsItsSource_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        // Full cases use the confined admission, whose fixture fills the sources; the expected
        // names keep their backquotes and apostrophes exactly as stored, so any quoting inside the
        // procedure must leave them unchanged.
        const QString full = ConfinedIDNum;
        QTest::newRow("full: admission number") << full << "IDNum" << ConfinedIDNum;
        QTest::newRow("full: hospital number") << full << "HospNum" << ConfinedHospNum;
        QTest::newRow("full: account") << full << "AccountNum" << CompanyAccount;
        QTest::newRow("full: last name as stored") << full << "LastName" << "O`NEIL";
        QTest::newRow("full: first name") << full << "FirstName" << "MARY GRACE";
        QTest::newRow("full: middle name") << full << "MiddleName" << "DELA PAZ";
        QTest::newRow("full: age text as given") << full << "Age" << "46Y";
        QTest::newRow("full: sex") << full << "Sex" << "Female";
        QTest::newRow("full: birth date") << full << "BirthDate" << "03/15/1978";
        QTest::newRow("full: birth place") << full << "BirthPlace" << "CEBU CITY";
        QTest::newRow("full: complete address") << full << "Address" << "12 ACACIA ST. SAN ISIDRO, CEBU CITY, CEBU 6000";
        QTest::newRow("full: civil status") << full << "CivilStatus" << "MARRIED";
        QTest::newRow("full: nationality") << full << "Nationality" << "FILIPINO";
        QTest::newRow("full: religion") << full << "Religion" << "ROMAN CATHOLIC";
        QTest::newRow("full: occupation") << full << "Occupation" << "TEACHER";
        QTest::newRow("full: father with apostrophe") << full << "Father" << "ANTONIO D'ANGELO";
        QTest::newRow("full: mother's number") << full << "MotherTelNum" << "032-555-0104";
        QTest::newRow("full: spouse") << full << "Spouse" << "JOHN O`NEIL";
        QTest::newRow("full: contact relation") << full << "ContactRelation" << "HUSBAND";
        QTest::newRow("full: employer") << full << "Employer" << "CEBU NORMAL SCHOOL";
        QTest::newRow("full: company") << full << "Company" << "CEBU SHIPPING LINES";
        QTest::newRow("full: business class") << full << "BusinessClass" << "SH";
        QTest::newRow("full: plan") << full << "HospPlan" << "Company";
        QTest::newRow("full: membership") << full << "MedicareType" << "PHIC MEMBER";
        QTest::newRow("full: PHIC number") << full << "SSSGSISNum" << "PH-1234567";
        QTest::newRow("full: guarantor") << full << "GuarantorName" << "ANTONIO D'ANGELO";
        QTest::newRow("full: guarantor's employer") << full << "GuarantorEmployer" << "D'ANGELO BAKERY";
        QTest::newRow("full: informant") << full << "InformantName" << "JOHN O`NEIL";
        QTest::newRow("full: informant relation") << full << "InformantRelation" << "HUSBAND";
        QTest::newRow("full: admitted") << full << "AdmDateTime" << "05/01/2024 08:30 AM";
        QTest::newRow("full: clerk's name") << full << "AdmClerk" << "BAUTISTA, ROSA M";
        QTest::newRow("full: attending doctor") << full << "AttDoctor1" << "DEL ROSARIO, JOSE MARI LUNA";
        QTest::newRow("full: second attending, no middle name") << full << "AdmittingDr" << "SY, ANNA";
        QTest::newRow("full: second attending doctor") << full << "AttDoctor2" << "VILLANUEVA, CARLOS REYES";
        QTest::newRow("full: referring doctor") << full << "RefDoctor" << "TAN, GRACE LIM";
        QTest::newRow("full: room") << full << "RoomID" << ConfinedRoom;
        QTest::newRow("full: service") << full << "Service" << "SURGERY";
        QTest::newRow("full: how admitted") << full << "HowAdmitted" << "W";
        QTest::newRow("full: patient class") << full << "PatientClass" << "Private";
        QTest::newRow("full: admission type") << full << "AdmType" << "R";
        QTest::newRow("full: diagnosis") << full << "AdmDiagnosis" << "ACUTE APPENDICITIS";
        QTest::newRow("full: final diagnosis") << full << "FinalDiagnosis" << "ACUTE APPENDICITIS, RUPTURED";
        QTest::newRow("full: remarks") << full << "Remarks" << "LOA 2024-0501 FROM HMO";
        QTest::newRow("full: barangay captain") << full << "BarangayCaptain" << "HON. PEDRO RAMOS";

        // The newborn admission leaves most sources empty: those columns must come back as empty
        // text, while civil status, plan, mother and membership still carry the newborn's own
        // values.
        const QString sparse = NewbornIDNum;
        QTest::newRow("newborn: birth date without the time") << sparse << "BirthDate" << "05/01/2024";
        QTest::newRow("newborn: admitted minutes after birth") << sparse << "AdmDateTime" << "05/01/2024 06:50 AM";
        QTest::newRow("newborn: age text as given") << sparse << "Age" << "0D";
        QTest::newRow("newborn: no guarantor") << sparse << "GuarantorName" << "";
        QTest::newRow("newborn: no informant") << sparse << "InformantName" << "";
        QTest::newRow("newborn: no second doctor") << sparse << "AttDoctor2" << "";
        QTest::newRow("newborn: no referring doctor") << sparse << "RefDoctor" << "";
        QTest::newRow("newborn: no history") << sparse << "AdmDiagnosis" << "";
        QTest::newRow("newborn: no company") << sparse << "Company" << "";
        QTest::newRow("newborn: membership without description") << sparse << "MedicareType" << "NON-PHIC";
        QTest::newRow("newborn: no patient class") << sparse << "PatientClass" << "";
        QTest::newRow("newborn: mother") << sparse << "Mother" << "ANA LOPEZ REYES";
        QTest::newRow("newborn: child") << sparse << "CivilStatus" << "Child";
        QTest::newRow("newborn: self-pay") << sparse << "HospPlan" << "Self-Pay";
    }
    void columnShowsItsSource()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        // The Age column is expected to hold this text unchanged, so each admission gets the text
        // its Age case names: 0D for the newborn, 46Y for the other admission.
        const QString age = idNum == NewbornIDNum ? QStringLiteral("0D") : QStringLiteral("46Y");

        // Two blanks before and one after the admission number: every case passing shows the
        // procedure trims the number before looking it up.
        prepare(db->conn(), QStringLiteral("  ") + idNum + QStringLiteral(" "), age, 7);

        const Recordset sheet = sheetOf(db->conn(), 7);
        // A single prepare must leave exactly one row for the session.
        QCOMPARE(sheet.RecordCount(), 1);
        QCOMPARE(sheet.textOrEmpty(column), expected);
    }

    void roomRateStaysANumber()
    {
        prepare(db->conn(), ConfinedIDNum, QStringLiteral("46Y"), 7);
        // Compared as a number: 1500.0 passes only if the stored value converts straight to that
        // double.
        QCOMPARE(sheetOf(db->conn(), 7).value(QStringLiteral("RoomRate")).toDouble(), 1500.0);
    }

    void unknownAdmissionLeavesNoRow()
    {
        // The first call leaves a row for session 7; the second, for an admission number the
        // fixture lacks, must remove it rather than leave the earlier admission's row in place.
        prepare(db->conn(), ConfinedIDNum, QStringLiteral("46Y"), 7);
        prepare(db->conn(), QStringLiteral("99999999"), QStringLiteral("1Y"), 7);
        QCOMPARE(sheetOf(db->conn(), 7).RecordCount(), 0);
    }

    void twoSessionsKeepTheirOwnSheets()
    {
        // A second connection stands for a second workstation; its session 8 and this connection's
        // session 7 write into the same sheet table.
        std::unique_ptr<Conn> other = db->openAnother();
        prepare(db->conn(), ConfinedIDNum, QStringLiteral("46Y"), 7);
        prepare(*other, NewbornIDNum, QStringLiteral("0D"), 8);
        QCOMPARE(sheetOf(db->conn(), 7).textOrEmpty(QStringLiteral("IDNum")), ConfinedIDNum);
        // Refilling session 7 with another admission must replace its row and leave session 8's
        // row untouched.
        prepare(db->conn(), DischargedIDNum, QStringLiteral("63Y"), 7);
        QCOMPARE(sheetOf(*other, 8).textOrEmpty(QStringLiteral("IDNum")), NewbornIDNum);
        QCOMPARE(sheetOf(db->conn(), 7).textOrEmpty(QStringLiteral("IDNum")), DischargedIDNum);
        // Two rows in all, one per session: refilling session 7 did not add a third.
        QCOMPARE(db->conn().query(QStringLiteral("SELECT COUNT(*) AS n FROM Patient_Data.tbAdmDataSheet")).value(0).toInt(), 2);
    }

    void doctorNameFunction_data()
    {
        QTest::addColumn<QString>("doctorID");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full name") << "D101" << "DEL ROSARIO, JOSE MARI LUNA";
        QTest::newRow("no middle name") << "D102" << "SY, ANNA";
        // Blanks around the code are trimmed before the lookup.
        QTest::newRow("blanks around the code") << " D104 " << "TAN, GRACE LIM";
        // An unknown code and an empty code both give NULL, shown as a marker text so that NULL
        // and an empty name stay apart in the comparison.
        QTest::newRow("unknown code") << "D999" << "<null>";
        QTest::newRow("no code") << "" << "<null>";
    }
    void doctorNameFunction()
    {
        QFETCH(QString, doctorID);
        QFETCH(QString, expected);
        // The function's value is read from the DrName column of the set proc returns.
        const Recordset rs = db->conn().proc(QStringLiteral("patient_data.dbo.fn_GetDrName"), {doctorID});
        QCOMPARE(rs.isNull(QStringLiteral("DrName")) ? QStringLiteral("<null>") : rs.text(QStringLiteral("DrName")), expected);
    }
};

} // namespace tst_datasheet

KORVIS_TEST_MAIN(tst_datasheet::TestDataSheet)
#include "tst_datasheet.moc"
