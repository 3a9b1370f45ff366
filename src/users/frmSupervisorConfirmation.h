#pragma once

#include "platform/ui/FormBase.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Supervisor Confirmation": a supervisor signs in before the action the caller guards goes on.
// The caller shows the shared instance modally and reads blnUserVerifies afterwards:
//
//     frmSupervisorConfirmation& confirmation = FormBase::shared<frmSupervisorConfirmation>();
//     confirmation.Show(true);
//     if (!confirmation.blnUserVerifies)
//         return;
//
// Every opening starts unconfirmed; only a sign-in that passed in this opening sets it. A
// refused sign-in keeps the window open, with the password box emptied, for another try.
class frmSupervisorConfirmation : public FormBase
{
    Q_OBJECT
public:
    frmSupervisorConfirmation();

    QFrame* FrmPasswordConfirm = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtAccessCode = nullptr;
    QPushButton* cmdConfirm = nullptr;
    QPushButton* Command2 = nullptr;

    // True once a supervisor has signed in during this opening; kept after the window closes.
    bool blnUserVerifies = false;

    void cmdConfirm_Click();
    void Command2_Click();

protected:
    void Form_Load() override;

private:
    // Tells the refusal and empties the password box for another try.
    void refuseSignIn();
};
