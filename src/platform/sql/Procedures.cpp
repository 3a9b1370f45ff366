/*
 * Keeps one process-wide registry of procedure functions keyed by a canonical spelling, and reads
 * positional arguments for procedure bodies. add and find both pass names through canonicalName,
 * so a registration and a call agree in any letter case or with ".." or ".dbo.". The typed readers
 * build on arg's stored-form text: empty text reads as 0, false or no date, and text that does not
 * convert raises DbError worded as a server conversion failure.
 */
#include "platform/sql/Procedures.h"

#include "platform/sql/DbError.h"

#include <QHash>
#include <QLocale>

namespace {
QHash<QString, ProcFunction>& registry()
{
    // Built on first use, so add can be called during other files' static initialization.
    static QHash<QString, ProcFunction> procedures;
    return procedures;
}
}

namespace Procedures {

QString canonicalName(const QString& spelling)
{
    QString name = spelling.trimmed().toLower();
    // Example: "PATIENT_DATA.dbo.SP_X" and "Patient_Data..sp_x" both become "patient_data.sp_x".
    name.replace(QLatin1String(".dbo."), QLatin1String("."));
    name.replace(QLatin1String(".."), QLatin1String("."));
    return name;
}

void add(const QString& database, const QString& name, ProcFunction function)
{
    // insert replaces an earlier function under the same canonical name, so the last registration
    // wins.
    registry().insert(canonicalName(database + QLatin1Char('.') + name), std::move(function));
}

const ProcFunction* find(const QString& spelling)
{
    const auto it = registry().constFind(canonicalName(spelling));
    // The pointer refers into the registry itself. A later add may move entries, so it should be
    // used at once.
    return it == registry().constEnd() ? nullptr : &it.value();
}

QString arg(const QVariantList& arguments, int n)
{
    if (n < 0 || n >= arguments.size() || arguments[n].isNull())
        return {};
    // storedForm turns a bool into 0/1 and dates into SqlDate text before the conversion to text.
    return storedForm(arguments[n]).toString();
}

QString argTrimmed(const QVariantList& arguments, int n)
{
    return arg(arguments, n).trimmed();
}

static QString conversionError(const QString& text, const char* type)
{
    return QStringLiteral("Conversion failed when converting the value '%1' to data type %2.").arg(text, QLatin1String(type));
}

int argInteger(const QVariantList& arguments, int n)
{
    const QString text = arg(arguments, n).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // Fails on "1.5" and on values beyond int's range, and both raise below.
    const int value = text.toInt(&ok);
    if (!ok)
        throw DbError(conversionError(text, "int"));
    return value;
}

Money argMoney(const QVariantList& arguments, int n)
{
    // A Money value is taken as it is; any other value goes through its text and parse.
    if (n >= 0 && n < arguments.size() && arguments[n].metaType() == QMetaType::fromType<Money>())
        return arguments[n].value<Money>();
    const QString text = arg(arguments, n).trimmed();
    if (text.isEmpty())
        return {};
    const auto amount = Money::parse(text);
    if (!amount)
        throw DbError(conversionError(text, "money"));
    return *amount;
}

bool argFlag(const QVariantList& arguments, int n)
{
    // Checked before arg, because storedForm would turn the bool into 0/1.
    if (n >= 0 && n < arguments.size() && arguments[n].typeId() == QMetaType::Bool)
        return arguments[n].toBool();
    const QString text = arg(arguments, n).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Example: "TRUE" gives true, "0" false, "2" true, and "yes" raises from argInteger.
    return argInteger(arguments, n) != 0;
}

QDateTime argDate(const QVariantList& arguments, int n)
{
    if (n < 0 || n >= arguments.size() || arguments[n].isNull() || arg(arguments, n).trimmed().isEmpty())
        return {};
    const QDateTime value = SqlDate::read(arguments[n]);
    if (!value.isValid())
        throw DbError(conversionError(arg(arguments, n), "datetime"));
    return value;
}

QDateTime sentMoment(const QString& text, const QString& format)
{
    const QString sent = text.trimmed();
    const QDateTime moment = QLocale::c().toDateTime(sent, format);
    // A moment that the format reads is returned as it is. Text that is neither in the format nor
    // in the stored form returns the invalid moment.
    if (moment.isValid() || !SqlDate::isStoredForm(sent))
        return moment;
    return SqlDate::read(sent);
}

} // namespace Procedures
