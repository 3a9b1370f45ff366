#include "platform/suite/Schema.h"

// The ER road: what the emergency room and the out-patient department keep of a visit that
// the admission copies (its clinical texts, its ER record, the nurses' vital signs), and the
// index under the poll of pending admission requests.
SchemaStep schemaERRoad()
{
    return {21, {
        // Keyed by the visit number.
        R"(CREATE TABLE Patient_Data.tbOutPatientHistory (
        IDNum VARCHAR(10) PRIMARY KEY,
        Precautions TEXT,
        ChiefComplaints TEXT,
        Findings TEXT,
        Height VARCHAR(10),
        Weight VARCHAR(10)))",

        // The ER's own record of a visit: open while DcrDate is null.
        R"(CREATE TABLE Patient_Data.tbERMaster (
        IDNum VARCHAR(10) PRIMARY KEY,
        HospNum VARCHAR(10),
        ERNum VARCHAR(10),
        AdmDate TIMESTAMP,
        DcrDate TIMESTAMP))",

        // Keyed by a visit or an admission number; the values are kept as the nurse wrote them.
        R"(CREATE TABLE Station.tbNurseVitalSigns (
        IDNum VARCHAR(10) PRIMARY KEY,
        Temperature VARCHAR(20),
        BP VARCHAR(20),
        PulseRate VARCHAR(20),
        RespRate VARCHAR(20)))",

        // The main window asks for pending requests every minute.
        "CREATE INDEX {Patient_Data.ixERCommunicationStatus ON tbER_Admitting_Communication} (RecordStatus)",
    }};
}
