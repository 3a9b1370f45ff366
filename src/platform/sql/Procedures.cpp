#include "platform/sql/Procedures.h"

#include <QHash>

namespace {
QHash<QString, ProcFunction>& registry()
{
    static QHash<QString, ProcFunction> procedures;
    return procedures;
}
}

namespace Procedures {

QString canonicalName(const QString& spelling)
{
    QString name = spelling.trimmed().toLower();
    name.replace(QLatin1String(".dbo."), QLatin1String("."));
    name.replace(QLatin1String(".."), QLatin1String("."));
    return name;
}

void add(const QString& database, const QString& name, ProcFunction function)
{
    registry().insert(canonicalName(database + QLatin1Char('.') + name), std::move(function));
}

const ProcFunction* find(const QString& spelling)
{
    const auto it = registry().constFind(canonicalName(spelling));
    return it == registry().constEnd() ? nullptr : &it.value();
}

QString arg(const QVariantList& arguments, int n)
{
    if (n < 0 || n >= arguments.size() || arguments[n].isNull())
        return {};
    return arguments[n].toString();
}

} // namespace Procedures
