#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/NumberSeries.h"
#include "platform/suite/Suite.h"

namespace {

// The barangay codes the editor hands out. Codes keyed in before the series existed are
// stepped over.
const NumberSeries& barangayCodes()
{
    static const NumberSeries series(QStringLiteral("Barangay"), QStringLiteral("barangay codes"), 4,
                                     QStringLiteral("SELECT 1 FROM Build_File.tbCoBarangay WHERE BarangayID = ?"));
    return series;
}

const QString barangayColumns = QStringLiteral("SELECT Barangay, BarangayID, Status FROM Build_File.tbCoBarangay ");

// The barangay code table by mode: '3' every barangay, '2' the barangays of exactly this name
// (letter case aside), any other the barangays whose name begins with the text.
ProcResult searchBarangay(Conn& conn, const QVariantList& args)
{
    const QString text = Procedures::arg(args, 0);
    const QString mode = Procedures::arg(args, 1);
    if (mode == QLatin1String("3"))
        return {conn.query(barangayColumns + QStringLiteral("ORDER BY Barangay, BarangayID")), {}};
    const TextMatch match = mode == QLatin1String("2")
                                ? TextMatch::equals(conn.engine(), QStringLiteral("Barangay"), text)
                                : TextMatch::beginsWith(conn.engine(), QStringLiteral("Barangay"), text);
    return {conn.query(barangayColumns + QStringLiteral("WHERE ") + match.sql + QStringLiteral(" ORDER BY Barangay, BarangayID"),
                       match.values),
            {}};
}

// The next code of a kind; only kind 5, the barangays, has a counter. The number is drawn on
// the caller's connection, so a caller inside its save's transaction gives it back on a rollback.
ProcResult lastNumber(Conn& conn, const QVariantList& args)
{
    if (Procedures::arg(args, 0).trimmed() != QLatin1String("5"))
        throw DbError(QStringLiteral("There is no code counter of kind '%1'.").arg(Procedures::arg(args, 0)));
    return {conn.query(QStringLiteral("SELECT CAST(? AS TEXT) AS lastnumber"), {barangayCodes().draw(conn)}), {}};
}

// Arguments: code, name, status ("A" or "I").
ProcResult insertBarangay(Conn& conn, const QVariantList& args)
{
    conn.execute(QStringLiteral("INSERT INTO Build_File.tbCoBarangay (BarangayID, Barangay, Status) VALUES (?, ?, ?)"),
                 {Procedures::arg(args, 0), Procedures::arg(args, 1), Procedures::arg(args, 2)});
    return {};
}

ProcResult updateBarangay(Conn& conn, const QVariantList& args)
{
    if (conn.execute(QStringLiteral("UPDATE Build_File.tbCoBarangay SET Barangay = ?, Status = ? WHERE BarangayID = ?"),
                     {Procedures::arg(args, 1), Procedures::arg(args, 2), Procedures::arg(args, 0)})
        != 1)
        throw DbError(QStringLiteral("There is no barangay of code '%1'.").arg(Procedures::arg(args, 0)));
    return {};
}

} // namespace

void registerBarangayProcedures()
{
    const QString database = QStringLiteral("Build_File");
    Procedures::add(database, QStringLiteral("sp_bui_search_Barangay"), searchBarangay);
    Procedures::add(database, QStringLiteral("sp_Bui_Find_Nationality_Last_Number"), lastNumber);
    Procedures::add(database, QStringLiteral("sp_Bui_Insert_Barangay"), insertBarangay);
    Procedures::add(database, QStringLiteral("sp_Bui_Update_Barangay_Details"), updateBarangay);
}
