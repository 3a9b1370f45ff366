#pragma once

#include <QString>
#include <QStringList>

// The codes the admission form stores for its option groups, one per option button in order;
// the save writes them and the change log compares with them.
inline const QStringList SexCodes{QStringLiteral("M"), QStringLiteral("F")};
// Whether the birth date is an estimate: estimate, correct.
inline const QStringList BirthEstimateCodes{QStringLiteral("Y"), QStringLiteral("N")};
inline const QStringList PlanCodes{QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("I"), QStringLiteral("O")};
inline const QStringList HowAdmittedCodes{QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("W"), QStringLiteral("C")};
// Patient category: house case, private, service.
inline const QStringList PatientClassCodes{QStringLiteral("H"), QStringLiteral("P"), QStringLiteral("S")};
// The admission location: room, hallway, ER.
inline const QStringList LocationCodes{QStringLiteral("R"), QStringLiteral("H"), QStringLiteral("E")};
// How the patient found the hospital: website, hospital website, phone calls, others.
inline const QStringList HowFoundUsCodes{QStringLiteral("W"), QStringLiteral("H"), QStringLiteral("P"), QStringLiteral("O")};
// Patient type: ER, carried order, DR.
inline const QStringList PatientTypeCodes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
// Seafarer mode: union membership as tbMaster2 keeps it (yes, no) and an employee's status as
// the register keeps it (active, inactive).
inline const QStringList UnionMemberCodes{QStringLiteral("C"), QStringLiteral("N")};
inline const QStringList MemberStatusCodes{QStringLiteral("A"), QStringLiteral("I")};

// The form's hospital and admission numbers while a new patient or admission has none yet.
inline const QString NewNumber = QStringLiteral("New");
// The service code of a newborn's admission.
inline const QString NewbornService = QStringLiteral("13");
// The page of the form's tabs that holds the employment boxes.
inline constexpr int EmploymentPage = 3;
