#pragma once

#include "platform/ui/FormBase.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableView;
class TextGridModel;

// "User Rights": a supervisor finds a user, ticks the grantable rights that user holds and saves
// them as the user's rights text ("|1|3|16", Patient_Data.tbAdmUserRights), which the main window
// applies at that user's next log-in.
//
// Each grantable right is one list item, its description followed by 120 blanks and its id, in a
// fixed-pitch font: the clerk sees the description, and the id is read back from the item's last
// two characters. A pick shows only the picked user's rights, and Save writes them for the user
// picked (not for whatever the code box holds); Save is enabled only between a pick and its save.
// The rights the list does not offer (no longer grantable, or of no item) are none of the
// clerk's to change here: they are named beside Select All, and the user keeps them, after the
// offered ones.
class frmUserRights : public FormBase
{
    Q_OBJECT
public:
    frmUserRights();

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtEmployeeID = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtEmployee = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* chkSelectAll = nullptr;
    // Names the picked user's rights the list does not offer.
    QLabel* lblStoredRights = nullptr;
    QListWidget* lstRights = nullptr;
    QFrame* fmeUsers = nullptr;
    QTableView* grdUsers = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // The grid's rows: the fixed first column, then code, name and position.
    const TextGridModel& users() const { return *m_users; }
    // The right's id an item of lstRights stands for.
    static QString rightID(const QListWidgetItem& item);

    void cmdSearch_Click();
    void grdUsers_DblClick();
    void chkSelectAll_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;

private:
    void LoadRightsList();
    void SearchUsers();
    // The grid emptied, its header and widths set, and the users found put in.
    void InitUserGrid(QVector<QVariantList> rows);
    void LoadUserRights();
    // Names the stored rights the list does not offer, by their description where the settings
    // still have one, else by their id; hidden when there are none.
    void showRightsNotOffered();
    void setAllChecked(bool checked);
    // Whether an item of the list stands for the right's id.
    bool offered(const QString& id) const;

    TextGridModel* m_users = nullptr;
    // The user the rights on screen belong to; empty until a pick and after a save.
    QString m_pickedCode;
    // The ids of the picked user's stored rights text, in its order.
    QStringList m_storedRights;
};
