/*
 * Sets up the admission form's session on a fresh database and takes it down again, the destructor
 * undoing the constructor's hooks.
 */
#include "AdmissionFormSession.h"

#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCodeSearch.h"

AdmissionFormSession::AdmissionFormSession()
    : m_admission(std::make_unique<clsAdmission>(conn()))
{
    m_admission->setStation(QStringLiteral("STATION-1"), QStringLiteral("CLERK1"), 1);
    session().Admission = m_admission.get();
    session().CodeSearch = std::make_unique<clsCodeSearch>();
    session().CodeSearch->Connection = &conn();
    siteSettings().PediaAgeLimit = 17;
    conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, ClientName, PediaAgeLimit, SeaFarer) "
                                  "VALUES ('TEST HOSPITAL', 'TEST', 17, 0)"));
}

AdmissionFormSession::~AdmissionFormSession()
{
    // The session's pointer is cleared before the object it points to is freed below, so the
    // session is never left pointing at a freed admission.
    session().Admission = nullptr;
    session().CodeSearch.reset();
    m_admission.reset();
    Clock::setServerNow({});
}
