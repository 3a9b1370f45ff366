#pragma once

#include "SessionDatabase.h"

#include <memory>

class clsAdmission;

// The session the admission form runs in, on a fresh database: an admission object of
// station "STATION-1" and user "CLERK1" as the session's admission, the session's code search on
// the connection, and the hospital record (pediatric age limit 17, no seafarer mode) through
// which the form reads the server's date. Patients and code tables are the test's own
// (AdmissionFixture).
class AdmissionFormSession : public SessionDatabase
{
public:
    AdmissionFormSession();
    ~AdmissionFormSession();

    clsAdmission& admission() { return *m_admission; }

private:
    std::unique_ptr<clsAdmission> m_admission;
};
