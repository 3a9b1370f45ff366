/*
 * Adds the lookup tables that admitting's boxes read, two critical-care accommodations with their
 * rooms plus one room out of service, and one open reservation, in the order that seedLookupDemo
 * calls them. The new rooms refer to stations '3' and '4' and accommodation 'P' from the
 * foundation seed. The reservation names room 202 and service '2' from there too, so that seed
 * must already be in place for these references to resolve.
 */
#include "platform/suite/Suite.h"

#include <QDate>

namespace {

// Fills each code table with fixed ID and description pairs in one insertRows call per table. No
// code here depends on another.
void seedCodeTables(Conn& conn)
{
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, Description) VALUES (?, ?)"),
               {{"PM", "PHIC MEMBER"}, {"PD", "PHIC DEPENDENT"}, {"PS", "PHIC SPONSORED"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, Description) VALUES (?, ?)"),
               {{"WI", "WALK-IN"}, {"ER", "EMERGENCY ROOM"}, {"OPD", "OUT-PATIENT DEPARTMENT"},
                {"RHU", "RURAL HEALTH UNIT"}, {"OHC", "OTHER HOSPITAL"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoPackage (PackageID, Package) VALUES (?, ?)"),
               {{"NSD", "NORMAL DELIVERY PACKAGE"}, {"CS", "CAESARIAN SECTION PACKAGE"},
                {"APP", "APPENDECTOMY PACKAGE"}, {"CAT", "CATARACT PACKAGE"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES (?, ?)"),
               {{"R", "REGULAR"}, {"E", "EMERGENCY"}, {"D", "DIRECT ADMISSION"}, {"T", "TRANSFER-IN"}});
    // MALIGAYA carries status 'I', so the list holds one inactive barangay next to four active
    // ones.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoBarangay (BarangayID, Barangay, Status) VALUES (?, ?, ?)"),
               {{"1", "SAN ISIDRO", "A"}, {"2", "POBLACION", "A"}, {"3", "SANTO NIÑO", "A"}, {"4", "BAGONG SILANG", "A"},
                {"5", "MALIGAYA", "I"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm) VALUES (?, ?)"),
               {{"PH", "PHONE CALL"}, {"FX", "FAX"}, {"EM", "E-MAIL"}, {"WR", "WRITTEN NOTICE"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoVessel (VesselCode, VesselName) VALUES (?, ?)"),
               {{"V001", "MV PACIFIC STAR"}, {"V002", "MV PACIFIC DAWN"}, {"V003", "MT MANILA BAY"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbPHClassification (PHClassCode, PHClassification) VALUES (?, ?)"),
               {{"A", "CLASS A"}, {"B", "CLASS B"}, {"C", "CLASS C"}, {"D", "CLASS D"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType) VALUES (?, ?)"),
               {{"S", "SHORT STAY"}, {"L", "LONG STAY"}, {"O", "OBSERVATION"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy) VALUES (?, ?)"),
               {{"PEN", "PENICILLIN"}, {"SUL", "SULFA DRUGS"}, {"SEA", "SEAFOOD"}, {"PNT", "PEANUTS"}, {"LTX", "LATEX"}});
    // The remark is an empty string for the plain diets and a short instruction for the restricted
    // ones.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoDiet (DietID, Diet, Remark) VALUES (?, ?, ?)"),
               {{"REG", "REGULAR DIET", ""}, {"SOF", "SOFT DIET", ""}, {"NPO", "NOTHING BY MOUTH", "NO FOOD OR DRINK"},
                {"LSD", "LOW SALT DIET", "MAX 2G SODIUM A DAY"}, {"DM", "DIABETIC DIET", "1800 KCAL"}});
    // The relations offered in the three relation boxes; a retired one stays on file unoffered.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRelationship (Relationship, RelationshipStatus) VALUES (?, ?)"),
               {{"FATHER", "1"}, {"MOTHER", "1"}, {"HUSBAND", "1"}, {"WIFE", "1"}, {"SON", "1"}, {"DAUGHTER", "1"},
                {"BROTHER", "1"}, {"SISTER", "1"}, {"GRANDPARENT", "1"}, {"GUARDIAN", "1"}, {"FRIEND", "1"},
                {"EMPLOYER", "1"}, {"COMPADRE", "0"}});
    // Values are bound as parameters, so the apostrophe in one company name needs no escaping in
    // SQL. C0003 is the account that the second ER visit in this document uses.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class) VALUES (?, ?, ?)"),
               {{"C0001", "MANILA SHIPPING LINES INC", "SH"}, {"C0002", "MAHARLIKA HEALTH CARE (HMO)", "HM"},
                {"C0003", "LUZON POWER CORPORATION", "CO"}, {"C0004", "O'BRIEN TRADING", "CO"},
                {"C350", "ZOLV-MEDICAL CENTER EMPLOYEES", "EM"}});
}

// Critical-care accommodations besides the ICU, and rooms for them.
void seedRooms(Conn& conn)
{
    // Both new accommodations get the same credit limit rate as the ICU accommodation Z.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status, "
                                    "CreditLimitRate) VALUES (?, ?, 'A', ?)"),
               {{"K", "CORONARY CARE UNIT", "60000.0000"}, {"T", "PEDIATRIC INTENSIVE CARE UNIT", "60000.0000"}});
    // Unlike the foundation's room insert, RoomStatus and Remarks are bound per row here. This
    // lets 204 go in with status 'D' and its repair remark, while CCU1 and PICU1 stay 'A'.
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomInRate, "
                                    "RoomRate, RoomClassID, BedCapacity, BedsLeft, RoomStatus, Remarks) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {{"CCU1", "4", "K", "0", "6500.0000", "K", 1, 1, "A", ""},
                {"PICU1", "3", "T", "0", "6000.0000", "T", 1, 1, "A", ""},
                {"204", "2", "P", "300.0000", "2500.0000", "P", 1, 1, "D", "AIRCON UNDER REPAIR"}});
}

// One open reservation, so that the room check has a reserved room to warn about; the
// confined patients of the demo come with the main list's demo rows.
void seedReservation(Conn& conn)
{
    // Takes the date from the server's clock rather than the local one, so the reservation window
    // matches the dates that the database itself compares.
    const QDate today = conn.serverNow().date();
    // Reservation "1" runs from today to two days ahead on room 202 with an empty Status. The
    // report seed continues the numbering with 2 and 3.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, "
                                "RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, ServiceID, "
                                "AdmissionTypeID, VarostaID, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                 {QStringLiteral("1"), QStringLiteral("MERCADO"), QStringLiteral("LOURDES"), QStringLiteral("TAN"),
                  QStringLiteral("202"), QStringLiteral("PRIVATE"), QStringLiteral("ADMIN"),
                  QStringLiteral("ELECTIVE SURGERY"), SqlDate::bind(today), SqlDate::bind(today.addDays(2)),
                  QStringLiteral("2"), QStringLiteral("R"), QString()});
}

} // namespace

// Runs the three steps in a fixed order: code tables, then rooms, then the reservation.
void seedLookupDemo(Conn& conn)
{
    seedCodeTables(conn);
    seedRooms(conn);
    seedReservation(conn);
}
