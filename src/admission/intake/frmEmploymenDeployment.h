#pragma once

#include "platform/ui/FormBase.h"

class QPushButton;

// "Employment & Dependent": opened beside the admission form for a patient who is the
// dependent of a hospital employee. The clerk fills the form's own employment page; this
// window stores nothing and only closes.
class frmEmploymenDeployment : public FormBase {
    Q_OBJECT
public:
    frmEmploymenDeployment();

    QPushButton* cmdClose;

private:
    void cmdClose_Click();
};
