/*
 * Shows a read-only card of the session's current room and closes itself after a pause. The
 * constructor builds one caption and one box for each entry of infoRows, keyed in the control
 * arrays by that entry's index. That makes the Amenities box at the bottom index 0, while the
 * boxes above it run from 1 to 7. Form_Load fills the boxes from the room object of the session's
 * patient class, reads the amenities from the room master by room number, and starts the
 * single-shot timer. Form_Unload stops the timer, so a card closed early does not close again
 * later.
 */
#include "rooms/frmRoomInfo.h"

#include "core/Session.h"
#include "platform/components/clsPatientClass.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FormLayout.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The rows from top to bottom: caption and box index, caption text.
struct InfoRow
{
    int index;
    const char* caption;
};

// The order here is the order on screen; the index only names the box that Form_Load writes to.
const InfoRow infoRows[] = {
    {1, "Station"}, {2, "Accomodation"}, {3, "Classification"}, {4, "Bed Capacity"},
    {5, "Beds Left"}, {6, "Room Status"}, {7, "Remarks"}, {0, "Amenities"},
};

} // namespace

frmRoomInfo::frmRoomInfo()
    : lblRoomNumber(new QLabel(this))
    , Line1(new QFrame(this))
    , Command1(new QPushButton(QStringLiteral("Close"), this))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmRoomInfo"));
    setWindowTitle(QStringLiteral("Room Information"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 9, false));
    setFixedSize(twips(0, 0, 5400, 5040).size());

    lblRoomNumber->setObjectName(QStringLiteral("lblRoomNumber"));
    lblRoomNumber->setFont(makeFont(QStringLiteral("Arial"), 14.25, false));
    lblRoomNumber->setAlignment(Qt::AlignCenter);
    lblRoomNumber->setForegroundRole(QPalette::Highlight);
    lblRoomNumber->setGeometry(twips(120, 120, 5160, 420));
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(twips(120, 600, 5160, 30));

    // Each row sits 420 below the one before. Eight rows starting at 780 leave top at 780 + 8 ×
    // 420 = 4140, so Close lands at 4200.
    int top = 780;
    for (const InfoRow& row : infoRows) {
        auto* label = new QLabel(QString::fromLatin1(row.caption), this);
        label->setGeometry(twips(240, top, 1500, 315));
        Label1.add(row.index, label);
        auto* box = new QLineEdit(this);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        // The box is raised 30 above its caption.
        box->setGeometry(twips(1800, top - 30, 3360, 315));
        txtRoomInfo.add(row.index, box);
        top += 420;
    }

    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(3960, top + 60, 1215, 405));
    setCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // 30000 milliseconds gives the 30-second self-close, counted from each start.
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));
}

void frmRoomInfo::Form_Load()
{
    // Cleared first, so a room with no master row shows no amenities from the previous card.
    for (QLineEdit& box : txtRoomInfo)
        box.clear();
    const RoomObject& room = session().PatientClass->clsRoom();
    // Copied once, for the heading and for the amenities query.
    const QString roomID = room.RoomID;
    lblRoomNumber->setText(QStringLiteral("Room ") + roomID);
    txtRoomInfo[1].setText(room.Station.Description);
    txtRoomInfo[2].setText(room.Accomodation.Description);
    txtRoomInfo[3].setText(room.RoomClassID);
    txtRoomInfo[4].setText(QString::number(room.BedCapacity));
    txtRoomInfo[5].setText(QString::number(room.BedsLeft));
    // The card reads any status but defective and inactive as active.
    const bool closed = room.RoomStatus == QLatin1String("D") || room.RoomStatus == QLatin1String("I");
    // Only these two statuses show their own name; every other status shows as Active.
    txtRoomInfo[6].setText(closed ? room.StatusName() : QStringLiteral("Active"));
    txtRoomInfo[7].setText(room.Remarks);

    // The room object spells the code as the room master does.
    const Recordset master = sessionConnection().query(
        QStringLiteral("SELECT Amenities FROM Build_File.tbCoRoom WHERE RoomID = ?"), {roomID});
    // With no master row, the Amenities box stays empty.
    if (!master.isEmpty())
        txtRoomInfo[0].setText(master.textOrEmpty(QStringLiteral("Amenities")));
    // A long value shows from its beginning.
    for (QLineEdit& box : txtRoomInfo)
        box.setCursorPosition(0);
    // Restarted on each load, so the 30 seconds count from this opening.
    Timer1->start();
}

void frmRoomInfo::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    Timer1->stop();
}

void frmRoomInfo::Command1_Click()
{
    Unload();
}

void frmRoomInfo::Timer1_Timer()
{
    // The timer closes the card the same way the Close button does.
    Command1_Click();
}
