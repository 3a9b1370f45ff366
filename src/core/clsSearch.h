#pragma once

#include <QString>

// Checks a code the clerk typed against one of the code tables behind the admission form's
// code boxes: a code that identifies one row is taken at once, one that matches nothing is
// refused with "Invalid Code!", and several matches open the lookup dialog. Each look-up
// returns true when code and Description hold a row; otherwise they keep the last row.
class clsSearch
{
public:
    bool SearchMedicare(const QString& code);
    bool SearchReferredFrom(const QString& code);
    const QString& code() const { return m_code; }
    const QString& Description() const { return m_description; }
    bool SearchPackage(const QString& code);
    bool SearchAdmissionType(const QString& code);
    bool SearchBarangay(const QString& code);
    bool SearchUser(const QString& code);
    bool SearchNoticeOfAdm(const QString& code);
    bool SearchVesselName(const QString& code);
    bool SearchPHCLass(const QString& code);
    bool SearchPatientClass(const QString& code);
    bool SearchStayType(const QString& code);

private:
    bool lookUp(const QString& procedure, const QString& caption, const QString& typed);

    QString m_code;
    QString m_description;
};
