#pragma once

#include "platform/ui/FormBase.h"

class QFrame;
class QLineEdit;
class QPushButton;

// "Password Entry": the hospital's password opens the login log book. Tries are unlimited; a
// site that has set no password gets told so, and nothing opens.
class frmPasswordEntry : public FormBase
{
    Q_OBJECT
public:
    frmPasswordEntry();

    QFrame* Frame1 = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;
};
