#include "platform/suite/Schema.h"

// The discharge order's medical fees are the doctors' names and amounts, a line each, as the
// nurse station types them: text, not an amount. The table is built again with the column as
// text and its rows copied over; the admission number stays its key, one order per admission.
// Partial indexes keep the notification polls from reading their stores whole.
SchemaStep schemaDischargeOrders()
{
    return {30, {
        R"(CREATE TABLE Station.tbDischargeOrderText (
        IDNum VARCHAR(10) PRIMARY KEY,
        EmployeeID VARCHAR(20),
        SavedAt TIMESTAMP,
        OrderedDate TIMESTAMP,
        BillUpTo TIMESTAMP,
        OperationDate TIMESTAMP,
        MedicalDiagnosis TEXT,
        OperationProcedure TEXT,
        MedicalFees TEXT,
        Remarks TEXT,
        RecordStatus VARCHAR(1),
        HBPSPrintDate TIMESTAMP,
        PrintedBy VARCHAR(20)))",
        "INSERT INTO Station.tbDischargeOrderText (IDNum, EmployeeID, SavedAt, OrderedDate, BillUpTo, OperationDate, "
        "MedicalDiagnosis, OperationProcedure, MedicalFees, Remarks, RecordStatus, HBPSPrintDate, PrintedBy) "
        "SELECT IDNum, EmployeeID, SavedAt, OrderedDate, BillUpTo, OperationDate, MedicalDiagnosis, OperationProcedure, "
        "CAST(MedicalFees AS TEXT), Remarks, RecordStatus, HBPSPrintDate, PrintedBy FROM Station.tbDischargeOrder",
        "DROP TABLE Station.tbDischargeOrder",
        "ALTER TABLE Station.tbDischargeOrderText RENAME TO tbDischargeOrder",
        // Billing's inbox: the orders not yet forwarded.
        "CREATE INDEX {Station.ixDischargeOrderStatus ON tbDischargeOrder} (RecordStatus)",
        // The polls of the main window read only what waits, whatever the stores have kept: the
        // newborns not yet admitted (every 1.5 seconds) and the ER requests not yet answered.
        "CREATE INDEX {Station.ixNewbornRegistrationPending ON tbNewbornRegistration} (RegisteredAt, IDNum) "
        "WHERE Status IS NULL OR Status = ''",
        "CREATE INDEX {Patient_Data.ixERCommunicationPending ON tbER_Admitting_Communication} (RequestDate) "
        "WHERE RecordStatus IS NULL OR RecordStatus = ''",
    }};
}
