#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

#include <memory>

class clsAccountStatus;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "Patient Inquiry": a read-only card of the admission the main window opened in the admission
// object, with the patient's name on a dark band over a white sheet of nine rows. It writes
// nothing, and closes on Escape, by its title bar or by itself 30 seconds after it opened.
class frmPatientInfo : public FormBase {
    Q_OBJECT
public:
    frmPatientInfo();
    ~frmPatientInfo() override;

    // Set by the caller before the card opens; a blocklisted patient's credit limit stays blank.
    void setBlacklisted(bool value) { m_blacklisted = value; }

    QFrame* Frame2 = nullptr;
    QLabel* lblPatientName = nullptr;
    QFrame* Frame1 = nullptr;
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    ControlArray<QLineEdit> txtPxInfo{QStringLiteral("txtPxInfo")};
    QPushButton* Command1 = nullptr;
    QTimer* Timer1 = nullptr;

    void Command1_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void showBalances(const QString& IDNum);

    bool m_blacklisted = false;
    // The card's own account computation, made anew for every opening.
    std::unique_ptr<clsAccountStatus> m_accountStatus;
};
