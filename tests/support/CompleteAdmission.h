#pragma once

#include <QDateTime>
#include <QString>

class frmAdmitPatient;

// A new admission as a careful clerk keys it in: every field the pre-save checks ask for is
// filled, so that the save's own steps are what a test sees. Needs the code tables of
// AdmissionFixture (insertCodeTables) on the session connection of an AdmissionFormSession.
namespace CompleteAdmission {

enum class Kind {
    NewPatient,     // a patient not on file
    Readmission,    // a returning patient (AdmissionFixture::DischargedHospNum)
    Newborn,        // a new patient under the newborn service, mother AdmissionFixture::MotherIDNum
};

struct Knobs
{
    Kind kind = Kind::NewPatient;
    bool companyPlan = false;   // plan Company with AdmissionFixture::CompanyAccount, else Self-Pay
    bool wellBaby = true;       // newborn only: the "Well Baby" tag, else "Sick Baby"
    bool newbornChoices = true; // newborn only: the frame "For Newborn Baby" opened, its choices
                                // and the birth's date and time made here; false leaves them to
                                // the form (as a registration fills them) and the test
};

// The newborn's birth, the same for every newborn filled.
inline const QDateTime NewbornBirth(QDate(2024, 6, 2), QTime(5, 40));

// Opens the form for a new admission as the main window's New Admission does: a new patient,
// or the returning patient of a readmission handed over and loaded.
void open(frmAdmitPatient& form, const Knobs& knobs = {});
// Opens the form on an admission on file, as the main window's Edit Patient Info does.
void openForEdit(frmAdmitPatient& form, const QString& idNum);
// Fills the personal, admission and plan fields.
void fill(frmAdmitPatient& form, const Knobs& knobs = {});

// Another window's room check at this station: New Admission opened (the shared form), the room
// typed in its room box and the box left (a room it asks nothing about), then the form closed.
void roomCheckedInNewAdmission(const QString& room);

} // namespace CompleteAdmission
