#pragma once

#include <QString>

class Conn;

// What the discharge, its revoke and the admission's revoke write beyond the admission's own
// columns, shared by the stand-in procedures and the admission object. Each runs on the
// caller's connection, inside the caller's transaction when one is open.
namespace DischargeRecords {

// The room's free beds from its confined admissions (bed capacity minus the admissions
// without a discharge date); more patients than beds shows a negative count: full.
void recountBeds(Conn& conn, const QString& roomID);

// Deletes the admission and its own rows, frees its bed, closes the emergency room's request
// it came from and signs the copy the caller made beforehand with the clerk and the server's
// time. False, with nothing written, when there is no such admission.
bool revokeAdmission(Conn& conn, const QString& IDNum, const QString& clerk);

}
