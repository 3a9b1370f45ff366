#pragma once

#include <QDateTime>
#include <QString>

class Conn;

// A small hospital for the counting reports (census, statistics and the like), 28 February to
// 2 March 2024, in two stations:
//
//   station 1 NORTH WING: N101 ward (2 beds), N102 private (2 beds), N103 intensive care "Z" (1 bed)
//   station 2 SOUTH WING: S201 ward (2 beds), S202 ward (2 beds), S203 ward (1 bed, inactive)
//
// Active beds: 9. The admissions, by the moments that count:
//
//   Long        20 Feb 08:00 S201, confined; company plan, old patient, deposit and payment
//   Transferred 26 Feb 11:00 S201, discharged 29 Feb 13:00 to another hospital, unimproved
//   Autopsied   26 Feb 08:00 S202, discharged 29 Feb 10:00, autopsied (a death of 74 hours)
//   Absconded   27 Feb 09:00 S202, discharged 29 Feb 15:00, absconded, unimproved
//   Stay2       28 Feb 10:00 N101, discharged 1 Mar 09:00, improved; self-pay, new
//   Moved       28 Feb 14:00 N101, to S202 at 1 Mar 00:00, confined; HMO plan, from the ER
//   Died        28 Feb 22:00 N103, discharged 29 Feb 20:00, died (a death under 48 hours)
//   Mother      28 Feb 06:00 N102, obstetrics, confined; PHIC member, self-pay
//   Newborn     28 Feb 07:30 N102, well newborn of Mother, confined
//   SameDay     29 Feb 08:00 N102, discharged 29 Feb 17:00, recovered; company plan, old
//   Midnight    1 Mar 00:00 S201, confined; HMO plan
//   Late        2 Mar 09:00 N101, confined
//
// and a reservation of N103 from 29 Feb to 2 Mar. The hand computation of the figures the
// reports show from these rows stands beside the tests that read them.
namespace CountingFixture {

inline const QString LongIDNum = QStringLiteral("24000001");
inline const QString TransferredIDNum = QStringLiteral("24000002");
inline const QString AutopsiedIDNum = QStringLiteral("24000003");
inline const QString AbscondedIDNum = QStringLiteral("24000004");
inline const QString Stay2IDNum = QStringLiteral("24000005");
inline const QString MovedIDNum = QStringLiteral("24000006");
inline const QString DiedIDNum = QStringLiteral("24000007");
inline const QString MotherIDNum = QStringLiteral("24000008");
inline const QString NewbornIDNum = QStringLiteral("24000009");
inline const QString SameDayIDNum = QStringLiteral("24000010");
inline const QString MidnightIDNum = QStringLiteral("24000011");
inline const QString LateIDNum = QStringLiteral("24000012");

// The day the hand checks centre on.
inline const QDate LeapDay(2024, 2, 29);

// Inserts the code tables, patients, admissions, the transfer, the reservation and the ledger
// entries, in one transaction.
void insertAll(Conn& conn);

// What the reports over a period need besides, all after 2 March 2024 or kept apart from the
// admissions, so that every figure of the days above stays as it is:
//
//   EarlyBird   3 Mar 05:59 N101, confined; born 29 Feb 2000; HMO plan with a second HMO, LOA "LOA-77"
//   Dawn        3 Mar 06:00 S201, confined; born 31 Dec 1990; walk-in
//   Afternoon   3 Mar 14:00 S202, confined; HMO plan (MEDCARE HMO), no LOA number; carried order
//   Night       3 Mar 22:00 N102, confined; from the ER
//
// a watcher of MOTHER in N102 from 28 Feb 07:00 to 1 Mar 08:00, the discharge of LONGSTAY on
// 29 Feb 12:00 revoked by CLERK2 at 14:00 (it stays confined), and
// the admission 24000099 of 29 Feb 09:00 revoked by CLERK1 at 10:00. Call after insertAll.
inline const QString EarlyBirdIDNum = QStringLiteral("24000013");
inline const QString DawnIDNum = QStringLiteral("24000014");
inline const QString AfternoonIDNum = QStringLiteral("24000015");
inline const QString NightIDNum = QStringLiteral("24000016");
inline const QString RevokedIDNum = QStringLiteral("24000099");
void insertPeriodAdditions(Conn& conn);

// What the monthly and yearly reports need besides, none of it moving a figure above:
//
//   doctors: CRUZ, MARIA (D3) admits TWODAYS, whom REYES refers; CRUZ is SAMEDAY's second
//            attending doctor and DIED's surgeon (tbAdmDoctor "S"); SANTOS is MOTHER's
//            anaesthesiologist (tbAdmDoctor "A")
//   membership: MOTHER "SS" (PHIC, SSS member, PHIC number 19-0000008), SAMEDAY "GS" (PHIC,
//            GSIS member, 19-0000010), every other admission "NN" NON-PHIC
//   addresses: every patient in CEBU CITY, CEBU, but MOTHER and NEWBORN in TAGBILARAN CITY,
//            BOHOL and LATECOMER in MANDAUE CITY, CEBU
//   religions: ROMAN CATHOLIC (RC) for LONGSTAY, TWODAYS, MOTHER, NEWBORN and MIDNIGHT, ISLAM
//            (IS) for MOVED; none recorded for the others
//   clerks: CLERK2 admitted SAMEDAY and MIDNIGHT, CLERK1 the others; both in the users' table
//
// Call after insertAll and insertPeriodAdditions.
void insertMonthAdditions(Conn& conn);

// The widest values a printed report has to hold, for the tests that measure the pages; every
// figure above moves with them, so only those tests add them:
//
//   Widest      29 Feb 00:00 S202, confined; hospital number 2400017, a long name, ROMAN CATHOLIC,
//               company plan of LUZON POWER CORPORATION (C0400); moved from N101 at 29 Feb 10:00;
//               a watcher of a long name and the longest relation, GRANDPARENT; a reservation of
//               a long name, remarked "TRANSFERRED-FROM-WARD-3-TO-PRIVATE-ROOM-PER-REQUEST" (free
//               text written without blanks, holding a digit)
//   WidestOut   29 Feb 00:00 N101, discharged 29 Feb 11:00, improved; hospital number 2400018;
//               the same company; charges and payments running to millions
//
// both admitted for "GASTRIC ULCER, FOR ESOPHAGOGASTRODUODENOSCOPY" (a word wider than many a
// diagnosis column, as CORPORATION is for a plan's), and a session of CLERK1 over 29 Feb with a
// long list of activities. Call after the others.
inline const QString WidestIDNum = QStringLiteral("24000017");
inline const QString WidestOutIDNum = QStringLiteral("24000018");
inline const QString WidestHospNum = QStringLiteral("2400017");
void insertWidestValues(Conn& conn);

// The services of a general hospital, with the longest names a service, diagnosis or civil
// status column has to hold; every figure above moves with them, so only the tests that
// measure the pages add them:
//
//   services: MEDICINE (01) and 02 SURGERY, 03 PEDIATRICS, 04 OBSTETRICS AND GYNECOLOGY,
//             05 OPHTHALMOLOGY, 06 OTORHINOLARYNGOLOGY, 07 FAMILY AND COMMUNITY MEDICINE,
//             08 ORTHOPEDICS, 09 NEUROLOGY, 10 PSYCHIATRY (NEWBORN and OBSTETRICS stay)
//   civil statuses: the seeded table, SEPARATED its longest value
//   an admission in each of the nine new services, 29 Feb from 01:00 on, confined, but
//   OPHTHALMOLOGY's discharged 1 Mar 10:00, improved; FAMILY AND COMMUNITY MEDICINE's patient
//   MARRIED, admitted for "COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK"; OPHTHALMOLOGY's for
//   "SENILE CATARACT, LEFT EYE, FOR PHACOEMULSIFICATION"; OTORHINOLARYNGOLOGY's SEPARATED, and a
//   reservation of that service from 29 Feb to 2 Mar
//
// Call after the others.
inline const QString FirstServiceIDNum = QStringLiteral("24000020");
void insertGeneralHospitalServices(Conn& conn);

// The largest amounts a day's financial reports add up, each account's figures fitting its
// column and the day's totals running to hundreds of millions:
//
//   each of the nine service admissions, on 29 Feb: charges of 99,999,999.99, a deposit of
//            22,222,222.22, a payment of 11,111,111.11
//   Widest   charges of 99,991,000.08 on 29 Feb, so that the charges of the day's confined
//            patients come to 999,999,999.99 with LONGSTAY's 9,000.00
//   WidestOut charges of 91,111,111.11 more on 29 Feb 10:30: 99,999,999.99 in all, a balance of
//            98,999,999.99, wider as a total than its column holds at the body's size
//
// Call after insertWidestValues and insertGeneralHospitalServices.
void insertLargestAmounts(Conn& conn);

// Figures wider than every shipped column meant to hold them is sized for, which its box does not
// hold even at the least size, so that the pages print them beside it or under their row; only the
// tests of that add them, the others measuring that the columns hold their values:
//
//   NEWBORN's age as the admission form writes a day-old's, 0D0M0Y (the admission list's Age
//            column is 9 mm wide), as every nursery admission has one
//   Widest's reservation numbered 2400000017, the ten digits its number holds
//
// Call after insertWidestValues.
void insertFiguresWiderThanTheirColumns(Conn& conn);

} // namespace CountingFixture
