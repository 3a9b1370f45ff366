#pragma once

#include "platform/ui/FormBase.h"
#include "users/UserLogBook.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TextGridModel;

// "UserLog": the supervisor's log book of the users' login sessions. It opens on today's
// sessions of every user; the filters (a user ID, and the days the sessions began) narrow the
// next search, a row click shows that session's activity text in full, and the print icon
// offers the printing options. It only reads.
class frmUserLog : public FormBase
{
    Q_OBJECT
public:
    frmUserLog();

    QLabel* Label8 = nullptr;
    QLabel* lblUserID = nullptr;
    QLineEdit* txtUserID = nullptr;
    QCheckBox* chkUserID = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* lblStartDate = nullptr;
    QDateEdit* StartDate = nullptr;
    QCheckBox* chkLogDate = nullptr;
    QLabel* lblEndDate = nullptr;
    QDateEdit* EndDate = nullptr;
    QPushButton* cmdNewSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdExit = nullptr;
    QTableView* gridLog = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLineEdit* txtUserIDDetail = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtLogout = nullptr;
    QPlainTextEdit* txtActivities = nullptr;
    QToolButton* picPrint = nullptr;
    UserLogPrintPanel* frPrint = nullptr;

    const TextGridModel& sessions() const { return *m_sessions; }

    // Lists the sessions the checked filters choose; a search that finds none leaves the grid.
    void Search_Log();
    void Clear_Fields();
    void Grid_Init();

    void cmdNewSearch_Click();
    void cmdExit_Click();
    void chkUserID_Click();
    void chkLogDate_Click();
    // Shows the session of the grid's current row.
    void gridLog_Click();
    void picPrint_Click();

protected:
    void Form_Load() override;

private:
    // Lists what the procedure returns for these arguments; no rows leaves the grid as it was.
    void listSessions(const QVariantList& arguments);
    // A checked filter's input is active under a white label; an unchecked one's greyed.
    void applyFilterLook();
    void resetFilters();
    SessionDetailBoxes details() const;

    TextGridModel* m_sessions = nullptr;
};
