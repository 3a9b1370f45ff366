// The room and the bed of the admission: the room box, its nurse station and the rate charged.

#include "admission/intake/frmAdmitPatient.h"

#include "core/HandOver.h"
#include "core/RoomCheck.h"
#include "core/Session.h"
#include "core/modFunctions.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/DbError.h"
#include "platform/ui/OptionButtons.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

QString frmAdmitPatient::heldRoom()
{
    const clsAdmission* a = session().Admission;
    return a ? a->Room.RoomID : QString();
}

void frmAdmitPatient::wireRoomFields()
{
    setValidator(&txtRoom[0], [this] {
        bool Cancel = false;
        txtRoom_Validate(0, Cancel);
        return !Cancel;
    });
    optAdditionalBed.connectEach(&QRadioButton::toggled, guard([this](int Index) {
        if (optAdditionalBed[Index].isChecked())
            optAdditionalBed_Click(Index);
    }));
    for (int Index : {0, 1})
        setKeyPress(&txtRoom[Index], [this, Index](int& KeyAscii) { txtRoom_KeyPress(Index, KeyAscii); });
}

void frmAdmitPatient::txtRoom_KeyPress(int Index, int& KeyAscii)
{
    Q_UNUSED(Index)
    KeyAscii = UpperKeyCode(KeyAscii);
}

void frmAdmitPatient::txtRoom_Validate(int Index, bool& Cancel)
{
    Q_UNUSED(Index)
    const SearchButtonRequest request;
    const bool fromButton = handOver().SearchButtonPressed;
    const QString typed = txtRoom[0].text();
    if (typed.trimmed().isEmpty() && !fromButton)
        return;
    if (!sessionPatientSearch().ValidateRoom(fromButton ? QString() : typed)) {
        clearRoomNotInBox();
        Cancel = true;
        return;
    }
    // An edit that leaves the admission in the room it holds decides nothing about the room: no
    // question about its occupants or a reservation of it, nothing revoked by the save.
    const QString held = heldRoom();
    if (!held.isEmpty() && held == sessionPatientSearch().Room().RoomID) {
        RoomChecked = {};
    } else if (!CheckRoomAvailability(RoomChecked)) {
        clearRoomNotInBox();
        Cancel = true;
        return;
    }
    takeChosenRoom();
    // The clerk sees the room the code was completed to before a press saves anything.
    if (!fromButton && RoomCompletedFrom(typed, txtRoom[0].text()))
        holdPress();
}

// The rate is read before the boxes change, so a failing statement leaves the clerk's text.
void frmAdmitPatient::takeChosenRoom()
{
    const RoomObject& room = sessionPatientSearch().Room();
    const QString held = heldRoom();
    if (!held.isEmpty() && held == room.RoomID) {
        // The check asks nothing about the admission's own room and would make it a regular
        // bed: the bed and the rate the admission was saved with stay.
        showRoomRate();
    } else {
        OriginalRoomRate = GetOriginalRoomRate(room.RoomID);
        chooseBed(RoomChecked.additionalBed ? 1 : 0);
    }
    txtRoom[0].setText(room.RoomID);
    txtRoom[1].setText(room.Station.Description);
    // The station's name is read from its start, however narrow the box.
    txtRoom[1].setCursorPosition(0);
    m_roomShown = room.RoomID;
}

void frmAdmitPatient::clearRoomNotInBox()
{
    if (!BoxHoldsShownRoom(txtRoom[0].text(), m_roomShown))
        clearChosenRoom();
}

void frmAdmitPatient::clearChosenRoom()
{
    txtRoom[1].clear();
    clearOptions(optAdditionalBed);
    OriginalRoomRate = Money();
    AdmRoomRate = Money();
    m_roomShown.clear();
}

// An option already selected sends no click of its own: the rate is worked out either way.
void frmAdmitPatient::chooseBed(int Index)
{
    {
        const QSignalBlocker quiet0(&optAdditionalBed[0]);
        const QSignalBlocker quiet1(&optAdditionalBed[1]);
        selectOption(optAdditionalBed, Index);
    }
    optAdditionalBed_Click(Index);
}

QString frmAdmitPatient::AdditionalBedFlag() const
{
    return optAdditionalBed[0].isChecked() ? QStringLiteral("0") : QStringLiteral("1");
}

void frmAdmitPatient::optAdditionalBed_Click(int Index)
{
    AdmRoomRate = Index == 1 ? OriginalRoomRate.times(session().AdditionalRate) : OriginalRoomRate;
}
