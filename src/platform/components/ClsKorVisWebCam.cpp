#include "platform/components/ClsKorVisWebCam.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"

const QString ClsKorVisWebCam::PatientKey = QStringLiteral("PATIENT");

namespace {

// The table name a kind of record files its pictures under.
QString tableOfKey(const QString& key)
{
    if (key.compare(ClsKorVisWebCam::PatientKey, Qt::CaseInsensitive) == 0)
        return QStringLiteral("tbMaster");
    throw DbError(QStringLiteral("The picture store keeps no pictures of '%1'.").arg(key));
}

} // namespace

QImage ClsKorVisWebCam::GetImage(const QString& key, const QString& IDKEY, const QString& fieldName) const
{
    const QString table = tableOfKey(key);
    if (!m_user || !m_user->sqlconnection())
        throw DbError(QStringLiteral("The picture store has no connection: no clerk is logged in."));
    if (!SaveToDatabase)
        return {};
    Conn& conn = *m_user->sqlconnection();
    // Admission numbers read "New" or "NEW" before the first save; the server compared them
    // without letter case.
    const TextMatch id = TextMatch::equals(conn.engine(), QStringLiteral("IDKEY"), IDKEY);
    const Recordset rs = conn.query(QStringLiteral("SELECT DbImage FROM Patient_Files.tbdbimage "
                                                   "WHERE TableName = ? AND FieldName = ? AND ")
                                        + id.sql,
                                    QVariantList{table, fieldName} + id.values);
    if (rs.isEmpty())
        return {};
    // The file type column says ".jpeg" whatever the file was: the bytes tell their format.
    return QImage::fromData(rs.value(QStringLiteral("DbImage")).toByteArray());
}
