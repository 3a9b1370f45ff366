#pragma once

#include <QString>

class Conn;
struct CodeTable;

// The code search, "Quillet.clsCodeSearch": look-ups in the suite's code tables.
class clsCodeSearch
{
public:
    // Set up once at start-up.
    QString MTS_Server;
    bool SearchMode = false;
    void Initialize_Classes() { m_initialized = true; }
    Conn* Connection = nullptr;
    QString CompanyName;

    // The lists SearchListing knows.
    enum List : int {
        AddressList = 0,
        DoctorList = 1,
        ReligionList = 2,
        CompanyList = 3,
        AllergyList = 5,
        DietList = 6,
        NationalityList = 7,
        ServiceList = 9,
    };

    // Looks the typed code up in a list: the record with exactly that code, or the one record
    // whose code or name begins with the text, is taken at once; several records, or an empty
    // code, open the list to pick from; none shows "Invalid Code!". True when a record was
    // taken: the list's result record then holds it. A list number it does not know yields
    // nothing.
    bool SearchListing(const QString& code, int list);

    struct Address { QString ResultCode, Town, Province; };
    struct Doctor { QString ResultCode, LastName, FirstName; };
    struct Religion { QString ResultCode, Religion; };
    struct Company { QString AccountNumber, CompanyName; };
    struct Allergy { QString ResultCode, Allergy; };
    struct Diet { QString ResultCode, Diet; };
    struct Nationality { QString ResultCode, Nationality; };
    struct Service { QString ResultCode, Service; };

    Address AddressRecord;
    Doctor DoctorRecord;
    Religion ReligionRecord;
    Company CompanyRecord;
    Allergy AllergyRecord;
    Diet DietRecord;
    Nationality NationalityRecord;
    Service ServiceRecord;

protected:
    bool m_initialized = false;

private:
    // Fills the list's result record from the row with this code; false when there is none.
    bool takeRecord(int list, const CodeTable& table, const QString& code);
};
