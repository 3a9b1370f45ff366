/*
 * Tests frmAdmitPatient's savers and loaders for an admission's secondary records, its
 * civil-status check and spouse-field rule, and the relationship and civil-status lists. Small
 * helpers reach a control by object name, or by one of four option-group names, and read or write
 * it as a string, so data rows can name the control to fill and the one to read back. Each test
 * gets a new AdmissionFormSession filled with AdmissionFixture rows. keyedForm binds a fresh form
 * to the confined patient, saveAll runs the savers in one Transaction, and loadAll runs the
 * loaders. ScriptedPrompt answers the message boxes and records which ones were shown.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/suite/Suite.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/OptionButtons.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace tst_admitpatientrecords {

using namespace AdmissionFixture;

namespace {

// The option groups the secondary records keep, by name.
ControlArray<QRadioButton>* optionGroup(frmAdmitPatient& form, const QString& name)
{
    if (name == QLatin1String("optLocation"))
        return &form.optLocation;
    if (name == QLatin1String("optHowFindUs"))
        return &form.optHowFindUs;
    if (name == QLatin1String("optPxType"))
        return &form.optPxType;
    if (name == QLatin1String("optHospPlan"))
        return &form.optHospPlan;
    // Null tells valueOf and setValue to treat the name as a single widget and look it up by
    // object name.
    return nullptr;
}

// Searches the whole widget tree under the form, so row names such as "txtFather(3)" must be
// object names the form gives its widgets. A name that matches nothing stops the whole run with
// qFatal, so no row can pass against a missing widget.
QWidget* control(frmAdmitPatient& form, const QString& name)
{
    auto* found = form.findChild<QWidget*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// An option group reads as the index of its selected option (-1 for none); any other control as
// its text ("1"/"0" for a check box).
QString valueOf(frmAdmitPatient& form, const QString& name)
{
    // Groups are tested first because a group is an array of buttons with no single widget to find
    // by name.
    if (ControlArray<QRadioButton>* group = optionGroup(form, name))
        return QString::number(selectedOption(*group));
    if (auto* box = qobject_cast<QCheckBox*>(control(form, name)))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Line edits, plain-text edits and combo boxes all go through controlText, so one string
    // compare covers every kind of control.
    return controlText(control(form, name));
}

// Uses the same encoding as valueOf, so a row's entered and shown columns can be compared
// directly. For a group, any negative number clears every option and other numbers select that
// index. Text that is not a number gives 0 from toInt and selects the first option.
void setValue(frmAdmitPatient& form, const QString& name, const QString& value)
{
    if (ControlArray<QRadioButton>* group = optionGroup(form, name)) {
        const int index = value.toInt();
        if (index < 0)
            clearOptions(*group);
        else
            selectOption(*group, index);
        return;
    }
    setControlText(control(form, name), value);
}

// Enabled by its own setting, whatever the frames around it say.
bool selfEnabled(const QWidget* control)
{
    // Qt sets WA_ForceDisabled only when setEnabled(false) is called on the widget itself, while
    // isEnabled() is also false under a disabled parent. Testing the attribute checks a loader's
    // own enable rule even on a form that is never shown.
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

// The table, key column and column name are spliced into the SQL text, and only the key value is
// bound, so callers pass fixed identifiers. A missing row reads as "<no row>", which keeps it
// apart from a row whose column is NULL when snapshots taken before and after a save are compared.
QVariant column(Conn& conn, const QString& table, const QString& key, const QString& keyValue, const QString& name)
{
    const Recordset rs = conn.query(QStringLiteral("SELECT %1 AS V FROM %2 WHERE %3 = ?").arg(name, table, key), {keyValue});
    return rs.isEmpty() ? QVariant(QStringLiteral("<no row>")) : rs.value(QStringLiteral("V"));
}

} // namespace

// The secondary records of an admission and its patient, saved inside the save's transaction
// and loaded back; the civil-status rules and the lists the form's load fills.
class tst_AdmitPatientRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void savedRecordLoadsBack_data();
    void savedRecordLoadsBack();
    void admissionColumnsAsSaved_data();
    void admissionColumnsAsSaved();
    void failingSaverRollsBackTheSave_data();
    void failingSaverRollsBackTheSave();
    void missingRowsKeepTheDefaults_data();
    void missingRowsKeepTheDefaults();
    void storedPatientType_data();
    void storedPatientType();
    void storedHowFoundUs_data();
    void storedHowFoundUs();
    void storedCivilStatus_data();
    void storedCivilStatus();
    void unlistedCivilStatusUntilTheClerkPicks_data();
    void unlistedCivilStatusUntilTheClerkPicks();
    void otherMasterInformation_data();
    void otherMasterInformation();

    void checkCivilStatus_data();
    void checkCivilStatus();
    void spouseFieldsFollowTheRule_data();
    void spouseFieldsFollowTheRule();

    void relationshipLists();
    void civilStatusList();

private:
    // The savers in the order the admission save runs them, in one transaction.
    void saveAll(frmAdmitPatient& form);
    // The loaders in the order the display runs them, on a form that has its lists.
    void loadAll(frmAdmitPatient& form);
    std::unique_ptr<frmAdmitPatient> keyedForm();

    std::unique_ptr<AdmissionFormSession> db;
};

// A new session per test, filled with the shared fixture, so no test sees another's writes. Stay
// types S and L back the stay-type rows: "L" loads as LONG STAY and "Q" has no row. The pediatric
// limit of 14 is the age that checkCivilStatus_data measures against.
void tst_AdmitPatientRecords::init()
{
    db = std::make_unique<AdmissionFormSession>();
    insertAll(db->conn());
    insertRows(db->conn(), QStringLiteral("INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType) VALUES (?, ?)"),
               {{"S", "SHORT STAY"}, {"L", "LONG STAY"}});
    siteSettings().PediaAgeLimit = 14;
}

void tst_AdmitPatientRecords::cleanup()
{
    db.reset();
}

// Both keys and the hospital number box point at the fixture's confined patient and admission, so
// the savers write, and the loaders read, that patient's rows. The civil-status lists are filled
// before any loader or saver runs.
std::unique_ptr<frmAdmitPatient> tst_AdmitPatientRecords::keyedForm()
{
    auto form = std::make_unique<frmAdmitPatient>();
    form->strHospnum = ConfinedHospNum;
    form->strIDNum = ConfinedIDNum;
    form->txtHospNum->setText(ConfinedHospNum);
    form->LoadCivilStatus();
    return form;
}

void tst_AdmitPatientRecords::saveAll(frmAdmitPatient& form)
{
    // Every saver shares this transaction. If one throws, commit is never reached, and
    // failingSaverRollsBackTheSave expects that to leave no open transaction and none of the
    // earlier savers' writes.
    Transaction transaction(db->conn());
    // Civil status and how-found-us are written before the history and patient-type savers.
    // Dropping tbPatientHistory or tbPatient2 therefore fails the save part-way, after real
    // writes.
    form.SavePatientCivilStatus();
    form.SaveHowPatientFindus();
    form.SavePatientHistory();
    form.SavePatientType();
    form.SaveAdmissionInfoAddition();
    transaction.commit();
}

void tst_AdmitPatientRecords::loadAll(frmAdmitPatient& form)
{
    form.Load_PatientCivilStatus();
    form.Load_HowPatientFindUs();
    form.LoadAdmissionInfoAddition();
    form.ProcLoad_OtherMasterInfo();
    form.Load_PatientHistory();
    form.Load_PatientType();
}

// ---------------------------------------------------------------------------------------------

void tst_AdmitPatientRecords::savedRecordLoadsBack_data()
{
    // control is where the value is entered and shownIn is where it is read back. They differ
    // where the form derives one control from another, such as the stay-type name from its code or
    // the civil-status name from its ID.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<QString>("shown");
    // The 36-character phrase repeated five times gives a 180-character remark, with apostrophes
    // and double dashes, which must come back whole.
    const QString longRemark = QStringLiteral("REFERRED BY A NEIGHBOUR'S COUSIN -- ").repeated(5);
    QTest::newRow("father's employer, apostrophe") << "txtFather(3)" << "D'ANGELO BAKERY" << "txtFather(3)" << "D'ANGELO BAKERY";
    QTest::newRow("mother's employer, Ñ and --") << "txtMother(3)" << "PEÑA -- SONS" << "txtMother(3)" << "PEÑA -- SONS";
    // The surrounding blanks are dropped on the way through save and load.
    QTest::newRow("employer trimmed") << "txtFather(3)" << "  ACME  " << "txtFather(3)" << "ACME";
    QTest::newRow("HMO number") << "txtHMONum" << "HMO'-77" << "txtHMONum" << "HMO'-77";
    QTest::newRow("stay type code") << "txtStayType(0)" << "L" << "txtStayType(0)" << "L";
    // Only the code is entered. The name comes from tbCoStayType on load, so "Q", which is not
    // among the rows init inserts, loads an empty name.
    QTest::newRow("stay type name from the code") << "txtStayType(0)" << "L" << "txtStayType(1)" << "LONG STAY";
    QTest::newRow("stay type not in the table") << "txtStayType(0)" << "Q" << "txtStayType(1)" << "";
    QTest::newRow("transferred") << "chkTransfered" << "1" << "chkTransfered" << "1";
    QTest::newRow("not transferred") << "chkTransfered" << "0" << "chkTransfered" << "0";
    QTest::newRow("location room") << "optLocation" << "0" << "optLocation" << "0";
    QTest::newRow("location hallway") << "optLocation" << "1" << "optLocation" << "1";
    QTest::newRow("location ER") << "optLocation" << "2" << "optLocation" << "2";
    // Saving with no location selected loads back as option 0, the room. How-found-us and patient
    // type instead load back -1 for none.
    QTest::newRow("no location is the room") << "optLocation" << "-1" << "optLocation" << "0";
    QTest::newRow("found us: hospital website") << "optHowFindUs" << "1" << "optHowFindUs" << "1";
    QTest::newRow("found us: others") << "optHowFindUs" << "3" << "optHowFindUs" << "3";
    QTest::newRow("found us: none") << "optHowFindUs" << "-1" << "optHowFindUs" << "-1";
    QTest::newRow("found-us remark, apostrophe, Ñ, --")
        << "txtHowFindUsOthers" << "A FRIEND'S TIP -- PEÑA" << "txtHowFindUsOthers" << "A FRIEND'S TIP -- PEÑA";
    QTest::newRow("found-us remark of any length") << "txtHowFindUsOthers" << longRemark << "txtHowFindUsOthers" << longRemark;
    // Each apostrophe in the precautions comes back as a backquote, and a backquote already typed
    // comes back unchanged.
    QTest::newRow("precautions, apostrophe to backquote")
        << "txtPrecautions" << "PATIENT'S FALL RISK -- PEÑA\nNO SHARPS" << "txtPrecautions"
        << "PATIENT`S FALL RISK -- PEÑA\nNO SHARPS";
    QTest::newRow("precautions with a backquote") << "txtPrecautions" << "O`NEIL" << "txtPrecautions" << "O`NEIL";
    QTest::newRow("patient type ER") << "optPxType" << "0" << "optPxType" << "0";
    QTest::newRow("patient type carried order") << "optPxType" << "1" << "optPxType" << "1";
    QTest::newRow("patient type DR") << "optPxType" << "2" << "optPxType" << "2";
    QTest::newRow("patient type none") << "optPxType" << "-1" << "optPxType" << "-1";
    // ID "0" loads the name CHILD, the fixture's "Child" as the list holds it.
    QTest::newRow("civil status child") << "cboCivilStatusID" << "0" << "cboCivilStatus" << "CHILD";
    QTest::newRow("civil status code") << "cboCivilStatusID" << "2" << "cboCivilStatusID" << "2";
}

void tst_AdmitPatientRecords::savedRecordLoadsBack()
{
    QFETCH(QString, control);
    QFETCH(QString, entered);
    QFETCH(QString, shownIn);
    QFETCH(QString, shown);
    // Created first so it records any message box raised by saving or loading; the last check
    // requires that none was shown.
    ScriptedPrompt script;
    {
        std::unique_ptr<frmAdmitPatient> form = keyedForm();
        setValue(*form, control, entered);
        saveAll(*form);
    }
    std::unique_ptr<frmAdmitPatient> form = keyedForm();
    loadAll(*form);
    QCOMPARE(valueOf(*form, shownIn), shown);
    QVERIFY(script.shown().isEmpty());
}

void tst_AdmitPatientRecords::admissionColumnsAsSaved_data()
{
    // The plan is the optHospPlan index (-1 for none) and the claimant is a check state. The last
    // three columns are what tbPatient must hold after the save.
    QTest::addColumn<int>("plan");
    QTest::addColumn<int>("claimant");
    QTest::addColumn<QString>("accountNum");
    QTest::addColumn<QString>("accountNumII");
    QTest::addColumn<int>("isPHIC");
    // The fixture's admission holds CompanyAccount and SecondAccount.
    QTest::newRow("company: account II, account I left") << 1 << int(Qt::Unchecked) << CompanyAccount << "C0300" << 0;
    // Checked and grayed claimants store isPHIC 1, and unchecked stores 0. Only plan 1 writes the
    // trimmed second account "C0300" and leaves AccountNum. Every other plan, and no plan, stores
    // the patient's own number in AccountNum and leaves AccountNumII.
    QTest::newRow("self-pay: own number") << 0 << int(Qt::Checked) << ConfinedHospNum << SecondAccount << 1;
    QTest::newRow("insurance: own number") << 2 << int(Qt::Unchecked) << ConfinedHospNum << SecondAccount << 0;
    QTest::newRow("others: own number") << 3 << int(Qt::Unchecked) << ConfinedHospNum << SecondAccount << 0;
    QTest::newRow("no plan, grayed claimant") << -1 << int(Qt::PartiallyChecked) << ConfinedHospNum << SecondAccount << 1;
}

void tst_AdmitPatientRecords::admissionColumnsAsSaved()
{
    QFETCH(int, plan);
    QFETCH(int, claimant);
    QFETCH(QString, accountNum);
    QFETCH(QString, accountNumII);
    QFETCH(int, isPHIC);
    ScriptedPrompt script;
    std::unique_ptr<frmAdmitPatient> form = keyedForm();
    if (plan < 0)
        clearOptions(form->optHospPlan);
    else
        selectOption(form->optHospPlan, plan);
    // No row expects box I's C0999 to be stored, while box II reaches the database trimmed when
    // the company plan is selected.
    form->txtAccount[0].setText(QStringLiteral("C0999"));
    form->txtAccountII[0].setText(QStringLiteral(" C0300 "));
    // Tristate lets the grayed row set, and save, a partially checked box.
    form->chkMedicareMember->setTristate(true);
    form->chkMedicareMember->setCheckState(Qt::CheckState(claimant));
    // Only the admission saver runs, in its own transaction, committed before the columns are read
    // back.
    Transaction transaction(db->conn());
    form->SaveAdmissionInfoAddition();
    transaction.commit();
    Conn& conn = db->conn();
    // Reads tbPatient by the admission's IDNum, through column, so a missing row shows as "<no
    // row>".
    const auto patient = [&](const char* name) {
        return column(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), ConfinedIDNum, QLatin1String(name));
    };
    QCOMPARE(patient("AccountNum").toString(), accountNum);
    QCOMPARE(patient("AccountNumII").toString(), accountNumII);
    QCOMPARE(patient("isPHIC").toInt(), isPHIC);
}

void tst_AdmitPatientRecords::failingSaverRollsBackTheSave_data()
{
    // The table dropped before the save, which decides which saver fails.
    QTest::addColumn<QString>("missingTable");
    QTest::newRow("precautions fail after the master savers") << "Patient_Data.tbPatientHistory";
    QTest::newRow("patient type fails after the precautions") << "Patient_Data.tbPatient2";
}

void tst_AdmitPatientRecords::failingSaverRollsBackTheSave()
{
    QFETCH(QString, missingTable);
    ScriptedPrompt script;
    Conn& conn = db->conn();
    const QString master = QStringLiteral("Patient_Data.tbMaster");
    const QString master2 = QStringLiteral("Patient_Data.tbMaster2");
    const QString history = QStringLiteral("Patient_Data.tbPatientHistory");
    // A snapshot of what the savers that run before the failure would write. The precautions
    // column is left out when its own table is the one dropped, because it could not be read.
    const auto stored = [&] {
        QVariantList values{
            column(conn, master, QStringLiteral("HospNum"), ConfinedHospNum, QStringLiteral("CivilStatus")),
            column(conn, master2, QStringLiteral("HospNum"), ConfinedHospNum, QStringLiteral("PatientFindUs")),
            column(conn, master2, QStringLiteral("HospNum"), ConfinedHospNum, QStringLiteral("PatientFindUsOtherRemarks")),
        };
        if (missingTable != history)
            values << column(conn, history, QStringLiteral("IDNum"), ConfinedIDNum, QStringLiteral("Precautions"));
        return values;
    };
    // Dropped before the first snapshot, so both snapshots read the same set of tables.
    conn.execute(QStringLiteral("DROP TABLE ") + missingTable);
    const QVariantList before = stored();

    std::unique_ptr<frmAdmitPatient> form = keyedForm();
    // The form is given values to save so that any write surviving the failure would show up in
    // the second snapshot.
    form->cboCivilStatusID->setEditText(QStringLiteral("0"));
    selectOption(form->optHowFindUs, 3);
    form->txtHowFindUsOthers->setText(QStringLiteral("RADIO"));
    form->txtPrecautions->setPlainText(QStringLiteral("ISOLATION"));
    selectOption(form->optPxType, 1);
    // A DbError must leave saveAll. After it, no transaction may stay open and every snapshot
    // value must be unchanged.
    QVERIFY_THROWS_EXCEPTION(DbError, saveAll(*form));
    QVERIFY(!conn.inTransaction());
    QCOMPARE(stored(), before);
}

void tst_AdmitPatientRecords::missingRowsKeepTheDefaults_data()
{
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<QString>("idNum");
    // "New" keys match no stored row. The second row's keys match only the tbMaster and tbPatient
    // rows the test inserts below.
    QTest::newRow("new patient, new admission") << "New" << "New";
    QTest::newRow("patient and admission without their other rows") << "0100099" << "20000099";
}

void tst_AdmitPatientRecords::missingRowsKeepTheDefaults()
{
    QFETCH(QString, hospNum);
    QFETCH(QString, idNum);
    ScriptedPrompt script;
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName) VALUES ('0100099', 'BARE')"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES ('20000099', '0100099')"));
    // A plain form rather than keyedForm, because the keys come from the row; the lists are still
    // loaded before the keys are set.
    frmAdmitPatient form;
    form.LoadCivilStatus();
    form.strHospnum = hospNum;
    form.strIDNum = idNum;
    // Values the form already holds before loading. With nothing stored, the precautions and
    // patient-type loaders must leave them rather than clear them.
    form.txtPrecautions->setPlainText(QStringLiteral("FROM THE ER"));
    selectOption(form.optPxType, 0);
    loadAll(form);
    // A missing civil status falls back to ID "1", SINGLE. The spouse field txtPersonal[8] is
    // closed, as spouseFieldsFollowTheRule shows for ID 1.
    QCOMPARE(form.cboCivilStatusID->currentText(), QStringLiteral("1"));
    QCOMPARE(form.cboCivilStatus->currentText(), QStringLiteral("SINGLE"));
    QVERIFY(!selfEnabled(&form.txtPersonal[8]));
    QCOMPARE(selectedOption(form.optHowFindUs), -1);
    QCOMPARE(form.txtHowFindUsOthers->text(), QString());
    QVERIFY(!selfEnabled(form.txtHowFindUsOthers));
    QCOMPARE(form.txtFather[3].text(), QString());
    QCOMPARE(form.txtHMONum->text(), QString());
    QVERIFY(!form.chkTransfered->isChecked());
    // What the ER intake put there stays.
    QCOMPARE(form.txtPrecautions->toPlainText(), QStringLiteral("FROM THE ER"));
    QCOMPARE(selectedOption(form.optPxType), 0);
    QVERIFY(script.shown().isEmpty());
}

void tst_AdmitPatientRecords::storedPatientType_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("selected");
    // Stored "1" to "3" select options 0 to 2, one below the digit; "0", empty, null and
    // non-numeric text select nothing.
    QTest::newRow("1") << QVariant(QStringLiteral("1")) << 0;
    QTest::newRow("2") << QVariant(QStringLiteral("2")) << 1;
    QTest::newRow("3") << QVariant(QStringLiteral("3")) << 2;
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << -1;
    QTest::newRow("empty") << QVariant(QStringLiteral("")) << -1;
    QTest::newRow("null") << QVariant() << -1;
    QTest::newRow("not a number") << QVariant(QStringLiteral("X")) << -1;
}

void tst_AdmitPatientRecords::storedPatientType()
{
    QFETCH(QVariant, stored);
    QFETCH(int, selected);
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET PatientType = CAST(? AS VARCHAR(1)) WHERE IDNum = ?"),
                       {stored, ConfinedIDNum});
    std::unique_ptr<frmAdmitPatient> form = keyedForm();
    form->Load_PatientType();
    QCOMPARE(selectedOption(form->optPxType), selected);
}

void tst_AdmitPatientRecords::storedHowFoundUs_data()
{
    QTest::addColumn<QVariant>("code");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("remarkEnabled");
    // Code O selects option 3 and opens the remark, while W and P select 0 and 2. Codes match
    // case-sensitively, so "o" selects nothing. The stored remark text loads in every case but is
    // open only for others.
    QTest::newRow("others") << QVariant(QStringLiteral("O")) << 3 << true;
    QTest::newRow("website, remark of an earlier others") << QVariant(QStringLiteral("W")) << 0 << false;
    QTest::newRow("phone calls") << QVariant(QStringLiteral("P")) << 2 << false;
    QTest::newRow("lower case") << QVariant(QStringLiteral("o")) << -1 << false;
    QTest::newRow("null") << QVariant() << -1 << false;
}

void tst_AdmitPatientRecords::storedHowFoundUs()
{
    QFETCH(QVariant, code);
    QFETCH(int, selected);
    QFETCH(bool, remarkEnabled);
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET PatientFindUs = CAST(? AS VARCHAR(1)), "
                                      "PatientFindUsOtherRemarks = ? WHERE HospNum = ?"),
                       {code, QStringLiteral("NEWSPAPER AD"), ConfinedHospNum});
    std::unique_ptr<frmAdmitPatient> form = keyedForm();
    form->Load_HowPatientFindUs();
    QCOMPARE(selectedOption(form->optHowFindUs), selected);
    QCOMPARE(selfEnabled(form->txtHowFindUsOthers), remarkEnabled);
    QCOMPARE(form->txtHowFindUsOthers->text(), QStringLiteral("NEWSPAPER AD"));
}

void tst_AdmitPatientRecords::storedCivilStatus_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("spouseEnabled");
    // Null falls back to ID 1, SINGLE, with the spouse fields closed. A code the table lacks
    // appears as stored in both boxes. Code 0 closes the spouse fields, while 9 and 5 leave them
    // open.
    QTest::newRow("null") << QVariant() << "1" << "SINGLE" << false;
    QTest::newRow("code the table lacks is shown as stored") << QVariant(QStringLiteral("9")) << "9" << "9" << true;
    QTest::newRow("child") << QVariant(QStringLiteral("0")) << "0" << "CHILD" << false;
    QTest::newRow("entry of the stored name, spouse fields as they were") << QVariant(QStringLiteral("5")) << "5" << "MARRIED" << true;
}

void tst_AdmitPatientRecords::storedCivilStatus()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(bool, spouseEnabled);
    Conn& conn = db->conn();
    // Added before keyedForm loads the lists, so "5" resolves to a listed name, the stored
    // "Married" showing upper-cased.
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES ('5', 'Married')"));
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET CivilStatus = CAST(? AS VARCHAR(2)) WHERE HospNum = ?"),
                 {stored, ConfinedHospNum});
    std::unique_ptr<frmAdmitPatient> form = keyedForm();
    form->Load_PatientCivilStatus();
    QCOMPARE(form->cboCivilStatusID->currentText(), code);
    QCOMPARE(form->cboCivilStatus->currentText(), name);
    QCOMPARE(selfEnabled(form->txtSpouseEmp), spouseEnabled);
}

// A civil status the code table lacks stays the patient's, the list left as loaded or the clerk
// coming back to its entry; the clerk's own pick of a listed status replaces it.
void tst_AdmitPatientRecords::unlistedCivilStatusUntilTheClerkPicks_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QString>("saved");
    QTest::newRow("list left as loaded") << QStringList() << "9";
    QTest::newRow("married picked") << QStringList{QStringLiteral("MARRIED")} << "2";
    // Picking "9" again works because the list holds an entry for the stored unlisted code, and
    // choosing it restores that code.
    QTest::newRow("married, then the stored entry again") << QStringList{QStringLiteral("MARRIED"), QStringLiteral("9")} << "9";
}

void tst_AdmitPatientRecords::unlistedCivilStatusUntilTheClerkPicks()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, saved);
    Conn& conn = db->conn();
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET CivilStatus = '9' WHERE HospNum = ?"), {ConfinedHospNum});
    std::unique_ptr<frmAdmitPatient> form = keyedForm();
    form->Load_PatientCivilStatus();
    for (const QString& pick : picks)
        pickEntry(form->cboCivilStatus, pick);
    // An age of 40 is above the limit of 14. As checkCivilStatus_data shows for MARRIED at 15, no
    // question is raised there.
    form->txtAge->setText(QStringLiteral("40"));
    // Focus and the Tab key are handled only on a visible, active window.
    form->show();
    QApplication::setActiveWindow(form.get());
    ScriptedPrompt script;
    // The ID box is read after the name box loses focus, then saved and read back from tbMaster,
    // so both must hold the same code.
    QVERIFY(leaveWithTab(*form, form->cboCivilStatus));
    QCOMPARE(form->cboCivilStatusID->currentText(), saved);
    saveAll(*form);
    QCOMPARE(conn.query(QStringLiteral("SELECT CivilStatus FROM Patient_Data.tbMaster WHERE HospNum = ?"), {ConfinedHospNum})
                 .textOrEmpty(QStringLiteral("CivilStatus")),
             saved);
}

void tst_AdmitPatientRecords::otherMasterInformation_data()
{
    QTest::addColumn<QVariant>("sssgsis");
    QTest::addColumn<QVariant>("phic");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("shownPHIC");
    QTest::addColumn<int>("shownPlan");
    QTest::addColumn<QString>("company");
    QTest::newRow("master number wins, company plan")
        << QVariant(QStringLiteral("PH-1")) << QVariant(QStringLiteral("PH-2")) << "C" << CompanyAccount << "PH-1" << 1
        << "CEBU SHIPPING LINES";
    QTest::newRow("blank master number, second record's")
        << QVariant(QStringLiteral("   ")) << QVariant(QStringLiteral("PH-2")) << "I" << SecondAccount << "PH-2" << 2
        << "VISAYAS HEALTH PLAN (HMO)";
    QTest::newRow("neither, others plan, unknown account")
        << QVariant() << QVariant(QStringLiteral("")) << "O" << "C9999" << "" << 3 << "";
    // The patient's own number with trailing blanks still names the account PERSONAL, while the
    // account box shows the stored text as it is.
    QTest::newRow("own number is a personal account")
        << QVariant() << QVariant() << "P" << ConfinedHospNum + QStringLiteral("  ") << "" << 0 << "PERSONAL";
    QTest::newRow("lower-case plan is self-pay") << QVariant() << QVariant() << "c" << CompanyAccount << "" << 0
                                                  << "CEBU SHIPPING LINES";
}

void tst_AdmitPatientRecords::otherMasterInformation()
{
    QFETCH(QVariant, sssgsis);
    QFETCH(QVariant, phic);
    QFETCH(QString, plan);
    QFETCH(QString, account);
    QFETCH(QString, shownPHIC);
    QFETCH(int, shownPlan);
    QFETCH(QString, company);
    ScriptedPrompt script;
    Conn& conn = db->conn();
    // The cell number is stored with blanks around it, to show that loading trims them.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET SSSGSISNum = CAST(? AS VARCHAR(15)), HospPlan = ?, "
                                "AccountNum = ?, CellNum = ? WHERE HospNum = ?"),
                 {sssgsis, plan, account, QStringLiteral(" 09171234567 "), ConfinedHospNum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET PHICNum = CAST(? AS VARCHAR(15)) WHERE HospNum = ?"),
                 {phic, ConfinedHospNum});
    std::unique_ptr<frmAdmitPatient> form = keyedForm();
    form->ProcLoad_OtherMasterInfo();
    QCOMPARE(form->txtPHICNum->text(), shownPHIC);
    QCOMPARE(selectedOption(form->optHospPlan), shownPlan);
    QCOMPARE(form->txtAccount[0].text(), account);
    QCOMPARE(form->txtAccount[1].text(), company);
    QCOMPARE(form->txtCellNumber->text(), QStringLiteral("09171234567"));
    // The file number is the fixture's; none of the updates above touch it.
    QCOMPARE(form->txtFileNum->text(), QStringLiteral("00000101"));
}

// ---------------------------------------------------------------------------------------------

void tst_AdmitPatientRecords::checkCivilStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("age");
    QTest::addColumn<int>("answer");   // 0: nothing is shown
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    const QString refused = QStringLiteral("Child is not allowed for patient's above pediatric age...");
    const QString question = QStringLiteral("Patient is below the pediatric age. Are you sure this is the correct civil status?");
    // With a limit of 14, CHILD above 14 is refused after an OK, while at 14, with a blank age or
    // with months it passes silently. Any other status at 14 or below, or with a blank age, asks
    // the question and takes only Yes; above 14 it passes.
    QTest::newRow("child above the limit") << "CHILD" << "20" << int(vbOK) << false << refused;
    QTest::newRow("child at the limit") << "Child" << "14" << 0 << true << "";
    QTest::newRow("child, blank age") << "CHILD" << "" << 0 << true << "";
    QTest::newRow("child, months") << "CHILD" << "3M" << 0 << true << "";
    // 70000 is beyond a 16-bit integer and still counts as above the limit: refused for CHILD,
    // silent for MARRIED.
    QTest::newRow("child beyond 16 bits") << "CHILD" << "70000" << int(vbOK) << false << refused;
    QTest::newRow("married at the limit, Yes") << "MARRIED" << "14" << int(vbYes) << true << question;
    QTest::newRow("married at the limit, No") << "MARRIED" << "14" << int(vbNo) << false << question;
    QTest::newRow("married above the limit") << "MARRIED" << "15" << 0 << true << "";
    QTest::newRow("married, blank age, No") << "MARRIED" << "" << int(vbNo) << false << question;
    // The unit texts "16D3M0Y" and "12D" both count as below the limit, so SINGLE is asked about.
    QTest::newRow("single, unit text ending in Y") << "SINGLE" << "16D3M0Y" << int(vbYes) << true << question;
    QTest::newRow("single, days only") << "SINGLE" << "12D" << int(vbYes) << true << question;
    QTest::newRow("married beyond 16 bits") << "MARRIED" << "70000" << 0 << true << "";
    // "Child" passes at the limit as a child, but all-lower-case "child" at 5 is asked about like
    // any non-child status.
    QTest::newRow("lower-case child is another status") << "child" << "5" << int(vbYes) << true << question;
}

void tst_AdmitPatientRecords::checkCivilStatus()
{
    QFETCH(QString, status);
    QFETCH(QString, age);
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    const QString refused = QStringLiteral("Child is not allowed for patient's above pediatric age...");
    ScriptedPrompt script;
    // An answer of 0 scripts nothing, and the count check below then requires that no prompt was
    // shown.
    if (answer)
        script.answer(answer);
    frmAdmitPatient form;
    // The status as the list holds it.
    form.cboCivilStatus->addItem(status);
    form.cboCivilStatus->setCurrentIndex(0);
    form.txtAge->setText(age);
    // Besides the result, at most one message may be shown: a critical icon for the refusal and a
    // question icon otherwise. The status text is never changed.
    QCOMPARE(form.CheckCivilStatus(), accepted);
    QCOMPARE(script.shown().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(script.shown().first().text, message);
        QCOMPARE(script.shown().first().icon, message == refused ? int(vbCritical) : int(vbQuestion));
    }
    QCOMPARE(form.cboCivilStatus->currentText(), status);
}

void tst_AdmitPatientRecords::spouseFieldsFollowTheRule_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("1 closes") << 1 << false;
    QTest::newRow("0 opens") << 0 << true;
}

void tst_AdmitPatientRecords::spouseFieldsFollowTheRule()
{
    QFETCH(int, id);
    QFETCH(bool, enabled);
    frmAdmitPatient form;
    QLineEdit* const fields[] = {&form.txtPersonal[8], form.txtSpouseEmp, form.txtSpousePosition, form.txtSpouseAddress,
                                 form.txtSpouseTelNum};
    for (QLineEdit* field : fields) {
        // Each field starts in the opposite state, with text, so the checks see
        // ProcCivilStatusValidate change the enabled state and leave the text alone.
        field->setEnabled(!enabled);
        field->setText(QStringLiteral("KEPT"));
    }
    form.ProcCivilStatusValidate(id);
    for (QLineEdit* field : fields) {
        QCOMPARE(selfEnabled(field), enabled);
        QCOMPARE(field->text(), QStringLiteral("KEPT"));
    }
}

void tst_AdmitPatientRecords::relationshipLists()
{
    // Only status "1" rows are offered. RETIRED ("0") and UNSET (null) are left out, while the
    // duplicate MOTHER, the mixed-case Father and KA'IBIGAN's apostrophe pass unchanged, in
    // insertion order.
    insertRows(db->conn(), QStringLiteral("INSERT INTO Build_File.tbCoRelationship (Relationship, RelationshipStatus) VALUES (?, ?)"),
               {{"Father", "1"}, {"MOTHER", "1"}, {"RETIRED", "0"}, {"UNSET", QVariant()}, {"MOTHER", "1"}, {"KA'IBIGAN", "1"}});
    frmAdmitPatient form;
    // An entry left from before must be gone once the list is reloaded.
    form.cmbNotifyRelation->addItem(QStringLiteral("FROM BEFORE"));
    form.LoadRelationship();
    const QStringList offered{QStringLiteral("Father"), QStringLiteral("MOTHER"), QStringLiteral("MOTHER"),
                              QStringLiteral("KA'IBIGAN")};
    // All three relationship lists get the same entries, and none has a current entry.
    for (QComboBox* list : {form.cmbNotifyRelation, form.cmbInformantRelation, form.cmbGuarantorRelation}) {
        QStringList entries;
        for (int row = 0; row < list->count(); ++row)
            entries << list->itemText(row);
        QCOMPARE(entries, offered);
        QCOMPARE(list->currentText(), QString());
    }
}

void tst_AdmitPatientRecords::civilStatusList()
{
    frmAdmitPatient form;
    form.LoadCivilStatus();
    // The fixture's table: "0" Child, "1" SINGLE, "2" MARRIED.
    QCOMPARE(form.cboCivilStatus->count(), 3);
    QCOMPARE(form.cboCivilStatusID->count(), 3);
    // IDs appear in code order, 0 to 2, in step with the names.
    for (int row = 0; row < 3; ++row)
        QCOMPARE(form.cboCivilStatusID->itemText(row), QString::number(row));
    // Names are shown upper-cased, the table's Child as CHILD.
    QCOMPARE(form.cboCivilStatus->itemText(0), QStringLiteral("CHILD"));
    QCOMPARE(form.cboCivilStatus->itemText(2), QStringLiteral("MARRIED"));
    // Loading the list selects no status.
    QCOMPARE(form.cboCivilStatus->currentText(), QString());
}

} // namespace tst_admitpatientrecords

KORVIS_TEST_MAIN(tst_admitpatientrecords::tst_AdmitPatientRecords)
#include "tst_admitpatientrecords.moc"
