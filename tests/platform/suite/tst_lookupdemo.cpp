/*
 * Seeds the demo data and checks that the room, accommodation, medicare and patient-class look-ups
 * return what the demo relies on.
 */
#include "TestMain.h"
#include "platform/suite/Suite.h"
#include "TestDatabase.h"

#include <QtTest>

namespace tst_lookupdemo {

// The demo data gives the room check something to warn about.
class TestLookupDemo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void demoRoomsAndCodes()
    {
        TestDatabase db;
        Conn& conn = db.conn();
        Suite::seedDemoData(conn);
        // Room 201 has a status row to warn about and room 202 has none; instead, 202 has a
        // reservation under the surname MERCADO.
        QCOMPARE(conn.proc(QStringLiteral("Patient_Data..sp_Adm_GetRoomStatus"), {QStringLiteral("201")}).RecordCount(), 1);
        QCOMPARE(conn.proc(QStringLiteral("Patient_Data..sp_Adm_GetRoomStatus"), {QStringLiteral("202")}).RecordCount(), 0);
        QCOMPARE(conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadReservedRoom"), {QStringLiteral("202")})
                     .text(QStringLiteral("LastName")),
                 QStringLiteral("MERCADO"));
        // The seeded rooms must span seven distinct accommodations.
        QCOMPARE(conn.query(QStringLiteral("SELECT COUNT(DISTINCT AccomodationID) AS N FROM Build_File.tbCoRoom"))
                     .integer(QStringLiteral("N")),
                 7);
        Recordset medicare = conn.proc(QStringLiteral("Patient_Data..sp_Adm_SearchMedicare"), {QStringLiteral("NN")});
        QCOMPARE(medicare.text(QStringLiteral("Description")), QStringLiteral("NON-PHIC"));
        // An empty argument to the patient-class procedure gives three rows.
        QCOMPARE(conn.proc(QStringLiteral("Patient_Data..sp_Adm_PatientClass"), {QString()}).RecordCount(), 3);
    }
};

} // namespace tst_lookupdemo

KORVIS_TEST_MAIN(tst_lookupdemo::TestLookupDemo)
#include "tst_lookupdemo.moc"
