/*
 * Generates 28 past stays in memory, one per value of k, and then writes each buffer with a single
 * insertRows call per table. It then points transferred stays at their new room and adds two
 * future reservations. k % 7 picks a "kind" that selects the last name, room, service and doctor
 * together from parallel arrays. tbMaster2's rows are taken from the first column of the master
 * rows.
 */
#include "platform/suite/Suite.h"

#include <QDateTime>

// Four weeks of past stays for the census and statistics reports: a patient admitted on each of
// the last 28 days and discharged two to five days later, every fifth moved to another room on
// the way, with their room charges and a deposit; among the results a death and an absconded
// patient; and two reservations for the days ahead.
void seedReportDemo(Conn& conn)
{
    const QDateTime now = conn.serverNow();
    const QDate today = now.date();
    // These five arrays are indexed together by kind (k % 7). The four that kind indexes need at
    // least seven entries, and firstNames, indexed by k % 4, needs at least four.
    static const char* const lastNames[] = {"ABAD", "BELTRAN", "CORPUZ", "DAVID", "ESTRADA", "FLORES", "GUEVARRA"};
    static const char* const firstNames[] = {"ALMA", "BENITO", "CELIA", "DANILO"};
    static const char* const rooms[] = {"102", "103", "301", "302", "202", "102", "ICU2"};
    static const char* const services[] = {"1", "2", "14", "14", "2", "1", "1"};
    static const char* const doctors[] = {"D001", "D002", "D003", "D003", "D002", "D001", "D001"};
    // One buffer per table. Each inner list holds exactly the values for one row's placeholders,
    // in column order.
    QList<QVariantList> masters, patients, extensions, transfers, entries;
    for (int k = 0; k < 28; ++k) {
        // "00001" is followed by k in two digits, so k = 3 gives HospNum "0000103" and IDNum
        // "09000103".
        const QString hospNum = QStringLiteral("00001%1").arg(k, 2, 10, QLatin1Char('0'));
        const QString idNum = QStringLiteral("090001%1").arg(k, 2, 10, QLatin1Char('0'));
        const int kind = k % 7;
        // For k = 0 the admission is 3 days ago at 07:00, and for k = 27 it is 30 days ago at
        // 10:39 (7 + 3, and 459 % 60). The discharge day works out to today minus (k - k % 4 + 1),
        // so every stay ended at least one day before today.
        const QDateTime admitted(today.addDays(-(k + 3)), QTime(7 + k % 12, (k * 17) % 60));
        const QDateTime discharged = admitted.addDays(2 + k % 4).addSecs(3 * 3600);
        // The result: every tenth a death, one in fourteen absconded, the rest improved.
        const bool died = k % 10 == 9;
        // Deaths fall on k = 9 and 19, and abscondings on k = 6 and 20, so no stay is both.
        const bool absconded = k % 14 == 6;
        // Sex alternates, with M for even k. The birth month is 1 to 12 and the day 1 to 27, so
        // every date is valid, and years run from 1950 to 2004.
        masters.append({hospNum, QLatin1String(lastNames[kind]), QLatin1String(firstNames[k % 4]), QStringLiteral("REYES"),
                        k % 2 ? QStringLiteral("F") : QStringLiteral("M"), SqlDate::bind(QDate(1950 + k * 2, 1 + k % 12, 1 + k % 27))});
        // The last two values become ResultID ("4" died, "3" absconded, otherwise "2") and
        // DispositionID ("3" absconded, otherwise "1").
        patients.append({idNum, hospNum, SqlDate::bind(admitted), SqlDate::bind(discharged), hospNum, k % 3 ? QStringLiteral("P") : QStringLiteral("I"),
                         k % 2 ? QStringLiteral("NN") : QStringLiteral("SS"), k % 4 ? QStringLiteral("N") : QStringLiteral("O"),
                         QLatin1String(services[kind]), QLatin1String(doctors[kind]), QLatin1String(rooms[kind]),
                         died ? QStringLiteral("4") : absconded ? QStringLiteral("3") : QStringLiteral("2"),
                         absconded ? QStringLiteral("3") : QStringLiteral("1")});
        // PatientClass 'H' comes on the same k % 3 == 0 stays that get HospPlan 'I' above.
        // PatientType cycles through 1 to 3.
        extensions.append({idNum, QString::number(1 + k % 3), k % 3 == 0 ? QStringLiteral("H") : QStringLiteral("P")});
        // k = 0, 5, 10, 15, 20 and 25 make six transfers into room 101, one day after admission.
        if (k % 5 == 0)
            transfers.append({idNum, QLatin1String(rooms[kind]), QStringLiteral("101"), SqlDate::bind(admitted.addDays(1))});
        // The room charge is 800 times the stay length in days, so k = 1 gives 2400.0000, posted
        // an hour before discharge.
        entries.append({idNum, hospNum, QStringLiteral("D"), QStringLiteral("RB"), QStringLiteral("%1.0000").arg(800 * (2 + k % 4)),
                        SqlDate::bind(discharged.addSecs(-3600))});
        // A -1000 deposit (credits carried negative), posted 30 minutes after admission.
        entries.append({idNum, hospNum, QStringLiteral("C"), QStringLiteral("DE"), QStringLiteral("-1000.0000"),
                        SqlDate::bind(admitted.addSecs(1800))});
    }
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                    "CivilStatus, ZipCode, HospPlan) VALUES (?, ?, ?, ?, ?, ?, '1', '1003', 'P')"),
               masters);
    // The lambda runs immediately and turns each master row into a one-column row holding only its
    // HospNum.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, NationalityID, ReligionID) VALUES (?, '1', 'RC')"),
               [&] {
                   QList<QVariantList> rows;
                   for (const QVariantList& m : masters)
                       rows.append({m.first()});
                   return rows;
               }());
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, HospPlan, "
                                    "MedicareType, PatientCode, ServiceID, AttendingDr1, AdmittingClerk, Age, RoomID, ResultID, "
                                    "DispositionID, DischargeClerk, VIP, WithDrOrder, AdditionalBed) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ADMIN', '0', ?, ?, ?, 'ADMIN', 0, 0, '0')"),
               patients);
    // AdmissionTypeID is fixed at '1' here, while the ward seed uses 'R'.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, AdmissionTypeID, HowAdmitted, PatientType, PatientClass) "
                                    "VALUES (?, '1', 'A', ?, ?)"),
               extensions);
    // A moved patient's admission keeps the room the transfer gave.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, Clerk, Reason) "
                                    "VALUES (?, ?, ?, ?, 'ADMIN', 'PATIENT REQUEST')"),
               transfers);
    // Must follow the transfer insert. It sets room 101 on every IDNum present in
    // tbAdmRoomTransfer, not only on those from this loop.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = '101' "
                                "WHERE IDNum IN (SELECT IDNum FROM Patient_Data.tbAdmRoomTransfer)"));
    // PatientKind is fixed at 1 for all 56 rows, two per stay.
    insertRows(conn, QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount, EntryDate, "
                                    "EmployeeID) VALUES (?, 1, ?, ?, ?, ?, ?, 'ADMIN')"),
               entries);
    // Numbers 2 and 3 follow the lookup seed's reservation 1. The second reservation has no room,
    // and its end date is a null QVariant typed as a string.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, RoomID, "
                                    "Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, ServiceID, AdmissionTypeID, Status) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 'ADMIN', ?, ?, ?, ?, '1', '')"),
               {{QStringLiteral("2"), QStringLiteral("OCAMPO"), QStringLiteral("LUIS"), QStringLiteral("SY"), QStringLiteral("203"),
                 QStringLiteral("SUITE"), QStringLiteral("ELECTIVE SURGERY"), SqlDate::bind(QDateTime(today.addDays(1), QTime(8, 0))),
                 SqlDate::bind(QDateTime(today.addDays(3), QTime(8, 0))), QStringLiteral("2")},
                {QStringLiteral("3"), QStringLiteral("QUIMPO"), QStringLiteral("NORA"), QStringLiteral("LEE"), QString(),
                 QStringLiteral("PRIVATE"), QStringLiteral("DUE TO DELIVER"), SqlDate::bind(QDateTime(today.addDays(2), QTime(9, 0))),
                 QVariant(QMetaType(QMetaType::QString)), QStringLiteral("16")}});
}
