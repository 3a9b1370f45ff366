#pragma once

#include "platform/ui/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Password": guards a command with the site's transfer password, typed in any letter case.
// The caller shows it modally and reads Valid afterwards. It has no close box: it closes only
// through its two buttons.
class frmTransferPassword : public FormBase
{
    Q_OBJECT
public:
    frmTransferPassword();

    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOption[2] = {nullptr, nullptr};
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;

    // True after an accepted password; False after a refusal or Cancel. Kept after closing.
    bool Valid() const { return m_valid; }

    void cmdOption_Click(int Index);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    bool m_valid = false;
};
