/*
 * Seeds the base rows that a new demo database needs: the hospital's own record, the admitting and
 * report setups, a first supervisor clerk, and the shared code tables for stations,
 * accommodations, rooms, services, specializations, doctors, addresses, civil statuses, religions
 * and nationalities. Rooms point to station and accommodation IDs inserted just above them, and
 * specializations point to service IDs. The other demo seeders in this document use these IDs, for
 * example rooms 101 and 202, doctors D001 to D004, zip 1003, nationality '1' and the clerk ADMIN.
 */
#include "platform/suite/Suite.h"

void seedFoundationDemo(Conn& conn)
{
    // The numeric values bind by position, so 14 goes to PediaAgeLimit and the two zeros go to
    // IsAllowRoomTransferWithPendingRequest and SeaFarer.
    conn.execute(QStringLiteral(
                     "INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, MTSServerName, AdditionalRate, "
                     "ClientName, PediaAgeLimit, IsAllowRoomTransferWithPendingRequest, SeaFarer) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("KORVIS DEMO GENERAL HOSPITAL"), QStringLiteral("1 Rizal Avenue, Santa Cruz, Manila"),
                  QStringLiteral("LOCALHOST"), QStringLiteral("0.5000"), QStringLiteral("DEMO"), 14, 0, 0});
    // Every admitting switch off, every report on: the delivered defaults of a new site.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmittingSetup (isAllowEstimateAge) VALUES (0)"));
    // Every column of the report setup is one report's switch: all of them on, read from the
    // table itself, so that a switch added to it is on in the demo as well.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmReportSetup DEFAULT VALUES"));
    // The DEFAULT VALUES insert leaves exactly one row, so reading it back serves only to get the
    // table's column names. The UPDATE built from them has no WHERE clause, and it reaches that
    // single row.
    const Recordset reportSetup = conn.query(QStringLiteral("SELECT * FROM Patient_Data.tbAdmReportSetup"));
    QStringList switchesOn;
    // Each column becomes one assignment, so columns A and B give "UPDATE
    // Patient_Data.tbAdmReportSetup SET A = 1, B = 1".
    for (const QString& column : reportSetup.columns())
        switchesOn << column + QStringLiteral(" = 1");
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmReportSetup SET ") + switchesOn.join(QStringLiteral(", ")));

    // The first clerk; the password is chosen at the first login.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, "
                                "Position, PasswordHash, IsSupervisor, Active) VALUES (?, ?, ?, ?, ?, NULL, 1, 1)"),
                 {QStringLiteral("ADMIN"), QStringLiteral("CRUZ"), QStringLiteral("MARIA"), QStringLiteral("SANTOS"),
                  QStringLiteral("Admitting Supervisor")});
    // Places the ADMIN clerk in department "1". The clerk row above leaves PasswordHash null.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES (?, ?)"),
                 {QStringLiteral("ADMIN"), QStringLiteral("1")});

    // These station IDs are the StationID values of the rooms below. Station 4 holds the ICU
    // rooms.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"1", "STATION 1 - MEDICAL WARD"}, {"2", "STATION 2 - SURGICAL WARD"}, {"3", "STATION 3 - PEDIATRICS"},
                {"4", "INTENSIVE CARE UNIT"}});
    // The IDs W, S, P, R and Z are used again below, both as a room's AccomodationID and as its
    // RoomClassID.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, "
                                    "CreditLimitRate) VALUES (?, ?, 'A', ?)"),
               {{"W", "WARD", "5000.0000"}, {"S", "SEMI-PRIVATE", "10000.0000"}, {"P", "PRIVATE", "20000.0000"},
                {"R", "SUITE", "40000.0000"}, {"Z", "INTENSIVE CARE UNIT", "60000.0000"}});
    // BedsLeft equals BedCapacity in every row, and RoomStatus is fixed at 'A', so every room
    // starts empty and available.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, "
                                    "RoomRate, RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'A', '')"),
               {{"101", "1", "W", "0", "800.0000", "W", 6, 6}, {"102", "1", "W", "0", "800.0000", "W", 6, 6},
                {"103", "1", "S", "200.0000", "1500.0000", "S", 2, 2}, {"201", "2", "P", "300.0000", "2500.0000", "P", 1, 1},
                {"202", "2", "P", "300.0000", "2500.0000", "P", 1, 1}, {"203", "2", "R", "500.0000", "5000.0000", "R", 1, 1},
                {"301", "3", "S", "200.0000", "1500.0000", "S", 2, 2}, {"302", "3", "W", "0", "800.0000", "W", 4, 4},
                {"ICU1", "4", "Z", "0", "6000.0000", "Z", 1, 1}, {"ICU2", "4", "Z", "0", "6000.0000", "Z", 1, 1}});
    // IDs 1, 2, 14 and 16 are the ones that specializations and admissions refer to. 9 is used by
    // one admission, and 13 by none of the shown rows.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Shortcut, Status) "
                                    "VALUES (?, ?, ?, 'A')"),
               {{"1", "MEDICINE", "MED"}, {"2", "SURGERY", "SURG"}, {"9", "GYNECOLOGY", "GYNE"},
                {"13", "NEWBORN", "NB"}, {"14", "PEDIATRICS", "PEDIA"}, {"16", "OBSTETRICS", "OB"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoSpecialization (SpecializationID, ServiceID) VALUES (?, ?)"),
               {{"IM", "1"}, {"GS", "2"}, {"PD", "14"}, {"OB", "16"}});
    // The expiry dates are MM/dd/yyyy text. D003 has no PhilHealth number, and its date holds only
    // the slashes and blanks of that layout.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, "
                                    "SpecializationID, CategoryID, PhilhealthNum, PHICExpireDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {{"D001", "REYES", "JOSE", "LUNA", "IM", "R", "1200-0001", "12/31/2027"},
                {"D002", "SANTOS", "ANA", "DIZON", "GS", "R", "1200-0002", "12/31/2027"},
                {"D003", "BAUTISTA", "RAMON", "CRUZ", "PD", "V", "", "  /  /    "},
                {"D004", "GARCIA", "LIZA", "MENDOZA", "OB", "R", "1200-0004", "06/30/2027"}});
    // Keyed by zip code. Every seeded patient master uses 1003.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)"),
               {{"1003", "SANTA CRUZ", "METRO MANILA"}, {"1100", "QUEZON CITY", "METRO MANILA"},
                {"4000", "CALAMBA", "LAGUNA"}, {"6000", "CEBU CITY", "CEBU"}, {"2000", "SAN FERNANDO", "PAMPANGA"}});
    // Civil status '1' is the value that the patient masters in the other seeders bind.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoCivilStatus (CivilStatusID, CivilStatus) VALUES (?, ?)"),
               {{"0", "Child"}, {"1", "SINGLE"}, {"2", "MARRIED"}, {"3", "WIDOW"}, {"4", "SEPARATED"}, {"5", "WIDOWER"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES (?, ?)"),
               {{"RC", "ROMAN CATHOLIC"}, {"INC", "IGLESIA NI CRISTO"}, {"ISL", "ISLAM"}, {"BAP", "BAPTIST"}});
    // Nationality '1' is what every tbMaster2 row in the other seeders uses.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality) VALUES (?, ?)"),
               {{"1", "FILIPINO"}, {"AME", "AMERICAN"}, {"CHI", "CHINESE"}, {"JAP", "JAPANESE"}});
}
