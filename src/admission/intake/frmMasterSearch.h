#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

#include <QVariantList>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TextGridModel;

// "Master Patient Search": the patient master file looked up by hospital card or membership
// number, or by last name, gender and birth date, at the start of every new admission. A listed
// patient is readmitted (Enter or a double-click on the row) once the checks let the patient
// through; "New Patient" admits someone the file does not know.
//
// Opened with ReturnColumn set (the admission form's Search), it is a picker: the chosen
// patient's hospital number comes back in CurrentHospNum, which stays as it was when the clerk
// closes without a choice. Opened without (the main window's New Admission), it leads on to the
// admission form itself and shows the main window's list again when it closes.
//
// The properties hold for one showing: the caller sets them before showing the window, and
// closing it puts them back, so a caller that sets fewer never inherits another caller's.
class frmMasterSearch : public FormBase {
    Q_OBJECT
public:
    frmMasterSearch();

    // The buttons of Command1 by index.
    enum Command { Search = 0, NewSearch = 1, Close = 2, NewPatient = 3 };
    // Columns of the grid: a blank marker column, then the patient's values.
    enum Column { Marker, LastNameColumn, FirstNameColumn, MiddleNameColumn, HospNumColumn, BirthDateColumn, AgeColumn,
                  AddressColumn, AccountColumn };

    // The properties' values; strHospnum is also the patient in hand while a row is readmitted.
    QString strLastName;
    QString strFirstName;
    QString strMiddleName;
    QString strHospnum;

    // 0 leads on to the admission form; any other value makes the window a picker.
    void setReturnColumn(int value) { m_returnColumn = value; }
    void setLastName(const QString& value) { strLastName = value; }
    void setFirstName(const QString& value) { strFirstName = value; }
    void setMiddleName(const QString& value) { strMiddleName = value; }
    // "M" or "F"; anything else chooses no gender.
    void setSex(const QString& value) { m_sex = value; }
    // As the admission form's masked box gives it: "mm/dd/yyyy", or blanks and slashes.
    void setBirthDate(const QString& value) { m_birthDate = value; }
    void setHospNumber(const QString& value) { strHospnum = value; }

    // The Search command: by number when a number box holds one, otherwise by name.
    void Proc_ShowMainGrid();
    // By the last name alone.
    void Proc_PatientSubSearch();
    // The highlighted row's patient, once the checks and the clerk agree.
    void Proc_ReadmitPatient();
    // New Patient: someone the master file does not know.
    void Proc_AdmitNewRecord();
    // Each check of the patient in hand (strHospnum) returns true when it holds the patient back,
    // having told the clerk why.
    bool Proc_OPDConsultation();
    bool IsDeceased();
    // Shows the blocklisted warning for a blocklisted patient; the admission form decides later.
    void Proc_BlockListStatus();
    // False when an older account is unpaid and the clerk chose not to go on.
    bool Proc_ComputePatientsOldAccounts();

    const TextGridModel& patientList() const { return *m_patients; }

    QLabel* Picture1;
    QLabel* Label4;
    QLabel* Label5;
    ControlArray<QPushButton> Command1{QStringLiteral("Command1")};
    ControlArray<QFrame> fraSearcher{QStringLiteral("fraSearcher")};
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* txtHospNum;
    QLineEdit* txtSSSNum;
    QLineEdit* txtGSISNum;
    QLineEdit* txtPHICNum;
    ControlArray<QLineEdit> txtName{QStringLiteral("txtName")};
    ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
    QLineEdit* txtBirthDate;
    QLineEdit* txtAge;
    QTableView* gridPatientList;
    QGroupBox* Frame1;
    QLabel* lblGuide;

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class Typed { Nothing, Date, NoDate };

    void buildBanner();
    void buildCommands();
    QFrame* buildFrame(int index, const QRect& geometry);
    void buildNumberSearch();
    void buildNameSearch();
    void buildGrid();
    void buildGuideline();
    QLineEdit* numberBox(QWidget* parent, int maxLength);

    void Command1_Click(int Index);
    void txtBirthDate_Change();
    bool CheckERCommunicationRequest();

    void clearCriteria();
    void showPatients(const QString& procedure, const QVariantList& arguments, bool withAccount);
    QVariantList nameCriteria(const QString& sex, const QString& birthDate) const;
    Typed typedBirthDate(QDate* date = nullptr) const;
    bool numberTyped() const;
    bool isNumberBox(const QObject* object) const;
    bool isCriteriaBox(const QObject* object) const;
    // A check's failure is reported with the check's name and holds the patient back.
    bool reportCheckFailure(const QString& description, const char* procedure);
    // Hands the patient ("New" for a new one) to the caller, or to the admission form.
    void admit(const QString& hospNum);
    void openAdmissionForm(const QString& hospNum);

    int m_returnColumn = 0;
    QString m_sex;
    QString m_birthDate;
    // "LAST, FIRST MIDDLE" of the patient in hand.
    QString m_patientName;
    TextGridModel* m_patients;
};
