#pragma once

#include "platform/ui/FormBase.h"

class QGroupBox;
class QPushButton;
class QTableWidget;

// "Status": the discharge statuses the main window's blinking Discharge Status button announces,
// read once as the window loads, in the columns the statement gives. Read-only.
class frmDischargeInfo : public FormBase
{
    Q_OBJECT
public:
    frmDischargeInfo();

    void LoadDischargeStatus();

    QGroupBox* fraDispWinFrame = nullptr;
    QTableWidget* gridDischargeNotice = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void Form_Load() override;
};
