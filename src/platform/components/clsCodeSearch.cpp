/*
 * Looks codes up in the suite's code tables and fills one result record per list. A fixed table
 * maps each list number to a window caption and a code table. SearchListing checks the typed code
 * through searchCodeTable, and either takes the single hit at once or opens a pick list that
 * re-runs the same search on each filter. takeRecord then reads the chosen row through
 * codeTableRow and copies its columns into the list's member record. Connection must be set before
 * any search of a known list, or DbError is thrown.
 */
#include "platform/components/clsCodeSearch.h"

#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/suite/CodeTableSearch.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/frmPickList.h"

#include <map>

namespace {

// One list's entry: the caption shown on the pick window and the code table searched for it.
struct ListDefinition
{
    QString caption;
    CodeTable table;
};

// Built on first call and kept for the program's life, so references into it, such as the one the
// pick list's filter lambda keeps, stay valid. Numbers with no entry, such as 4 or 8, are unknown
// lists.
const std::map<int, ListDefinition>& lists()
{
    // The name expressions use COALESCE so that a NULL part gives an empty piece, not a NULL name:
    // Town 'Lipa' with no province shows as "Lipa, ". For doctors, NULLIF turns an empty middle
    // name into NULL, so no trailing space is added.
    static const std::map<int, ListDefinition> all{
        {clsCodeSearch::AddressList,
         {QStringLiteral("Address"),
          {QStringLiteral("Build_File.tbCoAddress"), QStringLiteral("ZipCode"),
           QStringLiteral("COALESCE(Town, '') || ', ' || COALESCE(Province, '')"),
           {QStringLiteral("Town"), QStringLiteral("Province")}}}},
        {clsCodeSearch::DoctorList,
         {QStringLiteral("Doctor"),
          {QStringLiteral("Build_File.tbCoDoctor"), QStringLiteral("DoctorID"),
           QStringLiteral("COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || COALESCE(' ' || NULLIF(MiddleName, ''), '')"),
           {QStringLiteral("LastName"), QStringLiteral("FirstName")}}}},
        {clsCodeSearch::ReligionList,
         {QStringLiteral("Religion"),
          {QStringLiteral("Build_File.tbCoReligion"), QStringLiteral("ReligionID"), QStringLiteral("Religion"), {}}}},
        {clsCodeSearch::CompanyList,
         {QStringLiteral("Company"),
          {QStringLiteral("Build_File.tbCoCompany"), QStringLiteral("AccountNum"), QStringLiteral("Company"), {}}}},
        {clsCodeSearch::AllergyList,
         {QStringLiteral("Allergy"),
          {QStringLiteral("Build_File.tbCoAllergy"), QStringLiteral("AllergyID"), QStringLiteral("Allergy"), {}}}},
        {clsCodeSearch::DietList,
         {QStringLiteral("Diet"),
          {QStringLiteral("Build_File.tbCoDiet"), QStringLiteral("DietID"), QStringLiteral("Diet"), {}}}},
        {clsCodeSearch::NationalityList,
         {QStringLiteral("Nationality"),
          {QStringLiteral("Build_File.tbCoNationality"), QStringLiteral("NationalityID"), QStringLiteral("Nationality"), {}}}},
        {clsCodeSearch::ServiceList,
         {QStringLiteral("Service"),
          {QStringLiteral("Build_File.tbCoService"), QStringLiteral("ServiceID"), QStringLiteral("Service"), {}}}},
    };
    return all;
}

} // namespace

bool clsCodeSearch::SearchListing(const QString& code, int list)
{
    const auto found = lists().find(list);
    // An unknown list is answered before the connection is checked, so it returns false even with
    // no connection.
    if (found == lists().end())
        return false;
    if (!Connection)
        throw DbError(QStringLiteral("The code search has no connection."));
    const ListDefinition& definition = found->second;

    Recordset candidates;
    // A blank or all-space code skips the direct search and opens the picker with an empty filter.
    if (!code.trimmed().isEmpty()) {
        candidates = searchCodeTable(*Connection, definition.table, code);
        // A typed code with no match stops here with the error box; the picker is not offered.
        if (candidates.isEmpty()) {
            MsgBox(QStringLiteral("Invalid Code!"), vbOKOnly | vbCritical);
            return false;
        }
        // A single row is taken without showing the picker; its "code" column is the key passed
        // on.
        if (candidates.RecordCount() == 1)
            return takeRecord(list, definition.table, candidates.text(QStringLiteral("code")));
    }

    frmPickList picker;
    picker.setObjectName(QStringLiteral("frmCodeList"));
    // The filter callback searches the same table as the direct search, so the picker lists what a
    // typed code would match.
    const bool picked = picker.pick(definition.caption, code.trimmed(), [this, &definition](const QString& filter) {
        return searchCodeTable(*Connection, definition.table, filter);
    });
    // Column 1 of the picked row is used as the code; a cancelled pick returns false and leaves
    // every result record unchanged.
    return picked && takeRecord(list, definition.table, picker.pickedRow().value(1));
}

bool clsCodeSearch::takeRecord(int list, const CodeTable& table, const QString& code)
{
    // The row is read again by code, so a code that no longer exists returns false and keeps the
    // old record.
    Recordset rs = codeTableRow(*Connection, table, code);
    if (rs.isEmpty())
        return false;
    // Missing columns read as empty text rather than failing.
    const auto field = [&rs](const char* name) { return rs.textOrEmpty(QLatin1String(name)); };
    switch (list) {
    case AddressList: AddressRecord = {code, field("Town"), field("Province")}; break;
    case DoctorList: DoctorRecord = {code, field("LastName"), field("FirstName")}; break;
    case ReligionList: ReligionRecord = {code, field("Religion")}; break;
    case CompanyList: CompanyRecord = {code, field("Company")}; break;
    case AllergyList: AllergyRecord = {code, field("Allergy")}; break;
    case DietList: DietRecord = {code, field("Diet")}; break;
    case NationalityList: NationalityRecord = {code, field("Nationality")}; break;
    case ServiceList: ServiceRecord = {code, field("Service")}; break;
    default: return false;
    }
    return true;
}
