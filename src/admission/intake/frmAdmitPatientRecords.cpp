// The secondary records kept beside a patient and an admission: civil status, the relationship
// lists, additional admission information, other master information, precautions, how the
// patient found the hospital and patient type.
//
// Loaders fill the form when a patient and an admission are shown; a row that is not there
// (a new patient or admission, a record written before these columns existed) leaves the
// fields as they are. A failing read raises to the load.
//
// Savers run inside the admission save's transaction. Each raises when its statement fails, so
// the save rolls back as a whole; a saver only updates the row the save created for its key.

#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/OptionCodes.h"

#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The first row of a statement whose key column equals the key, compared as the old server
// compared it.
Recordset recordByKey(const QString& select, const QString& keyColumn, const QString& key)
{
    Conn& conn = sessionConnection();
    const TextMatch match = TextMatch::equals(conn.engine(), keyColumn, key);
    return conn.query(select + QStringLiteral(" WHERE ") + match.sql + QStringLiteral(" LIMIT 1"), match.values);
}

// One update of the row whose key column equals the key.
void updateRow(const QString& update, const QVariantList& values, const QString& keyColumn, const QString& key)
{
    Conn& conn = sessionConnection();
    const TextMatch match = TextMatch::equals(conn.engine(), keyColumn, key);
    conn.execute(update + QStringLiteral(" WHERE ") + match.sql, values + match.values);
}

constexpr int OthersOption = 3;

void fillList(QComboBox* list, const QStringList& entries)
{
    list->clear();
    list->addItems(entries);
    // Filling a list chooses nothing: the box stays empty until a patient or the clerk fills it.
    list->setCurrentIndex(-1);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The lists the form's load fills

void frmAdmitPatient::LoadRelationship()
{
    const Recordset rs = sessionConnection().query(
        QStringLiteral("SELECT Relationship FROM Build_File.tbCoRelationship WHERE RelationshipStatus = ? "
                       "ORDER BY RelationshipID"),
        {QStringLiteral("1")});
    QStringList relations;
    for (const QVariantList& row : rs.rows())
        relations << row.value(0).toString();
    for (QComboBox* list : {cmbNotifyRelation, cmbInformantRelation, cmbGuarantorRelation})
        fillList(list, relations);
}

void frmAdmitPatient::LoadCivilStatus()
{
    // Capitals made here, not by the database: SQLite's UPPER leaves the Ñ alone.
    const Recordset rs = sessionConnection().query(
        QStringLiteral("SELECT CivilStatusID, CivilStatus FROM Build_File.tbCoCivilStatus ORDER BY CivilStatusID"));
    QStringList codes;
    QStringList names;
    for (const QVariantList& row : rs.rows()) {
        codes << row.value(0).toString().toUpper();
        names << row.value(1).toString().toUpper();
    }
    fillList(cboCivilStatusID, codes);
    fillList(cboCivilStatus, names);
    // Each name carries its code, as the code list beside it gives it.
    for (int entry = 0; entry < codes.size(); ++entry)
        cboCivilStatus->setItemData(entry, codes.at(entry));
}

// ---------------------------------------------------------------------------------------------
// Civil status

bool frmAdmitPatient::isChildStatus(const QString& status)
{
    return status == QLatin1String("CHILD") || status == QLatin1String("Child");
}

bool frmAdmitPatient::isStatusWithoutSpouse(const QString& status)
{
    return status == QLatin1String("SINGLE") || status == QLatin1String("Single") || isChildStatus(status);
}

void frmAdmitPatient::Load_PatientCivilStatus()
{
    // None stored shows as single; so does a patient not on file.
    QString code = QStringLiteral("1");
    QString name = QStringLiteral("SINGLE");
    const Recordset rs = recordByKey(QStringLiteral("SELECT a.CivilStatus AS Stored, b.CivilStatusID AS CivilStatusID, "
                                              "b.CivilStatus AS CivilStatus FROM Patient_Data.tbMaster a "
                                              "LEFT JOIN Build_File.tbCoCivilStatus b ON b.CivilStatusID = a.CivilStatus"),
                               QStringLiteral("a.HospNum"), strHospnum);
    const QString stored = rs.isEmpty() ? QString() : rs.textOrEmpty(QStringLiteral("Stored"));
    if (!rs.isEmpty() && rs.isNull(QStringLiteral("CivilStatusID")) && !stored.trimmed().isEmpty()) {
        showUnlistedCivilStatus(stored);
    } else {
        if (!rs.isEmpty() && !rs.isNull(QStringLiteral("CivilStatusID"))) {
            code = rs.textOrEmpty(QStringLiteral("CivilStatusID"));
            name = rs.textOrEmpty(QStringLiteral("CivilStatus"));
        }
        cboCivilStatusID->setEditText(code);
        showCivilStatus(name);
    }
    if (isStatusWithoutSpouse(cboCivilStatus->currentText()))
        ProcCivilStatusValidate(1);
}

void frmAdmitPatient::showCivilStatus(const QString& name)
{
    cboCivilStatus->setCurrentIndex(name.isEmpty() ? -1 : cboCivilStatus->findText(name, Qt::MatchFixedString));
    m_civilStatusByAgeRule = false;
}

// A status the code table no longer has (or never had) is no reason to call the patient single:
// it gets an entry of its own at the same place in both lists, which keep in step, and the save
// writes it back until the clerk picks another.
void frmAdmitPatient::showUnlistedCivilStatus(const QString& code)
{
    showStoredEntry(cboCivilStatus, code);
    cboCivilStatusID->addItem(code);
    cboCivilStatusID->setCurrentIndex(cboCivilStatusID->count() - 1);
    m_civilStatusByAgeRule = false;
}

void frmAdmitPatient::SavePatientCivilStatus()
{
    updateRow(QStringLiteral("UPDATE Patient_Data.tbMaster SET CivilStatus = ?"), {cboCivilStatusID->currentText()},
              QStringLiteral("HospNum"), strHospnum);
}

void frmAdmitPatient::ProcCivilStatusValidate(int ID)
{
    const bool enabled = ID != 1;
    QWidget* const spouseFields[] = {&txtPersonal[8], txtSpouseEmp, txtSpousePosition, txtSpouseAddress, txtSpouseTelNum};
    const QPalette& standard = QApplication::palette();
    for (QWidget* field : spouseFields) {
        field->setEnabled(enabled);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, standard.color(enabled ? QPalette::Base : QPalette::Window));
        field->setPalette(palette);
    }
}

bool frmAdmitPatient::CheckCivilStatus()
{
    const int age = AgeYears(txtAge->text());
    const int limit = siteSettings().PediaAgeLimit;
    if (isChildStatus(cboCivilStatus->currentText())) {
        if (age <= limit)
            return true;
        MsgBox(QStringLiteral("Child is not allowed for patient's above pediatric age..."), vbOKOnly | vbCritical);
        return false;
    }
    if (age > limit)
        return true;
    return MsgBox(QStringLiteral("Patient is below the pediatric age. Are you sure this is the correct civil status?"),
                  vbYesNo | vbQuestion)
           == vbYes;
}

// ---------------------------------------------------------------------------------------------
// Additional admission information

void frmAdmitPatient::LoadAdmissionInfoAddition()
{
    const Recordset master = recordByKey(QStringLiteral("SELECT FatherEmployer, MotherEmployer, SpouseEmpName, SpousePosition, "
                                                  "SpouseAddress, SpouseTelNum, FatherOccupation, MotherOccupation, "
                                                  "EmployerPosition FROM Patient_Data.tbMaster2"),
                                   QStringLiteral("HospNum"), strHospnum);
    if (!master.isEmpty())
        showColumns(master, {
            {"FatherEmployer", &txtFather[3]},
            {"MotherEmployer", &txtMother[3]},
            {"SpouseEmpName", txtSpouseEmp},
            {"SpousePosition", txtSpousePosition},
            {"SpouseAddress", txtSpouseAddress},
            {"SpouseTelNum", txtSpouseTelNum},
            {"FatherOccupation", txtFatherOccupation},
            {"MotherOccupation", txtMotherOccupation},
            {"EmployerPosition", txtEmployerPosition},
        });

    // A stored type of stay in another letter case is still named.
    const Recordset admission = recordByKey(QStringLiteral("SELECT a.HMONum AS HMONum, a.StayTypeID AS StayTypeID, "
                                                     "b.StayType AS StayType, c.Transfered AS Transfered, "
                                                     "a.AdmLocation AS AdmLocation FROM Patient_Data.tbPatient a")
                                          + TextFold::leftJoinOnCode(sessionConnection().engine(), "Build_File.tbCoStayType b",
                                                                     "b.StayTypeID", "a.StayTypeID")
                                          + QStringLiteral(" LEFT JOIN Patient_Data.tbPatient2 c ON c.IDNum = a.IDNum"),
                                      QStringLiteral("a.IDNum"), strIDNum);
    if (admission.isEmpty())
        return;
    showColumns(admission, {
        {"HMONum", txtHMONum},
        {"StayTypeID", &txtStayType[0]},
        {"StayType", &txtStayType[1]},
        {"Transfered", chkTransfered, FieldForm::Mark},
    });
    // None stored is the room.
    const QString location = admission.textOrEmpty(QStringLiteral("AdmLocation"));
    if (location.isEmpty())
        selectOption(optLocation, 0);
    else
        m_stored->location.show(location);
}

void frmAdmitPatient::SaveAdmissionInfoAddition()
{
    // A grayed claimant box counts as a claimant: the column is a bit.
    const bool claimant = chkMedicareMember->checkState() != Qt::Unchecked;
    // A new admission with no location chosen is in a room.
    const QString location = m_stored->location.code();

    updateRow(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET FatherEmployer = ?, MotherEmployer = ?"),
              {txtFather[3].text().trimmed(), txtMother[3].text().trimmed()}, QStringLiteral("HospNum"), strHospnum);
    updateRow(QStringLiteral("UPDATE Patient_Data.tbPatient SET HMONum = ?, StayTypeID = ?, isPHIC = ?, AdmLocation = ?"),
              {txtHMONum->text().trimmed(), txtStayType[0].text().trimmed(), claimant,
               location.isEmpty() ? LocationCodes[0] : location},
              QStringLiteral("IDNum"), strIDNum);
    updateRow(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET Transfered = ?"), {chkTransfered->isChecked()},
              QStringLiteral("IDNum"), strIDNum);
    // A company plan charges the company's second account; any other plan the patient's own.
    if (optHospPlan[1].isChecked())
        updateRow(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNumII = ?"), {txtAccountII[0].text().trimmed()},
                  QStringLiteral("IDNum"), strIDNum);
    else
        updateRow(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = ?"), {strHospnum.trimmed()},
                  QStringLiteral("IDNum"), strIDNum);
}

// ---------------------------------------------------------------------------------------------
// Other master information

void frmAdmitPatient::ProcLoad_OtherMasterInfo()
{
    // The PHIC number lives in the master record or, failing that, in the second one; a number
    // of blanks counts as none.
    const Recordset rs = recordByKey(QStringLiteral("SELECT CASE WHEN TRIM(COALESCE(a.SSSGSISNum, '')) <> '' THEN a.SSSGSISNum "
                                              "WHEN TRIM(COALESCE(b.PHICNum, '')) <> '' THEN b.PHICNum END AS PhicNum, "
                                              "a.ForeignAddress AS ForeignAddress, a.Country AS Country, "
                                              "TRIM(a.CellNum) AS CellNum, a.EmailAddress AS EmailAddress, "
                                              "a.HospPlan AS HospPlan, a.AccountNum AS AccountNum, c.Company AS Company, "
                                              "a.FileNum AS FileNum FROM Patient_Data.tbMaster a "
                                              "LEFT JOIN Patient_Data.tbMaster2 b ON b.HospNum = a.HospNum")
                                   + TextFold::leftJoinOnCode(sessionConnection().engine(), "Build_File.tbCoCompany c",
                                                              "c.AccountNum", "a.AccountNum"),
                               QStringLiteral("a.HospNum"), strHospnum);
    if (rs.isEmpty())
        return;
    showColumns(rs, {
        {"PhicNum", txtPHICNum},
        {"ForeignAddress", txtForeignAdd},
        {"Country", txtCountry},
        {"CellNum", txtCellNumber},
        {"EmailAddress", txtemail},
    });
    // The plan first: its click handler empties the account boxes, which are filled after it.
    const QString plan = rs.textOrEmpty(QStringLiteral("HospPlan"));
    selectOption(optHospPlan, plan == QLatin1String("C") ? 1 : plan == QLatin1String("I") ? 2 : plan == QLatin1String("O") ? 3 : 0);
    showAccount(txtAccount, rs.textOrEmpty(QStringLiteral("AccountNum")), rs.textOrEmpty(QStringLiteral("Company")));
    showColumns(rs, {{"FileNum", txtFileNum}});
}

// ---------------------------------------------------------------------------------------------
// Precautions, how the patient found the hospital, patient type

void frmAdmitPatient::Load_PatientHistory()
{
    const Recordset rs = recordByKey(QStringLiteral("SELECT COALESCE(Precautions, '') AS Precautions FROM Patient_Data.tbPatientHistory"),
                               QStringLiteral("IDNum"), strIDNum.trimmed());
    if (!rs.isEmpty())
        txtPrecautions->setPlainText(rs.textOrEmpty(QStringLiteral("Precautions")));
}

void frmAdmitPatient::SavePatientHistory()
{
    // Precautions are kept with a backquote for each apostrophe, as every earlier record has them.
    QString precautions = txtPrecautions->toPlainText();
    precautions.replace(QLatin1Char('\''), QLatin1Char('`'));
    updateRow(QStringLiteral("UPDATE Patient_Data.tbPatientHistory SET Precautions = ?"), {precautions},
              QStringLiteral("IDNum"), strIDNum.trimmed());
}

void frmAdmitPatient::Load_HowPatientFindUs()
{
    const Recordset rs = recordByKey(QStringLiteral("SELECT PatientFindUs, PatientFindUsOtherRemarks FROM Patient_Data.tbMaster2"),
                               QStringLiteral("HospNum"), strHospnum);
    if (rs.isEmpty())
        return;
    if (m_stored->howFoundUs.show(rs.textOrEmpty(QStringLiteral("PatientFindUs"))) == OthersOption)
        txtHowFindUsOthers->setEnabled(true);
    txtHowFindUsOthers->setText(rs.textOrEmpty(QStringLiteral("PatientFindUsOtherRemarks")));
}

void frmAdmitPatient::SaveHowPatientFindus()
{
    // The remark goes with every choice; it shows again with "Others".
    updateRow(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET PatientFindUs = ?, PatientFindUsOtherRemarks = ?"),
              {m_stored->howFoundUs.code(), txtHowFindUsOthers->text()}, QStringLiteral("HospNum"), strHospnum);
}

void frmAdmitPatient::Load_PatientType()
{
    const Recordset rs = recordByKey(QStringLiteral("SELECT PatientType FROM Patient_Data.tbPatient2"), QStringLiteral("IDNum"), strIDNum);
    if (rs.isEmpty())
        return;
    m_stored->patientType.show(rs.textOrEmpty(QStringLiteral("PatientType")).trimmed());
}

void frmAdmitPatient::SavePatientType()
{
    updateRow(QStringLiteral("UPDATE Patient_Data.tbPatient2 SET PatientType = ?"), {m_stored->patientType.code()}, QStringLiteral("IDNum"), strIDNum);
}
