#pragma once

#include "platform/ui/PickListForm.h"

class QFrame;
class QLabel;

// "Mother List": the mothers confined on the obstetrics service, from which the clerk picks the
// mother of a newborn being admitted. Typing narrows the list by the beginning of the last name,
// or of the admission number when only digits are typed. After the window has closed,
// strMotherIDNum holds the chosen mother's admission number, empty when the clerk left without
// choosing one.
class frmMotherList : public PickListForm {
    Q_OBJECT
public:
    frmMotherList();

    QString strMotherIDNum;

    // The pick list's controls under this window's own names.
    QFrame* Picture1;
    QLabel* Label3;
    QLabel* Label2;
    QLineEdit* const txtSearch = txtSearchStr;
    QFrame* Picture2;
    QTableWidget* const grdList = grdDispWindow;
    QFrame* Picture3;
    QPushButton* const btnSelect = cmdSelect;
    QPushButton* const btnExit = cmdCancel;

protected:
    Recordset LoadRows(const QString& filter) override;
    void rowPicked(const QStringList& row) override;
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
};
