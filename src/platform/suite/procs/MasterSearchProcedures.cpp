#include "platform/suite/procs/MasterSearchStatements.h"

#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CompleteText.h"
#include "platform/suite/Suite.h"
#include "platform/suite/procs/RowText.h"

// The helpers live in the statements' namespace, which names the arguments they read.
namespace MasterSearchStatements {
namespace {

using Procedures::argTrimmed;

void require(ListQuery& where, const QString& condition, const QVariantList& values = {})
{
    where.sql += QStringLiteral(" AND ") + condition;
    where.values += values;
}

void require(ListQuery& where, const TextMatch& match)
{
    require(where, match.sql, match.values);
}

// Neither a whole master file for a search without criteria nor an error: no patient.
void requireNothing(ListQuery& where)
{
    require(where, QStringLiteral("1 = 0"));
}

void byName(Conn& conn, const QVariantList& args, ListQuery& where)
{
    const Engine engine = conn.engine();
    const QString lastName = argTrimmed(args, LastName);
    if (lastName.isEmpty())
        return requireNothing(where);
    require(where, TextMatch::beginsWith(engine, QStringLiteral("m.LastName"), lastName));
    const QString sex = argTrimmed(args, Sex);
    if (!sex.isEmpty())
        require(where, TextMatch::equals(engine, QStringLiteral("m.Sex"), sex));
    const QString birthText = argTrimmed(args, BirthDate);
    if (birthText.isEmpty())
        return;
    const QDate birthDate = QDate::fromString(birthText, QLatin1String(BirthDateFormat));
    if (!birthDate.isValid())
        throw DbError(QStringLiteral("Conversion failed when converting \"%1\" to a date.").arg(birthText));
    // A newborn's birth date carries the time of birth: the whole day matches.
    require(where, QStringLiteral("m.BirthDate >= ? AND m.BirthDate < ?"),
            {SqlDate::bind(birthDate), SqlDate::bind(birthDate.addDays(1))});
}

void byNumber(Conn& conn, const QVariantList& args, ListQuery& where)
{
    const Engine engine = conn.engine();
    bool given = false;
    auto number = [&](Argument argument) {
        const QString value = argTrimmed(args, argument);
        given = given || !value.isEmpty();
        return value;
    };
    if (const QString card = number(CardNumber); !card.isEmpty())
        require(where, TextMatch::anyOf({TextMatch::equals(engine, QStringLiteral("m.HospNum"), card),
                                         TextMatch::equals(engine, QStringLiteral("m.CardNumber"), card)}));
    if (const QString sss = number(SSSNum); !sss.isEmpty())
        require(where, TextMatch::equals(engine, QStringLiteral("m.SSSNum"), sss));
    if (const QString gsis = number(GSISNum); !gsis.isEmpty())
        require(where, TextMatch::equals(engine, QStringLiteral("m.GSISNum"), gsis));
    if (const QString phic = number(PHICNum); !phic.isEmpty()) {
        // Kept in either record; as one set of patients, so each place is read on its own index.
        const TextMatch master = TextMatch::equals(engine, QStringLiteral("SSSGSISNum"), phic);
        const TextMatch second = TextMatch::equals(engine, QStringLiteral("PHICNum"), phic);
        require(where,
                QStringLiteral("m.HospNum IN (SELECT HospNum FROM Patient_Data.tbMaster WHERE %1 "
                               "UNION SELECT HospNum FROM Patient_Data.tbMaster2 WHERE %2)")
                    .arg(master.sql, second.sql),
                master.values + second.values);
    }
    if (!given)
        requireNothing(where);
}

bool isByNumber(const QVariantList& args)
{
    const QString kind = argTrimmed(args, SearchKind);
    if (kind == QLatin1String(ByName))
        return false;
    if (kind == QLatin1String(ByNumber))
        return true;
    throw DbError(QStringLiteral("The master search knows no search kind \"%1\".").arg(kind));
}

// The grid's values as text: names, hospital number, birth date as "mm/dd/yyyy", one address
// line and, for a search by number, the account of the patient's latest visit or admission.
ProcResult searchPatients(Conn& conn, const QVariantList& args)
{
    const ListQuery q = patients(conn, args);
    QStringList captions{QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
                         QStringLiteral("HospNum"),  QStringLiteral("BirthDate"), QStringLiteral("Address")};
    const bool withAccount = isByNumber(args);
    if (withAccount)
        captions << QStringLiteral("AccountNum");
    const Recordset raw = conn.query(q.sql, q.values);
    QVector<QVariantList> rows;
    rows.reserve(raw.RecordCount());
    for (const QVariantList& row : raw.rows()) {
        auto text = [&row](int column) { return RowText::plainText(row[column]); };
        QVariantList out{text(0), text(1), text(2), text(3), RowText::dayText(row[4]),
                         CompleteText::address(text(5), text(6), text(7), text(8), text(9))};
        if (withAccount)
            out << text(10);
        rows << out;
    }
    return {Recordset(captions, std::move(rows)), {}};
}

} // namespace

ListQuery patients(Conn& conn, const QVariantList& args)
{
    const bool withAccount = isByNumber(args);
    ListQuery where{QStringLiteral(" WHERE 1 = 1"), {}};
    if (withAccount)
        byNumber(conn, args, where);
    else
        byName(conn, args, where);
    // The account of the newest admission or visit; one without a date counts as the oldest.
    const QString latestAccount = QStringLiteral(
        ", (SELECT x.AccountNum FROM (SELECT AccountNum, AdmDate FROM Patient_Data.tbPatient WHERE HospNum = m.HospNum "
        "UNION ALL SELECT AccountNum, AdmDate FROM Patient_Data.tbOutPatient WHERE HospNum = m.HospNum) x "
        "ORDER BY x.AdmDate IS NULL, x.AdmDate DESC LIMIT 1) AS AccountNum");
    return {QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, m.HospNum, m.BirthDate, m.HouseStreet, m.Barangay, "
                           "a.Town, a.Province, m.ZipCode")
                + (withAccount ? latestAccount : QString())
                + QStringLiteral(" FROM Patient_Data.tbMaster m LEFT JOIN Build_File.tbCoAddress a ON a.ZipCode = m.ZipCode")
                + where.sql + QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum"),
            where.values};
}

} // namespace MasterSearchStatements

// One search behind the three names the window calls; the kind that ends the arguments decides.
void registerMasterSearchProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    for (const char* name : {"sp_Adm_MasterPatientSearch", "sp_Adm_MasterPatientSearchNew", "sp_Adm_MasterPatientSubSearch"})
        Procedures::add(db, QLatin1String(name), MasterSearchStatements::searchPatients);
}
