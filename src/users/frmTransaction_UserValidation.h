#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The sign-in that validates a transaction: a user of department "16" gives code and password.
// The caller sets PostOrCancel ("POST" or "CANCEL"), shows the shared instance modally and reads
// blnUserVerifies, strUserCode_Transaction, strUserName_Transaction and, for a cancellation,
// its reason strRemarks_Transaction afterwards. A cancellation shows the reason frame and needs a
// reason; a posting hides it. Escape closes the window unverified.
class frmTransaction_UserValidation : public FormBase
{
    Q_OBJECT
public:
    // The department whose users may validate a transaction.
    static const QString DepartmentCode;

    frmTransaction_UserValidation();

    ControlArray<QLabel> lblHeading{QStringLiteral("lblHeading")};
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtAccessCode = nullptr;
    QGroupBox* fraRemarks = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdOK = nullptr;

    // The outcome of the last opening, kept after the window closes.
    bool blnUserVerifies = false;
    QString strUserCode_Transaction;
    QString strUserName_Transaction;
    QString strRemarks_Transaction;

    const QString& PostOrCancel() const { return m_postOrCancel; }
    // "POST" or "CANCEL", in any letter case.
    void setPostOrCancel(const QString& value);

    void cmdOK_Click();
    // Picks a reason from the cancellation remarks.
    void Command1_Click();

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    bool isCancellation() const { return m_postOrCancel == QLatin1String("CANCEL"); }

    QString m_postOrCancel = QStringLiteral("POST");
};
