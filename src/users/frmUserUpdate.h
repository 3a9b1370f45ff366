#pragma once

#include "platform/ui/FormBase.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;
class TextGridModel;

// The change list's grid: the six headers and their widths over the rows it holds.
void initChangeGrid(TextGridModel& changes, QTableView& grid);

// "User Update": who changed which admission, and when, from the admissions' change log. The
// filters (hospital number, the default; admission number; user ID with its days) narrow each
// other; "Changes:" shows the current row's change text, one changed item per line. It only reads.
class frmUserUpdate : public FormBase
{
    Q_OBJECT
public:
    frmUserUpdate();

    QLabel* Label8 = nullptr;
    QLabel* lblHospnum = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QCheckBox* chkbyHospNum = nullptr;
    QLabel* lblIDnum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QCheckBox* chkbyIDnum = nullptr;
    QLabel* lblUserId = nullptr;
    QLineEdit* txtUserID = nullptr;
    QCheckBox* chkbyUserID = nullptr;
    QLabel* Label5 = nullptr;
    QDateEdit* StartDate = nullptr;
    QLabel* Label6 = nullptr;
    QDateEdit* EndDate = nullptr;
    QPushButton* cmdNewSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* Exit = nullptr;
    QTableView* grdLog = nullptr;
    QTextEdit* txtChanges = nullptr;

    const TextGridModel& changes() const { return *m_changes; }

    // Lists the change rows of one search; a search that finds none leaves the grid as it was.
    void Load_Grid(const QString& strStartDate, const QString& strEndDate, const QString& strUserID,
                   const QString& strHospnum, int strType, const QString& strIDNum);
    void Grid_Init();

    // A change text with each changed item on a line of its own.
    static QString changeLines(const QString& remarks);

    void cmdSearch_Click();
    void cmdNewSearch_Click();
    void Exit_Click();

protected:
    void Form_Load() override;

private:
    // A checked filter's box is active under a white label; an unchecked one's greyed. The days
    // show with the user ID filter.
    void applyFilterLook();
    void resetFilters();
    void showChanges();

    TextGridModel* m_changes = nullptr;
};
