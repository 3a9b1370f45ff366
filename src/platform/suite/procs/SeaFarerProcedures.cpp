// The seafarers' union register: a member's last three vessels and the dependents the union
// registered under a union ID. The admission form sends both in seafarer mode.

#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/Suite.h"

namespace {

// Arguments: the record kind (the admission form always sends '1', the vessel record) and the
// hospital number. One row, the member's three vessels; none for a patient without a register
// row.
ProcResult memberVessels(Conn& conn, const QVariantList& arguments)
{
    return {conn.query(QStringLiteral("SELECT VesselCode1, VesselName1, Agent1, Position1, From1, To1, "
                                      "VesselCode2, VesselName2, Agent2, Position2, From2, To2, "
                                      "VesselCode3, VesselName3, Agent3, Position3, From3, To3 "
                                      "FROM REGISTER.tbMember WHERE Hospnum = ?"),
                       {Procedures::arg(arguments, 1).trimmed()}),
            {}};
}

// Argument: the union ID, as the card box holds it; trailing blanks do not count, as the old
// server compared. The dependents in the order the union registered them; the birth date as
// the register prints it, "MM/dd/yyyy".
ProcResult dependentsOf(Conn& conn, const QVariantList& arguments)
{
    QString selvanID = Procedures::arg(arguments, 0);
    while (selvanID.endsWith(QLatin1Char(' ')))
        selvanID.chop(1);
    const TextMatch match = TextMatch::equals(conn.engine(), QStringLiteral("SelvanID"), selvanID);
    Recordset rs = conn.query(QStringLiteral("SELECT Hospnum, LastName, FirstName, MiddleName, BirthDate, Age, SSSGSISNum, "
                                             "CivilStatus, Relationship FROM REGISTER.tbDependent WHERE ")
                                  + match.sql + QStringLiteral(" ORDER BY DependentNum"),
                              match.values);
    QVector<QVariantList> rows;
    for (; !rs.eof(); rs.MoveNext()) {
        const QDateTime born = SqlDate::read(rs.value(QStringLiteral("BirthDate")));
        rows.append({rs.value(QStringLiteral("Hospnum")), rs.value(QStringLiteral("LastName")),
                     rs.value(QStringLiteral("FirstName")), rs.value(QStringLiteral("MiddleName")),
                     born.isNull() ? QVariant() : QVariant(born.date().toString(QStringLiteral("MM/dd/yyyy"))),
                     rs.value(QStringLiteral("Age")), rs.value(QStringLiteral("SSSGSISNum")),
                     rs.value(QStringLiteral("CivilStatus")), rs.value(QStringLiteral("Relationship"))});
    }
    return {Recordset({QStringLiteral("Hospnum"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
                       QStringLiteral("MiddleName"), QStringLiteral("BirthDate"), QStringLiteral("age"),
                       QStringLiteral("SSSGSISNum"), QStringLiteral("CivilStatus"), QStringLiteral("Relationship")},
                      rows),
            {}};
}

} // namespace

void registerSeaFarerProcedures()
{
    Procedures::add(QStringLiteral("REGISTER"), QStringLiteral("spReg_DisplayRecord"), memberVessels);
    Procedures::add(QStringLiteral("REGISTER"), QStringLiteral("spReg_SearchDependent"), dependentsOf);
}
