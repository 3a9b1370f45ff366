#include "platform/suite/Schema.h"

// The admission data sheet's work table: the row the sheet prints, one per session, so that
// two stations preparing sheets at once each print their own admission. The texts are as the
// sheet shows them; the room rate stays a number.
SchemaStep schemaDataSheet()
{
    return {20, {
        R"(CREATE TABLE Patient_Data.tbAdmDataSheet (
        LogSequence INTEGER PRIMARY KEY,
        AccountNum TEXT, HospNum TEXT, IDNum TEXT, RoomID TEXT, RoomRate NUMERIC(19,4), AdmType TEXT,
        LastName TEXT, FirstName TEXT, MiddleName TEXT, Age TEXT, Sex TEXT, CivilStatus TEXT, Address TEXT,
        BirthPlace TEXT, BirthDate TEXT, TelNum TEXT, HowAdmitted TEXT, Nationality TEXT, Religion TEXT,
        Occupation TEXT,
        Father TEXT, Mother TEXT, Spouse TEXT, ContactName TEXT, ContactAddress TEXT, ContactTelNum TEXT,
        ContactRelation TEXT,
        Employer TEXT, EmployerAddress TEXT, EmployerTelNum TEXT, Company TEXT, HospPlan TEXT, SSSGSISNum TEXT,
        GuarantorName TEXT, GuarantorAddress TEXT, GuarantorTelNum TEXT, GuarantorEmployer TEXT,
        AdmDateTime TEXT, AdmClerk TEXT,
        InformantName TEXT, InformantAddress TEXT, InformantTelNum TEXT, InformantRelation TEXT,
        RefDoctor TEXT, AttDoctor1 TEXT, AttDoctor2 TEXT,
        AdmDiagnosis TEXT, ChiefComplaint TEXT, AdmImpression TEXT,
        FatherAddress TEXT, FatherTelNum TEXT, MotherAddress TEXT, MotherTelNum TEXT, BarangayCaptain TEXT,
        Remarks TEXT, AdmittingDr TEXT, MedicareType TEXT, PatientClass TEXT, Service TEXT,
        FinalDiagnosis TEXT, BusinessClass TEXT))",
    }};
}
