#pragma once

#include "platform/sql/Procedures.h"

// A report-preparing procedure given a first and a last day (a last day left out or empty: the
// first alone): checks both and keeps them as this session's period for the procedure, in
// Patient_Data.tbAdmReportPeriod, for the reports whose values carry no usable date.
ProcFunction reportPeriodProcedure(const QString& procedure);
