/*
 * Serves the admissions main window under six Patient_Data procedure names. Three of them build a
 * statement with MainListStatements, run it, and turn each row into text through shaped(). The
 * other three look up a station's name, refill a clerk's dumped rights, and close a login record.
 * Each list statement starts from " WHERE 1 = 1" and grows one "AND" condition per given argument
 * through filterBy. Its SQL placeholders and its values list are extended together, so the values
 * stay in placeholder order. Each list's static captions and shapers must line up, one for one,
 * with the columns its SELECT returns.
 */
#include "platform/suite/RightsText.h"
#include "platform/suite/procs/MainListStatements.h"

#include "platform/sql/Money.h"
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"
#include "platform/suite/procs/RowText.h"

#include <QStringBuilder>

namespace {

using Procedures::argTrimmed;

using RowText::dayText;
using RowText::plainText;

using Matcher = TextMatch (*)(Engine, const QString&, const QString&);

// Adds "AND <condition>" with its values when the value was given. Codes and names match in
// any letter case.
void filterBy(ListQuery& q, Engine engine, const QString& expression, const QString& value, Matcher match = TextMatch::equals)
{
    // A blank argument adds no condition, so a blank station leaves rooms of every station in the
    // list.
    if (value.isEmpty())
        return;
    const TextMatch condition = match(engine, expression, value);
    // The SQL and its values are appended in the same step, so each "?" keeps the value that
    // belongs to it.
    q.sql += QStringLiteral(" AND ") + condition.sql;
    q.values += condition.values;
}

QString moneyText(const QVariant& value)
{
    // When Money::fromVariant yields nothing, the cell is empty text; otherwise the amount shows
    // with two decimals.
    const auto amount = Money::fromVariant(value);
    return amount ? amount->toString(2) : QString();
}

// The grid shows every value as the old lists did: as text, dates already formatted.
using Shaper = QString (*)(const QVariant&);

// Column i of each raw row goes through shapers[i] and appears under captions[i]. Only the first
// captions.size() columns are read, so every row needs at least that many, and shapers must be no
// shorter than captions.
Recordset shaped(Recordset raw, const QStringList& captions, const QList<Shaper>& shapers)
{
    QVector<QVariantList> rows;
    rows.reserve(raw.RecordCount());
    for (const QVariantList& row : raw.rows()) {
        QVariantList out;
        out.reserve(captions.size());
        for (int i = 0; i < captions.size(); ++i)
            out << shapers[i](row[i]);
        rows << out;
    }
    return Recordset(captions, std::move(rows));
}


// The admissions SELECT returns 14 columns, Mark through Flag, matching the 14 captions and 14
// shapers here; the Mark and Flag columns have blank captions.
ProcResult loadAdmission(Conn& conn, const QVariantList& args)
{
    const ListQuery q = MainListStatements::admissions(conn, args);
    // Column names as the list shows them; PostgreSQL would fold the statement's own aliases.
    static const QStringList captions{QString(), QStringLiteral("Adm.#"), QStringLiteral("Last Name"),
                                      QStringLiteral("FirstName"), QStringLiteral("Middle Name"),
                                      QStringLiteral("Room"), QStringLiteral("Birth"), QStringLiteral("Sex"),
                                      QStringLiteral("Adm.Date"), QStringLiteral("Dcr.Date"), QStringLiteral("Hosp.#"),
                                      QStringLiteral("Attending Doctor"), QStringLiteral("Billing Date"), QString()};
    // Positions 6, 8, 9 and 12 (birth, admission, discharge and billing dates) are shown as days;
    // every other column is plain text.
    static const QList<Shaper> shapers{plainText, plainText, plainText, plainText, plainText, plainText, dayText,
                                       plainText, dayText,   dayText,   plainText, plainText, dayText,   plainText};
    return {shaped(conn.query(q.sql, q.values), captions, shapers), {}};
}

ProcResult loadRooms(Conn& conn, const QVariantList& args)
{
    const ListQuery q = MainListStatements::roomAvailability(conn, args);
    // These are the nine columns of the room availability SELECT; only Rate, at position 3, is
    // shown as money.
    static const QStringList captions{QStringLiteral("St"), QStringLiteral("Room"), QStringLiteral("Accomodation"),
                                      QStringLiteral("Rate"), QStringLiteral("Beds"), QStringLiteral("Beds Left"),
                                      QStringLiteral("Station"), QStringLiteral("Amenities"), QStringLiteral("Remarks")};
    static const QList<Shaper> shapers{plainText, plainText, plainText, moneyText, plainText,
                                       plainText, plainText, plainText, plainText};
    return {shaped(conn.query(q.sql, q.values), captions, shapers), {}};
}

ProcResult roomStatus(Conn& conn, const QVariantList& args)
{
    const ListQuery q = MainListStatements::roomStatus(conn, args);
    static const QStringList captions{QStringLiteral("Status"), QStringLiteral("Room"), QStringLiteral("Beds"),
                                      QStringLiteral("Occupied"), QStringLiteral("Beds Left"), QStringLiteral("Accom."),
                                      QStringLiteral("Cleaning"), QStringLiteral("Station"), QStringLiteral("Remarks")};
    // Sized from captions, so this list always has as many shapers as there are captions.
    static const QList<Shaper> shapers(captions.size(), plainText);
    return {shaped(conn.query(q.sql, q.values), captions, shapers), {}};
}

ProcResult loadStation(Conn& conn, const QVariantList& args)
{
    // Answers the station's name for its code, matched in any letter case.
    const TextMatch station = TextMatch::equals(conn.engine(), QStringLiteral("StationID"), argTrimmed(args, 0));
    return {conn.query(QStringLiteral("SELECT Station FROM Build_File.tbCoStation WHERE ") + station.sql, station.values), {}};
}

// Refills the dump rows from the rights text ("|1|3|16"); the caller has emptied them.
ProcResult getSavedUserRights(Conn& conn, const QVariantList& args)
{
    const QString employee = argTrimmed(args, 0);
    const TextMatch rightsOf = TextMatch::equals(conn.engine(), QStringLiteral("EmployeeID"), employee);
    Recordset rs = conn.query(QStringLiteral("SELECT EmployeeRights FROM Patient_Data.tbAdmUserRights WHERE ") + rightsOf.sql,
                              rightsOf.values);
    // A clerk with no saved rights row inserts nothing and returns an empty result.
    if (rs.isEmpty())
        return {};
    // Each right that grantedRights reads from the stored text becomes one dump row for this
    // employee.
    for (const QString& right : grantedRights(rs.textOrEmpty(QStringLiteral("EmployeeRights"))))
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDumpUserRights (EmployeeID, RightsID) VALUES (?, ?)"),
                     {employee, right});
    return {};
}

// Closes this session's own login record only: another station of the same clerk keeps its own open.
ProcResult userLoginUpdate(Conn& conn, const QVariantList& args)
{
    bool numeric = false;
    const int sequence = argTrimmed(args, 1).toInt(&numeric);
    // A sequence that is not a number or is not above zero, such as "abc" or "0", updates nothing.
    if (!numeric || sequence <= 0)
        return {};
    const TextMatch employee = TextMatch::equals(conn.engine(), QStringLiteral("EmployeeID"), argTrimmed(args, 0));
    // "LogOutDate IS NULL" stops an already closed record from having its logout time overwritten
    // by a second call.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET LogOutDate = ? "
                                "WHERE LogSequence = ? AND LogOutDate IS NULL AND ")
                     + employee.sql,
                 QVariantList{SqlDate::bind(conn.serverNow()), sequence} + employee.values);
    return {};
}

} // namespace

namespace MainListStatements {

ListQuery admissions(Conn& conn, const QVariantList& args)
{
    const Engine engine = conn.engine();
    // The always-true start lets every later condition be added uniformly as " AND …".
    ListQuery where{QStringLiteral(" WHERE 1 = 1"), {}};
    filterBy(where, engine, QStringLiteral("r.StationID"), argTrimmed(args, 0));
    filterBy(where, engine, QStringLiteral("r.AccomodationID"), argTrimmed(args, 1));
    filterBy(where, engine, QStringLiteral("p.ServiceID"), argTrimmed(args, 2));
    // The last name matches as a prefix, so "Del" finds "Dela Cruz"; the other filters need the
    // whole code.
    filterBy(where, engine, QStringLiteral("m.LastName"), argTrimmed(args, 3), TextMatch::beginsWith);
    filterBy(where, engine, QStringLiteral("p.HospNum"), argTrimmed(args, 4));
    filterBy(where, engine, QStringLiteral("p.IDNum"), argTrimmed(args, 5));
    filterBy(where, engine, QStringLiteral("p.RoomID"), argTrimmed(args, 6));
    const QString status = argTrimmed(args, 7).toUpper();
    // "B" keeps only patients not yet discharged, "C" only those discharged; any other status adds
    // no condition.
    if (status == QLatin1String("B"))
        where.sql += QStringLiteral(" AND p.DcrDate IS NULL");
    else if (status == QLatin1String("C"))
        where.sql += QStringLiteral(" AND p.DcrDate IS NOT NULL");
    // On server date D this keeps discharges from D 00:00 up to, but not including, D+1 00:00.
    if (argTrimmed(args, 8).toUpper() == QLatin1String("Y")) {
        // Discharged today by the server's clock.
        const QDate today = conn.serverNow().date();
        where.sql += QStringLiteral(" AND p.DcrDate >= ? AND p.DcrDate < ?");
        where.values << SqlDate::bind(today) << SqlDate::bind(today.addDays(1));
    }
    // The admission's own card, else its patient's: each side read from its own index.
    if (const QString card = argTrimmed(args, 9); !card.isEmpty()) {
        // The second branch covers only admissions without a card of their own (CardNum IS NULL).
        // The own match's values are added before the patient match's, in the order their SQL
        // appears.
        const TextMatch own = TextMatch::equals(engine, QStringLiteral("c.CardNum"), card);
        const TextMatch patients = TextMatch::equals(engine, QStringLiteral("cm.CardNumber"), card);
        where.sql += QStringLiteral(" AND p.IDNum IN (SELECT c.IDNum FROM Patient_Data.tbPatient c WHERE ") + own.sql
                     + QStringLiteral(" UNION ALL SELECT c.IDNum FROM Patient_Data.tbMaster cm "
                                      "JOIN Patient_Data.tbPatient c ON c.HospNum = cm.HospNum WHERE c.CardNum IS NULL AND ")
                     + patients.sql + QLatin1Char(')');
        where.values += own.values;
        where.values += patients.values;
    }

    const QString sort = argTrimmed(args, 10);
    // "2" sorts by admission number and "3" by room then name; any other value, blank included,
    // sorts by full name.
    const QString order = sort == QLatin1String("2")   ? QStringLiteral(" ORDER BY p.IDNum")
                          : sort == QLatin1String("3") ? QStringLiteral(" ORDER BY p.RoomID, m.LastName, m.FirstName")
                                                       : QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, p.IDNum");
    // "!" marks a confidential admission; "1" a confined patient whose bill is out, waiting to go home.
    return {QStringLiteral(
                "SELECT CASE WHEN p2.Confidential = 1 THEN '!' ELSE '' END AS Mark, p.IDNum, m.LastName, m.FirstName, "
                "m.MiddleName, p.RoomID, m.BirthDate, m.Sex, p.AdmDate, p.DcrDate, p.HospNum, "
                "CASE WHEN d.DoctorID IS NULL THEN '' ELSE d.LastName || ', ' || COALESCE(d.FirstName, '') END AS Doctor, "
                "p.BillingDate, CASE WHEN p.DcrDate IS NULL AND p.BillingDate IS NOT NULL THEN '1' ELSE '' END AS Flag "
                "FROM Patient_Data.tbPatient p "
                "LEFT JOIN Patient_Data.tbPatient2 p2 ON p2.IDNum = p.IDNum "
                "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                "LEFT JOIN Build_File.tbCoRoom r ON r.RoomID = p.RoomID "
                "LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = p.AttendingDr1")
                + where.sql + order,
            where.values};
}

ListQuery roomAvailability(Conn& conn, const QVariantList& args)
{
    ListQuery where{QStringLiteral(" WHERE 1 = 1"), {}};
    filterBy(where, conn.engine(), QStringLiteral("r.StationID"), argTrimmed(args, 0));
    filterBy(where, conn.engine(), QStringLiteral("r.AccomodationID"), argTrimmed(args, 1));
    filterBy(where, conn.engine(), QStringLiteral("r.RoomID"), argTrimmed(args, 2));
    // The same free-beds expression is used both as the BedsLeft column and in the filter below,
    // so the list and the filter count beds the same way.
    const QString free = DischargeRecords::freeBedsOf(QStringLiteral("r"));
    // Unless the fourth argument is "Y", only rooms with a free bed and RoomStatus 'A' are listed.
    if (argTrimmed(args, 3).toUpper() != QLatin1String("Y"))
        where.sql += QStringLiteral(" AND ") + free + QStringLiteral(" > 0 AND r.RoomStatus = 'A'");
    return {QStringLiteral("SELECT r.RoomStatus, r.RoomID, a.Accomodation, r.RoomRate, r.BedCapacity, ") + free
                + QStringLiteral(" AS BedsLeft, s.Station, r.Amenities, r.Remarks "
                           "FROM Build_File.tbCoRoom r "
                           "LEFT JOIN Build_File.tbCoAccomodation a ON a.AccomodationID = r.AccomodationID "
                           "LEFT JOIN Build_File.tbCoStation s ON s.StationID = r.StationID")
                + where.sql + QStringLiteral(" ORDER BY r.RoomID"),
            where.values};
}

ListQuery roomStatus(Conn& conn, const QVariantList& args)
{
    ListQuery where{QStringLiteral(" WHERE 1 = 1"), {}};
    filterBy(where, conn.engine(), QStringLiteral("r.RoomID"), argTrimmed(args, 0));
    filterBy(where, conn.engine(), QStringLiteral("r.StationID"), argTrimmed(args, 1));
    // Occupied is counted per room from the occupant view, next to the free-bed expression used by
    // the availability list.
    return {QStringLiteral("SELECT r.RoomStatus, r.RoomID, r.BedCapacity, "
                           "(SELECT COUNT(*) FROM Patient_Data.vwAdmRoomOccupant o WHERE o.RoomID = r.RoomID) AS Occupied, ")
                + DischargeRecords::freeBedsOf(QStringLiteral("r"))
                + QStringLiteral(" AS BedsLeft, r.AccomodationID, r.HousekeepingStatus, s.Station, r.Remarks "
                                 "FROM Build_File.tbCoRoom r LEFT JOIN Build_File.tbCoStation s ON s.StationID = r.StationID")
                + where.sql + QStringLiteral(" ORDER BY r.StationID, r.RoomID"),
            where.values};
}

} // namespace MainListStatements

void registerMainWindowProcedures()
{
    // All six procedures are registered under this one database name.
    const QString db = QStringLiteral("Patient_Data");
    Procedures::add(db, QStringLiteral("sp_Adm_LoadAdmission"), loadAdmission);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadRooms"), loadRooms);
    Procedures::add(db, QStringLiteral("sp_adm_RoomStatus"), roomStatus);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadStation"), loadStation);
    Procedures::add(db, QStringLiteral("sp_Adm_GetSavedUserRights"), getSavedUserRights);
    Procedures::add(db, QStringLiteral("SP_Adm_UserLogin_Update"), userLoginUpdate);
}
