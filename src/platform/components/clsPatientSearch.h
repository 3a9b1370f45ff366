#pragma once

#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientClass.h"
#include "platform/components/RoomObject.h"

#include <QString>
#include <memory>

class Conn;
class Recordset;

// The patient search, "Pendrake.clsPatientSearch": the admission object, the business-object
// factory and the room check. It works on the session connection, so that what it writes
// belongs to the caller's transaction.
class clsPatientSearch
{
public:
    clsPatientSearch();
    ~clsPatientSearch();

    // Binds the component to the session connection that the connection string describes;
    // false when that connection is not open or describes another database.
    bool InitConnection(Conn* session, QString& ConnectionString, QString& ServerName);

    clsPatientClass* patientclass() const { return m_patientClass.get(); }
    clsAdmission* Admission() const { return m_admission.get(); }

    // Validates a typed room: the room with exactly that code, or the one active room whose
    // code, station or accommodation begins with the text. Several candidates, or an empty code,
    // open the room list, which offers active rooms only; no candidate shows "Invalid Room!".
    // A room that is not active is refused with its status and remarks, unless it is the room
    // of the admission held (which stays in it). True when a room was taken; Room then
    // describes it.
    bool ValidateRoom(const QString& code);
    const RoomObject& Room() const;

private:
    Recordset roomList(const QString& filter);
    bool pickRoom(const QString& criteria);
    bool takeRoom(QString code);
    bool roomTakesPatient() const;

    Conn* m_conn = nullptr;
    std::unique_ptr<clsPatientClass> m_patientClass;
    std::unique_ptr<clsAdmission> m_admission;
    std::unique_ptr<RoomObject> m_room;
};
