#pragma once

#include "platform/ui/FormBase.h"

class QFrame;
class QLabel;
class QPushButton;

// "Unpaid Bill Detected": the patient about to be admitted has an unpaid bill; the clerk
// answers whether to go on. Yes closes the window accepted, No and the close box rejected.
// Print Balance previews the "Balance Check Report" of the patient and leaves the question open.
class frmBalanceCheck : public FormBase {
    Q_OBJECT
public:
    frmBalanceCheck();

    // The patient whose balance is in question.
    void setHospNum(const QString& hospNum) { m_hospNum = hospNum; }
    const QString& HospNum() const { return m_hospNum; }
    // True when the clerk answered Yes in the last showing.
    bool Answer() const { return m_answer; }

    QFrame* Frame1;
    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

protected:
    void Form_Load() override;

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QString m_hospNum;
    bool m_answer = false;
};
