// Removed at merge
#include "admission/intake/frmAdmitPatient.h"

// Answers the save's checks and look-ups with fixed results: entries always pass, closing
// succeeds, and room, doctor and file-number questions answer no.
bool frmAdmitPatient::ValidateEntries() { return true; }
bool frmAdmitPatient::IsCriticalCareRoom() { return false; }
bool frmAdmitPatient::IsVisitingDoctor() { return false; }
bool frmAdmitPatient::DischargeOutPatient(const QString&) { return true; }
bool frmAdmitPatient::GetFileNum() { return false; }
