#include "platform/suite/Schema.h"

// The seafarers' union register and the code tables of seafarer mode: the seaman's departments
// and trades an admission records, the union's offices an employee belongs to, each member's
// register row (last three vessels, spouse, an employee's status and office) and the
// dependents the union registers under a member's union ID.
//
// Every register column is text, the vessel dates too: the admission form writes them as the
// clerk sees them in the grid.
SchemaStep schemaSeaFarer()
{
    return {23, {
        R"(CREATE TABLE Build_File.tbCoSeamanDepartment (
        DepartmentID VARCHAR(5) PRIMARY KEY,
        Department VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoTrade (
        TradeID VARCHAR(5) PRIMARY KEY,
        Trade VARCHAR(50)))",

        R"(CREATE TABLE Build_File.tbCoOffice (
        OfficeCode VARCHAR(10) PRIMARY KEY,
        Office VARCHAR(50)))",

        R"(CREATE TABLE REGISTER.tbMember (
        Hospnum VARCHAR(10) PRIMARY KEY,
        SelvanID VARCHAR(10),
        VesselCode1 VARCHAR(10), VesselCode2 VARCHAR(10), VesselCode3 VARCHAR(10),
        VesselName1 VARCHAR(50), VesselName2 VARCHAR(50), VesselName3 VARCHAR(50),
        Agent1 VARCHAR(50), Agent2 VARCHAR(50), Agent3 VARCHAR(50),
        Position1 VARCHAR(50), Position2 VARCHAR(50), Position3 VARCHAR(50),
        From1 VARCHAR(20), From2 VARCHAR(20), From3 VARCHAR(20),
        To1 VARCHAR(20), To2 VARCHAR(20), To3 VARCHAR(20),
        SpouseName VARCHAR(50),
        SpouseMaidenName VARCHAR(50),
        SpouseOccupation VARCHAR(50),
        SpouseSSSNum VARCHAR(15),
        SpousePHICNum VARCHAR(15),
        SpouseTelNum VARCHAR(15),
        SpouseCellNum VARCHAR(20),
        Status VARCHAR(1),
        Remarks VARCHAR(100),
        Office VARCHAR(10)))",

        // DependentNum keeps the order in which the union registered a member's dependents.
        R"(CREATE TABLE REGISTER.tbDependent (
        SelvanID VARCHAR(10) NOT NULL,
        DependentNum INTEGER NOT NULL,
        Hospnum VARCHAR(10),
        LastName VARCHAR(30),
        FirstName VARCHAR(30),
        MiddleName VARCHAR(30),
        BirthDate TIMESTAMP,
        Age VARCHAR(20),
        SSSGSISNum VARCHAR(15),
        CivilStatus VARCHAR(1),
        Relationship VARCHAR(1),
        PRIMARY KEY (SelvanID, DependentNum)))",
    }};
}
