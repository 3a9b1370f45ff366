#pragma once

class Conn;

// The business-object factory handed out by the patient search ("patientclass").
class clsPatientClass
{
public:
    explicit clsPatientClass(Conn& conn) : m_conn(conn) {}

protected:
    Conn& m_conn;
};
