/*
 * Runs the shipped report definitions and the room procedures against CountingFixture's small
 * hospital and compares their rows and page text with figures worked out by hand. Each test
 * function gets a new TestDatabase whose connection carries session 7 before the fixture rows go
 * in. reportRows opens a report by name, points it at a database, sets its parameters and runs it
 * with the session, clerk and print time, then compares the chosen fields of each row, joined by '
 * | '. oneReadingOfARoom puts the one-bed room N103 into one state per case and checks that the
 * room check, three listing procedures and four reports give the same free-bed figure, and that
 * none of them rewrites the stored count. pageText looks for sentences on the first printed page.
 */
#include "CountingFixture.h"
#include "ShippedReports.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/reporting/Report.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"

#include <QtTest>

namespace tst_directreports {

using namespace CountingFixture;

namespace {

using ShippedReports::figures;

// The session number each report run passes and that init sets on the connection.
const int Session = 7;

// A whole-hour time on the given day, 08:00 unless an hour is given; the default matches the 08:00
// AM text in the doctors' list parameter.
QDateTime at(int year, int month, int day, int hour = 8)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

} // namespace

// The reports of the main window's direct, printing and list commands, as shipped, over the
// small hospital of CountingFixture, against what its rows show worked out by hand. Confined now
// (after insertAll): LONGSTAY S201 (C0100, Dr D1), MOVED S202 (H0200, D2), MOTHER and NEWBORN N102
// (D2, D1), MIDNIGHT S201 (H0200, D1), LATECOMER N101 (D2); every patient born on 15 January.
class tst_DirectReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    Conn& conn() { return db->conn(); }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<TestDatabase>();
        // The session is set before insertAll writes the fixture, so it is already in place for
        // every later call on this connection.
        conn().setLogSequence(Session);
        insertAll(conn());
    }
    void cleanup() { db.reset(); }

    void reportRows_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("additions");   // CountingFixture::insertPeriodAdditions too
        // The time each run passes as its printing time; the birthday cases take the day from it.
        QTest::addColumn<QDateTime>("printed");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");

        const QString patientData = QStringLiteral("Patient_Data");
        const QDateTime march2 = at(2024, 3, 2);
        // Two confined patients are under H0200 (MOVED, MIDNIGHT) and one under C0100 (LONGSTAY);
        // the expected lists run in descending account order.
        QTest::newRow("company list: confined under each account")
            << "CompanyList" << patientData << QVariantList{} << false << march2
            << QStringList{"AccountNum", "Company", "Confined"}
            << QStringList{"H0200 | MEDCARE HMO | 2", "C0100 | PORT SHIPPING CO. | 1"};
        // With the period additions, H0200 rises to 3 and a new H0300 account shows 1, while the
        // discharged admission adds nothing.
        QTest::newRow("company list: a second account counts, a discharge does not")
            << "CompanyList" << patientData << QVariantList{} << true << march2
            << QStringList{"AccountNum", "Confined"} << QStringList{"H0300 | 1", "H0200 | 3", "C0100 | 1"};
        // Beds less those confined now and the watchers staying: N102 and S201 are full, and so is
        // S202 with MOVED and his watcher; S203 is not active.
        QTest::newRow("room availability")
            << "RoomAvailability" << patientData << QVariantList{} << false << march2
            << QStringList{"Station", "RoomID", "Beds", "Confined", "Watchers", "Free"}
            << QStringList{"NORTH WING | N101 | 2 | 1 | 0 | 1", "NORTH WING | N103 | 1 | 0 | 0 | 1"};
        // With the additions N101 drops out, its beds taken; N103 still has its one bed free.
        QTest::newRow("room availability: a room over its beds is not free")
            << "RoomAvailability" << patientData << QVariantList{} << true << march2 << QStringList{"RoomID", "Free"}
            << QStringList{"N103 | 1"};
        // An empty doctor code selects every doctor; the second value is the print time as text.
        // Rows run by doctor, then by patient name.
        QTest::newRow("doctors' patient list, every doctor")
            << "DoctorPxList" << patientData << QVariantList{"", "Saturday, March 02, 2024, 08:00 AM"} << false << march2
            << QStringList{"Doctor", "PatientName", "RoomID"}
            << QStringList{"REYES, JOSE | LATECOMER, PAT M | N101", "REYES, JOSE | MOTHER, PAT M | N102",
                           "REYES, JOSE | MOVED, PAT M | S202", "SANTOS, ANA | LONGSTAY, PAT M | S201",
                           "SANTOS, ANA | MIDNIGHT, PAT M | S201", "SANTOS, ANA | NEWBORN, PAT M | N102"};
        // D1 alone gives the three patients the header lists under Dr D1.
        QTest::newRow("doctors' patient list, one doctor")
            << "DoctorPxList" << patientData << QVariantList{"D1", ""} << false << march2 << QStringList{"PatientName"}
            << QStringList{"LONGSTAY, PAT M", "MIDNIGHT, PAT M", "NEWBORN, PAT M"};
        // Born 1980 + n on 15 January: the confined turn their years on the day printed.
        QTest::newRow("birthdays on the day printed")
            << "Patient_WithBirthDays" << patientData << QVariantList{"GENERAL HOSPITAL", "MAIN ST."} << false
            << at(2024, 1, 15) << QStringList{"PatientName", "TurnsAge"}
            << QStringList{"LATECOMER, PAT M | 32", "LONGSTAY, PAT M | 43", "MIDNIGHT, PAT M | 33", "MOTHER, PAT M | 36",
                           "MOVED, PAT M | 38", "NEWBORN, PAT M | 35"};
        QTest::newRow("no birthday on the day printed")
            << "Patient_WithBirthDays" << patientData << QVariantList{"", ""} << false << at(2024, 1, 16) << QStringList{"PatientName"}
            << QStringList{};
        // For the additions' patient born on 29 February: a common year has no such day, so the
        // 28th counts as the birthday; in a leap year the 28th does not.
        QTest::newRow("born 29 February: 28 February of a common year")
            << "Patient_WithBirthDays" << patientData << QVariantList{"", ""} << true << at(2025, 2, 28)
            << QStringList{"PatientName", "TurnsAge"} << QStringList{"EARLYBIRD, PAT M | 25"};
        QTest::newRow("born 29 February: not on 28 February of a leap year")
            << "Patient_WithBirthDays" << patientData << QVariantList{"", ""} << true << at(2024, 2, 28) << QStringList{"PatientName"}
            << QStringList{};
        // One row per move: the old room and station, the new ones and the reason given.
        QTest::newRow("transfers of one admission")
            << "SummaryOfRoomTransfer" << patientData << QVariantList{MovedIDNum} << false << march2
            << QStringList{"PatientName", "OldRoomID", "OldStation", "NewRoomID", "NewStation", "Reason"}
            << QStringList{"MOVED, PAT M | N101 | NORTH WING | S202 | SOUTH WING | NEARER THE STAIRS"};
        // An admission that never moved gives no rows, and so does an empty admission number
        // below.
        QTest::newRow("transfers of an admission without one")
            << "SummaryOfRoomTransfer" << patientData << QVariantList{LongIDNum} << false << march2 << QStringList{"NewRoomID"}
            << QStringList{};
        QTest::newRow("transfers of no admission")
            << "SummaryOfRoomTransfer" << patientData << QVariantList{""} << false << march2 << QStringList{"NewRoomID"}
            << QStringList{};
        // The patient of TRANSFERRED (H0002) has a second, earlier confinement, settled.
        QTest::newRow("old accounts with a balance")
            << "ConfinementBalances" << QStringLiteral("Billing") << QVariantList{"H0002", "", "false", "", ""} << false << march2
            << QStringList{"IDNum", "Charges", "Payments", "Balance"}
            << QStringList{"24000002 | 3,000.00 | 1,250.25 | 1,749.75"};
        // A third value of true adds the settled old confinement: its 800.00 charge and 800.00
        // payment leave 0.00. The open admission's 1,749.75 is charges 2,500.00 + 500.00 =
        // 3,000.00 less payments 1,000.00 + 250.25 = 1,250.25, from the rows reportRows inserts.
        QTest::newRow("old accounts, the settled too")
            << "ConfinementBalances" << QStringLiteral("Billing") << QVariantList{"H0002", "", "true", "", ""} << false << march2
            << QStringList{"IDNum", "Balance"} << QStringList{"24000002 | 1,749.75", "23000002 | 0.00"};
        // The second value narrows the list to that one admission.
        QTest::newRow("old accounts, one admission")
            << "ConfinementBalances" << QStringLiteral("Billing") << QVariantList{"H0002", "23000002", "true", "", ""} << false
            << march2 << QStringList{"IDNum"} << QStringList{"23000002"};
        // H0001's only confinement has no discharge, so even with settled ones included nothing is
        // listed.
        QTest::newRow("old accounts: a confinement still open is not old")
            << "ConfinementBalances" << QStringLiteral("Billing") << QVariantList{"H0001", "", "true", "", ""} << false << march2
            << QStringList{"IDNum"} << QStringList{};
        // Every room, the inactive one included: free is beds less confined less watchers, e.g.
        // S202 2 - 1 - 1 = 0, while S203, inactive, shows 0 free although its one bed is empty.
        QTest::newRow("room status")
            << "rptRoomStatus" << patientData << QVariantList{} << false << march2
            << QStringList{"RoomID", "RoomStatus", "Housekeeping", "Beds", "Confined", "Watchers", "Free"}
            << QStringList{"N101 | Active |  | 2 | 1 | 0 | 1", "N102 | Active |  | 2 | 2 | 0 | 0", "N103 | Active |  | 1 | 0 | 0 | 1",
                           "S201 | Active |  | 2 | 2 | 0 | 0", "S202 | Active |  | 2 | 1 | 1 | 0", "S203 | Inactive |  | 1 | 0 | 0 | 0"};
        // The watcher of MOTHER went home on 1 March; a second one stays with MOVED.
        QTest::newRow("watchers admitted now")
            << "WatchersList" << patientData << QVariantList{"MAIN ST."} << true << march2
            << QStringList{"RoomID", "WatcherName", "IDNum", "PatientName"}
            << QStringList{"S202 | KASAMA, ROSA L | 24000006 | MOVED, PAT M"};
        QTest::newRow("discharge summary of a death")
            << "PatientDischargeSummary" << patientData << QVariantList{DiedIDNum} << false << march2
            << QStringList{"PatientName", "RoomID", "Doctor", "Result", "Disposition"}
            << QStringList{"DIED, PAT M | N103 | SANTOS, ANA | Died | Discharged"};
        QTest::newRow("name tag")
            << "rptNameTag" << patientData << QVariantList{LongIDNum} << false << march2
            << QStringList{"PatientName", "HospNum", "RoomID", "Doctor"} << QStringList{"LONGSTAY, PAT M | H0001 | S201 | SANTOS, ANA"};
    }

    void reportRows()
    {
        QFETCH(QString, report);
        QFETCH(QString, database);
        QFETCH(QVariantList, values);
        QFETCH(bool, additions);
        QFETCH(QDateTime, printed);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);
        // The additions go in before the rows below, which every case gets alike.
        if (additions)
            insertPeriodAdditions(conn());
        // An old confinement of the transferred patient, settled, and the charges and payments
        // of the transferred admission.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) "
                                      "VALUES ('23000002', 'H0002', ?, ?, 'N101')"),
                       {at(2023, 5, 1), at(2023, 5, 4)});
        // D and P rows count as charges, C rows, stored negative, as payments, which the reports
        // show as positive sums.
        insertRows(conn(), QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount) "
                                          "VALUES (?, 1, 'H0002', ?, ?, ?)"),
                   {{QStringLiteral("23000002"), QStringLiteral("D"), QStringLiteral("RM"), QStringLiteral("800.00")},
                    {QStringLiteral("23000002"), QStringLiteral("C"), QStringLiteral("PY"), QStringLiteral("-800.00")},
                    {TransferredIDNum, QStringLiteral("D"), QStringLiteral("RM"), QStringLiteral("2500.00")},
                    {TransferredIDNum, QStringLiteral("P"), QStringLiteral("MD"), QStringLiteral("500.00")},
                    {TransferredIDNum, QStringLiteral("C"), QStringLiteral("DE"), QStringLiteral("-1000.00")},
                    {TransferredIDNum, QStringLiteral("C"), QStringLiteral("PY"), QStringLiteral("-250.25")}});
        // A second watcher with MOVED in S202: the watcher counted in S202's room-status row and
        // the one WatchersList shows.
        conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, FirstName, "
                                      "MiddleName, Sex, RoomID, AdmDate, Relation, AdmClerk) "
                                      "VALUES ('W0002', ?, 'H0006', 'KASAMA', 'ROSA', 'L', 'F', 'S202', ?, 'SISTER', 'CLERK1')"),
                       {MovedIDNum, at(2024, 3, 1, 9)});

        // The database set next is the one the report's queries read: Billing for the balance
        // cases, Patient_Data for the rest.
        const std::shared_ptr<Report> opened = Report::open(ShippedReports::path(report));
        opened->setDatabase(database);
        // Values beyond the report's parameter count are dropped, so a case may give more values
        // than a report takes.
        for (int i = 0; i < values.size() && i < opened->parameterCount(); ++i)
            opened->setParameterValue(i, values.at(i));
        // The run context is the session, the clerk and the print time.
        opened->run(conn(), {Session, QStringLiteral("CLERK1"), printed});
        // The expected list holds each row as the chosen fields joined by ' | ', in the report's
        // row order.
        QCOMPARE(figures(*opened, fields), expected);
    }

    // N103, the one-bed intensive care room, in each state a room's bed can be in, read by every
    // reader of a room: the room check's count and its question, the lists that offer free rooms
    // (the main window's availability and status, the reservation's rooms of an accommodation),
    // and the printed Room Availability, Room Status and Census by Room Status of the day. Each
    // tells the same free beds (the reports none below 0); the stored count, stale or not, moves
    // none of them.
    void oneReadingOfARoom_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("free");
        QTest::addColumn<QString>("occupant");   // whom the check names, when full
        // Free is the same count every reader below must give: 1 for the empty one-bed room.
        QTest::newRow("empty") << "" << 1 << "";
        QTest::newRow("a patient") << "patient" << 0 << "NEWCOMER, PAT M (24000030)";
        QTest::newRow("a watcher") << "watcher" << 0 << "KASAMA, LUZ (24000008)";
        // A patient and a watcher in a one-bed room put it one over: the check and the lists
        // report -1, while the reports print 0.
        QTest::newRow("a patient and a watcher: an additional bed") << "patient watcher" << -1 << "NEWCOMER, PAT M (24000030)";
        QTest::newRow("a discharged patient and a watcher gone home") << "gone" << 1 << "";
        // The stored count is forced to 0 after the recount, yet every reader must still work out
        // 1 from the rows.
        QTest::newRow("stored count stale: none free") << "stale" << 1 << "";
        // A room with no beds and no one in it has 0 free and names nobody.
        QTest::newRow("no beds") << "capacity 0" << 0 << "";
    }
    void oneReadingOfARoom()
    {
        QFETCH(QString, state);
        QFETCH(int, free);
        QFETCH(QString, occupant);
        const QString room = QStringLiteral("N103");
        const QDateTime morning = at(2024, 3, 2);
        // The gone case inserts both a patient and a watcher, each discharged an hour after the
        // morning, so both rows exist but neither holds the bed at the later readings.
        const bool gone = state.contains(QLatin1String("gone"));
        if (state.contains(QLatin1String("patient")) || gone) {
            conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) "
                                          "VALUES ('H0030', 'NEWCOMER', 'PAT', 'M', 'F')"));
            // Admitted at 08:00 and, only in the gone case, discharged at 09:00; the reports below
            // run at 10:00, after that discharge.
            conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) "
                                          "VALUES ('24000030', 'H0030', ?, ?, ?)"),
                           {morning, gone ? QVariant(SqlDate::bind(morning.addSecs(3600))) : QVariant(), room});
        }
        // The watcher belongs to MOTHER's admission yet is put in N103, so it takes a bed in a
        // room where its patient is not.
        if (state.contains(QLatin1String("watcher")) || gone)
            conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, "
                                          "FirstName, MiddleName, Sex, RoomID, AdmDate, DcrDate) "
                                          "VALUES ('W0031', ?, 'H0008', 'KASAMA', 'LUZ', '', 'F', ?, ?, ?)"),
                           {MotherIDNum, room, morning.addSecs(600), gone ? QVariant(SqlDate::bind(morning.addSecs(3600))) : QVariant()});
        // Capacity changes before recountAllBeds, so the stored count starts in line with zero
        // beds.
        if (state == QLatin1String("capacity 0"))
            conn().execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedCapacity = 0 WHERE RoomID = ?"), {room});
        // Brings every stored count in line with the rows; the stale case then overwrites N103's
        // count alone.
        DischargeRecords::recountAllBeds(conn());
        if (state == QLatin1String("stale"))
            conn().execute(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = 0 WHERE RoomID = ?"), {room});
        // Reports print no negative count: -1 prints as 0, 1 as 1.
        const QString printed = QString::number(std::max(free, 0));

        // The room check.
        QCOMPARE(DischargeRecords::freeBeds(conn(), room), std::optional<int>(free));
        const Recordset named = conn().proc(QStringLiteral("Patient_Data..sp_Adm_GetRoomStatus"), {room});
        // The status procedure names no one while a bed is free, one occupant when full, and one
        // more row when over: free -1 gives 1 + 1 = 2 rows, free 0 gives 1.
        QCOMPARE(named.RecordCount(), free > 0 ? 0 : 1 + (free < 0 ? 1 : 0));
        // Only the first row is compared, as its name followed by the admission number in
        // parentheses, or an empty string when the room is full with no one in it, as with no
        // beds.
        if (free <= 0)
            QCOMPARE(named.textOrEmpty(QStringLiteral("PatientName")).isEmpty() ? QString()
                                                                                  : named.text(QStringLiteral("PatientName"))
                                                                                        + QStringLiteral(" (")
                                                                                        + named.text(QStringLiteral("IdNum"))
                                                                                        + QLatin1Char(')'),
                     occupant);

        // The lists.
        auto listed = [&](const QString& procedure, const QVariantList& arguments, const QString& column) {
            // Walks the procedure's rows for the one whose Room is N103 and returns the asked
            // column as text; a room absent from the rows reads 'not listed'.
            for (Recordset rs = conn().proc(procedure, arguments); !rs.eof(); rs.MoveNext())
                if (rs.text(QStringLiteral("Room")) == room)
                    return rs.text(column);
            return QStringLiteral("not listed");
        };
        // The admission room list offers only rooms with a bed free, so a full or over-full room
        // is missing there, while the status and reservation lists show the raw figure, negative
        // included.
        const QString offered = free > 0 ? QString::number(free) : QStringLiteral("not listed");
        QCOMPARE(listed(QStringLiteral("Patient_Data..sp_Adm_LoadRooms"), {QString(), QString(), QString(), QStringLiteral("N")},
                        QStringLiteral("Beds Left")),
                 offered);
        QCOMPARE(listed(QStringLiteral("Patient_Data..sp_adm_RoomStatus"), {QString(), QString()}, QStringLiteral("Beds Left")),
                 QString::number(free));
        QCOMPARE(listed(QStringLiteral("Patient_Data..sp_Adm_LoadRoomforReservation"), {QStringLiteral("Z")}, QStringLiteral("Free Beds")),
                 QString::number(free));

        // The reports, as their pages print the room.
        auto roomOnPaper = [&](const QString& report, const QVariantList& values, const QStringList& fields) {
            const std::shared_ptr<Report> opened = Report::open(ShippedReports::path(report));
            opened->setDatabase(QStringLiteral("Patient_Data"));
            for (int i = 0; i < values.size(); ++i)
                opened->setParameterValue(i, values.at(i));
            // Printed two hours after the morning, after the gone case's discharges.
            opened->run(conn(), {Session, QStringLiteral("CLERK1"), morning.addSecs(7200)});
            // RoomID leads the fields so the room's row can be found by its prefix.
            const QStringList rows = figures(*opened, QStringList{QStringLiteral("RoomID")} + fields);
            const QStringList lines = ShippedReports::pageLines(*opened);
            for (const QString& row : rows)
                if (row.startsWith(room + QStringLiteral(" | "))) {
                    // room.size() + 3 skips the room and the ' | ' after it: 4 + 3 = 7 characters.
                    const QString onPaper = row.mid(room.size() + 3);
                    const QStringList figuresOnPaper = onPaper.split(QStringLiteral(" | "));
                    // The page holds the room's line with the figures in that order.
                    bool found = false;
                    // The page must also show the figures: a line starting with the room whose
                    // whitespace-collapsed text holds them space-separated in field order;
                    // otherwise the result carries a marker that fails the comparison.
                    for (const QString& line : lines)
                        found = found
                                || (line.startsWith(room)
                                    && line.simplified().contains(QLatin1Char(' ') + figuresOnPaper.join(QLatin1Char(' '))));
                    return found ? onPaper : onPaper + QStringLiteral(" (not on the page)");
                }
            return QStringLiteral("not listed");
        };
        // Room Availability lists only rooms with a bed free, like the admission room list.
        QCOMPARE(roomOnPaper(QStringLiteral("RoomAvailability"), {}, {QStringLiteral("Free")}), free > 0 ? printed : QStringLiteral("not listed"));
        QCOMPARE(roomOnPaper(QStringLiteral("rptRoomStatus"), {}, {QStringLiteral("Free")}), printed);
        // Census by Room Status gives vacant and out-of-service beds; N103 is never put out of
        // service here, so the second figure is 0.
        QCOMPARE(roomOnPaper(QStringLiteral("CensusByRoomStatus"), {QStringLiteral("03/02/2024")},
                             {QStringLiteral("Vacant"), QStringLiteral("OutOfService")}),
                 printed + QStringLiteral(" | 0"));
        // N103 is the hospital's one intensive care room.
        const std::shared_ptr<Report> occupancy = Report::open(ShippedReports::path(QStringLiteral("Occupancy")));
        occupancy->setParameterValue(0, QStringLiteral("03/02/2024"));
        occupancy->run(conn(), {Session, QStringLiteral("CLERK1"), morning.addSecs(7200)});
        // Occupancy counts vacant beds per accommodation; N103 being the only ICU room, the ICU
        // figure must equal N103's printed count.
        QVERIFY(figures(*occupancy, {QStringLiteral("Accomodation"), QStringLiteral("Vacant")}).contains(QStringLiteral("ICU | ") + printed));
        // Every reader only reads: a stale stored count stays as it was, until a save that holds
        // the room recounts it to the rows' reading.
        auto stored = [&] {
            return conn().query(QStringLiteral("SELECT BedsLeft FROM Build_File.tbCoRoom WHERE RoomID = ?"), {room})
                .integer(QStringLiteral("BedsLeft"));
        };
        // Before any save the stored count is 0 in the stale case and the recounted figure
        // otherwise, showing that no reader above wrote it.
        QCOMPARE(stored(), state == QLatin1String("stale") ? 0 : free);
        {
            // recountBeds runs inside a transaction, as a save would; the commit makes the stored
            // count match the rows.
            Transaction save(conn());
            DischargeRecords::recountBeds(conn(), room);
            save.commit();
        }
        QCOMPARE(stored(), free);
    }

    // The papers in sentences and on a tag: what the page says.
    void pageText_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("certification of a discharge")
            << "Certification" << DiedIDNum
            << QStringList{"This is to certify that PAT M DIED, was admitted", "was admitted to this hospital on 02/28/2024",
                           "and was discharged on 02/29/2024.", "Final diagnosis: none recorded."};
        // An open confinement reads 'still confined' in place of a discharge date.
        QTest::newRow("certification of a confinement")
            << "Certification" << LongIDNum << QStringList{"in room S201, under the care of Dr. ANA SANTOS, and is still confined."};
        QTest::newRow("name tag") << "rptNameTag" << LongIDNum
                                  << QStringList{"LONGSTAY, PAT M", "Hosp. No. H0001   Adm. No. 24000001   Room S201", "Dr. SANTOS, ANA"};
    }

    void pageText()
    {
        QFETCH(QString, report);
        QFETCH(QString, idNum);
        QFETCH(QStringList, lines);
        const std::shared_ptr<Report> opened = Report::open(ShippedReports::path(report));
        opened->setDatabase(QStringLiteral("Patient_Data"));
        // The admission number is each of these reports' first parameter.
        opened->setParameterValue(0, idNum);
        opened->run(conn(), {Session, QStringLiteral("CLERK1"), at(2024, 3, 2)});
        // Only the first page is read, and both it and each expected line are
        // whitespace-collapsed, so line breaks and runs of blanks on the page do not matter; the
        // page text is printed when a line is missing.
        const QString page = opened->pages().pageText(0).simplified();
        for (const QString& line : lines)
            QVERIFY2(page.contains(line.simplified()), qPrintable(page));
    }
};

} // namespace tst_directreports

KORVIS_TEST_MAIN(tst_directreports::tst_DirectReports)
#include "tst_directreports.moc"
