#pragma once

#include "platform/components/Admission.h"
#include "platform/components/PatientClass.h"

#include <QString>
#include <memory>

class Conn;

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

private:
    Conn* m_conn = nullptr;
    std::unique_ptr<clsPatientClass> m_patientClass;
    std::unique_ptr<clsAdmission> m_admission;
};
