#pragma once

#include <QString>

// How the data sheet goes out on the report road: printed at once, or shown in the report
// viewer. The callers keep their letters: "S" prints at once, any other ("P") shows it.
enum class DataSheetPrintMode { PrintAtOnce, Show };
DataSheetPrintMode dataSheetPrintMode(const QString& letter);

// The data sheet of an admission. The database prepares this session's row first
// (sp_Adm_PatientData with the trimmed admission number and the age text as given); then,
// with the site's isAllowBarcode switch on, the label viewer shows the built-in sheet with its
// barcode, without blocking (a viewer already open shows the new admission), the print mode
// unused; otherwise the report "DataSheet" (at TRUV the shipped file, with the clerk's name as
// second value; elsewhere a site's customized copy wins) is printed at once or shown, captioned
// "Data Sheet". An admission without an admission row is told and nothing is shown.
void PrintDataSheet(const QString& IDNum, const QString& AgeText, DataSheetPrintMode PrintMode);
