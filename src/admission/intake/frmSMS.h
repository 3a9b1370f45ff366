#pragma once

#include "platform/ui/FormBase.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class frmAdmitPatient;

// "SMS Notification": which text messages the patient of the admission on the admission form
// receives. It opens on the admission's stored choices (all unticked for an admission not yet
// saved); OK hands the boxes to the form's SMSOption, which the save stores, and the close box
// leaves the form's choices as they were. Enter anywhere presses OK.
class frmSMS : public FormBase {
    Q_OBJECT
public:
    explicit frmSMS(frmAdmitPatient& admissionForm);

    QLabel* Picture3;
    // Box k stands for SMSOption k: Remind Doctor first.
    QCheckBox* chkRD;
    QCheckBox* chkPB;
    QCheckBox* chkXR;
    QCheckBox* chkLR;
    QPushButton* cmdSMS;
    QLabel* Picture1;
    QLabel* Picture2;

protected:
    void Form_Load() override;

private:
    void chkRD_Click();
    void chkPB_Click();
    void chkXR_Click();
    void chkLR_Click();
    void cmdSMS_Click();
    void showChoices();
    void takeClick(int k, const QCheckBox* box);

    frmAdmitPatient& m_form;
    // The clicks of this showing; the form takes them on OK only.
    std::array<int, 4> m_choices{};
};
