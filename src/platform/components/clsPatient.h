#pragma once

#include <QDateTime>
#include <QString>

class Conn;

// A code with its description, as the business objects hand out coded values.
struct CodedValue
{
    QString code;
    QString Description;
};

// The patient of the admission object: the master record (tbMaster with tbMaster2) as the
// admission form shows it. A null column reads as empty text; a missing birth date is a null
// QDateTime (the old object's zero).
class clsPatient
{
public:
    explicit clsPatient(Conn& conn) : m_conn(&conn) {}

    struct AddressValues
    {
        QString HouseStreet;
        QString Barangay;
        QString Town;
        QString Province;
        QString zipcode;
        QString CompleteAddress;
    };
    struct FatherValues
    {
        QString FatherName;
        QString FatherAddress;
        QString FatherTelNumber;
    };
    struct MotherValues
    {
        QString MotherName;
        QString MotherAddress;
        QString MotherTelNumber;
    };
    struct EmployerValues
    {
        QString EmployerName;
        QString EmployerAddress;
        QString EmployerTelNumber;
    };
    struct ContactValues
    {
        QString ContactName;
        QString ContactAddress;
        QString ContactTelNumber;
        QString ContactRelationship;
    };
    struct AccountValues
    {
        QString AccountNumber;
        QString Company;
    };

    // Loads the master record of this hospital number (any letter case); false, with every value
    // emptied, when there is none. HospNum then holds the number as stored.
    bool LoadPatient(QString& HospNum);
    // Empties every value, as a patient not yet on file has them.
    void clear();

    QString HospitalNumber;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QDateTime BirthDate;      // null: no birth date
    QString age;              // the stored age text
    QString Sex;
    QString BirthPlace;
    QString TelNumber;
    QString Occupation;
    QString Spouse;
    QString barangaycaptain;
    QString BloodType;
    QString PatientStatus;    // "B": blocklisted
    AddressValues Address;
    FatherValues Father;
    MotherValues Mother;
    EmployerValues Employer;
    ContactValues Contact;
    AccountValues Account;
    CodedValue Nationality;
    CodedValue Religion;
    CodedValue Allergy1;
    CodedValue Allergy2;
    CodedValue Allergy3;
    CodedValue Allergy4;
    CodedValue Allergy5;

    // ---- Storing the patient (the admission save) ----
    // The PHIC number, set before Update and never read back.
    QString SSSGSIS;
    // Stores the patient on the connection the object was made with, so that it belongs to the
    // caller's open transaction. A HospitalNumber of "New" (any letter case) or empty is a
    // patient not on file: it gets the next hospital number of the series, into HospitalNumber,
    // and its tbMaster with its tbMaster2. Any other number updates that patient. False when
    // that number names no patient on file; raises DbError when the database refuses.
    bool Update();
    // ---- end of storing the patient ----

private:
    Conn* m_conn;   // a pointer, so that clear() can start afresh from a new object
};
