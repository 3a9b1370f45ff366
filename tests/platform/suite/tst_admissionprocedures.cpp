/*
 * Exercises two stored procedures against the admission fixture: the patient look-up used by card
 * and label layouts, and the load of an admission's added information. Each test function gets a
 * fresh database from init, filled by AdmissionFixture, and cleanup drops it, so the deletes in
 * one test never reach another. The look-up is driven by a key and a search type, and its results
 * are checked for the fixed column list, for zero or one match, and for exact values. The
 * added-information results are checked column by column, with shown turning nulls into a visible
 * marker so that a null and an empty text differ.
 */
#include "TestMain.h"
#include "platform/sql/Conn.h"
#include "AdmissionFixture.h"
#include "TestDatabase.h"

#include <QtTest>

namespace tst_admissionprocedures {

namespace {

// The column names and order the look-up returns, even when nothing matches; they are compared as
// a whole list, so a renamed, added or moved column fails.
const QStringList cardColumns{"HospNum",  "PatientName", "Address1",    "Address2",      "CardNumber",     "Address",
                              "Telnum",   "BirthDate",   "ContactName", "ContactTelNum", "IsBdayEstimated"};
// The same for the added-information procedure; the unknown-admission test compares its empty
// result against this list.
const QStringList addedInfoColumns{"PackageID", "Package", "AdmissionTypeid", "AdmissionType", "NoticeOfAdmId", "NoticeOfAdm",
                                   "SeniorCitizen", "GuarantorRelation", "GuarantorOccupation", "InformantOccupation",
                                   "GSISNum", "SSSNum", "HospPlan", "AccountNum", "Company", "Transient", "CardNum", "DTR",
                                   "OkeyPH", "isWellBaby", "MotherIDNum", "Title"};

// A value as the callers see it: "<null>" for a null, else its text.
QString shown(const Recordset& rs, const QString& column)
{
    // Without this, a null and an empty string would both compare as empty text.
    return rs.isNull(column) ? QStringLiteral("<null>") : rs.text(column);
}

} // namespace

// The patient look-up of the card and label layouts, and the admission's added information.
class TestAdmissionProcedures : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // Key and type go to the procedure as they are, blanks included, so the trimming row below
    // tests the procedure itself.
    Recordset barSearch(const QString& key, const QString& type)
    {
        return db->conn().proc(QStringLiteral("Patient_Data..proc_Bar_Search_Patient"), {key, type});
    }
    Recordset addedInfo(const QString& idNum)
    {
        return db->conn().proc(QStringLiteral("Patient_Data..sp_Adm_LoadAddedInfo"), {idNum});
    }

private Q_SLOTS:
    void init()
    {
        // A new database is made for every test function, and for every data row of a data-driven
        // one, because QtTest runs init before each.
        db = std::make_unique<TestDatabase>();
        AdmissionFixture::insertAll(db->conn());
    }
    void cleanup() { db.reset(); }

    void barSearchFindsThePatient_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("found");
        // Type 6 matches only a hospital number, so the confined patient's card number finds
        // nothing under it.
        QTest::newRow("6: hospital number") << AdmissionFixture::ConfinedHospNum << "6" << AdmissionFixture::ConfinedHospNum;
        QTest::newRow("6: unknown hospital number") << "9999999" << "6" << "";
        QTest::newRow("6: a card number is no hospital number") << "5550100001" << "6" << "";
        QTest::newRow("4: admission number") << AdmissionFixture::NewbornIDNum << "4" << AdmissionFixture::NewbornHospNum;
        QTest::newRow("4: discharged admission") << AdmissionFixture::DischargedIDNum << "4"
                                                 << AdmissionFixture::DischargedHospNum;
        // Type 4 tries the admission number first and, as this row shows, falls back to a card
        // number.
        QTest::newRow("4: no admission, a card number") << "5550100002" << "4" << AdmissionFixture::DischargedHospNum;
        QTest::newRow("4: unknown") << "88888888" << "4" << "";
        QTest::newRow("7: card number") << "5550100001" << "7" << AdmissionFixture::ConfinedHospNum;
        QTest::newRow("7: hospital number") << AdmissionFixture::MaleHospNum << "7" << AdmissionFixture::MaleHospNum;
        QTest::newRow("7: unknown") << "77777777" << "7" << "";
        // Blanks around both key and type are ignored: " 0100002 " with " 6 " still finds the
        // discharged patient.
        QTest::newRow("blanks around key and type") << " 0100002 " << " 6 " << AdmissionFixture::DischargedHospNum;
        QTest::newRow("empty key") << "" << "6" << "";
        // An unknown type gives an empty result with the same columns, not an error.
        QTest::newRow("unknown type") << AdmissionFixture::ConfinedHospNum << "9" << "";
    }
    void barSearchFindsThePatient()
    {
        QFETCH(QString, key);
        QFETCH(QString, type);
        QFETCH(QString, found);
        const Recordset rs = barSearch(key, type);
        // This is checked before the count, so even an empty result must carry the full column
        // list.
        QCOMPARE(rs.columns(), cardColumns);
        QCOMPARE(rs.RecordCount(), found.isEmpty() ? 0 : 1);
        if (!found.isEmpty())
            QCOMPARE(rs.text(QStringLiteral("HospNum")), found);
    }

    void barSearchRowOfAFullRecord_data()
    {
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        // Each row is named "confined <column>" so that a failure names the column it is about.
        auto confined = [](const char* column, const char* expected) {
            QTest::addRow("confined %s", column) << AdmissionFixture::ConfinedHospNum << column << expected;
        };
        confined("PatientName", "O`NEIL, MARY GRACE DELA PAZ");
        confined("Address1", "12 ACACIA ST. SAN ISIDRO");
        confined("Address2", "CEBU CITY, CEBU");
        confined("Address", "12 ACACIA ST. SAN ISIDRO, CEBU CITY, CEBU 6000");
        confined("CardNumber", "5550100001");
        confined("Telnum", "032-555-0101");
        confined("BirthDate", "1978-03-15 00:00:00");
        confined("ContactName", "JOHN O`NEIL");
        confined("ContactTelNum", "0917-555-0102");
        confined("IsBdayEstimated", "Y");
        auto bare = [](const char* column, const char* expected) {
            QTest::addRow("blocklisted %s", column) << AdmissionFixture::BlocklistedHospNum << column << expected;
        };
        // The blocklisted patient's record has no card or contact data, so those columns come back
        // null rather than empty.
        bare("PatientName", "VALDEZ, RAMON SY");
        bare("Address1", "3 RIZAL ST.");
        bare("Address2", "SANTA CRUZ, METRO MANILA");
        bare("CardNumber", "<null>");
        bare("ContactName", "<null>");
        bare("IsBdayEstimated", "<null>");
    }
    void barSearchRowOfAFullRecord()
    {
        QFETCH(QString, hospNum);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        // Every row uses type 6, the hospital-number search, because each row gives a hospital
        // number.
        QCOMPARE(shown(barSearch(hospNum, QStringLiteral("6")), column), expected);
    }

    // Every column of the full admission; bits come back as 0/1/null.
    void addedInfoOfAFullAdmission_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        const QList<std::pair<const char*, const char*>> confined{
            {"PackageID", "APP"}, {"Package", "APPENDECTOMY PACKAGE"}, {"AdmissionTypeid", "R"}, {"AdmissionType", "REGULAR"},
            {"NoticeOfAdmId", "PH"}, {"NoticeOfAdm", "PHONE CALL"}, {"SeniorCitizen", "0"}, {"GuarantorRelation", "FATHER"},
            {"GuarantorOccupation", "OWNER"}, {"InformantOccupation", "ENGINEER"}, {"GSISNum", "G-7654321"},
            {"SSSNum", "S-1122334"}, {"HospPlan", "C"}, {"AccountNum", "C0200"}, {"Company", "VISAYAS HEALTH PLAN (HMO)"},
            {"Transient", "1"}, {"CardNum", "5550100001"}, {"DTR", "0"}, {"OkeyPH", "1"}, {"isWellBaby", "<null>"},
            {"MotherIDNum", "<null>"}, {"Title", "MRS."}};
        // The structured binding yields one data row for each column of the confined admission.
        for (const auto& [column, expected] : confined)
            QTest::addRow("confined %s", column) << AdmissionFixture::ConfinedIDNum << column << expected;
        // Only the newborn's admission carries the baby flag and the mother's admission number;
        // for the confined admission both are null above.
        QTest::newRow("newborn isWellBaby") << AdmissionFixture::NewbornIDNum << "isWellBaby" << "1";
        QTest::newRow("newborn MotherIDNum") << AdmissionFixture::NewbornIDNum << "MotherIDNum" << AdmissionFixture::MotherIDNum;
        // A trailing blank on the admission number still finds the row: the confined number plus '
        // ' still gives AccountNum C0200.
        QTest::newRow("number with a trailing blank") << AdmissionFixture::ConfinedIDNum + QLatin1Char(' ') << "AccountNum"
                                                      << "C0200";
    }
    void addedInfoOfAFullAdmission()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        const Recordset rs = addedInfo(idNum);
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(shown(rs, column), expected);
    }

    // The extension, informant and guarantor rows may be missing: still one row, with nulls there.
    void addedInfoWithoutTheSecondaryRows()
    {
        // Deleting the confined admission's rows from the extension, informant and guarantor
        // tables must not drop the result row.
        for (const char* table : {"Patient_Data.tbPatient2", "Patient_Data.tbPatientInformant", "Patient_Data.tbPatientGuarantor"})
            db->conn().execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ?").arg(QLatin1String(table)),
                               {AdmissionFixture::ConfinedIDNum});
        const Recordset rs = addedInfo(AdmissionFixture::ConfinedIDNum);
        QCOMPARE(rs.RecordCount(), 1);
        for (const char* column : {"PackageID", "Package", "AdmissionTypeid", "SeniorCitizen", "GuarantorRelation",
                                   "InformantOccupation", "Transient", "DTR", "OkeyPH"})
            QCOMPARE(shown(rs, QLatin1String(column)), QStringLiteral("<null>"));
        // HospPlan and Title still come through, so neither depends on any of the deleted rows.
        QCOMPARE(shown(rs, QStringLiteral("HospPlan")), QStringLiteral("C"));
        QCOMPARE(shown(rs, QStringLiteral("Title")), QStringLiteral("MRS."));
    }

    void addedInfoOfAnUnknownAdmission_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::newRow("unknown") << "99999999";
        // "New" is the number of an admission not yet saved; like an unknown or empty number, it
        // must give no row and no error.
        QTest::newRow("not yet saved") << "New";
        QTest::newRow("empty") << "";
    }
    void addedInfoOfAnUnknownAdmission()
    {
        QFETCH(QString, idNum);
        const Recordset rs = addedInfo(idNum);
        QCOMPARE(rs.RecordCount(), 0);
        // Even with no row, the full column list must come back.
        QCOMPARE(rs.columns(), addedInfoColumns);
    }
};

} // namespace tst_admissionprocedures

KORVIS_TEST_MAIN(tst_admissionprocedures::TestAdmissionProcedures)
#include "tst_admissionprocedures.moc"
