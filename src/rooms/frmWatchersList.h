#pragma once

#include "platform/ui/PickListForm.h"

class QFrame;
class QGroupBox;

// "Watchers": the watchers recorded for one admission, from which the watcher window picks the
// one to discharge. Every change of the search box lists the watchers whose last name begins
// with it (all of them for an empty box); moving through the grid shows each row's name in the
// box without searching. Enter and Select take the row only in the grid; Escape does nothing.
//
// The caller sets watcherID (the text to search for) and IdNum, shows the window modally, and
// then reads watcherID and CompleteName: the chosen watcher, or empty texts.
class frmWatchersList : public PickListForm {
    Q_OBJECT
public:
    frmWatchersList();

    QString watcherID;
    QString CompleteName;
    QString IdNum;

    QLabel* Label1 = nullptr;
    QLineEdit* const txtWatcherID = txtSearchStr;
    QPushButton* cmdFind = nullptr;
    QGroupBox* fraDispWinFrame = nullptr;
    QTableWidget* const grdReferredFrom = grdDispWindow;

    void cmdFind_Click();

protected:
    Recordset LoadRows(const QString& filter) override;
    void searchTextChanged() override;
    void gridLoaded(int rows) override;
    void rowPicked(const QStringList& row) override;
    void Form_Load() override;
};
