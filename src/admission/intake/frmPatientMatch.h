#pragma once

#include "platform/ui/FormBase.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Patient Information Match": the master records that share the last name and birth date of
// a new patient being admitted. The clerk takes one of them as the patient (TakenHospNum), or
// goes on with the new patient after signing in again with an admitting clerk's code and
// password. Closed without a choice, the admission goes on with the new patient.
class frmPatientMatch : public FormBase {
    Q_OBJECT
public:
    frmPatientMatch();

    // The criteria, set before the window is shown: the last name as typed, and the birth-date
    // box's text ("MM/DD/YYYY").
    void setLastName(const QString& lastName) { m_lastName = lastName; }
    void setBirthDate(const QString& birthDate) { m_birthDate = birthDate; }

    // Fills the list with the master records that match the criteria.
    void LoadPatientMatch();

    // The hospital number of the listed patient the clerk took in the last showing; empty when
    // the admission goes on with the new patient.
    const QString& TakenHospNum() const { return m_takenHospNum; }

    QTableWidget* grdPatientMatch;
    QLabel* Image2;
    QLabel* Label1;
    QPushButton* cmdAdmit;
    QFrame* Shape1;
    QFrame* Shape2;

    QFrame* FrmPasswordConfirm;
    QFrame* Frame1;
    QLabel* Label4;
    QLabel* Label2;
    QLineEdit* txtUserID;
    QLabel* Label3;
    QLineEdit* txtAccessCode;
    QPushButton* cmdConfirm;
    QPushButton* Command2;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layOutList();
    void layOutPasswordFrame();

    void cmdAdmit_Click();
    void cmdConfirm_Click();
    void Command2_Click();
    void grdPatientMatch_DblClick(int row);

    QString cellText(int row, int column) const;

    QString m_lastName;
    QString m_birthDate;
    QString m_takenHospNum;
};
