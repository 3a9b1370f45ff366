#pragma once

#include "platform/ui/FormBase.h"
#include "users/UserLogBook.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TextGridModel;

// The user-ID type-ahead of the log viewer's search box, for a key typed into the box while it
// holds boxText (the key's code as a window's KeyPress receives it): the key as the box takes
// it (0 when swallowed, a small letter in capitals), and the data row of the grid to make
// current, counted from 0 (-1: none moves). The row is the first whose user ID, trimmed and in
// capitals, begins with the box's text and the typed character; for a key that types none
// (Backspace, "/", Escape) with the box's text, or the first row when the box holds one
// character at most.
struct UserIDTypeAhead
{
    int KeyAscii = 0;
    int row = -1;
};
UserIDTypeAhead userIDTypeAhead(const QStringList& userIDs, const QString& boxText, int KeyAscii);

// "User Logs Viewer": the login sessions in a simpler, tabbed layout. Each time it becomes the
// active window it lists every session; the search box finds a user's sessions and walks the
// grid to the first user ID that begins with what is typed; a row click shows the session.
// CANCEL closes it with " Cancel;" in the clerk's own activity log. Reached by no command.
class frmUserLogs : public FormBase
{
    Q_OBJECT
public:
    frmUserLogs();
    ~frmUserLogs() override;

    QTabWidget* SSTab1 = nullptr;
    QLineEdit* txtStartDate = nullptr;
    QLineEdit* txtEndDate = nullptr;
    QPushButton* cmdDate = nullptr;
    QLabel* lbl1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableView* gridLog = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtLogout = nullptr;
    QPlainTextEdit* txtActivities = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    UserLogPrintPanel* frPrint = nullptr;
    QPushButton* cmdNo = nullptr;

    const TextGridModel& sessions() const { return *m_sessions; }

    void Ini_Grid();
    // The sessions of the user in the search box; none found leaves the grid as it was.
    void Search_Log();
    void Clear_Fields();

    void gridLog_Click();
    void cmdClear_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void cmdNo_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void listSessions(const QVariantList& arguments);
    SessionDetailBoxes details() const;
    void txtSearch_GotFocus();
    void txtSearch_KeyPress(int& KeyAscii);
    // The date tab's search: the user search box and its button give way to cmdDate.
    void DateModeOn();
    void SSTab1_Click(int tab);

    TextGridModel* m_sessions = nullptr;
    QMetaObject::Connection m_searchFocus;
    // Today as the date boxes show it, "mm/dd/yyyy".
    QString m_today;
    // Set while a key typed into the search box is on its way, so that it searches once.
    bool m_keyDown = false;
};
