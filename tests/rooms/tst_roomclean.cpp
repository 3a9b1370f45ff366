/*
 * Tests the rooms-to-clean window. Each case seeds three accommodations, one of them inactive, and
 * six rooms in various room and housekeeping states. The window is loaded directly, without being
 * shown, to check its row colours and listed rooms, and shown where a key press has to reach it.
 */
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "platform/suite/Suite.h"
#include "rooms/frmRoomClean.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_roomclean {

// The rooms-to-clean window: every room in the colour of its housekeeping state, the active
// accommodations to choose from, and a room found by its number.
class tst_RoomClean : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionDatabase> db;
    std::unique_ptr<ScriptedPrompt> prompts;

    // The rooms the grid lists, in order.
    static QStringList listedRooms(const frmRoomClean& w)
    {
        QStringList rooms;
        for (int row = 0; row < w.grdRoom->rowCount(); ++row)
            rooms << w.grdRoom->item(row, 2)->text();
        return rooms;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<SessionDatabase>();
        Conn& conn = db->conn();
        // OLD ANNEX is inactive, so neither it nor its room X01 should appear in the window.
        insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, Status) VALUES (?, ?, ?)"),
                   {{"P", "PRIVATE", "A"}, {"W", "WARD", "A"}, {"X", "OLD ANNEX", "I"}});
        // Rates are stored with four decimals; 202 is defective and waiting to be cleaned, and 203
        // is inactive.
        insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, AccomodationID, RoomRate, RoomStatus, Remarks, "
                                        "HousekeepingStatus) VALUES (?, ?, ?, ?, ?, ?)"),
                   {{"101", "W", "800.0000", "A", "", ""},
                    {"102", "W", "800.0000", "A", "", "C"},
                    {"201", "P", "2500.0000", "A", "FOR VIP", "H"},
                    {"202", "P", "2500.0000", "D", "AIRCON UNDER REPAIR", "C"},
                    {"203", "P", "2500.0000", "I", "CLOSED", ""},
                    {"X01", "X", "500.0000", "A", "", ""}});
        prompts = std::make_unique<ScriptedPrompt>();
    }

    void cleanup()
    {
        FormBase::releaseAll();
        prompts.reset();
        db.reset();
    }

    // Each state paints its whole row; a defective room is silver whatever its housekeeping.
    void eachStateHasItsColour_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("for accommodation") << "101" << "" << QColor(255, 255, 255);
        QTest::newRow("for cleaning") << "102" << "C" << QColor(128, 255, 128);
        QTest::newRow("on hold") << "201" << "H" << QColor(255, 255, 128);
        QTest::newRow("defective") << "202" << "D" << QColor(192, 192, 192);
    }
    void eachStateHasItsColour()
    {
        QFETCH(QString, room);
        QFETCH(QString, letter);
        QFETCH(QColor, colour);
        frmRoomClean& w = FormBase::shared<frmRoomClean>();
        // Load fills the grid without showing the window.
        w.Load();
        // At opening: every room of an active accommodation, the inactive room left out.
        QCOMPARE(listedRooms(w), (QStringList{"101", "102", "201", "202"}));
        const int row = int(listedRooms(w).indexOf(room));
        // Column 1 holds the housekeeping letter; 202 shows D although its stored housekeeping
        // status is C.
        QCOMPARE(w.grdRoom->item(row, 1)->text(), letter);
        // Every cell from column 1 onward must carry the row's colour; column 0 is not checked.
        for (int column = 1; column < w.grdRoom->columnCount(); ++column)
            QCOMPARE(w.grdRoom->item(row, column)->background().color(), colour);
        // The header text ends with a blank.
        QCOMPARE(w.grdRoom->horizontalHeaderItem(2)->text(), QStringLiteral("RoomID "));
    }

    // Only active accommodations are offered; choosing one lists its rooms, a room number and
    // Enter lists that room, in any letter case.
    void accommodationAndRoomNarrowTheList()
    {
        frmRoomClean& w = FormBase::shared<frmRoomClean>();
        w.Load();
        QStringList offered;
        for (int i = 0; i < w.cboAccomodation->count(); ++i)
            offered << w.cboAccomodation->itemText(i);
        QCOMPARE(offered, (QStringList{"PRIVATE", "WARD"}));

        // Index 1 is WARD. activated is emitted explicitly because setCurrentIndex alone does not
        // emit it.
        w.cboAccomodation->setCurrentIndex(1);
        Q_EMIT w.cboAccomodation->activated(1);
        QCOMPARE(listedRooms(w), (QStringList{"101", "102"}));

        w.Show(false);
        w.txtRoomID->setFocus();
        // X01 belongs to the inactive accommodation, so searching for it in lower case finds
        // nothing.
        w.txtRoomID->setText(QStringLiteral("x01"));
        QTest::keyClick(w.txtRoomID, Qt::Key_Return);
        QVERIFY(listedRooms(w).isEmpty());
        w.txtRoomID->setText(QStringLiteral("202"));
        QTest::keyClick(w.txtRoomID, Qt::Key_Return);
        QCOMPARE(listedRooms(w), (QStringList{"202"}));
        // The rate stored as 2500.0000 is shown with two decimals.
        QCOMPARE(w.grdRoom->item(0, 5)->text(), QStringLiteral("2500.00"));
    }

    void escapeCloses()
    {
        frmRoomClean& w = FormBase::shared<frmRoomClean>();
        w.Show(false);
        w.grdRoom->setFocus();
        QTest::keyClick(w.grdRoom, Qt::Key_Escape);
        // Escape in the grid unloads the window.
        QVERIFY(!w.isLoaded());
    }
};

} // namespace tst_roomclean

KORVIS_TEST_MAIN(tst_roomclean::tst_RoomClean)
#include "tst_roomclean.moc"
