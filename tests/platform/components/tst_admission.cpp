/*
 * Checks clsAdmission against a new test database for each test: that OpenAdmission fills every
 * member from the stored rows, and that each open keeps the admission to one holder through a row
 * in Patient_Data.tbAdmRecordLock. init builds the database with the fixture and a bare admission,
 * and cleanup unpins the server clock. Tests that compete for a row open a second connection with
 * db->openAnother() and age rows by pinning Clock::setServerNow. Assertions read the lock table
 * directly through locks() and lockedAt(). The older-schema tests build a database at an earlier
 * Schema step, write a lock row as an earlier program would, then upgrade.
 */
#include "TestMain.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/DbError.h"
#include "platform/suite/Schema.h"
#include "platform/suite/Suite.h"
#include "AdmissionFixture.h"
#include "TestDatabase.h"

#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

namespace tst_admission {

using Reader = QString (*)(const clsAdmission&);
// Another station's doing between the open of an admission and its save.
using Meanwhile = std::function<void(clsAdmission& other)>;

namespace {

// Workstation names written into lock rows; assertions build the expected "KeyValue:Workstation"
// strings from these constants.
const QString StationA = QStringLiteral("WS-A");
const QString StationB = QStringLiteral("WS-B");
// Fixed instant pinned as the server's time; tests add seconds to it to age a lock against the
// five-minute lapse.
const QDateTime T0(QDate(2024, 5, 2), QTime(9, 0));

// Formats to the minute so comparisons ignore seconds; a null QDateTime formats to an empty
// string, which is what rows such as the open admission's DischargeDate expect.
QString when(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Turns bool members into text so every reader in the data table returns a QString.
QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A bare admission: the admission row and a master row with nothing but the numbers and a name.
const QString BareIDNum = QStringLiteral("30000001");
// init inserts a master row and an admission row with these numbers and nothing else, so every
// other column of that admission is null.
const QString BareHospNum = QStringLiteral("0300001");

// An instant of the server's clock read in a time zone: the wall-clock time a session of that
// zone sees.
QDateTime inZone(const QDateTime& utc, const char* zone)
{
    // The instant is unchanged and only the offset it is shown in moves, so a test can pin the
    // clock the way a session of that zone reads it.
    return utc.toTimeZone(QTimeZone(zone));
}

} // namespace

// The admission object: what it reads, and how it keeps an admission to one workstation.
class TestAdmission : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // Valid only between init and cleanup, because db is rebuilt for every test.
    Conn& conn() { return db->conn(); }

    // A database of an earlier version, built up to a schema step: in a folder of its own on
    // SQLite, in place of the case's schemas on PostgreSQL.
    std::unique_ptr<Conn> databaseAtStep(int step, const QTemporaryDir& folder)
    {
        // On SQLite the earlier database goes into the given folder, so the caller must keep the
        // QTemporaryDir alive as long as the returned connection.
        ConnectionSettings settings = db->settings();
        if (TestDatabase::engine() == Engine::SQLite) {
            settings.dataFolder = folder.path();
        } else {
            for (const QString& schema : suiteDatabases())
                conn().execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        }
        std::unique_ptr<Conn> earlier = Conn::open(settings);
        // Builds the schema only up to this step; the test later runs the remaining steps with
        // Schema::upgrade and no step.
        Schema::upgrade(*earlier, step);
        return earlier;
    }

    // Registers the workstation, employee CLERK1 and login sequence that the lock row records;
    // tests that race a second station pass sequence 2 so the two holders differ in both
    // workstation and login.
    static std::unique_ptr<clsAdmission> at(Conn& conn, const QString& workstation, int logSequence = 1)
    {
        auto admission = std::make_unique<clsAdmission>(conn);
        admission->setStation(workstation, QStringLiteral("CLERK1"), logSequence);
        return admission;
    }

    // Takes the hospital number by value so callers can pass a literal; whatever OpenAdmission
    // writes back into it is dropped.
    bool open(clsAdmission& admission, const QString& idNum, QString hospNum = {})
    {
        return admission.OpenAdmission(idNum, hospNum);
    }

    // "admission:workstation" of every lock row.
    QStringList locks()
    {
        QStringList rows;
        // Only ADMISSION rows, ordered by KeyValue, so comparing with a QStringList does not
        // depend on insertion order.
        Recordset rs = conn().query(QStringLiteral("SELECT KeyValue, Workstation FROM Patient_Data.tbAdmRecordLock "
                                                   "WHERE Kind = 'ADMISSION' ORDER BY KeyValue"));
        for (; !rs.eof(); rs.MoveNext())
            rows << rs.text(QStringLiteral("KeyValue")) + QLatin1Char(':') + rs.text(QStringLiteral("Workstation"));
        return rows;
    }

    QDateTime lockedAt(const QString& idNum)
    {
        // Reads LockedAt by key alone; tests compare it with the pinned clock to tell whether a
        // renewal or a takeover rewrote the row.
        return conn()
            .query(QStringLiteral("SELECT LockedAt FROM Patient_Data.tbAdmRecordLock WHERE KeyValue = ?"), {idNum})
            .dateTime(QStringLiteral("LockedAt"));
    }

    static void row(const char* member, Reader read, const QString& confined, const QString& bare = {})
    {
        // The member name becomes the row tag; when bare is omitted the bare admission is expected
        // to read an empty string.
        QTest::newRow(member) << read << confined << bare;
    }

private Q_SLOTS:
    void init()
    {
        // A fresh database per test, so lock rows, dropped tables and extra inserts never carry
        // over to the next test.
        db = std::make_unique<TestDatabase>();
        AdmissionFixture::insertAll(conn());
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES (?, 'BARE')"), {BareHospNum});
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES (?, ?)"), {BareIDNum, BareHospNum});
    }
    void cleanup()
    {
        // Unpins the clock so a later test does not inherit a pinned instant.
        Clock::setServerNow(std::nullopt);
        db.reset();
    }

    // Each member on the full confined admission, and on a bare one whose columns are all null.
    void openReadsEveryMember_data()
    {
        // Each row holds a reader and what it should return on the confined admission and on the
        // bare one.
        QTest::addColumn<Reader>("read");
        QTest::addColumn<QString>("confined");
        QTest::addColumn<QString>("bare");
        using A = const clsAdmission&;
        row("IDNumber", [](A a) { return a.IDNumber; }, "20000001", BareIDNum);
        row("HospitalNumber", [](A a) { return a.HospitalNumber; }, "0100001", BareHospNum);
        row("AdmissionDate", [](A a) { return when(a.AdmissionDate); }, "2024-05-01 08:30");
        // The confined admission has no discharge date; when() renders the null date as "".
        row("DischargeDate", [](A a) { return when(a.DischargeDate); }, "");
        row("InformantName", [](A a) { return a.Informant.InformantName; }, "JOHN O`NEIL");
        row("InformantAddress", [](A a) { return a.Informant.InformantAddress; }, "12 ACACIA ST., CEBU CITY");
        row("InformantTelNumber", [](A a) { return a.Informant.InformantTelNumber; }, "0917-555-0102");
        row("InformantRelationship", [](A a) { return a.Informant.InformantRelationship; }, "HUSBAND");
        row("GuarantorName", [](A a) { return a.Guarantor.GuarantorName; }, "ANTONIO D'ANGELO");
        row("GuarantorAddress", [](A a) { return a.Guarantor.GuarantorAddress; }, "5 MANGO AVE., CEBU CITY");
        row("GuarantorTelNumber", [](A a) { return a.Guarantor.GuarantorTelNumber; }, "032-555-0103");
        row("GuarantorEmployer", [](A a) { return a.Guarantor.GuarantorEmployer; }, "D'ANGELO BAKERY");
        row("HospitalizationPlan", [](A a) { return a.HospitalizationPlan; }, "C");
        row("Account.AccountNumber", [](A a) { return a.Account.AccountNumber; }, "C0100");
        row("Account.Company", [](A a) { return a.Account.Company; }, "CEBU SHIPPING LINES");
        row("Remarks", [](A a) { return a.Remarks; }, "LOA 2024-0501 FROM HMO");
        row("MedicareType.code", [](A a) { return a.MedicareType.code; }, "PM");
        row("MedicareType.Description", [](A a) { return a.MedicareType.Description; }, "PHIC MEMBER");
        row("Room.RoomID", [](A a) { return a.Room.RoomID; }, "R101");
        row("Room.RoomClassID", [](A a) { return a.Room.RoomClassID; }, "PRV");
        row("Room.Station", [](A a) { return a.Room.Station.Description; }, "NORTH WING");
        row("Service.code", [](A a) { return a.Service.code; }, "2");
        row("Service.Description", [](A a) { return a.Service.Description; }, "SURGERY");
        row("AttendingDoctor1.code", [](A a) { return a.AttendingDoctor1.code; }, "D101");
        // CompleteName is last name, comma, then first and middle names.
        row("AttendingDoctor1.CompleteName", [](A a) { return a.AttendingDoctor1.CompleteName; }, "DEL ROSARIO, JOSE MARI LUNA");
        row("AdmittingDoctor.code", [](A a) { return a.AdmittingDoctor.code; }, "D102");
        // With no middle name the result must end at the first name, with no trailing blank.
        row("AdmittingDoctor.CompleteName (no middle name)", [](A a) { return a.AdmittingDoctor.CompleteName; }, "SY, ANNA");
        row("AttendingDoctor2.code", [](A a) { return a.AttendingDoctor2.code; }, "D103");
        row("AttendingDoctor2.CompleteName", [](A a) { return a.AttendingDoctor2.CompleteName; }, "VILLANUEVA, CARLOS REYES");
        row("ReferringDoctor.code", [](A a) { return a.ReferringDoctor.code; }, "D104");
        row("ReferringDoctor.CompleteName", [](A a) { return a.ReferringDoctor.CompleteName; }, "TAN, GRACE LIM");
        row("ReferredFrom.code", [](A a) { return a.ReferredFrom.code; }, "ER");
        row("ReferredFrom.Description", [](A a) { return a.ReferredFrom.Description; }, "EMERGENCY ROOM");
        // Null flags on the bare admission read false.
        row("VIP", [](A a) { return yesNo(a.VIP); }, "true", "false");
        row("Confidential", [](A a) { return yesNo(a.Confidential); }, "true", "false");
        row("WithDrOrder", [](A a) { return yesNo(a.WithDrOrder); }, "false", "false");
        row("AdmittingDiagnosis", [](A a) { return a.History.AdmittingDiagnosis; }, "ACUTE APPENDICITIS");
        row("ChiefComplaint", [](A a) { return a.History.ChiefComplaint; }, "RIGHT LOWER QUADRANT PAIN");
        row("AdmittingImpression", [](A a) { return a.History.AdmittingImpression; }, "R/O RUPTURED APPENDIX");
        row("FinalDiagnosis", [](A a) { return a.History.FinalDiagnosis; }, "ACUTE APPENDICITIS, RUPTURED");
        row("Procedures", [](A a) { return a.History.Procedures; }, "APPENDECTOMY");
        // Fixed at four decimals so the comparison is exact; a null rate reads 0.0000.
        row("Roomrate", [](A a) { return a.Roomrate.toString(4); }, "1500.0000", "0.0000");
        row("additionalbed", [](A a) { return a.additionalbed; }, "1");
        row("age", [](A a) { return a.age; }, "46");
        row("AdmittingClerk", [](A a) { return a.AdmittingClerk; }, "CLERK1");
        row("DischargeClerk", [](A a) { return a.DischargeClerk; }, "");
        row("CreditLine", [](A a) { return a.CreditLine.toString(4); }, "20000.0000", "0.0000");
        row("Condition.code", [](A a) { return a.Condition.code; }, "");
        row("Disposition.code", [](A a) { return a.Disposition.code; }, "");

        row("Patient.HospitalNumber", [](A a) { return a.Patient.HospitalNumber; }, "0100001", BareHospNum);
        row("Patient.LastName", [](A a) { return a.Patient.LastName; }, "O`NEIL", "BARE");
        row("Patient.FirstName", [](A a) { return a.Patient.FirstName; }, "MARY GRACE");
        row("Patient.MiddleName", [](A a) { return a.Patient.MiddleName; }, "DELA PAZ");
        row("Patient.BirthDate", [](A a) { return when(a.Patient.BirthDate); }, "1978-03-15 00:00");
        row("Patient.age", [](A a) { return a.Patient.age; }, "46");
        row("Patient.Sex", [](A a) { return a.Patient.Sex; }, "F");
        row("Patient.BirthPlace", [](A a) { return a.Patient.BirthPlace; }, "CEBU CITY");
        row("Patient.TelNumber", [](A a) { return a.Patient.TelNumber; }, "032-555-0101");
        row("Patient.Occupation", [](A a) { return a.Patient.Occupation; }, "TEACHER");
        row("Patient.Spouse", [](A a) { return a.Patient.Spouse; }, "JOHN O`NEIL");
        row("Patient.barangaycaptain", [](A a) { return a.Patient.barangaycaptain; }, "HON. PEDRO RAMOS");
        row("Patient.BloodType", [](A a) { return a.Patient.BloodType; }, "O+");
        row("Patient.PatientStatus", [](A a) { return a.Patient.PatientStatus; }, "");
        row("Address.HouseStreet", [](A a) { return a.Patient.Address.HouseStreet; }, "12 ACACIA ST.");
        row("Address.Barangay", [](A a) { return a.Patient.Address.Barangay; }, "SAN ISIDRO");
        row("Address.Town", [](A a) { return a.Patient.Address.Town; }, "CEBU CITY");
        row("Address.Province", [](A a) { return a.Patient.Address.Province; }, "CEBU");
        row("Address.zipcode", [](A a) { return a.Patient.Address.zipcode; }, "6000");
        // Built as HouseStreet, a blank, Barangay, ", ", Town, ", ", Province, a blank, zipcode:
        // "12 ACACIA ST." + " SAN ISIDRO" + ", CEBU CITY" + ", CEBU" + " 6000".
        row("Address.CompleteAddress", [](A a) { return a.Patient.Address.CompleteAddress; },
            "12 ACACIA ST. SAN ISIDRO, CEBU CITY, CEBU 6000");
        row("Father.FatherName", [](A a) { return a.Patient.Father.FatherName; }, "ANTONIO D'ANGELO");
        row("Father.FatherAddress", [](A a) { return a.Patient.Father.FatherAddress; }, "5 MANGO AVE., CEBU CITY");
        row("Father.FatherTelNumber", [](A a) { return a.Patient.Father.FatherTelNumber; }, "032-555-0103");
        row("Mother.MotherName", [](A a) { return a.Patient.Mother.MotherName; }, "LUCIA D'ANGELO");
        row("Mother.MotherAddress", [](A a) { return a.Patient.Mother.MotherAddress; }, "5 MANGO AVE., CEBU CITY");
        row("Mother.MotherTelNumber", [](A a) { return a.Patient.Mother.MotherTelNumber; }, "032-555-0104");
        row("Employer.EmployerName", [](A a) { return a.Patient.Employer.EmployerName; }, "CEBU NORMAL SCHOOL");
        row("Employer.EmployerAddress", [](A a) { return a.Patient.Employer.EmployerAddress; }, "OSMENA BLVD., CEBU CITY");
        row("Employer.EmployerTelNumber", [](A a) { return a.Patient.Employer.EmployerTelNumber; }, "032-555-0199");
        row("Contact.ContactName", [](A a) { return a.Patient.Contact.ContactName; }, "JOHN O`NEIL");
        row("Contact.ContactAddress", [](A a) { return a.Patient.Contact.ContactAddress; }, "12 ACACIA ST., CEBU CITY");
        row("Contact.ContactTelNumber", [](A a) { return a.Patient.Contact.ContactTelNumber; }, "0917-555-0102");
        row("Contact.ContactRelationship", [](A a) { return a.Patient.Contact.ContactRelationship; }, "HUSBAND");
        row("Patient.Account.AccountNumber", [](A a) { return a.Patient.Account.AccountNumber; }, "C0100");
        row("Patient.Account.Company", [](A a) { return a.Patient.Account.Company; }, "CEBU SHIPPING LINES");
        row("Nationality.code", [](A a) { return a.Patient.Nationality.code; }, "FIL");
        row("Nationality.Description", [](A a) { return a.Patient.Nationality.Description; }, "FILIPINO");
        row("Religion.code", [](A a) { return a.Patient.Religion.code; }, "RC");
        row("Religion.Description", [](A a) { return a.Patient.Religion.Description; }, "ROMAN CATHOLIC");
        // Code and description are joined with '/', so an allergy that is absent reads "/" on both
        // admissions.
        row("Allergy1", [](A a) { return a.Patient.Allergy1.code + '/' + a.Patient.Allergy1.Description; }, "PEN/PENICILLIN", "/");
        row("Allergy2", [](A a) { return a.Patient.Allergy2.code + '/' + a.Patient.Allergy2.Description; }, "SEA/SEAFOOD", "/");
        row("Allergy3", [](A a) { return a.Patient.Allergy3.code + '/' + a.Patient.Allergy3.Description; }, "LTX/LATEX", "/");
        row("Allergy4 (none)", [](A a) { return a.Patient.Allergy4.code + '/' + a.Patient.Allergy4.Description; }, "/", "/");
        row("Allergy5 (none)", [](A a) { return a.Patient.Allergy5.code + '/' + a.Patient.Allergy5.Description; }, "/", "/");
    }
    void openReadsEveryMember()
    {
        QFETCH(Reader, read);
        QFETCH(QString, confined);
        auto admission = at(conn(), StationA);
        QString hospNum;
        // hospNum goes in empty and must come back as the confined patient's stored hospital
        // number.
        QVERIFY(admission->OpenAdmission(AdmissionFixture::ConfinedIDNum, hospNum));
        QCOMPARE(hospNum, AdmissionFixture::ConfinedHospNum);
        QCOMPARE(read(*admission), confined);
    }

    // Reuses the same table; this test reads only the bare column.
    void nullMembersReadEmpty_data() { openReadsEveryMember_data(); }
    void nullMembersReadEmpty()
    {
        QFETCH(Reader, read);
        QFETCH(QString, bare);
        auto admission = at(conn(), StationA);
        // The bare admission is opened by its number alone.
        QVERIFY(open(*admission, BareIDNum));
        QCOMPARE(read(*admission), bare);
    }

    // The patient object alone, as a new admission of a saved patient loads it.
    void loadPatientFindsTheStoredNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("as stored") << AdmissionFixture::MaleHospNum << AdmissionFixture::MaleHospNum;
        // Matching ignores letter case and returns the number in the case it was stored in.
        QTest::newRow("other letter case") << "px-0001" << "PX-0001";
        QTest::newRow("blanks around") << " 0100007 " << AdmissionFixture::FemaleHospNum;
        // A number not yet saved and an unknown number both fail and leave the typed text as it
        // was.
        QTest::newRow("not yet saved") << "New" << "";
        QTest::newRow("unknown") << "0999999" << "";
    }
    void loadPatientFindsTheStoredNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Gives the letter-case row a stored number with letters to match against.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, Sex) VALUES ('PX-0001', 'ONG', 'M')"));
        clsPatient patient(conn());
        QString confined = AdmissionFixture::ConfinedHospNum;
        // Loading the confined patient first proves that a failed load clears the members left
        // from the previous patient, not only that they start empty.
        QVERIFY(patient.LoadPatient(confined));
        QString number = typed;
        // Succeeds only when a patient is found; on success the caller's string is rewritten to
        // the stored form.
        QCOMPARE(patient.LoadPatient(number), !stored.isEmpty());
        QCOMPARE(number, stored.isEmpty() ? typed : stored);
        // On failure HospitalNumber is cleared too, so it equals the empty expected value.
        QCOMPARE(patient.HospitalNumber, stored);
        if (stored.isEmpty()) {
            QVERIFY(patient.LastName.isEmpty());
            QVERIFY(patient.BirthDate.isNull());
            QVERIFY(patient.Father.FatherName.isEmpty());
            QVERIFY(patient.Allergy1.Description.isEmpty());
        } else {
            // Sex is set on each stored patient these rows can match, so a non-empty Sex shows the
            // rest of the record was read.
            QVERIFY(!patient.Sex.isEmpty());
        }
    }

    // What only a discharged admission or a newborn has.
    void dischargeAndNewbornMembers()
    {
        auto admission = at(conn(), StationA);
        QVERIFY(open(*admission, AdmissionFixture::DischargedIDNum));
        // Discharge date, condition, disposition and discharge clerk are read only on a discharged
        // admission.
        QCOMPARE(when(admission->DischargeDate), QStringLiteral("2023-11-06 15:30"));
        QCOMPARE(admission->Condition.code, QStringLiteral("2"));
        QCOMPARE(admission->Condition.Description, QStringLiteral("Improved"));
        QCOMPARE(admission->Disposition.code, QStringLiteral("1"));
        QCOMPARE(admission->Disposition.Description, QStringLiteral("Discharged"));
        QCOMPARE(admission->DischargeClerk, QStringLiteral("CLERK2"));

        // The same object opens a second admission, so these values must replace those of the
        // discharged one.
        QVERIFY(open(*admission, AdmissionFixture::NewbornIDNum));
        QCOMPARE(admission->Service.code, QStringLiteral("13"));
        QCOMPARE(admission->Patient.BirthDate, AdmissionFixture::NewbornBirth);
    }

    // With no number the patient's open admission is opened; the hospital number comes back
    // as stored.
    void emptyNumberOpensThePatientsOpenAdmission_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("opened");
        // With an empty admission number the hospital number picks the patient's open admission.
        QTest::newRow("confined patient") << "" << AdmissionFixture::ConfinedHospNum << AdmissionFixture::ConfinedIDNum;
        // Blanks around either number are trimmed before matching.
        QTest::newRow("blanks around the number") << "  " << " 0100004 " << AdmissionFixture::MotherIDNum;
        // Only a discharged admission does not count as open, so nothing is opened.
        QTest::newRow("only discharged admissions") << "" << AdmissionFixture::DischargedHospNum << "";
        QTest::newRow("no admission at all") << "" << AdmissionFixture::MaleHospNum << "";
        QTest::newRow("unknown patient") << "" << "9999999" << "";
        QTest::newRow("no numbers") << "" << "" << "";
        // A given admission number wins over the hospital number: an unknown one opens nothing
        // although the patient has an open admission.
        QTest::newRow("unknown admission") << "99999999" << AdmissionFixture::ConfinedHospNum << "";
        // Asked for by number, even a discharged admission opens.
        QTest::newRow("discharged admission by number") << AdmissionFixture::DischargedIDNum << ""
                                                        << AdmissionFixture::DischargedIDNum;
    }
    void emptyNumberOpensThePatientsOpenAdmission()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(QString, opened);
        auto admission = at(conn(), StationA);
        QString number = hospNum;
        // The result tells whether an admission was opened; IDNumber is empty when none was.
        QCOMPARE(admission->OpenAdmission(idNum, number), !opened.isEmpty());
        QCOMPARE(admission->IDNumber, opened);
        // On failure the caller's hospital number is untouched; on success it is replaced by the
        // opened admission's number.
        QCOMPARE(number, opened.isEmpty() ? hospNum : admission->HospitalNumber);
        QVERIFY(admission->HeldByStation.isEmpty());
        // A successful open leaves exactly one lock row, held by this station; a failed one leaves
        // none.
        QCOMPARE(locks(), opened.isEmpty() ? QStringList() : QStringList{opened + QLatin1Char(':') + StationA});
        if (opened.isEmpty())
            QVERIFY(admission->Room.RoomID.isEmpty());
    }

    void latestOpenAdmissionIsTaken()
    {
        // Adds two more open admissions for the confined patient, two days after and two days
        // before its admission date, so the choice goes by admission date.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES (?, ?, ?), (?, ?, ?)"),
                       {QStringLiteral("20000008"), AdmissionFixture::ConfinedHospNum,
                        SqlDate::bind(AdmissionFixture::ConfinedAdmissionDate.addDays(2)), QStringLiteral("20000009"),
                        AdmissionFixture::ConfinedHospNum, SqlDate::bind(AdmissionFixture::ConfinedAdmissionDate.addDays(-2))});
        auto admission = at(conn(), StationA);
        QVERIFY(open(*admission, QString(), AdmissionFixture::ConfinedHospNum));
        // The latest admission date wins.
        QCOMPARE(admission->IDNumber, QStringLiteral("20000008"));
    }

    // A second workstation is refused the admission, by number and as the patient's open one.
    void secondStationIsRefused_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::newRow("by number") << AdmissionFixture::ConfinedIDNum << "";
        QTest::newRow("patient's open admission") << "" << AdmissionFixture::ConfinedHospNum;
    }
    void secondStationIsRefused()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        auto first = at(conn(), StationA);
        // The first station holds the admission before the second, on its own connection, asks for
        // it.
        QVERIFY(open(*first, AdmissionFixture::ConfinedIDNum));

        auto otherConn = db->openAnother();
        auto second = at(*otherConn, StationB);
        QString number = hospNum;
        QVERIFY(!second->OpenAdmission(idNum, number));
        // The refusal names the holder through HeldByStation while nothing is filled in and the
        // caller's number is left as given.
        QCOMPARE(second->HeldByStation, StationA);
        QCOMPARE(number, hospNum);
        QVERIFY(second->IDNumber.isEmpty());
        QVERIFY(second->Room.RoomID.isEmpty());
        // The holder's row is left exactly as it was.
        QCOMPARE(locks(), QStringList{AdmissionFixture::ConfinedIDNum + QStringLiteral(":WS-A")});

        // An admission nobody holds is still open to it, and the refusal is forgotten.
        QVERIFY(open(*second, AdmissionFixture::MotherIDNum));
        // A later successful open clears HeldByStation from the earlier refusal.
        QVERIFY(second->HeldByStation.isEmpty());
    }

    // The object holds one admission: the next open gives up the one before, whether it opens
    // another, finds nothing or is refused.
    void nextOpenReleasesTheFirst_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("remaining");
        // Whatever the next open does, this station keeps at most the lock of the admission it now
        // holds.
        QTest::newRow("another admission") << AdmissionFixture::MotherIDNum << true
                                           << QStringList{AdmissionFixture::MotherIDNum + QStringLiteral(":WS-A")};
        // Reopening the same admission keeps a single row for it.
        QTest::newRow("the same admission") << AdmissionFixture::ConfinedIDNum << true
                                            << QStringList{AdmissionFixture::ConfinedIDNum + QStringLiteral(":WS-A")};
        QTest::newRow("an unknown number") << "99999999" << false << QStringList();
        // Opening the newborn, held by the other station, is refused, yet the confined admission's
        // lock is still given up.
        QTest::newRow("one held elsewhere") << AdmissionFixture::NewbornIDNum << false << QStringList();
    }
    void nextOpenReleasesTheFirst()
    {
        QFETCH(QString, next);
        QFETCH(bool, opens);
        QFETCH(QStringList, remaining);
        auto otherConn = db->openAnother();
        auto other = at(*otherConn, StationB);
        // The other station takes the newborn first so one row belongs to someone else throughout.
        QVERIFY(open(*other, AdmissionFixture::NewbornIDNum));
        auto admission = at(conn(), StationA);
        QVERIFY(open(*admission, AdmissionFixture::ConfinedIDNum));

        QCOMPARE(open(*admission, next), opens);
        // Only this station's rows are compared; the filter on ":WS-A" leaves out the other
        // station's row.
        QCOMPARE(locks().filter(QStringLiteral(":WS-A")), remaining);
        // The other station's row survives every case.
        QVERIFY(locks().contains(AdmissionFixture::NewbornIDNum + QStringLiteral(":WS-B")));
        // After a failed open the object holds nothing, so IDNumber is empty.
        if (!opens)
            QVERIFY(admission->IDNumber.isEmpty());
    }

    void closeAndDestructionRelease()
    {
        auto admission = at(conn(), StationA);
        QVERIFY(open(*admission, AdmissionFixture::ConfinedIDNum));
        // Closing deletes the lock and clears the admission's members, the patient's included.
        admission->CloseAdmission();
        QCOMPARE(locks(), QStringList());
        QVERIFY(admission->IDNumber.isEmpty());
        QVERIFY(admission->Room.RoomID.isEmpty());
        QVERIFY(admission->Patient.LastName.isEmpty());
        // A second close with nothing held must not throw.
        admission->CloseAdmission();

        QVERIFY(open(*admission, AdmissionFixture::ConfinedIDNum));
        // Destroying the object releases its lock as well.
        admission.reset();
        QCOMPARE(locks(), QStringList());
    }

    // Releasing deletes this workstation's row only.
    void releaseLeavesAnotherStationsRow()
    {
        // A holds from T0; at T0 + 6 minutes its row has lapsed, so B takes it over.
        Clock::setServerNow(T0);
        auto admission = at(conn(), StationA);
        QVERIFY(open(*admission, AdmissionFixture::ConfinedIDNum));
        Clock::setServerNow(T0.addSecs(6 * 60));
        auto otherConn = db->openAnother();
        auto other = at(*otherConn, StationB);
        QVERIFY(open(*other, AdmissionFixture::ConfinedIDNum));
        // A's close then deletes nothing, since the row now names WS-B.
        admission->CloseAdmission();
        QCOMPARE(locks(), QStringList{AdmissionFixture::ConfinedIDNum + QStringLiteral(":WS-B")});
    }

    // A lock not renewed for five minutes was left by a station that stopped.
    void abandonedLockIsTakenOver_data()
    {
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("renewed 4 minutes ago") << 4 * 60 << false;
        // 299 seconds is still held and 300 is not, so the row lapses at exactly five minutes.
        QTest::newRow("renewed 4:59 ago") << 5 * 60 - 1 << false;
        QTest::newRow("not renewed for 5 minutes") << 5 * 60 << true;
        QTest::newRow("not renewed for an hour") << 60 * 60 << true;
    }
    void abandonedLockIsTakenOver()
    {
        QFETCH(int, secondsLater);
        QFETCH(bool, takenOver);
        Clock::setServerNow(T0);
        auto first = at(conn(), StationA);
        QVERIFY(open(*first, AdmissionFixture::ConfinedIDNum));

        // The second station, with its own connection and login sequence 2, asks secondsLater
        // after T0.
        Clock::setServerNow(T0.addSecs(secondsLater));
        auto otherConn = db->openAnother();
        auto second = at(*otherConn, StationB, 2);
        QCOMPARE(open(*second, AdmissionFixture::ConfinedIDNum), takenOver);
        // A takeover rewrites the workstation on the same row instead of adding another.
        QCOMPARE(locks(), QStringList{AdmissionFixture::ConfinedIDNum + QLatin1Char(':') + (takenOver ? StationB : StationA)});
        // A takeover stamps LockedAt with the time of the takeover; a refusal leaves T0.
        QCOMPARE(lockedAt(AdmissionFixture::ConfinedIDNum), takenOver ? T0.addSecs(secondsLater) : T0);
    }

    // Two programs on one computer are two holders: the row belongs to the workstation and its
    // login together. The same login takes its own row back at once; another one is refused
    // until the holder gives the admission up, its login record is closed or the row lapses.
    void oneComputerTwoLogIns_data()
    {
        QTest::addColumn<int>("secondLogin");
        // meanwhile is either an "m:ss" delay, "closed", or "logged out" followed by a login
        // sequence.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the same login") << 7 << "" << true;
        QTest::newRow("another login") << 8 << "" << false;
        QTest::newRow("another login, not renewed for 4:59") << 8 << "4:59" << false;
        QTest::newRow("another login, not renewed for 5 minutes") << 8 << "5:00" << true;
        QTest::newRow("another login, the holder gave it up") << 8 << "closed" << true;
        QTest::newRow("another login, the holder logged out") << 8 << "logged out 7" << true;
        QTest::newRow("another login, a third login logged out") << 8 << "logged out 9" << false;
    }
    void oneComputerTwoLogIns()
    {
        QFETCH(int, secondLogin);
        QFETCH(QString, meanwhile);
        QFETCH(bool, taken);
        Clock::setServerNow(T0);
        // Three open login records for CLERK1 on WS-A, sequences 7, 8 and 9, for the logout cases
        // to close.
        for (int sequence : {7, 8, 9})
            conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Workstation) "
                                          "VALUES (?, 'CLERK1', ?, ?)"),
                           {sequence, SqlDate::bind(T0), StationA});
        auto first = at(conn(), StationA, 7);
        QVERIFY(open(*first, AdmissionFixture::ConfinedIDNum));

        // One minute by default; "4:59" gives 4 * 60 + 59 = 299 seconds, "5:00" gives 300.
        int seconds = 60;
        if (meanwhile.contains(QLatin1Char(':')))
            seconds = meanwhile.section(QLatin1Char(':'), 0, 0).toInt() * 60 + meanwhile.section(QLatin1Char(':'), 1).toInt();
        else if (meanwhile == QLatin1String("closed"))
            first->CloseAdmission();
        else if (meanwhile.startsWith(QLatin1String("logged out ")))
            conn().proc(QStringLiteral("Patient_Data..SP_Adm_UserLogin_Update"),
                        {QStringLiteral("CLERK1"), meanwhile.section(QLatin1Char(' '), 2)});
        Clock::setServerNow(T0.addSecs(seconds));

        auto otherConn = db->openAnother();
        // Same workstation as the holder, different login sequence unless the row is "the same
        // login".
        auto second = at(*otherConn, StationA, secondLogin);
        QCOMPARE(open(*second, AdmissionFixture::ConfinedIDNum), taken);
        // When both logins share a workstation, the refusal names the holder as workstation and
        // employee, "WS-A (CLERK1)".
        QCOMPARE(second->HeldByStation, taken ? QString() : QStringLiteral("WS-A (CLERK1)"));
        Recordset row = conn().query(QStringLiteral("SELECT LogSequence FROM Patient_Data.tbAdmRecordLock"));
        // Still one row in the table; its LogSequence shows which login holds it.
        QCOMPARE(row.RecordCount(), 1);
        QCOMPARE(row.integer(QStringLiteral("LogSequence")), taken ? secondLogin : 7);
        // The holder's minute renews its own row only, and its close leaves another's row be.
        first->keepAlive();
        // The row keeps the time of the last write: the second login's takeover, or the first's
        // open when it was refused.
        QCOMPARE(lockedAt(AdmissionFixture::ConfinedIDNum), T0.addSecs(seconds));
        first.reset();
        // Worked through: login 8 taking over keeps its row after the first is destroyed (1);
        // login 7 shares the row with the first, so the first's release deletes it (0); a refusal
        // leaves the first's row, which its release deletes (0).
        QCOMPARE(locks().size(), taken && secondLogin != 7 ? 1 : 0);
    }

    void workstationDefaultsToTheHostName()
    {
        // No setStation call, so the lock row is written with this machine's host name.
        clsAdmission admission(conn());
        QVERIFY(open(admission, AdmissionFixture::ConfinedIDNum));
        QCOMPARE(locks(), QStringList{AdmissionFixture::ConfinedIDNum + QLatin1Char(':') + QSysInfo::machineHostName()});
    }

    // The minute's renewal: it moves LockedAt, waits while a transaction is open, never takes a
    // row back from the station that took it over, and a failure stays inside.
    void keepAliveRenewsOnlyItsOwnRow()
    {
        Clock::setServerNow(T0);
        auto admission = at(conn(), StationA);
        QVERIFY(open(*admission, AdmissionFixture::ConfinedIDNum));

        // A renewal one minute later moves LockedAt to T0 + 60.
        Clock::setServerNow(T0.addSecs(60));
        admission->keepAlive();
        QCOMPARE(lockedAt(AdmissionFixture::ConfinedIDNum), T0.addSecs(60));

        Clock::setServerNow(T0.addSecs(120));
        {
            Transaction save(conn());
            // Inside the caller's open transaction the renewal does not write, and it neither
            // commits nor ends that transaction.
            admission->keepAlive();
            QVERIFY(conn().inTransaction());
            save.commit();
        }
        // Even after the commit, LockedAt is still T0 + 60 from the last renewal.
        QCOMPARE(lockedAt(AdmissionFixture::ConfinedIDNum), T0.addSecs(60));

        // Five minutes after that last renewal the row has lapsed and B takes it over.
        Clock::setServerNow(T0.addSecs(60 + 5 * 60));
        auto otherConn = db->openAnother();
        auto other = at(*otherConn, StationB);
        QVERIFY(open(*other, AdmissionFixture::ConfinedIDNum));
        Clock::setServerNow(T0.addSecs(60 + 6 * 60));
        // A's renewal a minute later leaves B's row and its takeover time alone.
        admission->keepAlive();
        QCOMPARE(locks(), QStringList{AdmissionFixture::ConfinedIDNum + QStringLiteral(":WS-B")});
        QCOMPARE(lockedAt(AdmissionFixture::ConfinedIDNum), T0.addSecs(60 + 5 * 60));
    }

    void failingKeepAliveStaysInside()
    {
        auto admission = at(conn(), StationA);
        QVERIFY(open(*admission, AdmissionFixture::ConfinedIDNum));
        // Removing the lock table makes every later lock query fail; the test passes if no
        // exception leaves keepAlive.
        conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbAdmRecordLock"));
        admission->keepAlive();
        // Nor does letting go of a lock that can no longer be found.
        admission.reset();
    }

    // An open that fails after taking its lock gives it up, and the admission held before too.
    void failingOpenLeavesNoLock()
    {
        auto admission = at(conn(), StationA);
        // The mother's admission is held before the failing open.
        QVERIFY(open(*admission, AdmissionFixture::MotherIDNum));
        // Dropping the history table makes the next open fail after it has taken the confined
        // admission's lock.
        conn().execute(QStringLiteral("DROP TABLE Patient_Data.tbPatientHistory"));
        QVERIFY_THROWS_EXCEPTION(DbError, open(*admission, AdmissionFixture::ConfinedIDNum));
        // Neither the new lock nor the mother's survives, and the object holds nothing.
        QCOMPARE(locks(), QStringList());
        QVERIFY(admission->IDNumber.isEmpty());
    }

    // Inside a transaction the caller has open, the lock becomes part of it.
    void openInsideTheCallersTransaction()
    {
        auto admission = at(conn(), StationA);
        {
            Transaction save(conn());
            // Opening inside the caller's transaction leaves that transaction open; the commit
            // below makes the lock stick.
            QVERIFY(open(*admission, AdmissionFixture::ConfinedIDNum));
            QVERIFY(conn().inTransaction());
            save.commit();
        }
        QCOMPARE(locks(), QStringList{AdmissionFixture::ConfinedIDNum + QStringLiteral(":WS-A")});
        {
            Transaction save(conn());
            // This open releases the confined lock and takes the mother's inside a transaction
            // that is never committed.
            QVERIFY(open(*admission, AdmissionFixture::MotherIDNum));
        }
        // Leaving that scope without a commit undoes both, so the confined admission's row is back
        // and no mother row exists.
        QCOMPARE(locks(), QStringList{AdmissionFixture::ConfinedIDNum + QStringLiteral(":WS-A")});
    }

    // What every save of an admission proves inside its transaction before it writes: the hold
    // renewed, or a refusal naming who holds the admission now, with nothing renewed.
    void confirmHoldBeforeASave_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<QString>("refusal");
        // Start of the refusal text shared by both refusal rows.
        const QString refused = QStringLiteral("Unable to save. Patient's record is exclusively in use by another station!");
        // Does nothing between the open and the save.
        const auto nothing = Meanwhile([](clsAdmission&) {});
        // The other station takes the admission over, which succeeds only once the row has lapsed.
        const auto takenOver = Meanwhile([](clsAdmission& other) {
            QString hospNum;
            QVERIFY(other.OpenAdmission(AdmissionFixture::ConfinedIDNum, hospNum));
        });
        QTest::newRow("held, renewed a minute ago") << nothing << 60 << QString();
        // A lapsed row that nobody took over is still this station's, and confirming renews it.
        QTest::newRow("lapsed, nobody took it over") << nothing << 6 * 60 << QString();
        QTest::newRow("lapsed and taken over by another station")
            << takenOver << 6 * 60 << refused + QStringLiteral(" Nothing was saved; please open the record again later...\n\nIn use at WS-B.");
        // Taken over and then closed: the row is gone, so the refusal says the hold lapsed and
        // names no station.
        QTest::newRow("taken over and given up since") << Meanwhile([](clsAdmission& other) {
            QString hospNum;
            QVERIFY(other.OpenAdmission(AdmissionFixture::ConfinedIDNum, hospNum));
            other.CloseAdmission();
        }) << 6 * 60
           << QStringLiteral("Unable to save. This station's hold on the patient's record has lapsed. Nothing was saved; "
                             "please open the record again...");
    }
    void confirmHoldBeforeASave()
    {
        QFETCH(Meanwhile, meanwhile);
        QFETCH(int, secondsLater);
        QFETCH(QString, refusal);
        Clock::setServerNow(T0);
        auto admission = at(conn(), StationA);
        QVERIFY(open(*admission, AdmissionFixture::ConfinedIDNum));
        Clock::setServerNow(T0.addSecs(secondsLater));
        auto otherConn = db->openAnother();
        // The second station uses login sequence 2 so it differs from the holder's login too.
        auto other = at(*otherConn, StationB, 2);
        meanwhile(*other);
        // Snapshot of the rows before the save, so a refusal can be shown to change none.
        const QStringList locksBefore = locks();

        QString refused;
        {
            Transaction save(conn());
            // ConfirmHold throws RecordLock::HeldElsewhere to refuse; the transaction is then left
            // without a commit.
            try {
                admission->ConfirmHold(AdmissionFixture::ConfinedIDNum);
                save.commit();
            } catch (const RecordLock::HeldElsewhere& e) {
                refused = e.description();
            }
        }
        QCOMPARE(refused, refusal);
        // Renewal changes only LockedAt, so the list of rows matches the snapshot whether or not
        // the hold was confirmed.
        QCOMPARE(locks(), locksBefore);
        if (refusal.isEmpty())
            QCOMPARE(lockedAt(AdmissionFixture::ConfinedIDNum), T0.addSecs(secondsLater));
    }

    // An admission the object does not hold is never its to write, though nobody else holds it.
    void confirmHoldOfAnotherAdmissionRefuses()
    {
        auto admission = at(conn(), StationA);
        QVERIFY(open(*admission, AdmissionFixture::ConfinedIDNum));
        Transaction save(conn());
        // Another admission, an empty number and, after a close, the admission once held are all
        // refused, although no other station holds any of them.
        QVERIFY_THROWS_EXCEPTION(RecordLock::HeldElsewhere, admission->ConfirmHold(AdmissionFixture::MotherIDNum));
        QVERIFY_THROWS_EXCEPTION(RecordLock::HeldElsewhere, admission->ConfirmHold(QString()));
        admission->CloseAdmission();
        QVERIFY_THROWS_EXCEPTION(RecordLock::HeldElsewhere, admission->ConfirmHold(AdmissionFixture::ConfinedIDNum));
    }

    // A lock's age is the server's clock as an instant: a station whose session reads the clock
    // in another time zone, or after the clocks went forward or back, ages it as the holder does.
    void lockAgeOnOneClock_data()
    {
        QTest::addColumn<QDateTime>("held");
        QTest::addColumn<QDateTime>("asked");
        QTest::addColumn<bool>("takenOver");
        // One UTC instant is shown in two zones many hours apart, so comparing wall-clock times
        // would get the age wrong.
        const QDateTime t(QDate(2024, 5, 2), QTime(1, 0), Qt::UTC);
        QTest::newRow("held at Manila, asked at Los Angeles a minute later")
            << inZone(t, "Asia/Manila") << inZone(t.addSecs(60), "America/Los_Angeles") << false;
        QTest::newRow("held at Manila, asked at Los Angeles six minutes later")
            << inZone(t, "Asia/Manila") << inZone(t.addSecs(360), "America/Los_Angeles") << true;
        QTest::newRow("held at Los Angeles, asked at Manila a minute later")
            << inZone(t, "America/Los_Angeles") << inZone(t.addSecs(60), "Asia/Manila") << false;
        QTest::newRow("held at Los Angeles, asked at Manila six minutes later")
            << inZone(t, "America/Los_Angeles") << inZone(t.addSecs(360), "Asia/Manila") << true;
        // Berlin: 01:58 CET, then 03:01 CEST three minutes later.
        const QDateTime spring(QDate(2024, 3, 31), QTime(0, 58), Qt::UTC);
        QTest::newRow("renewed just before the clocks went forward")
            << inZone(spring, "Europe/Berlin") << inZone(spring.addSecs(180), "Europe/Berlin") << false;
        // Berlin: 02:58 CEST, then 02:10 CET twelve minutes later.
        const QDateTime autumn(QDate(2024, 10, 27), QTime(0, 58), Qt::UTC);
        QTest::newRow("renewed before the clocks went back, twelve minutes ago")
            << inZone(autumn, "Europe/Berlin") << inZone(autumn.addSecs(720), "Europe/Berlin") << true;
    }
    void lockAgeOnOneClock()
    {
        QFETCH(QDateTime, held);
        QFETCH(QDateTime, asked);
        QFETCH(bool, takenOver);
        // An unknown zone name yields an invalid QDateTime; this catches a platform without the
        // zone data.
        QVERIFY(held.isValid() && asked.isValid());
        Clock::setServerNow(held);
        auto first = at(conn(), StationA);
        QVERIFY(open(*first, AdmissionFixture::ConfinedIDNum));

        Clock::setServerNow(asked);
        auto otherConn = db->openAnother();
        auto second = at(*otherConn, StationB, 2);
        QCOMPARE(open(*second, AdmissionFixture::ConfinedIDNum), takenOver);
        // A refused second station names the holder; one that took over names nobody.
        QCOMPARE(second->HeldByStation, takenOver ? QString() : StationA);
        // The holder's renewal and its save's proof go by the same clock.
        if (!takenOver) {
            // Renewal and the save's proof at the asked instant must both go through without a
            // refusal.
            first->keepAlive();
            Transaction save(conn());
            first->ConfirmHold(AdmissionFixture::ConfinedIDNum);
        }
    }

    // PostgreSQL's own clock, read by sessions of opposite time zones: a live lock stays live.
    void sessionsInOtherTimeZonesSeeALiveLock()
    {
        if (TestDatabase::engine() != Engine::PostgreSQL)
            QSKIP("A session's time zone is PostgreSQL's; the embedded files read this machine's clock.");
        // Sets the session time zone on the first connection only.
        conn().execute(QStringLiteral("SET TimeZone = 'Pacific/Pago_Pago'"));
        auto first = at(conn(), StationA);
        QVERIFY(open(*first, AdmissionFixture::ConfinedIDNum));

        auto otherConn = db->openAnother();
        // The second session's zone is about a day away from the first's.
        otherConn->execute(QStringLiteral("SET TimeZone = 'Pacific/Kiritimati'"));
        auto second = at(*otherConn, StationB, 2);
        // A row that was just written still counts as live from the other session.
        QVERIFY(!open(*second, AdmissionFixture::ConfinedIDNum));
        QCOMPARE(second->HeldByStation, StationA);
        // And the other way round, once the first has given it up.
        first->CloseAdmission();
        QVERIFY(open(*second, AdmissionFixture::ConfinedIDNum));
        // Once the second station holds the admission, the first is refused and sees WS-B named.
        QVERIFY(!open(*first, AdmissionFixture::ConfinedIDNum));
        QCOMPARE(first->HeldByStation, StationB);
    }

    // A lock row written before lock ages went by the instant keeps its age across the upgrade:
    // one renewed a minute ago still holds, one left six minutes ago is free.
    void lockOfAnOlderVersionKeepsItsAge_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("renewed a minute ago") << 60 << false;
        QTest::newRow("renewed six minutes ago") << 6 * 60 << true;
    }
    void lockOfAnOlderVersionKeepsItsAge()
    {
        QFETCH(int, secondsAgo);
        QFETCH(bool, takenOver);
        QTemporaryDir folder;
        // folder is declared before owned, so the connection is destroyed before the folder it
        // uses is removed.
        const std::unique_ptr<Conn> owned = databaseAtStep(34, folder);
        Conn& old = *owned;
        // The earlier database gets the bare admission only; no fixture rows.
        old.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES (?, 'BARE')"), {BareHospNum});
        old.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES (?, ?)"), {BareIDNum, BareHospNum});
        // As the older program wrote it: the server's wall-clock time alone.
        old.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRecordLock (Kind, KeyValue, Workstation, LogSequence, "
                                   "EmployeeID, LockedAt) VALUES ('ADMISSION', ?, ?, 1, 'CLERK1', ?)"),
                    {BareIDNum, StationA, SqlDate::bind(old.serverNow().addSecs(-secondsAgo))});

        // Runs the remaining schema steps, which must turn the stored wall-clock LockedAt into an
        // age on the instant.
        Schema::upgrade(old);
        auto second = at(old, StationB, 2);
        // One minute old still holds against B; six minutes old is free to take over.
        QCOMPARE(open(*second, BareIDNum), takenOver);
        QCOMPARE(second->HeldByStation, takenOver ? QString() : StationA);
    }

    // A copy of the earlier version, still running after the upgrade, writes its lock rows without
    // LockedAtEpoch: such a row counts as renewed as it is written, so no other station takes it
    // over while that copy edits. The rows held at the upgrade keep their instants.
    void lockOfAnEarlierCopyAfterTheUpgradeHolds()
    {
        QTemporaryDir folder;
        // At this step the lock table already has LockedAtEpoch, as the insert below relies on.
        const std::unique_ptr<Conn> owned = databaseAtStep(36, folder);
        Conn& site = *owned;
        site.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES (?, 'BARE')"), {BareHospNum});
        site.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES (?, ?)"), {BareIDNum, BareHospNum});
        // A row held since one minute before now, stored with its epoch seconds.
        const qint64 heldSince = site.serverInstant().toSecsSinceEpoch() - 60;
        site.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRecordLock (Kind, KeyValue, Workstation, LogSequence, "
                                    "EmployeeID, LockedAt, LockedAtEpoch) VALUES ('ADMISSION', 'HELD', ?, 1, 'CLERK1', ?, ?)"),
                     {StationA, SqlDate::bind(site.serverNow().addSecs(-60)), heldSince});

        Schema::upgrade(site);
        const auto epochOf = [&site](const QString& key) {
            return site.query(QStringLiteral("SELECT LockedAtEpoch FROM Patient_Data.tbAdmRecordLock WHERE KeyValue = ?"), {key})
                .value(QStringLiteral("LockedAtEpoch"))
                .toLongLong();
        };
        // The upgrade keeps the epoch of a row written with one.
        QCOMPARE(epochOf(QStringLiteral("HELD")), heldSince);

        // before and after bracket the insert, so the epoch filled in for it must fall between
        // them.
        const qint64 before = site.serverInstant().toSecsSinceEpoch();
        // As the earlier version writes it: the server's wall-clock time alone.
        site.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmRecordLock (Kind, KeyValue, Workstation, LogSequence, "
                                    "EmployeeID, LockedAt) VALUES ('ADMISSION', ?, ?, 1, 'CLERK1', ?)"),
                     {BareIDNum, StationA, SqlDate::bind(site.serverNow())});
        const qint64 after = site.serverInstant().toSecsSinceEpoch();
        QVERIFY(epochOf(BareIDNum) >= before && epochOf(BareIDNum) <= after);

        auto second = at(site, StationB, 2);
        // The row written without an epoch counts as renewed now, so B is refused and the holder
        // named.
        QVERIFY(!open(*second, BareIDNum));
        QCOMPARE(second->HeldByStation, StationA);
    }
};

} // namespace tst_admission

// Registers TestAdmission as the test class that the program's main runs.
KORVIS_TEST_MAIN(tst_admission::TestAdmission)
#include "tst_admission.moc"
