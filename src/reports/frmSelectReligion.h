#pragma once

#include "platform/ui/FormBase.h"

class QLineEdit;
class QPushButton;

// "Select Religion", opened beside the main window: a religion's code for the list of the
// patients confined now of that religion. The code is looked up when the box is left (the name
// shown beside it, "Invalid Code!" keeping the focus in the box); "..." picks from the
// religions. OK opens the report, closes the window and shows the report; Cancel closes it.
class frmSelectReligion : public FormBase {
    Q_OBJECT
public:
    frmSelectReligion();

    QPushButton* Command2;
    QLineEdit* txtReligionID;
    QPushButton* cmdSearchReligion;
    QLineEdit* txtReligion;
    QPushButton* Command1;

    void Command2_Click();
    void Command1_Click();
    void cmdSearchReligion_Click();
    // The report file the last OK chose.
    const QString& reportFile() const { return m_reportFile; }

protected:
    void Form_Load() override;

private:
    void txtReligionID_KeyPress(int& KeyAscii);
    bool txtReligionID_Validate();
    // Looks the code up in the religions (an empty code: the whole list to pick from).
    bool lookUp(const QString& code);

    QString m_reportFile;
};
