#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"

#include <QLocale>

namespace {

// The watcher window sends its dates as "MM/dd/yyyy hh:mm AM"; the stored form passes too.
QDateTime watcherDate(const QVariantList& args, int n)
{
    const QString text = Procedures::arg(args, n).trimmed();
    const QDateTime typed = QLocale::c().toDateTime(text, QStringLiteral("MM/dd/yyyy hh:mm AP"));
    if (typed.isValid())
        return typed;
    const QDateTime stored = Procedures::argDate(args, n);
    if (!stored.isValid())
        throw DbError(QStringLiteral("Conversion failed when converting '%1' to datetime.").arg(text));
    return stored;
}

// The patient's confined admission, the latest if there were ever two. Argument: hospital number.
ProcResult loadWatchersPatient(Conn& conn, const QVariantList& args)
{
    return {conn.query(QStringLiteral("SELECT p.IDNum AS \"IdNum\", p.HospNum AS \"Hospnum\", p.RoomID AS \"RoomID\", "
                                      "m.LastName AS \"LastName\", m.FirstName AS \"FirstName\", "
                                      "m.MiddleName AS \"MiddleName\", m.BirthDate AS \"BirthDate\", p.Age AS \"age\", "
                                      "m.Sex AS \"Sex\" "
                                      "FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                                      "WHERE p.HospNum = ? AND p.DcrDate IS NULL ORDER BY p.AdmDate DESC, p.IDNum DESC LIMIT 1"),
                       {Procedures::arg(args, 0).trimmed()}),
            {}};
}

// One watcher's stay. Argument: watcher number.
ProcResult loadWatcher(Conn& conn, const QVariantList& args)
{
    return {conn.query(QStringLiteral("SELECT w.LastName AS \"LastName\", w.FirstName AS \"FirstName\", "
                                      "w.MiddleName AS \"MiddleName\", w.Sex AS \"Sex\", w.AdmDate AS \"AdmDate\", "
                                      "w.RoomID AS \"RoomID\", s.Station AS \"Station\", w.Roomrate AS \"Roomrate\", "
                                      "w.Relation AS \"Relation\", w.AdditionalBed AS \"additionalbed\" "
                                      "FROM Patient_Data.tbAdmWatcherMaster w "
                                      "LEFT JOIN Build_File.tbCoRoom r ON r.RoomID = w.RoomID "
                                      "LEFT JOIN Build_File.tbCoStation s ON s.StationID = r.StationID "
                                      "WHERE w.watcherID = ?"),
                       {Procedures::arg(args, 0).trimmed()}),
            {}};
}

// The pick list's rows: number, name, and whether the watcher is still staying.
const QString watcherListSelect = QStringLiteral(
    "SELECT watcherID AS \"WatcherID\", "
    "COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || COALESCE(' ' || NULLIF(MiddleName, ''), '') AS \"Name\", "
    "CASE WHEN DcrDate IS NULL THEN 'ADMITTED' ELSE 'DISCHARGED' END AS \"Status\" "
    "FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ?");
const QString watcherListOrder = QStringLiteral(" ORDER BY CAST(watcherID AS BIGINT)");

// Every watcher of the admission. Argument: admission number.
ProcResult loadWatcherList(Conn& conn, const QVariantList& args)
{
    return {conn.query(watcherListSelect + watcherListOrder, {Procedures::arg(args, 0).trimmed()}), {}};
}

// The admission's watchers whose last name begins with the text, in any letter case.
// Arguments: the text, admission number.
ProcResult loadWatcherListByName(Conn& conn, const QVariantList& args)
{
    const TextMatch name = TextMatch::beginsWith(conn.engine(), QStringLiteral("LastName"), Procedures::arg(args, 0));
    return {conn.query(watcherListSelect + QStringLiteral(" AND ") + name.sql + watcherListOrder,
                       QVariantList{Procedures::arg(args, 1).trimmed()} + name.values),
            {}};
}

// A newly admitted watcher, who takes a bed in the room. Arguments: hospital number, admission
// number, last, first and middle name, sex, room, room rate, admission date, watcher number,
// additional bed, relation. Without an additional bed, a room filled since the clerk's room check
// raises DischargeRecords::RoomFilled.
ProcResult updateWatcher(Conn& conn, const QVariantList& args)
{
    auto text = [&](int n) { return Procedures::arg(args, n); };
    // Held until the save ends, so that the admission cannot be revoked or discharged from under
    // its watcher; one that another station revoked or discharged meanwhile is seen here.
    const QString IDNum = text(1).trimmed();
    if (!DischargeRecords::holdAdmission(conn, IDNum))
        throw Refusal(QStringLiteral("Admission %1 does not exist.").arg(IDNum));
    if (!conn.query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE IDNum = ? AND DcrDate IS NOT NULL"), {IDNum})
             .isEmpty())
        throw Refusal(QStringLiteral("Admission %1 has been discharged: no watcher can be admitted to it.").arg(IDNum));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWatcherMaster (watcherID, IDNum, HospNum, LastName, FirstName, "
                                "MiddleName, Sex, RoomID, Roomrate, AdmDate, AdditionalBed, Relation) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {text(9).trimmed(), IDNum, text(0).trimmed(), text(2), text(3), text(4), text(5),
                  text(6).trimmed(), Procedures::argMoney(args, 7).toVariant(), SqlDate::bind(watcherDate(args, 8)),
                  text(10).trimmed(), text(11)});
    // A watcher without an additional bed takes one of the room's beds.
    if (text(10).trimmed() == QLatin1String("1"))
        DischargeRecords::recountBeds(conn, text(6).trimmed());
    else
        DischargeRecords::confirmRegularBed(conn, text(6).trimmed());
    return {};
}

// The end of a watcher's stay; the bed is free again. Arguments: admission number, watcher
// number, discharge date, room, room rate, additional bed. Only a watcher of that admission who
// is still staying can be discharged; anything else (another station discharged him meanwhile)
// is refused and the caller's save fails.
ProcResult dischargeWatcher(Conn& conn, const QVariantList& args)
{
    auto text = [&](int n) { return Procedures::arg(args, n).trimmed(); };
    const Recordset staying = conn.query(QStringLiteral("SELECT RoomID FROM Patient_Data.tbAdmWatcherMaster "
                                                        "WHERE watcherID = ? AND IDNum = ? AND DcrDate IS NULL"),
                                         {text(1), text(0)});
    if (staying.isEmpty())
        throw Refusal(QStringLiteral("Watcher %1 of admission %2 is not admitted.").arg(text(1), text(0)));
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmWatcherMaster SET DcrDate = ?, DcrRoomID = ?, DcrRoomRate = ?, "
                                "DcrAdditionalBed = ? WHERE watcherID = ? AND IDNum = ? AND DcrDate IS NULL"),
                 {SqlDate::bind(watcherDate(args, 2)), text(3), Procedures::argMoney(args, 4).toVariant(), text(5), text(1),
                  text(0)});
    DischargeRecords::recountBeds(conn, staying.textOrEmpty(QStringLiteral("RoomID")));
    return {};
}

} // namespace

void registerWatcherProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    Procedures::add(db, QStringLiteral("sp_Adm_LoadWatchersPatient"), loadWatchersPatient);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadWatcher"), loadWatcher);
    Procedures::add(db, QStringLiteral("sp_Adm_Loadwatcherlist"), loadWatcherList);
    Procedures::add(db, QStringLiteral("sp_Adm_LoadwatcherlistByName"), loadWatcherListByName);
    Procedures::add(db, QStringLiteral("sp_Adm_UpdateWatcher"), updateWatcher);
    Procedures::add(db, QStringLiteral("sp_Adm_DischargeWatcher"), dischargeWatcher);
}
