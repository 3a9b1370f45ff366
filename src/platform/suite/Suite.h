#pragma once

#include "platform/sql/Conn.h"

// The suite's side of the databases: opening them with their schema up to date, the stored
// procedures registered, and the demo data of a first start.
namespace Suite {
// Opens the databases named by the settings and brings their schema up to date.
std::unique_ptr<Conn> open(const ConnectionSettings& settings);
// Registers every stored procedure and function of the stand-in (idempotent).
void registerProcedures();
// True when the databases hold no hospital record yet (a first start).
bool isEmpty(Conn& conn);
// Fills empty databases with one hospital, its settings, code tables, stations, rooms and
// the first clerk (whose password is chosen at the first login), in one transaction.
void seedDemoData(Conn& conn);
}

// Demo rows: one statement run for each row of values.
void insertRows(Conn& conn, const QString& sql, const QList<QVariantList>& rows);

// Each area registers its own procedures and adds its own demo rows.
void registerSessionProcedures();
void registerServiceProcedures();
void registerStartupProcedures();
void seedFoundationDemo(Conn& conn);
void seedServicesDemo(Conn& conn);
void registerLookupProcedures();
void registerRoomProcedures();
void seedLookupDemo(Conn& conn);
void registerMainWindowProcedures();
void seedMainWindowDemo(Conn& conn);
void registerAdmissionProcedures();
void seedAdmissionDemo(Conn& conn);
// The age each demo admission keeps: whole years on its admission day.
void storeDemoAdmissionAges(Conn& conn);
void registerMasterSearchProcedures();
void seedPictureDemo(Conn& conn);
void registerBarangayProcedures();
void registerNewbornProcedures();
void seedNewbornDemo(Conn& conn);
void registerSaveCheckProcedures();
void registerUserProcedures();
void seedUsersDemo(Conn& conn);
void registerAdmissionSaveProcedures();
void registerDischargeProcedures();
void registerReportProcedures();
void seedReportDemo(Conn& conn);
void registerDataSheetProcedures();
void registerChangeLogProcedures();
void registerERProcedures();
void seedERDemo(Conn& conn);
void registerSeaFarerProcedures();
void seedSeaFarerDemo(Conn& conn);
void registerTransferProcedures();
void seedTransferDemo(Conn& conn);
void registerWatcherProcedures();
void seedWatcherDemo(Conn& conn);
void registerBirthCertificateProcedures();
void registerUserLogProcedures();
void registerDirectReportProcedures();
// The monthly and yearly report dialogs' preparing procedures.
void registerMonthReportProcedures();
// Room reservations.
void registerReservationProcedures();
void seedReservationDemo(Conn& conn);
void registerDischargeOrderProcedures();
void seedDischargeOrderDemo(Conn& conn);
