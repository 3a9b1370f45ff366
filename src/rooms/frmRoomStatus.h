#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeptChoice.h"

#include <QRadioButton>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Update Room Status": the status and remarks of the room the main window loaded into the
// business-object factory's room object. Save writes them through the room object, which
// holds the room's record for the write; a room in use at another station is offered again
// for as long as the clerk retries.
class frmRoomStatus : public FormBase {
    Q_OBJECT
public:
    frmRoomStatus();

    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QLineEdit* txtRoom = nullptr;
    QLineEdit* txtStation = nullptr;
    QLineEdit* txtAccomodation = nullptr;
    ControlArray<QRadioButton> optRoomStatus{QStringLiteral("optRoomStatus")};
    // Names a stored status none of the options holds.
    QLabel* lblStoredStatus = nullptr;
    QLineEdit* txtRemarks = nullptr;
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};

    // 0 Save, 1 Exit.
    void cmdOptions_Click(int Index);

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    void saveStatus();

    // A status another program of the suite stored (neither A, D nor I) is shown and saved back
    // until the clerk chooses one.
    std::optional<KeptOption> m_status;
};
