#pragma once

#include "platform/ui/FormBase.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class Report;

// "Discharge Orders": billing's inbox of the discharge orders it has not yet forwarded. Print
// prints the processing sheet of the current line and then marks that order forwarded, as long
// as it is still the order the sheet printed. The list is read again each time the window
// becomes active.
class frmCommnunication : public FormBase
{
    Q_OBJECT
public:
    frmCommnunication();

    void LoadDischargeOrders();
    // Also a double-click or Enter in the grid, while Print is enabled.
    void cmdPrint_Click();

    QLabel* lblTitle = nullptr;
    QLabel* lblSTitle = nullptr;
    QLabel* imgTitle = nullptr;
    QLabel* lblHospital = nullptr;
    QGroupBox* fraDispWinFrame = nullptr;
    QTableWidget* grdDispWindow = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    static QVariant printedRevision(const Report& sheet);
    // The header in bold and the columns' widths, after every load.
    void layOutGrid();
    // A failing inbox statement's box hands the activation back: that is no new visit.
    bool m_skipActivation = false;
};
