#pragma once

#include <QDateTime>
#include <QString>

class Conn;

// Complete patients and admissions for the tests of the admission object and the admission
// form, inserted on a given connection. Every function adds its own rows only; insertAll adds
// everything, the code tables included.
namespace AdmissionFixture {

// A confined patient with every master and admission column filled: a company account and a
// second one, four doctors, a room with its station, an additional bed, history, informant,
// guarantor, card number and an estimated birthday. Names keep the backquote that stands for an
// apostrophe ("O`NEIL"); the father's name holds a real one ("D'ANGELO").
inline const QString ConfinedHospNum = QStringLiteral("0100001");
inline const QString ConfinedIDNum = QStringLiteral("20000001");
inline const QDateTime ConfinedAdmissionDate(QDate(2024, 5, 1), QTime(8, 30));
// A returning patient: one discharged admission and one out-patient visit, nothing open.
inline const QString DischargedHospNum = QStringLiteral("0100002");
inline const QString DischargedIDNum = QStringLiteral("19000002");
inline const QString DischargedVisitIDNum = QStringLiteral("OP000001");
// A well, inborn newborn of a caesarian delivery, confined in the nursery, and the mother,
// confined under obstetrics.
inline const QString NewbornHospNum = QStringLiteral("0100003");
inline const QString NewbornIDNum = QStringLiteral("20000003");
inline const QDateTime NewbornBirth(QDate(2024, 5, 1), QTime(6, 45));
inline const QString MotherHospNum = QStringLiteral("0100004");
inline const QString MotherIDNum = QStringLiteral("20000004");
// Saved patients without an admission.
inline const QString BlocklistedHospNum = QStringLiteral("0100005");
inline const QString MaleHospNum = QStringLiteral("0100006");
inline const QString FemaleHospNum = QStringLiteral("0100007");

inline const QString CompanyAccount = QStringLiteral("C0100");
inline const QString SecondAccount = QStringLiteral("C0200");
inline const QString ConfinedRoom = QStringLiteral("R101");
inline const QString MotherRoom = QStringLiteral("R102");
inline const QString FreeRoom = QStringLiteral("R103");
inline const QString NurseryRoom = QStringLiteral("NUR1");

void insertCodeTables(Conn& conn);
void insertConfinedPatient(Conn& conn);
void insertDischargedPatient(Conn& conn);
void insertNewbornWithMother(Conn& conn);
void insertBlocklistedPatient(Conn& conn);
void insertMaleAndFemalePatients(Conn& conn);
void insertAll(Conn& conn);

} // namespace AdmissionFixture
