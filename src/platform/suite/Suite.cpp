/*
 * Registers the suite's procedures once, opens the databases with an upgraded schema, tells a
 * first start by an empty hospital table, and fills such databases with demo rows. seedDemoData
 * runs every area's seeder in one transaction. It then derives room occupancy, admission ages and
 * the admission number series from the rows just seeded.
 */
#include "platform/suite/Suite.h"

#include "platform/suite/Schema.h"

void insertRows(Conn& conn, const QString& sql, const QList<QVariantList>& rows)
{
    // Runs one execute per row, with the row's values bound in order; an empty list runs nothing.
    for (const QVariantList& row : rows)
        conn.execute(sql, row);
}

namespace Suite {

void registerProcedures()
{
    // The function-local static runs the registrations only on the first call. Later calls, such
    // as the one open makes each time, register nothing twice.
    static const bool done = [] {
        registerSessionProcedures();
        registerServiceProcedures();
        registerLookupProcedures();
        registerRoomProcedures();
        registerStartupProcedures();
        registerMainWindowProcedures();
        registerAdmissionProcedures();
        registerMasterSearchProcedures();
        registerBarangayProcedures();
        registerNewbornProcedures();
        registerSaveCheckProcedures();
        registerUserProcedures();
        registerAdmissionSaveProcedures();
        registerDischargeProcedures();
        registerReportProcedures();
        registerDataSheetProcedures();
        registerChangeLogProcedures();
        registerERProcedures();
        registerSeaFarerProcedures();
        registerTransferProcedures();
        registerWatcherProcedures();
        registerBirthCertificateProcedures();
        registerUserLogProcedures();
        registerDirectReportProcedures();
        registerMonthReportProcedures();
        registerReservationProcedures();
        registerDischargeOrderProcedures();
        return true;
    }();
    (void)done;
}

std::unique_ptr<Conn> open(const ConnectionSettings& settings)
{
    registerProcedures();
    auto conn = Conn::open(settings);
    // The schema is upgraded before the connection is handed out, so callers only ever see the
    // latest schema.
    Schema::upgrade(*conn);
    return conn;
}

bool isEmpty(Conn& conn)
{
    return conn.query(QStringLiteral("SELECT 1 AS Found FROM Patient_Data.tbHospitalInfo")).isEmpty();
}

void seedDemoData(Conn& conn)
{
    Transaction transaction(conn);
    seedFoundationDemo(conn);
    seedServicesDemo(conn);
    seedLookupDemo(conn);
    seedMainWindowDemo(conn);
    seedAdmissionDemo(conn);
    seedPictureDemo(conn);
    seedNewbornDemo(conn);
    seedUsersDemo(conn);
    seedReportDemo(conn);
    seedERDemo(conn);
    seedSeaFarerDemo(conn);
    seedTransferDemo(conn);
    seedWatcherDemo(conn);
    seedReservationDemo(conn);
    seedDischargeOrderDemo(conn);
    // The free beds follow from the confined admissions, as the server keeps them.
    conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
    // Runs after every seeder, so it reaches each admission stored with Age '0', whichever area
    // added it.
    storeDemoAdmissionAges(conn);
    // The clerk's first admission follows the demo's own numbers.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmNumberSeries SET LastNumber = "
                                "(SELECT MAX(CAST(IDNum AS INTEGER)) FROM Patient_Data.tbPatient) WHERE SeriesName = 'IDNum'"));
    // The series update commits together with the demo rows. For example, a highest IDNum of
    // '10000016' leaves LastNumber at 10000016, and without an 'IDNum' series row nothing changes.
    transaction.commit();
}

} // namespace Suite
