#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeptChoice.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class clsAdmission;

// "Birth Certificate": what a newborn's certificate needs beyond the patient record (the birth,
// the mother, the father), kept under the child's hospital number, and the certificate printed
// from it. The caller sets IDNumber, loads the window and shows it without waiting.
//
// The window holds the admission with an admission object of its own, in a station of its own
// on this workstation and log-in, so that neither another station nor a main-window command of
// the same log-in can take the admission from under it or give it back; the admission is given
// up when the window closes, however it closes. An admission the window cannot hold (another
// station's, gone, its patient unreadable) is told and the window does not open. Save/Print
// stores the certificate in one transaction that first proves the hold; only a stored
// certificate closes the window and opens the report. A save that fails or is refused (the
// hold lapsed and another station took the admission over) is told, naming the holder, and
// the window keeps everything typed.
class frmBirthCertificate : public FormBase {
    Q_OBJECT
public:
    frmBirthCertificate();
    ~frmBirthCertificate() override;

    // The admission number; set before the window loads.
    void setIDNumber(const QString& number) { m_idNumber = number; }
    const QString& IDNumber() const { return m_idNumber; }

    // Stores the certificate: the hospital number, then the values of the record in their order
    // (certificateValues), while the window still holds the admission. True when it was stored;
    // a failure or refusal has been told to the clerk.
    bool UpdateBirthCertificate(const QVariantList& values);
    // The stored certificate of the hospital number into the certificate's controls; nothing for
    // a blank number or a child without one.
    void LoadBirthCertificateInfo(const QString& strHospnum);
    // The four lists from the code tables, none of their entries selected.
    void LoadBirthCombo();

    // What the storing statement sends, in its order, as the controls hold it now.
    QVariantList certificateValues() const;
    // A list's value as it is stored and matched: the selected entry in proper case without
    // surrounding blanks (name, 100 blanks, code); empty when none is selected; for the entry a
    // loaded certificate added for a value no code gives, that value as it was stored.
    static QString listValue(const QComboBox* list);

    // Child.
    QGroupBox* Frame1;
    ControlArray<QLineEdit> txtPatientName{QStringLiteral("txtPatientName")};
    QLineEdit* txtBirthDate;
    QLineEdit* txtAge;
    ControlArray<QRadioButton> optSex{QStringLiteral("optSex")};
    // Names a sex on the patient record neither option holds.
    QLabel* lblStoredSex;
    // Numbers.
    ControlArray<QGroupBox> Frame2{QStringLiteral("Frame2")};
    QLineEdit* txtIDNum;
    QLineEdit* txtHospNum;
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};
    // Child information.
    QGroupBox* Frame13;
    QGroupBox* Frame14;
    ControlArray<QRadioButton> optTypeBirth{QStringLiteral("optTypeBirth")};
    // Names a stored type of birth no option holds.
    QLabel* lblStoredTypeBirth;
    QGroupBox* Frame15;
    ControlArray<QRadioButton> optMulti{QStringLiteral("optMulti")};
    QLineEdit* txtMultiOtherSpecify;
    QLineEdit* txtBirthOrder;
    QLineEdit* txtWeight;
    // Mother.
    QGroupBox* Frame16;
    QLineEdit* txtMLastName;
    QLineEdit* txtMFirstname;
    QLineEdit* txtMMiddleName;
    QComboBox* cmbMCitizen;
    QComboBox* cmbMReligion;
    QLineEdit* txtMOccupation;
    QLineEdit* txtAgeBirth;
    QLineEdit* txtBornAlive;
    QLineEdit* txtChildLiving;
    QLineEdit* txtAliveDead;
    QLineEdit* Text1;
    // Father.
    QGroupBox* Frame17;
    QLineEdit* txtFLastName;
    QLineEdit* txtFFirstname;
    QLineEdit* txtFMiddleName;
    QComboBox* cmdFCitizenship;
    QComboBox* cmbFReligion;
    QLineEdit* txtFOccupation;
    QLineEdit* txtPAgeBirth;

    ControlArray<QLabel> Lable1{QStringLiteral("Lable1")};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    void buildChild();
    void buildNumbersAndCommands();
    void buildChildInformation();
    void buildMother();
    void buildFather();
    QLabel* caption(QWidget* parent, const QString& text, const QRect& place);

    bool OpenAdmissionRecord();
    void LoadPatientData();
    void cmdOptions_Click(int Index);
    void txtAge_KeyPress(int& KeyAscii);
    void txtPatientName_KeyPress(int& KeyAscii);
    bool txtBirthDate_Validate();
    bool txtPatientName_Validate(int Index);
    // Gives the admission up, if the window holds one.
    void releaseAdmission() noexcept;

    QString m_idNumber;
    std::unique_ptr<clsAdmission> m_admission;
    // The child's sex as the patient record has it; the window shows it and stores none.
    std::optional<KeptOption> m_sex;
    // A type of birth another program stored (neither S, D nor T) is saved back until the clerk
    // chooses one.
    std::optional<KeptOption> m_typeBirth;
};
