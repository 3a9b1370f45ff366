#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/Suite.h"

#include <QStringList>

namespace {

// The certificate's columns in the order the storing statement sends their values, after the
// hospital number; the residence came last, after the father's age.
const QStringList& certificateColumns()
{
    static const QStringList columns{
        QStringLiteral("TypeOfBirth"),      QStringLiteral("MultiBirth"),        QStringLiteral("BirthOrder"),
        QStringLiteral("Weight"),           QStringLiteral("MotherLastName"),    QStringLiteral("MotherFirstName"),
        QStringLiteral("MotherMiddleName"), QStringLiteral("MCitizenship"),      QStringLiteral("MReligion"),
        QStringLiteral("MOccupation"),      QStringLiteral("MAge"),              QStringLiteral("TotalBornAlive"),
        QStringLiteral("TotalBornLiving"),  QStringLiteral("TotalBornAliveButDead"), QStringLiteral("FatherLastName"),
        QStringLiteral("FatherFirstName"),  QStringLiteral("FatherMiddleName"),  QStringLiteral("FCitizenship"),
        QStringLiteral("FReligion"),        QStringLiteral("FOccupation"),       QStringLiteral("FAge"),
        QStringLiteral("Residence")};
    return columns;
}

// The stored certificate of a hospital number: one row, or none when the child has none yet.
ProcResult searchBirthCertificate(Conn& conn, const QVariantList& args)
{
    const TextMatch child = TextMatch::equals(conn.engine(), QStringLiteral("HospNum"), Procedures::arg(args, 0).trimmed());
    return {conn.query(QStringLiteral("SELECT ") + certificateColumns().join(QStringLiteral(", "))
                           + QStringLiteral(" FROM Patient_Data.tbAdmBirthCertificate WHERE ") + child.sql,
                       child.values),
            {}};
}

// Stores the certificate of a hospital number, replacing the one stored. The values are kept
// exactly as sent, the number without surrounding blanks as the search reads it; a missing
// value is stored empty. A certificate without a hospital number belongs to nobody: refused.
ProcResult insertUpdateBirthCertificate(Conn& conn, const QVariantList& args)
{
    const QString hospNum = Procedures::arg(args, 0).trimmed();
    if (hospNum.isEmpty())
        throw DbError(QStringLiteral("A birth certificate needs the hospital number of the child."));
    const QStringList& columns = certificateColumns();
    QVariantList values{hospNum};
    QStringList updates;
    for (int i = 0; i < columns.size(); ++i) {
        values.append(Procedures::arg(args, i + 1));
        updates.append(columns.at(i) + QStringLiteral(" = excluded.") + columns.at(i));
    }
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmBirthCertificate (HospNum, %1) VALUES (?%2) "
                                "ON CONFLICT (HospNum) DO UPDATE SET %3")
                     .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size()),
                          updates.join(QStringLiteral(", "))),
                 values);
    return {};
}

} // namespace

void registerBirthCertificateProcedures()
{
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_SearchBirthCertificateInfo"), searchBirthCertificate);
    Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_InsertUpdateBirthCertificate"),
                    insertUpdateBirthCertificate);
}
