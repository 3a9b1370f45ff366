#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeptChoice.h"

#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Barangay Build File": the code table of the barangays a patient's address names. The clerk
// looks a barangay up by name, and adds or edits one at a time: its code (a new barangay's is
// drawn when it is saved), its name and whether it is still in use.
class frmBarangayBF : public FormBase {
    Q_OBJECT
public:
    frmBarangayBF();

    // Fills the list with the barangays whose name begins with the search text (all of them
    // while it is blank) and shows the first.
    void LoadBarangays();

    QLabel* Label11;
    QLineEdit* txtSearch;
    QLabel* lblMode;
    QTableWidget* Grid1;
    QLabel* Label12;
    QLabel* lblRecordNum;
    QFrame* Line1;
    QGroupBox* frameBarangay;
    QLabel* Label1;
    QLineEdit* txtBarangayID;
    QLabel* Label2;
    QLineEdit* txtBarangay;
    QLabel* Label3;
    ControlArray<QRadioButton> optStatus{QStringLiteral("optStatus")};
    // Names a stored status neither option holds.
    QLabel* lblStoredStatus;
    QPushButton* cmdPrint;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QPushButton* cmdRefresh;

protected:
    void Form_Load() override;

private:
    enum class Mode { View, Add, Edit };

    void layOut();
    void setMode(Mode mode);
    // The entry fields and the record number follow the list's current row.
    void showRow(int row);

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    // True when another barangay than the one being saved has this name.
    bool nameTaken(const QString& name) const;
    // Saves the entry fields in one transaction; the code of the saved barangay.
    QString saveRecord(const QString& name);

    Mode m_mode = Mode::View;
    // A status another program of the suite stored (neither A nor I) is shown and saved back
    // until the clerk chooses one.
    std::optional<KeptOption> m_status;
};
