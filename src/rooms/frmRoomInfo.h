#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "Room Information": a read-only card of the room the main window loaded into the
// business-object factory's room object, with the amenities of the room master. It closes on
// Close, Escape or its title bar, or by itself 30 seconds after it opened.
class frmRoomInfo : public FormBase {
    Q_OBJECT
public:
    frmRoomInfo();

    QLabel* lblRoomNumber = nullptr;
    QFrame* Line1 = nullptr;
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    ControlArray<QLineEdit> txtRoomInfo{QStringLiteral("txtRoomInfo")};
    QPushButton* Command1 = nullptr;
    QTimer* Timer1 = nullptr;

    void Command1_Click();
    void Timer1_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
};
