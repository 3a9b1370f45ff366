#pragma once

#include "admission/intake/SmsChoices.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

#include <QLabel>

class QCheckBox;
class QPushButton;
class frmAdmitPatient;

// "SMS Notification": which text messages the patient of the admission on the admission form
// receives. It opens on the admission's stored choices (all unticked for an admission not yet
// saved); OK hands the boxes to the form's SMSOption, which the save stores, and the close box
// leaves the form's choices as they were. Enter anywhere presses OK. A stored choice that is
// neither ticked nor unticked (another program's character) is named beside its box, which
// shows unticked, and handed back as stored until the clerk clicks the box.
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
    // Beside box k: the stored choice no box state stands for.
    ControlArray<QLabel> lblStoredChoice{QStringLiteral("lblStoredChoice")};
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
    SmsChoices m_choices{};
};
