#pragma once

#include "platform/sql/Conn.h"

#include <QStringList>
#include <vector>

// The suite's schema is one ordered list of steps. A database records the last step it
// has; opening it applies the later ones in a transaction. A step is never edited once it
// has shipped: a change is a new step at the end.
struct SchemaStep
{
    int version;
    QStringList statements;
};

// Statements are written once for both engines. The few words that differ are written as
// {BLOB} and {AUTOID}, an index as "CREATE INDEX {Database.name ON table} (...)", and the key of
// an index for comparisons without letter case (TextMatch) as {FOLD column}. A statement that
// begins with "{POSTGRESQL} " is sent to PostgreSQL only (forEngine gives SQLite an empty text), one
// that begins with "{SQLITE} " to SQLite only.
// Day arithmetic: {MIDNIGHT n} the midnight of day number n, {DAYNUMBER date} a date's day
// number (day 0 is 1 January 1950), {SECONDSBETWEEN from, to} whole seconds, {YEAROF date},
// {MONTHOF date}, {DAYOF date} and {HOUROF date} as integers; {EPOCHOF date} the whole seconds since
// 1970-01-01 UTC of a stored date read as the session's local time. A table written
// "CREATE TABLE … (…){WITHOUT ROWID}" is kept in its key's order on SQLite. A view names the
// tables of its own database {OWN Database.table}. {STAYLENGTH} is the counting words' length of a
// stay and {LONGSTAY} their test of a long one, on the table's own columns, and {HISTORY WORD} a
// counting word's text over the whole calendar (platform/suite/CountingWords).
namespace Schema {
const std::vector<SchemaStep>& steps();
int latestVersion();
int currentVersion(Conn& conn);
QString forEngine(QString statement, Engine engine);
// Creates the six databases' schemas where needed and applies the missing steps, up to the
// given version (the latest by default).
void upgrade(Conn& conn, int targetVersion = latestVersion());
}

// One function per step, each in its own file under schema/.
SchemaStep schemaFoundation();
SchemaStep schemaPatients();
SchemaStep schemaServices();
SchemaStep schemaLookups();
SchemaStep schemaStartup();
SchemaStep schemaMainWindow();
SchemaStep schemaTextFold();
SchemaStep schemaAdmission();
SchemaStep schemaMasterSearch();
SchemaStep schemaSecondaryRecords();
SchemaStep schemaPictures();
SchemaStep schemaNewbornRegistration();
SchemaStep schemaNurseLogBook();
SchemaStep schemaCancellationRemarks();
SchemaStep schemaAdmissionSave();
SchemaStep schemaDischarge();
SchemaStep schemaCounting();
SchemaStep schemaDataSheet();
SchemaStep schemaERRoad();
SchemaStep schemaSeaFarer();
SchemaStep schemaWatchers();
SchemaStep schemaBirthCertificate();
SchemaStep schemaSitePasswords();
SchemaStep schemaReservations();
SchemaStep schemaDischargeOrders();
SchemaStep schemaSearchRow();
SchemaStep schemaFormBoxWidths();
SchemaStep schemaLoginAccount();
SchemaStep schemaDischargeOrderRevision();
SchemaStep schemaLoginMachine();
SchemaStep schemaLockInstant();
SchemaStep schemaLockInstantDefault();
SchemaStep schemaRoomOccupants();
SchemaStep schemaCountingWords();
SchemaStep schemaCountingViews();
SchemaStep schemaStayLengthFigures();
SchemaStep schemaWideCounters();
