/*
 * Seeds a fresh test database with the suite's demo data and checks it through the admission and
 * webcam components. One test opens every admission that has no discharge date and requires
 * informant, guarantor, diagnosis, father, town and stored age to be filled in for each. It then
 * checks a newborn, its mother, a blocklisted patient, a discharged admission and the nursery's
 * waiting list. The other test checks the one stored patient image, both as a database row and as
 * read back through the webcam component for a logged-in user. Each test builds its own database,
 * so neither depends on the other running first.
 */
#include "TestMain.h"
#include "platform/components/ClsKorVisWebCam.h"
#include "platform/components/clsAdmission.h"
#include "platform/suite/Suite.h"
#include "LoggedInUser.h"
#include "TestDatabase.h"

#include <QtTest>

namespace tst_admissiondemo {

// The demo's patients open with their whole record, the newborn with its mother.
class TestAdmissionDemo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void demoAdmissionsOpenComplete()
    {
        TestDatabase db;
        Conn& conn = db.conn();
        // The counts checked below (13 confined, one image, one waiting newborn) hold only for
        // this demo set, so changing the seed changes them.
        Suite::seedDemoData(conn);
        clsAdmission admission(conn);

        Recordset confined = conn.query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL"));
        QCOMPARE(confined.RecordCount(), 13);
        for (; !confined.eof(); confined.MoveNext()) {
            QString hospNum;
            // OpenAdmission fills the component's member records in place, so each check after it
            // reads the admission just opened.
            QVERIFY(admission.OpenAdmission(confined.text(QStringLiteral("IDNum")), hospNum));
            QVERIFY(!admission.Informant.InformantName.isEmpty());
            QVERIFY(!admission.Guarantor.GuarantorName.isEmpty());
            QVERIFY(!admission.History.AdmittingDiagnosis.isEmpty());
            QVERIFY(!admission.Patient.Father.FatherName.isEmpty());
            QVERIFY(!admission.Patient.Address.Town.isEmpty());
            // The age the form shows of a saved admission is the stored one.
            QVERIFY(!admission.Patient.age.isEmpty());
        }

        QString newborn;
        QVERIFY(admission.OpenAdmission(QStringLiteral("10000015"), newborn));
        QCOMPARE(admission.Service.code, QStringLiteral("13"));
        QCOMPARE(admission.Room.Station.Description, QStringLiteral("NURSERY"));
        // The mother link is read straight from the added-information procedure, not from the
        // opened admission.
        Recordset added = conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadAddedInfo"), {QStringLiteral("10000015")});
        QCOMPARE(added.text(QStringLiteral("MotherIDNum")), QStringLiteral("10000008"));
        QString mother;
        QVERIFY(admission.OpenAdmission(QStringLiteral("10000008"), mother));
        QCOMPARE(admission.Service.code, QStringLiteral("16"));
        QVERIFY(admission.DischargeDate.isNull());

        QString blocklisted = QStringLiteral("0000016");
        // With no admission number and only a blocklisted hospital number, opening is refused, yet
        // the patient record itself still loads and carries status B.
        QVERIFY(!admission.OpenAdmission(QString(), blocklisted));
        QVERIFY(admission.Patient.LoadPatient(blocklisted));
        QCOMPARE(admission.Patient.PatientStatus, QStringLiteral("B"));

        QString discharged;
        QVERIFY(admission.OpenAdmission(QStringLiteral("10000013"), discharged));
        QCOMPARE(admission.Condition.Description, QStringLiteral("Improved"));

        // The nursery's one waiting newborn is the confined mother's.
        Recordset waiting = conn.proc(QStringLiteral("Patient_data..sp_Adm_Nicu_Admitting_Communication"));
        QCOMPARE(waiting.RecordCount(), 1);
        QCOMPARE(waiting.text(QStringLiteral("BabyName")), QStringLiteral("NAVARRO, BABY BOY RAMOS"));
        QCOMPARE(waiting.text(QStringLiteral("MotherIDNum")), QStringLiteral("10000008"));
        QCOMPARE(waiting.text(QStringLiteral("MotherName")), QStringLiteral("NAVARRO, ELENA RAMOS"));
    }

    // The first confined admission has the patient's picture, a JPEG stored as a chosen file is.
    void demoPatientHasAPicture()
    {
        TestDatabase db;
        Conn& conn = db.conn();
        Suite::seedDemoData(conn);
        // The image row is keyed by the admission number in IDKEY, and FileSize must equal the
        // stored byte count.
        Recordset rs = conn.query(QStringLiteral("SELECT IDKEY, FileType, DbImage, FileSize FROM Patient_Files.tbdbimage"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("IDKEY")), QStringLiteral("10000001"));
        const QByteArray bytes = rs.value(QStringLiteral("DbImage")).toByteArray();
        QVERIFY(bytes.startsWith("\xFF\xD8"));
        QCOMPARE(rs.text(QStringLiteral("FileSize")), QString::number(bytes.size()));

        LoggedInUser user(conn, QStringLiteral("ADMIN"));
        ClsKorVisWebCam webCam;
        webCam.SetKorvisUser(user);
        webCam.SaveToDatabase = true;
        // With SaveToDatabase set, GetImage must return a 150 by 180 image for the admission that
        // has the row, and a null image for one that has none.
        QCOMPARE(webCam.GetImage(QStringLiteral("PATIENT"), QStringLiteral("10000001"), QStringLiteral("PatientImages")).size(),
                 QSize(150, 180));
        QVERIFY(webCam.GetImage(QStringLiteral("PATIENT"), QStringLiteral("10000002"), QStringLiteral("PatientImages")).isNull());
    }
};

} // namespace tst_admissiondemo

KORVIS_TEST_MAIN(tst_admissiondemo::TestAdmissionDemo)
#include "tst_admissiondemo.moc"
