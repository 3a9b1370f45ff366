#pragma once

#include "platform/ui/FormBase.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TextGridModel;

// "User Updates": the admissions' change log in a simpler, tabbed layout, one search a tab: by
// the days of the change, by user ID, by hospital number. A search that finds nothing leaves
// the rows on screen. It only reads; reached by no command.
class frmUserUpdates : public FormBase
{
    Q_OBJECT
public:
    frmUserUpdates();

    QTabWidget* SSTab1 = nullptr;
    QLineEdit* txtStartDate = nullptr;
    QLineEdit* txtEndDate = nullptr;
    QPushButton* cmdDate = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QPushButton* cmdHospNum = nullptr;
    QTableView* grdLog = nullptr;
    QPushButton* cmdExit = nullptr;

    const TextGridModel& changes() const { return *m_changes; }

    void Grid_Init();
    // The change rows of one search (type "1" hospital number, "2" user ID, "3" the days);
    // none found leaves the grid as it was.
    void Load_Grid(const QString& strStartDate, const QString& strEndDate, const QString& strUserID,
                   const QString& strHospnum, const QString& strType);

    void cmdDate_Click();
    void cmdSearch_Click();
    void cmdHospNum_Click();
    void cmdExit_Click();

protected:
    void Form_Load() override;

private:
    TextGridModel* m_changes = nullptr;
};
