#pragma once

#include <QString>
#include <QStringList>

// A clerk's rights text (tbAdmUserRights.EmployeeRights, "|1|3|19"): the ids of the rights granted,
// each after a bar. Another program of the suite may write it without the leading bar ("1|3|19"),
// so the log-in and the rights editor read it through this one function and grant the same rights.
QStringList grantedRights(const QString& rightsText);
