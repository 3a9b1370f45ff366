/*
 * Drives the birth-certificate window end to end against a fresh fixture database: it loads a
 * child's admission and stored certificate, checks boxes as the clerk leaves them, saves through
 * the storing procedure and opens the certificate report. Every test gets its database,
 * patient-class factory and pinned workstation clock from init, and cleanup tears them down in
 * reverse after releasing every shared form. The tests reach the one shared window through
 * openWindow, answer its modal prompts and dialogs with ScriptedPrompt, and check results by
 * reading rows back (certificateRow, StoredRows) or by reading the report's page text. A second
 * connection with its own clsAdmission plays another station, to test the hold the window keeps on
 * the admission.
 */
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"
#include "ScriptedPrompt.h"
#include "StoredRows.h"
#include "TestMain.h"
#include "core/Session.h"
#include "core/modFunctions.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientClass.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "platform/sql/Procedures.h"
#include "platform/ui/OptionButtons.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmBirthCertificate.h"
#include "reports/frmReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest>

namespace tst_birthcertificate {

namespace {

using namespace AdmissionFixture;

// A list value is laid out as the name, exactly 100 blanks, then the code. Stored values are
// compared with these blanks included, so the padding has to match character for character.
const QString Gap(100, QLatin1Char(' '));
// "Filipino" (8) + 100 blanks + "Fil" (3) gives a 111-character value. This proper-case form is
// what is stored, while the list shows the name and code in capitals (see the itemText check in
// newCertificateStartsEmpty).
const QString Filipino = QStringLiteral("Filipino") + Gap + QStringLiteral("Fil");
const QString American = QStringLiteral("American") + Gap + QStringLiteral("Ame");
const QString Catholic = QStringLiteral("Roman Catholic") + Gap + QStringLiteral("Rc");
const QString Iglesia = QStringLiteral("Iglesia Ni Cristo") + Gap + QStringLiteral("Inc");

// The same instance comes back on every call until cleanup's FormBase::releaseAll. That is why a
// test can call openWindow again, ignore the result and keep checking its earlier reference.
frmBirthCertificate& window()
{
    return FormBase::shared<frmBirthCertificate>();
}

// Sets the admission ID before Load, because Load reads the admission for that ID. It shows the
// window only if the load took; the default ID opens the fixture's newborn.
frmBirthCertificate& openWindow(const QString& idNum = NewbornIDNum)
{
    frmBirthCertificate& w = window();
    w.setIDNumber(idNum);
    w.Load();
    // A load that refused has told the clerk why, as the command's does; showing would load again.
    if (!w.isLoaded())
        return w;
    w.Show(false);
    // The clerk works in the window: it is the active one, so its boxes take the focus.
    QApplication::setActiveWindow(&w);
    return w;
}

// The data tables name controls as strings, so one lookup by object name lets a single table row
// address any list. A missing name is recorded as a test failure.
QComboBox* list(frmBirthCertificate& w, const QString& name)
{
    auto* found = w.findChild<QComboBox*>(name);
    if (!found)
        QTest::qFail(qPrintable(name + QStringLiteral(" is no list")), __FILE__, __LINE__);
    return found;
}

// Finds a line edit by object name, for data rows that name a text box; a missing name is recorded
// as a test failure.
QLineEdit* box(frmBirthCertificate& w, const QString& name)
{
    auto* found = w.findChild<QLineEdit*>(name);
    if (!found)
        QTest::qFail(qPrintable(name + QStringLiteral(" is no box")), __FILE__, __LINE__);
    return found;
}

// A stored certificate with every value given, straight through the storing procedure.
void storeCertificate(Conn& conn, const QString& hospNum, const QMap<QString, QString>& values)
{
    // These 22 names must follow the procedure's parameter order after the hospital number. Keys
    // that are not in values become a default QString. For example, {{"TypeOfBirth","Z"}} sends 23
    // arguments: the hospital number, "Z", then 21 empty strings.
    const QStringList columns{"TypeOfBirth",       "MultiBirth",      "BirthOrder",   "Weight",         "MotherLastName",
                              "MotherFirstName",   "MotherMiddleName", "MCitizenship", "MReligion",      "MOccupation",
                              "MAge",              "TotalBornAlive",  "TotalBornLiving", "TotalBornAliveButDead",
                              "FatherLastName",    "FatherFirstName", "FatherMiddleName", "FCitizenship", "FReligion",
                              "FOccupation",       "FAge",            "Residence"};
    QVariantList args{hospNum};
    for (const QString& column : columns)
        args.append(values.value(column));
    // Calling the procedure directly puts a certificate in place before the window opens.
    // failedSaveKeepsTheWindow swaps out this same procedure to make the window's own save fail.
    conn.callProc(QStringLiteral("Patient_Data..sp_Adm_InsertUpdateBirthCertificate"), args);
}

} // namespace

// The birth-certificate window: loading the child and its stored certificate, the checks of the
// child's boxes, Save/Print with its report, and the admission it holds while it is open.
class tst_BirthCertificate : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdmissionFormSession> db;
    // Built on the session's connection and handed to session().PatientClass in init. cleanup
    // clears that pointer before resetting the factory, so the session never points at a destroyed
    // object.
    std::unique_ptr<clsPatientClass> factory;

    // Tests use RecordCount to prove that a save wrote one row, or none, for the hospital number.
    Recordset certificateRow(const QString& hospNum = NewbornHospNum)
    {
        return db->conn().query(QStringLiteral("SELECT * FROM Patient_Data.tbAdmBirthCertificate WHERE HospNum = ?"), {hospNum});
    }

    // Save/Print with the certificate's viewer closed as soon as it shows; the viewer's page text
    // comes back, or a null text when no viewer showed.
    QString savePrint(frmBirthCertificate& w)
    {
        // The handler runs when a modal of class frmReportViewer appears. It checks that the
        // viewer was given the certificate report with one parameter, copies page 0's text, and
        // closes the viewer so the click on Save/Print can return.
        ScriptedPrompt script;
        QString page;
        script.onModal(QStringLiteral("frmReportViewer"), [&](QDialog& viewer) {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Birth Certificate"));
            // The viewer comes in as a plain QDialog; it is cast to reach its viewer control and
            // that control's report source.
            const std::shared_ptr<Report>& report = static_cast<ReportViewerWindow&>(viewer).CRViewer1->reportSource();
            QCOMPARE(report->definition().file, ProgramFolderReport(QStringLiteral("ReportBirthCertificate.rpt")));
            QCOMPARE(report->parameterCount(), 1);
            // The expected parameter is fixed to the newborn's hospital number, so savePrint fits
            // only a window opened on the newborn.
            QCOMPARE(report->parameterValue(0).toString(), NewbornHospNum);
            page = report->pages().pageText(0);
            viewer.close();
        });
        // cmdOptions[0] is Save/Print. If no viewer appears, page stays a null QString, and
        // callers test for that with isNull.
        w.cmdOptions[0].click();
        script.verify();
        return page;
    }

private Q_SLOTS:
    void init()
    {
        // Each test starts from a new session with every fixture row inserted, so rows stored by
        // one test never reach another.
        db = std::make_unique<AdmissionFormSession>();
        insertAll(db->conn());
        factory = std::make_unique<clsPatientClass>(db->conn());
        session().PatientClass = factory.get();
        session().CompanyName = QStringLiteral("TEST HOSPITAL");
        // The workstation's "now" is pinned, so birthDateCheck's ages and the record lock's times
        // are the same on every run. A birth date equal to this day gives age 0.
        Clock::setWorkstationNow(QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
    }
    void cleanup()
    {
        // Forms go first: they still use the session's patient class and connection, which are
        // torn down after them.
        FormBase::releaseAll();
        session().PatientClass = nullptr;
        factory.reset();
        // An empty QDateTime clears the pinned time before the database is dropped last.
        Clock::setWorkstationNow({});
        db.reset();
    }

    // Each value set in the window is stored, and a fresh opening shows it again.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("control");
        // An index is given as text and turned into an int by roundTrip; "" clears the options or
        // sets the list to -1.
        QTest::addColumn<QString>("typed");    // a box's text; an option's or list entry's index, "" for none
        QTest::addColumn<QString>("specify");  // the multiple-birth box beside the options
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reloaded"); // what the control shows after a fresh opening

        QTest::newRow("single") << "optTypeBirth" << "0" << "" << "TypeOfBirth" << "S" << "0";
        QTest::newRow("twin") << "optTypeBirth" << "1" << "" << "TypeOfBirth" << "D" << "1";
        QTest::newRow("triplet") << "optTypeBirth" << "2" << "" << "TypeOfBirth" << "T" << "2";
        // With no option chosen, the window sends "T", and a fresh opening then selects option 2
        // (triplet) to match.
        QTest::newRow("no type chosen sends T") << "optTypeBirth" << "" << "" << "TypeOfBirth" << "T" << "2";
        QTest::newRow("first") << "optMulti" << "0" << "" << "MultiBirth" << "1" << "0";
        QTest::newRow("second") << "optMulti" << "1" << "" << "MultiBirth" << "2" << "1";
        QTest::newRow("other, specified") << "optMulti" << "2" << "THIRD" << "MultiBirth" << "THIRD" << "2";
        // With no option chosen, the specify box's text is what is stored. On reload that value is
        // not "1" or "2", so option 2 (other) is selected and the box shows it again.
        QTest::newRow("none chosen sends the specify box") << "optMulti" << "" << "FOURTH" << "MultiBirth" << "FOURTH" << "2";
        // An empty specify box stores "" and still reloads as option 2 with an empty box.
        QTest::newRow("none chosen, empty box: reloads as other") << "optMulti" << "" << "" << "MultiBirth" << "" << "2";
        QTest::newRow("birth order") << "txtBirthOrder" << "second" << "" << "BirthOrder" << "second" << "second";
        QTest::newRow("weight") << "txtWeight" << "3.2 kg" << "" << "Weight" << "3.2 kg" << "3.2 kg";
        QTest::newRow("mother's last name") << "txtMLastName" << "LOPEZ" << "" << "MotherLastName" << "LOPEZ" << "LOPEZ";
        QTest::newRow("mother's first name") << "txtMFirstname" << "ANA" << "" << "MotherFirstName" << "ANA" << "ANA";
        QTest::newRow("mother's middle name") << "txtMMiddleName" << "CRUZ" << "" << "MotherMiddleName" << "CRUZ" << "CRUZ";
        // Entries are sorted by name (American, Filipino), so index 1 stores the padded Filipino
        // value.
        QTest::newRow("mother's citizenship with its blanks")
            << "cmbMCitizen" << "1" << "" << "MCitizenship" << Filipino << "1";
        QTest::newRow("mother's religion") << "cmbMReligion" << "0" << "" << "MReligion" << Iglesia << "0";
        QTest::newRow("mother's occupation") << "txtMOccupation" << "NURSE" << "" << "MOccupation" << "NURSE" << "NURSE";
        QTest::newRow("mother's age") << "txtAgeBirth" << "31" << "" << "MAge" << "31" << "31";
        QTest::newRow("born alive") << "txtBornAlive" << "2" << "" << "TotalBornAlive" << "2" << "2";
        QTest::newRow("still living") << "txtChildLiving" << "2" << "" << "TotalBornLiving" << "2" << "2";
        QTest::newRow("born alive, now dead") << "txtAliveDead" << "0" << "" << "TotalBornAliveButDead" << "0" << "0";
        QTest::newRow("residence") << "Text1" << "21 LUNA ST., CEBU CITY" << "" << "Residence" << "21 LUNA ST., CEBU CITY"
                                   << "21 LUNA ST., CEBU CITY";
        QTest::newRow("father's pasted apostrophe") << "txtFLastName" << "D'ANGELO" << "" << "FatherLastName" << "D'ANGELO"
                                                    << "D'ANGELO";
        QTest::newRow("father's first name") << "txtFFirstname" << "LUIS" << "" << "FatherFirstName" << "LUIS" << "LUIS";
        QTest::newRow("father's middle name") << "txtFMiddleName" << "SY" << "" << "FatherMiddleName" << "SY" << "SY";
        // The father's citizenship list is named with "cmd". The "cm" prefix test in roundTrip
        // sends it to the list branch like the "cmb" lists.
        QTest::newRow("father's citizenship") << "cmdFCitizenship" << "0" << "" << "FCitizenship" << American << "0";
        QTest::newRow("father's religion") << "cmbFReligion" << "1" << "" << "FReligion" << Catholic << "1";
        QTest::newRow("father's occupation") << "txtFOccupation" << "SEAMAN" << "" << "FOccupation" << "SEAMAN" << "SEAMAN";
        QTest::newRow("father's age") << "txtPAgeBirth" << "35" << "" << "FAge" << "35" << "35";
        // Index -1 (nothing chosen) is stored as an empty text and reloads as -1.
        QTest::newRow("list left alone is stored empty") << "cmbFReligion" << "" << "" << "FReligion" << "" << "";
    }
    void roundTrip()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, specify);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, reloaded);

        frmBirthCertificate& w = openWindow();
        // An empty index clears every option. Otherwise the option at that index is selected.
        auto setOption = [](ControlArray<QRadioButton>& options, const QString& index) {
            if (index.isEmpty())
                clearOptions(options);
            else
                selectOption(options, index.toInt());
        };
        if (control == QLatin1String("optTypeBirth")) {
            setOption(w.optTypeBirth, typed);
        } else if (control == QLatin1String("optMulti")) {
            setOption(w.optMulti, typed);
            // The specify box is set only for the multiple-birth rows, so each other row leaves it
            // empty.
            w.txtMultiOtherSpecify->setText(specify);
        } else if (control.startsWith(QLatin1String("cm"))) {
            list(w, control)->setCurrentIndex(typed.isEmpty() ? -1 : typed.toInt());
        } else {
            box(w, control)->setText(typed);
        }

        // A non-null page proves the report viewer showed. After a successful save the window is
        // unloaded (next check), so the second openWindow loads from the stored row.
        QVERIFY(!savePrint(w).isNull());
        QVERIFY(!w.isLoaded());

        const Recordset row = certificateRow();
        // Exactly one row: a save inserts the newborn's certificate and does not add a duplicate.
        QCOMPARE(row.RecordCount(), 1);
        QCOMPARE(row.textOrEmpty(column), stored);

        frmBirthCertificate& again = openWindow();
        if (control == QLatin1String("optTypeBirth")) {
            QCOMPARE(selectedOption(again.optTypeBirth), reloaded.toInt());
        } else if (control == QLatin1String("optMulti")) {
            QCOMPARE(selectedOption(again.optMulti), reloaded.toInt());
            // The box is expected to show the stored text only when option 2 is reloaded. For
            // "other, specified" it shows "THIRD"; for "second" (index 1) it must be empty.
            QCOMPARE(again.txtMultiOtherSpecify->text(), reloaded == QLatin1String("2") ? stored : QString());
        } else if (control.startsWith(QLatin1String("cm"))) {
            // An empty list value reloads as nothing chosen, as it was left.
            const QComboBox* shown = list(again, control);
            QCOMPARE(shown->currentIndex(), reloaded.isEmpty() ? -1 : reloaded.toInt());
        } else {
            QCOMPARE(box(again, control)->text(), reloaded);
        }
    }

    // The child's part comes from the patient record; a child without a certificate starts
    // with empty boxes, no option of the birth chosen and nothing selected in the lists.
    void newCertificateStartsEmpty_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QStringList>("child");  // hospital number, last, first, middle, birth date
        // An invalid QVariant leaves the fixture's Sex untouched. QVariant(QString()) overwrites
        // it with an empty value, and "U" overwrites it with a code no option holds.
        QTest::addColumn<QVariant>("storedSex");   // invalid: as the fixture has it
        // Index of the selected sex option: 0 male, 1 female, -1 none selected.
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("sexNote");   // empty: hidden
        const QStringList newborn{NewbornHospNum, "REYES", "BABY BOY", "LOPEZ", "05/01/2024"};
        QTest::newRow("the newborn") << NewbornIDNum << newborn << QVariant() << 0 << "";
        // An empty birth date means it is read from the master record at run time (see below),
        // rather than written into the data.
        QTest::newRow("a woman") << MotherIDNum << QStringList{MotherHospNum, "REYES", "ANA", "LOPEZ", ""} << QVariant() << 1 << "";
        QTest::newRow("no sex on record: male") << NewbornIDNum << newborn << QVariant(QString()) << 0 << "";
        // No option is selected, and the label names the stored code instead.
        QTest::newRow("a sex neither option holds") << NewbornIDNum << newborn << QVariant(QStringLiteral("U")) << -1
                                                    << "On file: code U";
    }
    void newCertificateStartsEmpty()
    {
        QFETCH(QString, idNum);
        QFETCH(QStringList, child);
        QFETCH(QVariant, storedSex);
        QFETCH(int, sex);
        QFETCH(QString, sexNote);
        // The update runs before the window opens, because the window reads Sex while it loads.
        if (storedSex.isValid())
            db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Sex = ? WHERE HospNum = ?"),
                               {storedSex, child.at(0)});
        QString birth = child.at(4);
        // For the mother row, the expected text is her BirthDate from tbMaster formatted
        // MM/dd/yyyy, which is the form displayText is compared in.
        if (birth.isEmpty()) {
            const Recordset rs = db->conn().query(QStringLiteral("SELECT BirthDate FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                                                  {child.at(0)});
            birth = rs.date(QStringLiteral("BirthDate")).toString(QStringLiteral("MM/dd/yyyy"));
        }

        frmBirthCertificate& w = openWindow(idNum);

        QCOMPARE(w.txtIDNum->text(), idNum);
        QCOMPARE(w.txtHospNum->text(), child.at(0));
        QCOMPARE(w.txtPatientName[0].text(), child.at(1));
        QCOMPARE(w.txtPatientName[1].text(), child.at(2));
        QCOMPARE(w.txtPatientName[2].text(), child.at(3));
        QCOMPARE(w.txtBirthDate->displayText(), birth);
        // The age box starts empty even when a birth date is shown.
        QCOMPARE(w.txtAge->text(), QString());
        QCOMPARE(selectedOption(w.optSex), sex);
        QCOMPARE(w.lblStoredSex->isVisible(), !sexNote.isEmpty());
        QCOMPARE(w.lblStoredSex->text(), sexNote);
        QCOMPARE(selectedOption(w.optTypeBirth), -1);
        QVERIFY(!w.lblStoredTypeBirth->isVisible());
        QCOMPARE(selectedOption(w.optMulti), -1);
        // All 17 certificate text boxes, the multiple-birth specify box among them, start empty
        // for a child with no certificate.
        for (QLineEdit* certificateBox : {w.txtMultiOtherSpecify, w.txtBirthOrder, w.txtWeight, w.txtMLastName, w.txtMFirstname,
                                          w.txtMMiddleName, w.txtMOccupation, w.txtAgeBirth, w.txtBornAlive, w.txtChildLiving,
                                          w.txtAliveDead, w.Text1, w.txtFLastName, w.txtFFirstname, w.txtFMiddleName,
                                          w.txtFOccupation, w.txtPAgeBirth})
            QCOMPARE(certificateBox->text(), QString());
        // Each citizenship list holds the two table entries. The shown text is the name and code
        // in capitals with the 100-blank gap, and nothing is chosen.
        for (QComboBox* entries : {w.cmbMCitizen, w.cmdFCitizenship}) {
            QCOMPARE(entries->count(), 2);
            QCOMPARE(entries->itemText(0), QStringLiteral("AMERICAN") + Gap + QStringLiteral("AME"));
            QCOMPARE(entries->currentIndex(), -1);
        }
        for (QComboBox* entries : {w.cmbMReligion, w.cmbFReligion}) {
            QCOMPARE(entries->count(), 2);
            QCOMPARE(entries->currentIndex(), -1);
        }
        // Save/Print is enabled on a new certificate, so it can be stored straight away.
        QVERIFY(w.cmdOptions[0].isEnabled());
    }

    // The matching pass: a stored value selects the entry whose list value equals it. One that
    // equals none (a code the table no longer has, another program's spelling) stands in an
    // entry of its own, shown and saved back as stored; an empty one selects nothing. An
    // apostrophe from the store is kept.
    void storedListValuesSelectByTheMatchingPass()
    {
        // "Martian" matches no father's citizenship entry. The upper-cased Iglesia value matches
        // no religion entry because case counts. "X" is no type option, and the apostrophe tests
        // that the text goes into the store unchanged.
        storeCertificate(db->conn(), NewbornHospNum,
                         {{"TypeOfBirth", "X"}, {"MCitizenship", American}, {"FCitizenship", QStringLiteral("Martian")},
                          {"MReligion", Iglesia.toUpper()}, {"FReligion", Iglesia},
                          {"FatherLastName", QStringLiteral("O'NEIL")}});

        frmBirthCertificate& w = openWindow();

        // The entries are in name order: AMERICAN, FILIPINO; IGLESIA NI CRISTO, ROMAN CATHOLIC.
        QCOMPARE(w.cmbMCitizen->currentIndex(), 0);
        // Index 2 comes after the two table entries: the unmatched stored value was added as a
        // third entry and selected.
        QCOMPARE(w.cmdFCitizenship->currentIndex(), 2);
        QCOMPARE(w.cmdFCitizenship->currentText(), QStringLiteral("Martian"));
        // Letter case counts: the list value is in proper case.
        QCOMPARE(w.cmbMReligion->currentIndex(), 2);
        QCOMPARE(w.cmbMReligion->currentText(), Iglesia.toUpper());
        QCOMPARE(w.cmbFReligion->currentIndex(), 0);
        // With "X", no type option is selected, and the label shows the code instead.
        QCOMPARE(selectedOption(w.optTypeBirth), -1);
        QVERIFY(w.lblStoredTypeBirth->isVisible());
        QCOMPARE(w.lblStoredTypeBirth->text(), QStringLiteral("On file: code X"));
        QCOMPARE(w.txtFLastName->text(), QStringLiteral("O'NEIL"));
        // The added entries belong to this certificate alone.
        QCOMPARE(w.cmbMCitizen->count(), 2);

        // Saved again as it stands, the apostrophe goes into the store unharmed and so do the
        // values no entry gives.
        QVERIFY(!savePrint(w).isNull());
        const Recordset row = certificateRow();
        QCOMPARE(row.textOrEmpty(QStringLiteral("FatherLastName")), QStringLiteral("O'NEIL"));
        QCOMPARE(row.textOrEmpty(QStringLiteral("FCitizenship")), QStringLiteral("Martian"));
        QCOMPARE(row.textOrEmpty(QStringLiteral("MReligion")), Iglesia.toUpper());
        QCOMPARE(row.textOrEmpty(QStringLiteral("TypeOfBirth")), QStringLiteral("X"));

        // Another entry chosen is the clerk's value.
        frmBirthCertificate& again = openWindow();
        // Index 1 in name order is Filipino, so the stored value becomes the padded proper-case
        // Filipino, replacing "Martian".
        again.cmdFCitizenship->setCurrentIndex(1);
        QVERIFY(!savePrint(again).isNull());
        QCOMPARE(certificateRow().textOrEmpty(QStringLiteral("FCitizenship")), Filipino);
        // The kept type "X" is saved back untouched, because no option was chosen on this opening
        // either.
        QCOMPARE(certificateRow().textOrEmpty(QStringLiteral("TypeOfBirth")), QStringLiteral("X"));
    }

    // The window opened on a certificate whose type of birth no option holds, then on a child
    // without one: the new certificate starts with no type and is stored as it always was.
    void typeKeptForOneCertificateOnly()
    {
        // The mother's stored type "Z" is one no option holds, so her window shows the on-file
        // label.
        storeCertificate(db->conn(), MotherHospNum, {{"TypeOfBirth", "Z"}});
        {
            frmBirthCertificate& before = openWindow(MotherIDNum);
            QVERIFY(before.lblStoredTypeBirth->isVisible());
            ScriptedPrompt script;
            script.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
            // cmdOptions[1] is Exit. Answering Yes closes the window without saving, so her row
            // keeps "Z".
            before.cmdOptions[1].click();
            script.verify();
        }
        // The same shared window now opens on the newborn, which has no certificate. Neither the
        // "Z" nor its label may carry over.
        frmBirthCertificate& w = openWindow();
        QCOMPARE(selectedOption(w.optTypeBirth), -1);
        QVERIFY(!w.lblStoredTypeBirth->isVisible());
        QVERIFY(!savePrint(w).isNull());
        // No type chosen is stored as "T", as in roundTrip's "no type chosen sends T" row.
        QCOMPARE(certificateRow().textOrEmpty(QStringLiteral("TypeOfBirth")), QStringLiteral("T"));
        QCOMPARE(certificateRow(MotherHospNum).textOrEmpty(QStringLiteral("TypeOfBirth")), QStringLiteral("Z"));
    }

    void editKeepsWhatTheClerkLeft_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");       // a box's text, or an option's or list entry's index
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("father");  // the father's stored citizenship and religion
        QTest::addColumn<QString>("type");        // the stored type of birth
        const QStringList listed{American, Iglesia};
        // type defaults to "S", a type an option holds, so most rows need only the control, value,
        // change and father values.
        auto row = [](const char* tag, const QString& control, const QString& value, const QString& change,
                      const QStringList& father, const QString& type = QStringLiteral("S")) {
            QTest::newRow(tag) << control << value << change << father << type;
        };
        // An empty control touches nothing, so the save must leave every column as it was and
        // changes() is empty.
        row("nothing changed", "", "", "", listed);
        row("type of birth", "optTypeBirth", "1", "typeofbirth: S -> D", listed);
        row("multiple birth", "optMulti", "0", "multibirth: 2 -> 1", listed);
        row("birth order", "txtBirthOrder", "THIRD", "birthorder: SECOND -> THIRD", listed);
        row("weight", "txtWeight", "3.3 KG", "weight: 3.1 KG -> 3.3 KG", listed);
        row("mother's citizenship", "cmbMCitizen", "0", "mcitizenship: " + Filipino + " -> " + American, listed);
        row("mother's religion", "cmbMReligion", "0", "mreligion: " + Catholic + " -> " + Iglesia, listed);
        row("mother's age", "txtAgeBirth", "32", "mage: 31 -> 32", listed);
        row("residence", "Text1", "9 RIZAL AVE., CEBU CITY", "residence: 21 LUNA ST., CEBU CITY -> 9 RIZAL AVE., CEBU CITY", listed);
        row("father's name", "txtFLastName", "REYES-SY", "fatherlastname: REYES -> REYES-SY", listed);
        row("father's citizenship", "cmdFCitizenship", "1", "fcitizenship: " + American + " -> " + Filipino, listed);
        // Index -1 clears the list, and the column goes from the Iglesia value to null.
        row("father's religion", "cmbFReligion", "-1", "freligion: " + Iglesia + " -> <null>", listed);
        row("father's age", "txtPAgeBirth", "36", "fage: 35 -> 36", listed);
        // Values no entry of the lists gives: a code the table no longer has, none chosen.
        row("a citizenship no entry gives", "txtWeight", "3.3 KG", "weight: 3.1 KG -> 3.3 KG", {"Martian", Iglesia});
        // The father's religion stored as a null QString must stay as it was after the save; only
        // the weight is reported changed.
        row("a religion never chosen", "txtWeight", "3.3 KG", "weight: 3.1 KG -> 3.3 KG", {American, QString()});
        // A type of birth no option holds: kept beside another field's edit, replaced by a choice.
        row("a type of birth no option holds", "txtWeight", "3.3 KG", "weight: 3.1 KG -> 3.3 KG", listed, "Q");
        row("a type of birth no option holds, chosen", "optTypeBirth", "0", "typeofbirth: Q -> S", listed, "Q");
        // An empty stored type selects no option and is saved as "T". The diff shows the old value
        // as empty text, not as <null>.
        row("a type of birth left empty shows and saves triplet", "", "", "typeofbirth:  -> T", listed, "");
    }

    // A stored certificate with every field given, one field changed, Save/Print: every other
    // column stays as stored, and the child's own record (its moment of birth) is not written.
    // The window was open for the mother's admission before, as a clerk goes from one to the next.
    void editKeepsWhatTheClerkLeft()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(QString, change);
        QFETCH(QStringList, father);
        QFETCH(QString, type);
        // Every column is given, so a save that rewrote any untouched field with another value
        // would show up as an extra change.
        storeCertificate(db->conn(), NewbornHospNum,
                         {{"TypeOfBirth", type}, {"MultiBirth", "2"}, {"BirthOrder", "SECOND"}, {"Weight", "3.1 KG"},
                          {"MotherLastName", "LOPEZ"}, {"MotherFirstName", "ANA"}, {"MotherMiddleName", "CRUZ"},
                          {"MCitizenship", Filipino}, {"MReligion", Catholic}, {"MOccupation", "NURSE"}, {"MAge", "31"},
                          {"TotalBornAlive", "2"}, {"TotalBornLiving", "2"}, {"TotalBornAliveButDead", "0"},
                          {"FatherLastName", "REYES"}, {"FatherFirstName", "LUIS"}, {"FatherMiddleName", "SY"},
                          {"FCitizenship", father.at(0)}, {"FReligion", father.at(1)}, {"FOccupation", "SEAMAN"}, {"FAge", "35"},
                          {"Residence", "21 LUNA ST., CEBU CITY"}});
        // The mother's own certificate has a type no option holds: it stays with her.
        storeCertificate(db->conn(), MotherHospNum, {{"TypeOfBirth", "Z"}, {"FCitizenship", QStringLiteral("Martian")}});
        {
            frmBirthCertificate& before = openWindow(MotherIDNum);
            QCOMPARE(before.lblStoredTypeBirth->text(), QStringLiteral("On file: code Z"));
            ScriptedPrompt script;
            script.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
            before.cmdOptions[1].click();
            script.verify();
        }
        // The snapshot is taken after the mother's window closed and before the newborn's opens.
        // It covers the certificate row and the child's master record, so changes() lists only
        // what this one save wrote.
        const StoredRows stored(db->conn(), {{QStringLiteral("Patient_Data.tbAdmBirthCertificate"), QStringLiteral("HospNum"),
                                              NewbornHospNum},
                                             {QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), NewbornHospNum}});

        frmBirthCertificate& w = openWindow();
        // Controls named "opt" choose the type or multiple-birth options; "cm" names go to a list;
        // anything else non-empty goes to a box.
        if (control.startsWith(QLatin1String("opt")))
            selectOption(control == QLatin1String("optTypeBirth") ? w.optTypeBirth : w.optMulti, value.toInt());
        else if (control.startsWith(QLatin1String("cm")))
            list(w, control)->setCurrentIndex(value.toInt());
        else if (!control.isEmpty())
            box(w, control)->setText(value);
        QVERIFY(!savePrint(w).isNull());
        // Each change is reported as table[row].column: old -> new, with lower-case names. Only
        // the certificate's row 0 is expected; any tbMaster change would fail the comparison.
        QCOMPARE(stored.changes(), change.isEmpty() ? QStringList() : QStringList{"tbadmbirthcertificate[0]." + change});
    }

    // Leaving the birth date box: the age in whole years, or the box's refusal.
    void birthDateCheck_data()
    {
        // The birth date text typed before leaving the box.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("age");
        QTest::addColumn<bool>("ageEnabled");
        // The age is preset to 7. A blank date is accepted, leaves that 7 alone and keeps the age
        // box enabled for typing.
        QTest::newRow("blank: the age may be typed") << "" << true << "7" << true;
        QTest::newRow("today: age 0") << "05/03/2024" << true << "0" << false;
        // Whole years only: two years and seven months gives 2, not 3.
        QTest::newRow("two years and seven months: whole years") << "10/01/2021" << true << "2" << false;
        QTest::newRow("three years") << "05/03/2021" << true << "3" << false;
        // Each refused row keeps the preset 7 with the age box disabled.
        QTest::newRow("after today") << "05/04/2024" << false << "7" << false;
        // The month and day are in range but the day does not exist in that month, so the date is
        // refused.
        QTest::newRow("not a date") << "02/30/2024" << false << "7" << false;
        QTest::newRow("half typed") << "05/0" << false << "7" << false;
    }
    void birthDateCheck()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, age);
        QFETCH(bool, ageEnabled);
        frmBirthCertificate& w = openWindow();
        // The preset 7 shows whether leaving the date box rewrote the age or left it alone.
        w.txtAge->setText(QStringLiteral("7"));
        w.txtBirthDate->setText(typed);
        ScriptedPrompt script;
        if (!accepted)
            script.expectMessage(QStringLiteral("Invalid date..."), vbOK);

        // leaveWithTab reports whether the focus actually left the box; a refusal keeps it there.
        QCOMPARE(leaveWithTab(w, w.txtBirthDate), accepted);

        script.verify();
        if (!accepted) {
            QCOMPARE(script.shown().at(0).text, QStringLiteral("Invalid date..."));
            // Icon 0: the refusal shows with no icon.
            QCOMPARE(script.shown().at(0).icon, 0);
        }
        QCOMPARE(w.txtAge->text(), age);
        // The age box is disabled after every non-blank typed date, whether it was accepted or
        // refused.
        QCOMPARE(enabledFlag(w.txtAge), ageEnabled);
    }

    // Leaving a name box of the child: blank last name, blank middle name, the spelling question.
    void nameCheck_data()
    {
        // Index into the three name boxes: 0 last, 1 first, 2 middle.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        // Otherwise, the button the scripted prompt answers with.
        QTest::addColumn<int>("answer");     // 0: no question
        QTest::addColumn<bool>("accepted");
        // A blank last name keeps the focus without any message.
        QTest::newRow("blank last name: kept without a word") << 0 << "" << 0 << false;
        // A middle name of only blanks counts as blank and is accepted with no question.
        QTest::newRow("blank middle name: accepted") << 2 << "  " << 0 << true;
        QTest::newRow("known last name") << 0 << "REYES" << 0 << true;
        QTest::newRow("unknown last name, correct") << 0 << "ZYXWA" << int(vbYes) << true;
        QTest::newRow("unknown last name, not correct") << 0 << "ZYXWA" << int(vbNo) << false;
        // An unknown middle name gets the same last-name question, and answering No keeps the
        // focus.
        QTest::newRow("unknown middle name asked as a last name") << 2 << "QWERTZ" << int(vbNo) << false;
        QTest::newRow("first name is not checked") << 1 << "" << 0 << true;
        // "JR" is a label rather than part of the last name. One OK-only message is shown and the
        // focus stays.
        QTest::newRow("a label in the last name") << 0 << "REYES JR" << int(vbOK) << false;
    }
    void nameCheck()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        frmBirthCertificate& w = openWindow();
        w.txtPatientName[index].setText(typed);
        ScriptedPrompt script;
        // A scripted answer is registered only when a question is expected; a row with 0 expects
        // no prompt at all.
        if (answer != 0)
            script.answer(answer);

        QCOMPARE(leaveWithTab(w, &w.txtPatientName[index]), accepted);

        script.verify();
        // A row either expects no prompt or exactly one.
        QCOMPARE(script.shown().size(), answer == 0 ? 0 : 1);
        // Only the Yes/No spelling question is checked by its opening text; the OK message for a
        // label is not.
        if (answer == vbYes || answer == vbNo)
            QVERIFY(script.shown().at(0).text.startsWith(QStringLiteral("The last name '")));
    }

    // Exit asks; No keeps the window with everything typed; Exit runs no check of the box left.
    void exitAsks()
    {
        frmBirthCertificate& w = openWindow();
        w.txtMLastName->setText(QStringLiteral("LOPEZ"));
        // A later date is typed into the focused date box. If Exit ran the date box's check, an
        // "Invalid date..." message would appear that the script does not expect.
        w.txtBirthDate->setText(QStringLiteral("05/09/2024"));
        w.txtBirthDate->setFocus();
        ScriptedPrompt script;
        const QString question = QStringLiteral("Are you sure you want to exit w/o saving?");
        // The answers are used in order: the first click gets No, the second Yes.
        script.expectMessage(question, vbNo).expectMessage(question, vbYes);

        // A real mouse click, unlike click(), moves the focus away from the date box, which is
        // what would trigger its leave check.
        QTest::mouseClick(&w.cmdOptions[1], Qt::LeftButton);
        QVERIFY(w.isLoaded());
        QCOMPARE(w.txtMLastName->text(), QStringLiteral("LOPEZ"));
        // The question offers Yes and No with the question icon.
        QCOMPARE(script.shown().at(0).buttons, int(vbYesNo));
        QCOMPARE(script.shown().at(0).icon, int(vbQuestion));
        QTest::mouseClick(&w.cmdOptions[1], Qt::LeftButton);

        script.verify();
        QVERIFY(!w.isLoaded());
        // Exiting after Yes stores nothing.
        QCOMPARE(certificateRow().RecordCount(), 0);
    }

    // Enter moves on from a box, a list and an option, and presses a button; a typed apostrophe
    // is dropped everywhere; the child's name boxes take name characters in capitals.
    void keys()
    {
        frmBirthCertificate& w = openWindow();
        // It returns false if the widget cannot take the focus, so a disabled or hidden control
        // cannot pass as having moved on.
        auto enterMovesOn = [&](QWidget* from) {
            from->setFocus();
            if (QApplication::focusWidget() != from)
                return false;
            QTest::keyClick(from, Qt::Key_Return);
            QCoreApplication::processEvents();
            return QApplication::focusWidget() != from;
        };
        QVERIFY(enterMovesOn(w.txtWeight));
        QVERIFY(enterMovesOn(w.cmbMCitizen));
        QVERIFY(enterMovesOn(&w.optTypeBirth[1]));

        w.txtMOccupation->setFocus();
        // Every apostrophe is dropped as it is typed: "O'NEIL'S" becomes "ONEILS".
        QTest::keyClicks(w.txtMOccupation, QStringLiteral("O'NEIL'S"));
        QCOMPARE(w.txtMOccupation->text(), QStringLiteral("ONEILS"));
        w.txtPatientName[1].clear();
        w.txtPatientName[1].setFocus();
        // In a name box, lower case is raised and both the digit and the apostrophe are dropped:
        // "baby 2'" becomes "BABY ".
        QTest::keyClicks(&w.txtPatientName[1], QStringLiteral("baby 2'"));
        QCOMPARE(w.txtPatientName[1].text(), QStringLiteral("BABY "));
        // The age box may be disabled after the newborn's birth date loads. It is enabled here so
        // it can take the focus and the keys.
        w.txtAge->setEnabled(true);
        w.txtAge->clear();
        w.txtAge->setFocus();
        // The age box keeps digits and the point and drops letters: "1a.5" becomes "1.5".
        QTest::keyClicks(w.txtAge, QStringLiteral("1a.5"));
        QCOMPARE(w.txtAge->text(), QStringLiteral("1.5"));

        // Enter on Exit presses it.
        w.cmdOptions[1].setFocus();
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbNo);
        QTest::keyClick(&w.cmdOptions[1], Qt::Key_Return);
        script.verify();
        // Answering No leaves the window open with the focus still on Exit.
        QCOMPARE(QApplication::focusWidget(), &w.cmdOptions[1]);
    }

    // A store that fails is told; the window stays with everything typed and no report opens.
    void failedSaveKeepsTheWindow()
    {
        // The registered procedure is copied so the swapped version can call it and the guard can
        // put it back.
        const ProcFunction* original = Procedures::find(QStringLiteral("Patient_Data..sp_Adm_InsertUpdateBirthCertificate"));
        QVERIFY(original);
        const ProcFunction restore = *original;
        // The guard puts the procedure back even if a check below fails and returns early, so
        // later tests get the real procedure.
        const auto putBack = qScopeGuard([&] {
            Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_InsertUpdateBirthCertificate"), restore);
        });
        // The replacement runs the real procedure and then throws. No row may be left at the end,
        // so a write that did run does not remain.
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_InsertUpdateBirthCertificate"),
                        [&restore](Conn& conn, const QVariantList& args) -> ProcResult {
                            restore(conn, args);
                            throw DbError(QStringLiteral("Disk full"));
                        });
        frmBirthCertificate& w = openWindow();
        w.txtMLastName->setText(QStringLiteral("LOPEZ"));
        selectOption(w.optTypeBirth, 1);
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("Disk full"), vbOK);

        w.cmdOptions[0].click();

        script.verify();
        // The failure text from the thrown error is shown with the critical icon.
        QCOMPARE(script.shown().at(0).icon, int(vbCritical));
        QVERIFY(w.isLoaded());
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtMLastName->text(), QStringLiteral("LOPEZ"));
        QCOMPARE(selectedOption(w.optTypeBirth), 1);
        QCOMPARE(certificateRow().RecordCount(), 0);
        // No report was opened, so the session holds no current report.
        QVERIFY(!session().CurrentReport);
    }

    // An admission the window cannot hold, or whose patient it cannot load, is told and the
    // window does not open.
    void notLoadedOpensNothing_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("message");
        // When another station holds the admission, its name follows the general message after a
        // blank line.
        QTest::newRow("held by another station")
            << "held"
            << "Unable to load admission. It may be exclusively in use by another station! Please try again later...\n\n"
               "In use at STATION-2.";
        // An unknown admission ID gets the general message with no holder named.
        QTest::newRow("no such admission")
            << "unknown" << "Unable to load admission. It may be exclusively in use by another station! Please try again later...";
        QTest::newRow("patient record missing")
            << "nopatient" << "Unable to load the patient record of this admission. Please try again later...";
    }
    void notLoadedOpensNothing()
    {
        QFETCH(QString, why);
        QFETCH(QString, message);
        // A second connection with its own clsAdmission acts as another workstation.
        std::unique_ptr<Conn> other = db->openAnother();
        clsAdmission otherStation(*other);
        otherStation.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 9);
        QString hospNum;
        if (why == QLatin1String("held"))
            QVERIFY(otherStation.OpenAdmission(NewbornIDNum, hospNum));
        if (why == QLatin1String("nopatient"))
            db->conn().execute(QStringLiteral("DELETE FROM Patient_Data.tbMaster WHERE HospNum = ?"), {NewbornHospNum});
        ScriptedPrompt script;
        script.expectMessage(message, vbOK);

        // "29999999" is an admission ID the fixture does not have.
        frmBirthCertificate& w = openWindow(why == QLatin1String("unknown") ? QStringLiteral("29999999") : NewbornIDNum);

        script.verify();
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().at(0).text, message);
        QCOMPARE(script.shown().at(0).icon, int(vbCritical));
        QVERIFY(!w.isLoaded());
        QVERIFY(!w.isVisible());
        // No certificate row exists for any patient after a refused load.
        QCOMPARE(db->conn().query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbAdmBirthCertificate")).RecordCount(), 0);
        if (why == QLatin1String("nopatient")) {
            // The admission it could not use is not kept from the other station.
            QVERIFY(otherStation.OpenAdmission(NewbornIDNum, hospNum));
        }
        // The next opening starts afresh and holds the child.
        if (why == QLatin1String("held"))
            otherStation.CloseAdmission();
        // The record-deleted case cannot load again, so only the other two cases reopen.
        if (why != QLatin1String("nopatient")) {
            openWindow();
            // w is the shared instance that openWindow just showed again.
            QVERIFY(w.isVisible());
            QCOMPARE(w.txtHospNum->text(), NewbornHospNum);
            QVERIFY(w.cmdOptions[0].isEnabled());
        }
    }

    // While the window is open the admission is this station's; however the window closes,
    // another station can open it afterwards.
    void admissionReleasedOnClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("exit") << "exit";
        QTest::newRow("close box") << "close";
        QTest::newRow("save/print") << "save";
    }
    void admissionReleasedOnClose()
    {
        QFETCH(QString, how);
        std::unique_ptr<Conn> other = db->openAnother();
        clsAdmission otherStation(*other);
        otherStation.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 9);
        QString hospNum;
        frmBirthCertificate& w = openWindow();
        // While the window is open, the other station's attempt fails, and the holder it reports
        // names this station with the window's title in brackets.
        QVERIFY(!otherStation.OpenAdmission(NewbornIDNum, hospNum));
        QCOMPARE(otherStation.HeldByStation, QStringLiteral("STATION-1 (Birth Certificate)"));

        if (how == QLatin1String("exit")) {
            ScriptedPrompt script;
            script.expectMessage(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYes);
            w.cmdOptions[1].click();
            script.verify();
        } else if (how == QLatin1String("close")) {
            // Closing through the window's close path, without Exit, must release the hold too.
            w.close();
        } else {
            QVERIFY(!savePrint(w).isNull());
        }

        // Whichever way the window closed, it ends unloaded, and the other station can now open
        // the admission.
        QVERIFY(!w.isLoaded());
        QVERIFY(otherStation.OpenAdmission(NewbornIDNum, hospNum));
        // The session's own admission object was never touched.
        QCOMPARE(db->admission().IDNumber, QString());
    }

    // Save/Print proves the window's hold first. Once the hold lapsed and another station took
    // the admission over (holding it still, or given up since), nothing is written, no report
    // opens, the clerk is told who holds the admission (or, nobody holding it, that this station's
    // hold has lapsed), and the window keeps what was typed;
    // closing it leaves the other station's hold alone.
    void saveWithoutItsHoldWritesNothing_data()
    {
        // Whether the other station has let go again before Save/Print is clicked.
        QTest::addColumn<bool>("givenUp");
        QTest::newRow("taken over") << false;
        QTest::newRow("taken over and given up") << true;
    }
    void saveWithoutItsHoldWritesNothing()
    {
        QFETCH(bool, givenUp);
        // A stored row gives a baseline the refused save must not alter.
        storeCertificate(db->conn(), NewbornHospNum, {{"MotherLastName", "SANTOS"}, {"TypeOfBirth", "S"}});
        // Reads which workstation, if any, holds the newborn's lock.
        const QString lockHolder = QStringLiteral("SELECT Workstation FROM Patient_Data.tbAdmRecordLock WHERE KeyValue = ?");
        frmBirthCertificate& w = openWindow();
        w.txtMLastName->setText(QStringLiteral("LOPEZ"));
        selectOption(w.optTypeBirth, 1);
        // Every lock is backdated past the abandon time, plus a minute of margin, so the window's
        // hold counts as lapsed and the other station can take it over.
        db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbAdmRecordLock SET LockedAtEpoch = LockedAtEpoch - ?"),
                           {RecordLock::abandonedAfterSeconds + 60});
        std::unique_ptr<Conn> other = db->openAnother();
        clsAdmission otherStation(*other);
        otherStation.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 9);
        QString hospNum;
        // Takeover succeeds only because the window's lock is now treated as abandoned.
        QVERIFY(otherStation.OpenAdmission(NewbornIDNum, hospNum));
        if (givenUp)
            otherStation.CloseAdmission();
        // Nobody holding the admission gives the lapsed-hold message; a live holder gives the
        // in-use message naming that station.
        const QString refused =
            givenUp ? QStringLiteral("Unable to save. This station's hold on the patient's record has lapsed. Nothing was saved; "
                                     "please open the record again...")
                    : QStringLiteral("Unable to save. Patient's record is exclusively in use by another station! Nothing was saved; "
                                     "please open the record again later...\n\nIn use at STATION-2.");

        ScriptedPrompt script;
        script.expectMessage(refused, vbOK);
        w.cmdOptions[0].click();
        script.verify();
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().at(0).text, refused);
        QCOMPARE(script.shown().at(0).icon, int(vbCritical));
        QVERIFY(!session().CurrentReport);
        QVERIFY(w.isVisible());
        QCOMPARE(w.txtMLastName->text(), QStringLiteral("LOPEZ"));
        QCOMPARE(selectedOption(w.optTypeBirth), 1);
        const Recordset stored = certificateRow();
        QCOMPARE(stored.RecordCount(), 1);
        // The row still has the stored values, not the typed ones: nothing was written.
        QCOMPARE(stored.text(QStringLiteral("MotherLastName")), QStringLiteral("SANTOS"));
        QCOMPARE(stored.text(QStringLiteral("TypeOfBirth")), QStringLiteral("S"));

        // Closing must not remove a lock that now belongs to the other station. In the given-up
        // case no lock row remains, and the holder compares as a null text.
        w.close();
        const Recordset lock = db->conn().query(lockHolder, {NewbornIDNum});
        QCOMPARE(lock.isEmpty() ? QString() : lock.text(QStringLiteral("Workstation")),
                 givenUp ? QString() : QStringLiteral("STATION-2"));
    }

    // The certificate as it prints for the fixture's newborn, read back line by line.
    void goldenCertificate()
    {
        // A fixed hospital address makes the Place of Birth line predictable.
        db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET Address1 = 'MAIN ST., CEBU CITY'"));
        storeCertificate(db->conn(), NewbornHospNum,
                         {{"TypeOfBirth", "D"}, {"MultiBirth", "2"}, {"BirthOrder", "second"}, {"Weight", "2.9 kg"},
                          {"MotherLastName", "LOPEZ"}, {"MotherFirstName", "ANA"}, {"MotherMiddleName", "CRUZ"},
                          {"MCitizenship", Filipino}, {"MReligion", Catholic}, {"MOccupation", "NURSE"}, {"MAge", "31"},
                          {"TotalBornAlive", "2"}, {"TotalBornLiving", "2"}, {"TotalBornAliveButDead", "0"},
                          {"FatherLastName", "REYES"}, {"FatherFirstName", "LUIS"}, {"FatherMiddleName", ""},
                          {"FCitizenship", American}, {"FReligion", QStringLiteral("Martian")}, {"FOccupation", "SEAMAN"},
                          {"FAge", "35"}, {"Residence", "21 LUNA ST., CEBU CITY"}});
        // The report is opened directly rather than through the window, so only the stored rows
        // shape the page.
        OpenReport(ProgramFolderReport(QStringLiteral("ReportBirthCertificate.rpt")), {NewbornHospNum});
        Report& report = *session().CurrentReport;
        // The run context passes 0, the clerk's name and the same moment the clock is pinned to.
        report.run(db->conn(), ReportContext{0, QStringLiteral("CLERK1"), QDateTime(QDate(2024, 5, 3), QTime(9, 0))});

        QCOMPARE(report.pages().pageCount(), 1);
        const QStringList lines = report.pages().pageText(0).split(QLatin1Char('\n'));
        qsizetype first = 0;
        // Lines before the first "Place of Birth" line are skipped, so heading lines do not affect
        // the compared block.
        while (first < lines.size() && !lines.at(first).startsWith(QLatin1String("Place of Birth")))
            ++first;
        // If the line is missing, the whole page text is printed with the failure.
        QVERIFY2(first < lines.size(), qPrintable(lines.join(QLatin1Char('\n'))));
        // Codes print as words ("D" as Twin, "2" as Second). Padded list values print only their
        // name part. The empty father's middle name leaves just last and first, and an unmatched
        // religion prints as stored.
        const QStringList golden{
            "Place of Birth  TEST HOSPITAL, MAIN ST., CEBU CITY",
            "Name of Child  REYES, BABY BOY LOPEZ",
            "Sex  Male",
            "Date of Birth  05/01/2024",
            "Time of Birth  06:45 AM",
            "Type of Birth  Twin",
            "If Multiple Birth, Child was  Second",
            "Birth Order  second",
            "Weight at Birth  2.9 kg",
            "Maiden Name of Mother  LOPEZ, ANA CRUZ",
            "Mother's Citizenship  Filipino",
            "Mother's Religion  Roman Catholic",
            "Mother's Occupation  NURSE",
            "Mother's Age at Birth  31",
            "Children Born Alive  2",
            "Children Still Living  2",
            "Born Alive, Now Dead  0",
            "Residence of Mother  21 LUNA ST., CEBU CITY",
            "Name of Father  REYES, LUIS",
            "Father's Citizenship  American",
            "Father's Religion  Martian",
            "Father's Occupation  SEAMAN",
            "Father's Age at Birth  35"};
        // The 23 lines must appear together and in this order from the Place of Birth line onward.
        QCOMPARE(lines.mid(first, golden.size()), golden);
        // The title and the hospital-number line may appear anywhere on the page.
        QVERIFY(lines.contains(QStringLiteral("Certificate of Live Birth")));
        QVERIFY(lines.contains(QStringLiteral("Hospital No. ") + NewbornHospNum));
    }
};

} // namespace tst_birthcertificate

KORVIS_TEST_MAIN(tst_birthcertificate::tst_BirthCertificate)
#include "tst_birthcertificate.moc"
