#pragma once

#include "platform/ui/FormBase.h"

class QLabel;
class QPushButton;

// "Warning": the patient is blacklisted and is referred to credit and collection. Ok gives the
// main window its list and tree back and closes.
class frmBlocklisted : public FormBase {
    Q_OBJECT
public:
    frmBlocklisted();

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;

private:
    void Command1_Click();
};
