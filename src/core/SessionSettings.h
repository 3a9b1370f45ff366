#pragma once

#include "core/SiteSettings.h"

#include <QString>
#include <vector>

// The site's feature settings, read once at start-up from tbHospitalInfo, tbAdmittingSetup
// and tbAdmReportSetup into the session values, through the session connection.
// A null in a column read as text, number or switch is an error (it never reads as false);
// a table without a row keeps the values as they were.

// Sets ClientName (empty text when the table does not hold exactly one row), PediaAgeLimit
// and AllowRoomTransferWithPendingRequest; returns ClientName.
QString LoadHospitalSettings();
// The 18 admitting switches, from the first row of tbAdmittingSetup.
void LoadAdmittingSetup();
// The 51 report switches, from the first row of tbAdmReportSetup.
void LoadReportSetup();
// SeaFarerEnabled, from the first row of tbHospitalInfo.
void LoadSeaFarerSetting();

// Which column gives which switch, in the order the loaders read them.
struct SwitchColumn
{
    const char* column;
    bool SiteSettings::*value;
};
const std::vector<SwitchColumn>& admittingSwitchColumns();
const std::vector<SwitchColumn>& reportSwitchColumns();
