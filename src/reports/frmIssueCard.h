#pragma once

#include "platform/sql/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

#include <QString>

class BarcodeControl;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QToolBar;

// "ID Card Printing": the clerk types a hospital number, or a name as "Last, First, Middle",
// and presses Enter; the window shows the patient's particulars, and Print ID Card prints the
// patient's card ("rptAdmissionCard", the section "Admission" printed on it) through the report
// viewer captioned "Discount Card". The particulars are the patient record's; the card reads
// them again when it is printed.
class frmIssueCard : public FormBase {
    Q_OBJECT
public:
    frmIssueCard();

    // The section that issues the card, printed on it.
    static constexpr const char* IssuingSection = "Admission";

    // Looks up what the hospital-number box holds and shows the patient found: a text without
    // a comma is a hospital number; otherwise each name part begins the patient's. Several
    // patients open a pick list; none shows "Patient not found." and leaves the boxes empty.
    void LookUpPatient();
    // The patients whose names begin with the parts of "Last, First, Middle" (letter case
    // ignored; an empty part matches any), as the pick list shows them: name, hospital
    // number, birth date.
    static Recordset PatientsNamed(const QString& typedName);
    // The hospital number of the patient shown; empty while none is.
    const QString& shownHospNum() const { return m_hospNum; }

    void Toolbar1_ButtonClick(const QString& key);

    QFrame* Shape1;
    QLabel* lblHeading;
    BarcodeControl* barIDNum;
    QFrame* shapeInfo;
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QLineEdit* txtHospNum;
    QFrame* Shape2;
    QLineEdit* txtPatientName;
    ControlArray<QFrame> Line1{QStringLiteral("Line1")};
    QLineEdit* txtBirthDate;
    QLineEdit* txtAge;
    QLineEdit* txtSex;
    QLineEdit* txtBloodType;
    ControlArray<QLineEdit> txtAddress{QStringLiteral("txtAddress")};
    QLineEdit* txtTelnum;
    QLineEdit* txtPersontonotify;
    QFrame* Shape3;
    QLabel* Label3;
    QToolBar* Toolbar1;
    QAction* btnCard;
    QAction* btnExit;

protected:
    void Form_Load() override;

private:
    void txtHospNum_GotFocus();
    void txtHospNum_LostFocus();
    void txtHospNum_KeyPress(int& KeyAscii);
    bool txtHospNum_Validate();
    bool eventFilter(QObject* watched, QEvent* e) override;

    // Empties the particulars; Print ID Card waits for the next patient.
    void clearPatient();
    // Fills the particulars from the patient record; false when there is none.
    bool showPatient(const QString& hospNum);
    QLabel* label(int index, const QString& text, const QRect& place);

    QString m_hospNum;
    // The text of the box when it was last looked up: leaving it unchanged looks nothing up.
    QString m_lookedUp;
};
