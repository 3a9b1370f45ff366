/*
 * Qt Test cases that drive the admission form's four doctor rows through focus changes, search
 * clicks and the role menu, then check what the form shows and what it writes to
 * Patient_Data.tbAdmDoctor. For every test, init builds a fresh AdmissionFormSession, seeds the
 * code tables and doctor specializations, and shows a new frmAdmitPatient with a patient number
 * typed in. cleanup unloads the form before dropping the session. Each test scripts its prompts on
 * a ScriptedPrompt with expectMessage or onModal, then checks shown() or allAnswered() to prove
 * which prompts appeared. The cases fall into three groups: looking up a doctor code into a row,
 * saving roles and loading them back, and taking the service from the attending doctor.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/sql/Conn.h"
#include "platform/ui/PickListForm.h"
#include "AdmissionFixture.h"
#include "ScriptedPrompt.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace tst_admitpatientdoctors {

namespace {

// Picks the row that names the text in any column, after checking how many rows are offered.
std::function<void(QDialog&)> pickRow(const QString& text, int expectedRows)
{
    // The row count is checked before choosing, so a lookup that offers the wrong set of
    // candidates fails the test. Every cell is scanned and each matching row becomes current, so
    // the last match wins. If nothing matches, the select button takes whatever row was current.
    return [text, expectedRows](QDialog& window) {
        // The cast assumes the modal is a PickListForm; callers register this handler only for
        // "frmCodeList".
        auto& list = static_cast<PickListForm&>(window);
        QCOMPARE(list.grdDispWindow->rowCount(), expectedRows);
        for (int row = 0; row < list.grdDispWindow->rowCount(); ++row)
            for (int column = 0; column < list.grdDispWindow->columnCount(); ++column)
                if (list.grdDispWindow->item(row, column) && list.grdDispWindow->item(row, column)->text().contains(text))
                    list.grdDispWindow->setCurrentCell(row, 0);
        list.cmdSelect->click();
    };
}

// Rejects the list as if it were closed without a choice.
std::function<void(QDialog&)> cancelList()
{
    return [](QDialog& window) { window.reject(); };
}

// Patient number typed into the form in init and used as the key of the tbAdmDoctor rows that the
// role tests read and write.
const QString IDNum = QStringLiteral("20009999");

} // namespace

// Qt Test runs each private slot as a case, with init before and cleanup after every one.
class tst_AdmitPatientDoctors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void foundDoctorFillsTheRow_data();
    void foundDoctorFillsTheRow();
    void blankCodeBoxKeepsNameAndRole();
    void unknownDoctorKeepsTheFocus();
    void severalMatchesArePickedFromTheList();
    void emptyPickOnAnEmptyRowAsksForAType();
    void failingLookUpKeepsTheFocus();
    void rowTwoKeepsItsRoleForANewDoctor();

    void everyMenuItemIsSavedAndLoadedBack_data();
    void everyMenuItemIsSavedAndLoadedBack();
    void menuOpensOverTheFormForTheClickedRow();
    void lastSavedRoleIsLoaded();
    void roleSavedInsideTheCallersTransaction();
    void loadWithoutStoredRoles();

    void serviceFromTheAttendingDoctor_data();
    void serviceFromTheAttendingDoctor();
    void failingServiceReadKeepsTheFocus();

private:

    // The form is reset before this in cleanup, so the form never outlives its connection.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

void tst_AdmitPatientDoctors::init()
{
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    AdmissionFixture::insertCodeTables(conn);
    // D101 is a surgeon, D102's specialization has no service, D103 has none; D104's service
    // is not in the service table.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoSpecialization (SpecializationID, ServiceID) VALUES "
                                "('SURG', '2'), ('GEN', NULL), ('LOST', '99')"));
    // These updates give the comment above its doctors; D103 keeps no specialization.
    conn.execute(QStringLiteral("UPDATE Build_File.tbCoDoctor SET SpecializationID = 'SURG' WHERE DoctorID = 'D101'"));
    conn.execute(QStringLiteral("UPDATE Build_File.tbCoDoctor SET SpecializationID = 'GEN' WHERE DoctorID = 'D102'"));
    conn.execute(QStringLiteral("UPDATE Build_File.tbCoDoctor SET SpecializationID = 'LOST' WHERE DoctorID = 'D104'"));
    // The form is created only after the data is in place. It is shown and made the active window
    // so the focus changes driven by leaveWithTab reach it.
    form = std::make_unique<frmAdmitPatient>();
    form->Show();
    QApplication::setActiveWindow(form.get());
    form->txtIDNum->setText(IDNum);
}

void tst_AdmitPatientDoctors::cleanup()
{
    // Unload runs while the session still exists, before either pointer is dropped.
    if (form)
        form->Unload();
    form.reset();
    db.reset();
    // The search flag lives on the shared handOver() object, so it is cleared here to keep one
    // test's state out of the next.
    handOver().SearchButtonPressed = false;
}

// ---------------------------------------------------------------------------------------------

void tst_AdmitPatientDoctors::foundDoctorFillsTheRow_data()
{
    // row is the doctor row, typed is what goes into its code box, and shownRole is the role
    // caption set beforehand. The last four columns are the expected code, name, role caption and
    // enabled state.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownRole");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("roleEnabled");
    // Rows 0 and 1 take their fixed role whatever was shown before.
    QTest::newRow("row 0") << 0 << "D101" << "Surgeon" << "D101" << "DEL ROSARIO, JOSE MARI" << "Attending" << false;
    // A code typed in small letters comes back as the stored code, here "d102" becomes "D102".
    QTest::newRow("row 1, small letters") << 1 << "d102" << "" << "D102" << "SY, ANNA" << "ROD" << false;
    QTest::newRow("row 1 over a loaded role") << 1 << "D102" << "Visiting" << "D102" << "SY, ANNA" << "ROD" << false;
    // Rows 2 and 3 are enabled and keep their caption.
    QTest::newRow("row 2") << 2 << "D103" << "..." << "D103" << "VILLANUEVA, CARLOS" << "..." << true;
    // Row 3 keeps whatever caption it had, here "Surgeon".
    QTest::newRow("row 3") << 3 << "D104" << "Surgeon" << "D104" << "TAN, GRACE" << "Surgeon" << true;
}

void tst_AdmitPatientDoctors::foundDoctorFillsTheRow()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shownRole);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, role);
    QFETCH(bool, roleEnabled);
    ScriptedPrompt script;
    // A caption is set first, so the test can tell a role that was replaced from one that was
    // kept.
    form->cmdDrType[row].setText(shownRole);
    // A non-blank service stops the attending doctor from overwriting it (see
    // serviceFromTheAttendingDoctor), so only the row itself is under test.
    form->txtService[0].setText(QStringLiteral("1"));
    form->txtDoctor[row].setText(typed);
    // leaveWithTab returns true when the focus left the box. The failure tests expect false,
    // meaning the form kept the focus.
    QVERIFY(leaveWithTab(*form, &form->txtDoctor[row]));
    QCOMPARE(form->txtDoctor[row].text(), code);
    // Code boxes are 0 to 3 and name boxes 4 to 7, so row 2's name is in box 6.
    QCOMPARE(form->txtDoctor[row + 4].text(), name);
    QCOMPARE(form->cmdDrType[row].text(), role);
    QCOMPARE(form->cmdDrType[row].toolTip(), role);
    QCOMPARE(form->cmdDrType[row].isEnabled(), roleEnabled);
    // An empty shown() means no message or list appeared at all.
    QVERIFY(script.shown().isEmpty());
}

void tst_AdmitPatientDoctors::blankCodeBoxKeepsNameAndRole()
{
    ScriptedPrompt script;
    // Spaces alone count as blank: the box is emptied and no lookup runs, so the old name and role
    // stay.
    form->txtDoctor[2].setText(QStringLiteral("   "));
    form->txtDoctor[6].setText(QStringLiteral("OLD, NAME"));
    form->cmdDrType[2].setText(QStringLiteral("Surgeon"));
    QVERIFY(leaveWithTab(*form, &form->txtDoctor[2]));
    QCOMPARE(form->txtDoctor[2].text(), QString());
    QCOMPARE(form->txtDoctor[6].text(), QStringLiteral("OLD, NAME"));
    QCOMPARE(form->cmdDrType[2].text(), QStringLiteral("Surgeon"));
    QVERIFY(script.shown().isEmpty());
}

void tst_AdmitPatientDoctors::unknownDoctorKeepsTheFocus()
{
    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("Invalid Code!"), vbOK);
    form->txtDoctor[3].setText(QStringLiteral("Q9"));
    form->txtDoctor[7].setText(QStringLiteral("OLD, NAME"));
    form->cmdDrType[3].setText(QStringLiteral("Reliever"));
    // After "Invalid Code!" is answered, the focus stays in the box and nothing in the row is
    // cleared.
    QVERIFY(!leaveWithTab(*form, &form->txtDoctor[3]));
    QCOMPARE(form->txtDoctor[3].text(), QStringLiteral("Q9"));
    QCOMPARE(form->txtDoctor[7].text(), QStringLiteral("OLD, NAME"));
    QCOMPARE(form->cmdDrType[3].text(), QStringLiteral("Reliever"));
    QVERIFY(script.allAnswered());
}

void tst_AdmitPatientDoctors::severalMatchesArePickedFromTheList()
{
    ScriptedPrompt script;
    // "D10" is a prefix of all four seeded doctors, so a pick list of four rows is expected. The
    // TAN row is meant to pick D104.
    script.onModal(QStringLiteral("frmCodeList"), pickRow(QStringLiteral("TAN"), 4));
    form->txtDoctor[2].setText(QStringLiteral("D10"));
    QVERIFY(leaveWithTab(*form, &form->txtDoctor[2]));
    QCOMPARE(form->txtDoctor[2].text(), QStringLiteral("D104"));
    QCOMPARE(form->txtDoctor[6].text(), QStringLiteral("TAN, GRACE"));
    QVERIFY(script.allAnswered());
}

void tst_AdmitPatientDoctors::emptyPickOnAnEmptyRowAsksForAType()
{
    ScriptedPrompt script;
    script.onModal(QStringLiteral("frmCodeList"), cancelList());
    // The search button is clicked through its handler, so the test brings it into view and
    // enables it along with code box 2, which it pairs with here.
    bringIntoView(&form->cmdSearch[4]);
    form->cmdSearch[4].setEnabled(true);
    form->txtDoctor[2].setEnabled(true);
    form->cmdSearch_Click(4);
    QCoreApplication::processEvents();
    // The list had the focus while it was up; the form's own focus stayed in the box.
    QCOMPARE(form->focusWidget(), &form->txtDoctor[2]);
    // An empty pick on a row with no code sets the role caption to "select type".
    QCOMPARE(form->cmdDrType[2].text(), QStringLiteral("select type"));
    // The modal list took the activation, so the form is made active again before the next tab.
    QApplication::setActiveWindow(form.get());
    // The search flag must be cleared once the pick ends.
    QVERIFY(!handOver().SearchButtonPressed);
    // Leaving the empty box again looks nothing up.
    QVERIFY(leaveWithTab(*form, &form->txtDoctor[2]));
    QVERIFY(script.allAnswered());
}

void tst_AdmitPatientDoctors::failingLookUpKeepsTheFocus()
{
    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("The code search is not set up."), vbOK);
    // Without a code search object the lookup fails with a message, and the focus and typed code
    // stay as they were.
    session().CodeSearch.reset();
    form->txtDoctor[0].setText(QStringLiteral("D101"));
    QVERIFY(!leaveWithTab(*form, &form->txtDoctor[0]));
    QCOMPARE(form->txtDoctor[0].text(), QStringLiteral("D101"));
    QVERIFY(script.allAnswered());
}

void tst_AdmitPatientDoctors::rowTwoKeepsItsRoleForANewDoctor()
{
    ScriptedPrompt script;
    form->txtDoctor[2].setText(QStringLiteral("D103"));
    QVERIFY(leaveWithTab(*form, &form->txtDoctor[2]));
    // This opens the role menu for row 2. The menu is closed after the trigger so its popup does
    // not linger into the next step.
    form->cmdDrType_Click(2);
    form->mnuSurgeon->trigger();
    form->mnuDoctorsType->close();
    form->txtDoctor[2].setText(QStringLiteral("D104"));
    QVERIFY(leaveWithTab(*form, &form->txtDoctor[2]));
    // Unlike rows 0 and 1, which take fixed roles, row 2 keeps the chosen role when a new doctor
    // is entered.
    QCOMPARE(form->cmdDrType[2].text(), QStringLiteral("Surgeon"));
}

// ---------------------------------------------------------------------------------------------
// Roles

void tst_AdmitPatientDoctors::everyMenuItemIsSavedAndLoadedBack_data()
{
    // item is the menu action's object name, caption is the text shown on the role button, and
    // code is the one-letter value stored in DoctorType.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("code");
    QTest::newRow("Attending") << "mnuAttendingPhys" << "Attending" << "P";
    QTest::newRow("Surgeon") << "mnuSurgeon" << "Surgeon" << "S";
    QTest::newRow("Anesthesiologist") << "mnuAnesthesiologist" << "Anesthesiologist" << "A";
    QTest::newRow("Referred") << "mnuReferred" << "Referred" << "R";
    QTest::newRow("ROD") << "mnuROD" << "ROD" << "D";
    QTest::newRow("Visiting") << "mnuVisiting" << "Visiting" << "V";
    // The action's name and its caption differ in this row, so the lookup goes by object name.
    QTest::newRow("ERConsultant") << "mnuOthers" << "ERConsultant" << "O";
    QTest::newRow("Co Management") << "mnuCoManagement" << "Co Management" << "C";
    QTest::newRow("HMO Coordinator") << "mnuHMOCoordinator" << "HMO Coordinator" << "H";
    QTest::newRow("Reliever") << "mnuReliever" << "Reliever" << "E";
    QTest::newRow("Neurologist") << "mnuNeurologist" << "Neurologist" << "N";
    QTest::newRow("Temporary Citizenship") << "mnuTemporaryCitizenship" << "Temporary Citizenship" << "T";
}

void tst_AdmitPatientDoctors::everyMenuItemIsSavedAndLoadedBack()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, code);
    ScriptedPrompt script;
    Conn& conn = db->conn();
    // Rows 2 and 3 are the ones whose role buttons take a menu choice, so both get a doctor and
    // the same role.
    for (int row : {2, 3}) {
        form->cmdDrType[row].setEnabled(true);
        form->txtDoctor[row].setText(row == 2 ? QStringLiteral("D103") : QStringLiteral("D104"));
        form->cmdDrType_Click(row);
        form->mnuDoctorsType->findChild<QAction*>(item)->trigger();
        form->mnuDoctorsType->close();
        QCOMPARE(form->cmdDrType[row].text(), caption);
        QCOMPARE(form->cmdDrType[row].toolTip(), caption);
    }
    {
        // SaveDoctorType writes inside the caller's transaction and does not commit by itself, so
        // the test opens and commits one.
        Transaction transaction(conn);
        // The ID and code are padded. The query by the plain IDNum then finds both rows and reads
        // back "D103", which shows they are trimmed before storing.
        form->SaveDoctorType(QStringLiteral(" ") + IDNum + QStringLiteral(" "), QStringLiteral("D103 "), 2);
        form->SaveDoctorType(IDNum, QStringLiteral("D104"), 3);
        transaction.commit();
    }
    const Recordset rs = conn.query(
        QStringLiteral("SELECT DoctorID, DoctorType FROM Patient_Data.tbAdmDoctor WHERE IDNum = ? ORDER BY DoctorID"), {IDNum});
    QCOMPARE(rs.rows().size(), 2);
    QCOMPARE(rs.rows().at(0).at(0).toString(), QStringLiteral("D103"));
    QCOMPARE(rs.rows().at(0).at(1).toString(), code);
    QCOMPARE(rs.rows().at(1).at(1).toString(), code);

    // Captions are reset so GetDoctorType must fill them from the stored codes.
    for (int row : {2, 3})
        form->cmdDrType[row].setText(QStringLiteral("..."));
    form->GetDoctorType();
    for (int row : {2, 3}) {
        QCOMPARE(form->cmdDrType[row].text(), caption);
        QCOMPARE(form->cmdDrType[row].toolTip(), caption);
    }
    QVERIFY(script.shown().isEmpty());
}

void tst_AdmitPatientDoctors::menuOpensOverTheFormForTheClickedRow()
{
    ScriptedPrompt script;
    bringIntoView(&form->cmdDrType[3]);
    form->cmdDrType[3].setEnabled(true);
    // A real click is used, so the test sees the menu popped up while the form stays visible.
    form->cmdDrType[3].click();
    QVERIFY(form->mnuDoctorsType->isVisible());
    QVERIFY(form->isVisible());
    form->mnuReliever->trigger();
    form->mnuDoctorsType->close();
    QCOMPARE(form->cmdDrType[3].text(), QStringLiteral("Reliever"));
    // Only the clicked row takes the choice; row 2 keeps its "...".
    QCOMPARE(form->cmdDrType[2].text(), QStringLiteral("..."));
    // Closing the menu without a choice changes nothing.
    form->cmdDrType[3].click();
    form->mnuDoctorsType->close();
    QCOMPARE(form->cmdDrType[3].text(), QStringLiteral("Reliever"));
    QVERIFY(form->isVisible());
    // The referral row's button never opens it.
    QVERIFY(!form->cmdDrType[4].isEnabled());
}

void tst_AdmitPatientDoctors::lastSavedRoleIsLoaded()
{
    ScriptedPrompt script;
    Conn& conn = db->conn();
    form->txtDoctor[3].setText(QStringLiteral("D104"));
    // Three saves for the same patient and doctor, including the "select type" caption. A count of
    // 1 shows each save replaces the row, and the last one, Neurologist, is what reads back.
    for (const char* caption : {"Surgeon", "select type", "Neurologist"}) {
        form->cmdDrType[3].setText(QLatin1String(caption));
        Transaction transaction(conn);
        form->SaveDoctorType(IDNum, QStringLiteral("D104"), 3);
        transaction.commit();
    }
    QCOMPARE(conn.query(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDoctor")).rows().at(0).at(0).toInt(), 1);
    // The code in small letters still finds the stored role.
    QCOMPARE(form->SearchDoctorType(QStringLiteral("d104")), QStringLiteral("Neurologist"));
    // An empty caption stores the empty code, which reads back as no role.
    form->cmdDrType[3].setText(QString());
    {
        Transaction transaction(conn);
        form->SaveDoctorType(IDNum, QStringLiteral("D104"), 3);
        transaction.commit();
    }
    QCOMPARE(form->SearchDoctorType(QStringLiteral("D104")), QString());
}

void tst_AdmitPatientDoctors::roleSavedInsideTheCallersTransaction()
{
    ScriptedPrompt script;
    Conn& conn = db->conn();
    form->cmdDrType[2].setText(QStringLiteral("Surgeon"));
    {
        Transaction transaction(conn);
        form->SaveDoctorType(IDNum, QStringLiteral("D103"), 2);
        // Left without a commit: rolled back.
    }
    // The Transaction left its scope without commit and rolled back, so no row is left. This
    // proves SaveDoctorType adds no commit of its own.
    QCOMPARE(conn.query(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbAdmDoctor")).rows().at(0).at(0).toInt(), 0);
}

void tst_AdmitPatientDoctors::loadWithoutStoredRoles()
{
    ScriptedPrompt script;
    // D101 gets a stored row with a NULL type, and D102 to D104 get no row at all.
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDoctor (IDNum, DoctorID, DoctorType) VALUES (?, ?, NULL)"),
                       {IDNum, QStringLiteral("D101")});
    for (int row = 0; row < 4; ++row) {
        // Row r gets doctor D10(r+1), so rows 0 to 3 hold D101 to D104, each with a dummy caption
        // "X".
        form->txtDoctor[row].setText(QStringLiteral("D10") + QString::number(row + 1));
        form->cmdDrType[row].setText(QStringLiteral("X"));
    }
    form->GetDoctorType();
    for (int row = 0; row < 4; ++row) {
        // With no stored roles, every caption is cleared and all four buttons are disabled,
        // including those for rows 0 and 1.
        QCOMPARE(form->cmdDrType[row].text(), QString());
        QCOMPARE(form->cmdDrType[row].isEnabled(), false);
    }
}

// ---------------------------------------------------------------------------------------------
// The service

void tst_AdmitPatientDoctors::serviceFromTheAttendingDoctor_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("doctor");
    QTest::addColumn<QString>("serviceBefore");
    QTest::addColumn<QString>("serviceID");
    QTest::addColumn<QString>("service");
    // Only row 0 sets the service. A box of spaces counts as blank and takes D101's SURG service
    // "2", with the name the fixture gives service 2.
    QTest::newRow("row 0, blank service") << 0 << "D101" << "  " << "2" << "SURGERY";
    // A service already chosen is kept, and its name stays "OLD".
    QTest::newRow("row 0, service chosen") << 0 << "D101" << "1" << "1" << "OLD";
    // Rows other than 0 leave both service boxes alone.
    QTest::newRow("row 1") << 1 << "D101" << "" << "" << "OLD";
    QTest::newRow("row 2") << 2 << "D101" << "" << "" << "OLD";
    // A specialization with a NULL service and a doctor with no specialization both leave the ID
    // and the name empty.
    QTest::newRow("specialization without a service") << 0 << "D102" << "" << "" << "";
    QTest::newRow("no specialization") << 0 << "D103" << "" << "" << "";
    // D104's service "99" is copied into the box, but no name is found because 99 is not in the
    // service table.
    QTest::newRow("service not on file") << 0 << "D104" << "" << "99" << "";
}

void tst_AdmitPatientDoctors::serviceFromTheAttendingDoctor()
{
    QFETCH(int, row);
    QFETCH(QString, doctor);
    QFETCH(QString, serviceBefore);
    QFETCH(QString, serviceID);
    QFETCH(QString, service);
    ScriptedPrompt script;
    form->txtService[0].setText(serviceBefore);
    form->txtService[1].setText(QStringLiteral("OLD"));
    form->txtDoctor[row].setText(doctor);
    QVERIFY(leaveWithTab(*form, &form->txtDoctor[row]));
    // The ID is compared trimmed so padding in the box does not matter.
    QCOMPARE(form->txtService[0].text().trimmed(), serviceID);
    QCOMPARE(form->txtService[1].text(), service);
}

void tst_AdmitPatientDoctors::failingServiceReadKeepsTheFocus()
{
    ScriptedPrompt script;
    script.expectMessage(QString(), vbOK);
    // Dropping the specialization table makes the service read fail. The expected message text is
    // left open here and checked after the tab.
    db->conn().execute(QStringLiteral("DROP TABLE Build_File.tbCoSpecialization"));
    form->txtDoctor[0].setText(QStringLiteral("D101"));
    QVERIFY(!leaveWithTab(*form, &form->txtDoctor[0]));
    QCOMPARE(form->txtDoctor[0].text(), QStringLiteral("D101"));
    // The failed read writes no service, and the focus stays on the doctor code.
    QCOMPARE(form->txtService[0].text(), QString());
    QVERIFY(script.allAnswered());
    // Exactly one prompt appears, and it names the table that could not be read.
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(script.shown().at(0).text.contains(QStringLiteral("tbCoSpecialization"), Qt::CaseInsensitive));
}

} // namespace tst_admitpatientdoctors

KORVIS_TEST_MAIN(tst_admitpatientdoctors::tst_AdmitPatientDoctors)
#include "tst_admitpatientdoctors.moc"
