#pragma once

#include "platform/suite/procs/MainListStatements.h"

// The statement behind the patient master search, built from the procedures' arguments. The
// procedures run it and shape its rows for the grid; a benchmark runs it bare.
namespace MasterSearchStatements {

// The arguments of sp_Adm_MasterPatientSearch, sp_Adm_MasterPatientSearchNew and
// sp_Adm_MasterPatientSubSearch, in order.
enum Argument { LastName, Sex, BirthDate, CardNumber, SSSNum, GSISNum, PHICNum, SearchKind };

// The search kinds that end the argument list.
inline constexpr const char* ByName = "3";
inline constexpr const char* ByNumber = "5";

// The birth date travels as "yyyy.mm.dd".
inline constexpr const char* BirthDateFormat = "yyyy.MM.dd";

// By name: the last name's beginning, narrowed by the sex and the birth date where given. By
// number: every number given must be the patient's; the hospital card number is the hospital
// number or the smart-card number. Without a last name, or without any number, no patient.
// Raises DbError for another kind or a birth date that is no date.
ListQuery patients(Conn& conn, const QVariantList& args);

} // namespace MasterSearchStatements
