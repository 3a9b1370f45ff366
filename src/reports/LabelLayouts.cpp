/*
 * Builds the four built-in layouts from definition text compiled into the program. definitionText
 * picks a layout's text. The card, name tag and wristband carry no query of their own, so
 * BuiltInLayout appends the shared patient query before parsing. It then gives the report the logo
 * HospitalLogo reads from the site folder, or else the shipped data folder.
 */
#include "reports/LabelLayouts.h"

#include "core/ProgramFolders.h"
#include "platform/reporting/Report.h"

#include <QDir>
#include <QImage>

namespace {

// The patient of a card, name tag or wristband, found as the label search does: search type
// "7" takes the key as a card number, else as a hospital number; "4" as an admission number,
// else as a card number. The birth date is written mm/dd/yyyy from its stored text, alike on
// both engines.
constexpr const char* PatientQuery = R"(
param searchkey text
param searchtype text
query
SELECT m.HospNum,
       TRIM(COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')) AS PatientName,
       TRIM(COALESCE(m.HouseStreet, '') || ' ' || COALESCE(m.Barangay, '')) AS Address1,
       TRIM(COALESCE(a.Town, '') || ', ' || COALESCE(a.Province, '')) AS Address2,
       COALESCE(m.CardNumber, '') AS CardNumber,
       COALESCE(NULLIF(m.CardNumber, ''), m.HospNum) AS CardCode,
       TRIM(COALESCE(m.HouseStreet, '') || ' ' || COALESCE(m.Barangay, '') || ', ' || COALESCE(a.Town, '') || ', '
            || COALESCE(a.Province, '')) AS Address,
       COALESCE(m.TelNum, '') AS Telnum,
       CASE WHEN m.BirthDate IS NULL THEN '' ELSE SUBSTR(CAST(m.BirthDate AS TEXT), 6, 2) || '/'
            || SUBSTR(CAST(m.BirthDate AS TEXT), 9, 2) || '/' || SUBSTR(CAST(m.BirthDate AS TEXT), 1, 4) END AS BirthDate,
       COALESCE(m2.ContactName, '') AS ContactName, COALESCE(m2.ContactTelNum, '') AS ContactTelNum,
       (SELECT MIN(Company) FROM Patient_Data.tbHospitalInfo) AS HospitalName,
       CAST(:searchkey AS TEXT) AS SearchKey
  FROM {db}.tbMaster m
  LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = m.HospNum
  LEFT JOIN Build_File.tbCoAddress a ON a.ZipCode = m.ZipCode
 WHERE (CAST(:searchtype AS TEXT) = '7'
        AND (m.CardNumber = CAST(:searchkey AS TEXT)
             OR (m.HospNum = CAST(:searchkey AS TEXT)
                 AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbMaster c WHERE c.CardNumber = CAST(:searchkey AS TEXT)))))
    OR (CAST(:searchtype AS TEXT) = '4'
        AND (m.HospNum IN (SELECT p.HospNum FROM Patient_Data.tbPatient p WHERE p.IDNum = CAST(:searchkey AS TEXT))
             OR (m.CardNumber = CAST(:searchkey AS TEXT)
                 AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatient p WHERE p.IDNum = CAST(:searchkey AS TEXT)))))
 ORDER BY m.HospNum
 LIMIT 1
end
)";

// Each text is a static raw string in the form ReportDefinition::parse reads. Its {Name}
// placeholders are filled from the query's column aliases or the layout's params.
const char* definitionText(LabelLayout layout)
{
    switch (layout) {
    case LabelLayout::DataSheet:
        // The data sheet brings its own query: the data sheet rows of the {db} database whose
        // LogSequence equals :session, with the service's name and classification joined in.
        return R"(report-definition 1
title Admission Data Sheet
kind form
page A4 portrait 12mm
param address text
param name text
parameter-line "{address}"
query
SELECT d.*, s.Service AS ServiceName, s.Classification AS ServiceClass
  FROM {db}.tbAdmDataSheet d
  LEFT JOIN Build_File.tbCoService s ON s.Service = d.Service
 WHERE d.LogSequence = :session
end
picture logo
barcode IDNum 60mm 14mm
field IDNum "Admission No."
field HospNum "Hospital No."
field LastName "Last Name"
field FirstName "First Name"
field MiddleName "Middle Name"
field Age "Age"
field Sex "Sex"
field BirthDate "Birth Date"
field BirthPlace "Birth Place"
field CivilStatus "Civil Status"
field Nationality "Nationality"
field Religion "Religion"
field Occupation "Occupation"
field Address "Address"
field TelNum "Telephone"
barcode IDNum 60mm 14mm
field AdmDateTime "Admitted"
field RoomID "Room"
field RoomRate "Room Rate" money
field ServiceName "Service"
field AttDoctor1 "Attending Doctor"
field AttDoctor2 "Second Attending"
field AdmittingDr "Admitting Doctor"
field RefDoctor "Referring Doctor"
field AdmClerk "Admitting Clerk"
field Father "Father"
field Mother "Mother"
field Spouse "Spouse"
field ContactName "Contact Person"
field ContactRelation "Relation"
field ContactAddress "Contact Address"
field ContactTelNum "Contact Telephone"
field Employer "Employer"
field EmployerAddress "Employer's Address"
field EmployerTelNum "Employer's Telephone"
field GuarantorName "Guarantor"
field GuarantorAddress "Guarantor's Address"
field GuarantorTelNum "Guarantor's Telephone"
field InformantName "Informant"
field InformantRelation "Informant's Relation"
field InformantTelNum "Informant's Telephone"
field HospPlan "Plan"
field Company "Company"
field BusinessClass "Business Class"
field MedicareType "Membership"
field SSSGSISNum "PHIC No."
field AdmDiagnosis "Admitting Diagnosis"
field ChiefComplaint "Chief Complaint"
field AdmImpression "Impression"
field Remarks "Remarks"
)";
    case LabelLayout::Card:
        // The card's barcode is CardCode, which the query makes the card number, or the hospital
        // number when the card number is null or empty.
        return R"(report-definition 1
title Patient Card
kind form
page label 85.6mm 54mm 3mm
text "{HospitalName}"
text "{PatientName}"
text "Hospital No. {HospNum}   Card No. {CardNumber}"
text "Born {BirthDate}   Tel. {Telnum}"
text "{Address}"
text "Contact: {ContactName} {ContactTelNum}"
barcode CardCode 50mm 10mm
)";
    case LabelLayout::NameTag:
        // The name tag's barcode is SearchKey, the key the query echoes back, so it encodes
        // whatever the label was searched by.
        return R"(report-definition 1
title Name Tag
kind form
page label 90mm 30mm 2mm
text "{PatientName}"
text "Hospital No. {HospNum}   Born {BirthDate}"
barcode SearchKey 50mm 10mm
)";
    case LabelLayout::WristBand:
        // 279.4mm by 25.4mm is 11 by 1 inches; the barcode is the hospital number.
        return R"(report-definition 1
title Wristband
kind form
page label 279.4mm 25.4mm 1.5mm
text "{PatientName}   Hospital No. {HospNum}   Born {BirthDate}"
barcode HospNum 60mm 12mm
)";
    }
    return "";
}

} // namespace

std::unique_ptr<Report> BuiltInLayout(LabelLayout layout)
{
    QString text = QString::fromUtf8(definitionText(layout));
    // Example with search type "7" and key "C-100": a card number C-100 matches. A hospital number
    // C-100 counts only when Patient_Data.tbMaster has no card with that number. Type "4" tries
    // admission numbers first, and any other type matches nothing. LIMIT 1 after ORDER BY keeps
    // the lowest hospital number, and the birth date "1990-04-15" becomes "04/15/1990" from
    // characters 6-7, 9-10 and 1-4.
    if (layout != LabelLayout::DataSheet)
        text += QString::fromUtf8(PatientQuery);
    // Indexed by the enum's value, so this order must follow LabelLayout's order: DataSheet, Card,
    // NameTag, WristBand.
    static const char* const names[] = {"DataSheetDesigner", "CardDesigner", "NameTagDesigner", "WristBandDesigner"};
    auto report = std::make_unique<Report>(ReportDefinition::parse(text, QLatin1String(names[int(layout)])));
    report->Logo = HospitalLogo();
    return report;
}

QImage HospitalLogo()
{
    const QString own = QDir(SiteFolder()).filePath(QStringLiteral("logo.png"));
    // A missing or unreadable site logo leaves a null image, which sends the lookup to the shipped
    // copy. If that also fails, the null image is returned.
    QImage logo(own);
    if (logo.isNull())
        logo.load(QDir(ShippedDataFolder()).filePath(QStringLiteral("logo.png")));
    return logo;
}
