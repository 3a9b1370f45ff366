/*
 * Lists the newborns the nursery registered that still wait for admission, for the procedure
 * sp_Adm_Nicu_Admitting_Communication under Patient_Data. One statement reads each pending
 * registration with its mother's admission and master record. Each row is then reshaped for the
 * grid, with the baby's and the mother's name parts joined into one name each.
 */
#include "platform/sql/Procedures.h"
#include "platform/suite/CompleteText.h"
#include "platform/suite/Suite.h"

namespace {

// The newborns the nursery registered that wait to be admitted, the earliest registered first:
// the registration, the baby, and the mother with her admission.
ProcResult pendingNewborns(Conn& conn, const QVariantList&)
{
    // A registration with no Status or an empty one is pending. The LEFT JOINs keep a registration
    // whose mother has no admission or master row; her name is then built from empty parts. IDNum
    // breaks ties between equal registration times, so the order is stable.
    Recordset rs = conn.query(QStringLiteral("SELECT r.IDNum, r.MotherIDNum, r.BabyLastName, r.BabyFirstName, r.BabyMiddleName, "
                                             "r.Sex, r.BirthDateTime, r.RegisteredAt, m.LastName, m.FirstName, m.MiddleName "
                                             "FROM Station.tbNewbornRegistration r "
                                             "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = r.MotherIDNum "
                                             "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                                             "WHERE r.Status IS NULL OR r.Status = '' "
                                             "ORDER BY r.RegisteredAt, r.IDNum"));
    QVector<QVariantList> rows;
    for (; !rs.eof(); rs.MoveNext()) {
        // textOrEmpty hands CompleteText::name empty text instead of a null for a missing name
        // part.
        auto text = [&](const char* field) { return rs.textOrEmpty(QLatin1String(field)); };
        // The values go in the order of the seven column names below; a change to one must be
        // matched in the other.
        rows.append({rs.value(QStringLiteral("IDNum")), rs.value(QStringLiteral("MotherIDNum")),
                     CompleteText::name(text("BabyLastName"), text("BabyFirstName"), text("BabyMiddleName")),
                     rs.value(QStringLiteral("Sex")), rs.value(QStringLiteral("BirthDateTime")),
                     CompleteText::name(text("LastName"), text("FirstName"), text("MiddleName")),
                     rs.value(QStringLiteral("RegisteredAt"))});
    }
    return {Recordset({QStringLiteral("IDNum"), QStringLiteral("MotherIDNum"), QStringLiteral("BabyName"), QStringLiteral("Sex"),
                       QStringLiteral("BirthDateTime"), QStringLiteral("MotherName"), QStringLiteral("RegisteredAt")},
                      rows),
            {}};
}

} // namespace

void registerNewbornProcedures()
{
    // Registered under Patient_Data, although the registrations are read from the Station schema.
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_Nicu_Admitting_Communication"), pendingNewborns);
}
