#pragma once

#include "platform/sql/Procedures.h"

#include <QScopeGuard>
#include <QString>

// Replaces a stored procedure with a test's own until the returned guard goes out of scope:
//   const auto failing = replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_X"), fn);
inline auto replaceProcedure(const QString& database, const QString& name, ProcFunction replacement)
{
    const ProcFunction original = *Procedures::find(database + QStringLiteral("..") + name);
    Procedures::add(database, name, std::move(replacement));
    return qScopeGuard([=] { Procedures::add(database, name, original); });
}
