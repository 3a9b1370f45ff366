#pragma once

#include "platform/ui/FormBase.h"

class QLabel;
class QPushButton;

// The lock screen: shown modally over everything while the clerk is away, with the main
// window's list and tree hidden. Only "&Unlock" (Alt+U) leaves it, and only once the logged-in
// clerk has given his own password again; Escape and the window manager's close do nothing.
class frmStandBy : public FormBase
{
    Q_OBJECT
public:
    frmStandBy();

    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
};
