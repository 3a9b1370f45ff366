/*
 * Qt Test cases that run clsCodeSearch::SearchListing over its code lists, and clsPatientSearch
 * room validation and RoomObject status changes, against a new TestDatabase for each test. Each
 * test seeds rows through addRows or Suite::seedDemoData, then makes the call under a
 * ScriptedPrompt. The prompt answers the expected message boxes and drives the modal pick-list
 * windows, which it finds by window name. The handlers cast the dialog to frmPickList and press
 * keys or buttons, so what gets checked is the record the search holds once the window closes.
 */
#include "TestMain.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsPatientClass.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/suite/Suite.h"
#include "platform/ui/frmPickList.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_codesearch {

namespace {

// Picks the row whose first field begins with the text.
std::function<void(QDialog&)> pickRowStartingWith(const QString& text, int expectedRows)
{
    // The lambda captures by value because it runs later, when the modal opens, after this
    // function has returned.
    return [text, expectedRows](QDialog& window) {
        auto& list = static_cast<frmPickList&>(window);
        // The count shows how many rows the typed beginning offered, for example 2 for "beta"
        // (BETA ONE and BETA TWO) and 3 for an empty search.
        QCOMPARE(list.grdDispWindow->rowCount(), expectedRows);
        // Each matching row becomes current in turn, so the last row that starts with the text is
        // selected. If no row matches, the current cell stays where the list put it.
        for (int row = 0; row < list.grdDispWindow->rowCount(); ++row)
            if (list.grdDispWindow->item(row, 0)->text().startsWith(text))
                list.grdDispWindow->setCurrentCell(row, 0);
        // Select closes the window with the current row as the pick.
        list.cmdSelect->click();
    };
}

} // namespace

// The code search's lists and the patient search's rooms.
class TestCodeSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // Each string list is bound by position to the statement's placeholders, so a row must hold
    // exactly as many values as the statement has question marks.
    void addRows(const QString& insert, const QList<QStringList>& rows)
    {
        for (const QStringList& row : rows)
            db->conn().execute(insert, QVariantList(row.begin(), row.end()));
    }

    // Every list gets three rows: one to find by its code, two sharing the beginning of a name.
    void fillLists()
    {
        // The address list's code is the zip code and its name is the town.
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)"),
                {{"1000", "ALPHA TOWN", "ONE"}, {"2000", "BETA ONE", "TWO"}, {"3000", "BETA TWO", "THREE"}});
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName) VALUES (?, ?, ?)"),
                {{"1000", "ALPHA", "ANA"}, {"2000", "BETA ONE", "BEN"}, {"3000", "BETA TWO", "BIA"}});
        // These rows serve all five lists that have only a code and a name column.
        const QList<QStringList> rows{{"1000", "ALPHA"}, {"2000", "BETA ONE"}, {"3000", "BETA TWO"}};
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES (?, ?)"), rows);
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES (?, ?)"), rows);
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy) VALUES (?, ?)"), rows);
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES (?, ?)"), rows);
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality) VALUES (?, ?)"), rows);
        // Service codes have three digits, which is why threeOutcomes uses "100" and "300" for
        // this list.
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service) VALUES (?, ?)"),
                {{"100", "ALPHA"}, {"200", "BETA ONE"}, {"300", "BETA TWO"}});
    }

    // Code and name of a list's result record.
    static QStringList record(const clsCodeSearch& search, int list)
    {
        // Maps a list number to the code and name fields of that list's record. The company record
        // uses AccountNumber and CompanyName instead of ResultCode.
        switch (list) {
        case clsCodeSearch::AddressList: return {search.AddressRecord.ResultCode, search.AddressRecord.Town};
        case clsCodeSearch::DoctorList: return {search.DoctorRecord.ResultCode, search.DoctorRecord.LastName};
        case clsCodeSearch::ReligionList: return {search.ReligionRecord.ResultCode, search.ReligionRecord.Religion};
        case clsCodeSearch::CompanyList: return {search.CompanyRecord.AccountNumber, search.CompanyRecord.CompanyName};
        case clsCodeSearch::AllergyList: return {search.AllergyRecord.ResultCode, search.AllergyRecord.Allergy};
        case clsCodeSearch::DietList: return {search.DietRecord.ResultCode, search.DietRecord.Diet};
        case clsCodeSearch::NationalityList:
            return {search.NationalityRecord.ResultCode, search.NationalityRecord.Nationality};
        case clsCodeSearch::ServiceList: return {search.ServiceRecord.ResultCode, search.ServiceRecord.Service};
        }
        // A list number with no case gives an empty list, so any at() on it is out of range.
        return {};
    }

    // The patient search must be connected to the test database before ValidateRoom can query
    // rooms. If it fails, qFatal ends the whole run instead of failing one test.
    std::unique_ptr<clsPatientSearch> patientSearch()
    {
        auto search = std::make_unique<clsPatientSearch>();
        QString connection = db->conn().ConnectionString();
        QString server;
        if (!search->InitConnection(&db->conn(), connection, server))
            qFatal("the patient search did not connect");
        return search;
    }

    // Stations and accommodations go in first so that each room's StationID and AccomodationID
    // resolve to the descriptions validateRoom checks.
    void addRooms()
    {
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
                {{"1", "MEDICAL WARD"}, {"4", "INTENSIVE CARE"}});
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation) VALUES (?, ?)"),
                {{"W", "WARD"}, {"Z", "ICU"}});
        // Remarks is fixed as an empty literal, so each row gives eight values. The stored
        // BedsLeft values (4, 6, 0) are set against what validateRoom expects, because the count
        // it checks is derived from the rows.
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, RoomClassID, "
                               "BedCapacity, BedsLeft, RoomStatus, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')"),
                {{"101", "1", "W", "800.5000", "W", "6", "4", "A"},
                 {"102", "1", "W", "800", "W", "6", "6", "A"},
                 {"ICU1", "4", "Z", "6000", "Z", "1", "0", "A"}});
    }

private Q_SLOTS:
    // Qt Test calls init and cleanup around every test function and every data row, so no rows
    // carry over between cases.
    void init() { db = std::make_unique<TestDatabase>(); }
    void cleanup() { db.reset(); }

    void threeOutcomes_data();
    void threeOutcomes();
    void apostropheInCompanyName();
    void unknownListYieldsNothing();

    void validateRoom();
    void roomListKeys();
    void roomObjectStatus();
    void closedRoomTakesNobody_data();
    void closedRoomTakesNobody();
    void roomListOffersActiveRoomsOnly();
};

// Row names carry the list numbers. Numbers 4 and 8 have no row; 4 is tested on its own in
// unknownListYieldsNothing.
void TestCodeSearch::threeOutcomes_data()
{
    QTest::addColumn<int>("list");
    QTest::newRow("0 address") << int(clsCodeSearch::AddressList);
    QTest::newRow("1 doctor") << int(clsCodeSearch::DoctorList);
    QTest::newRow("2 religion") << int(clsCodeSearch::ReligionList);
    QTest::newRow("3 company") << int(clsCodeSearch::CompanyList);
    QTest::newRow("5 allergy") << int(clsCodeSearch::AllergyList);
    QTest::newRow("6 diet") << int(clsCodeSearch::DietList);
    QTest::newRow("7 nationality") << int(clsCodeSearch::NationalityList);
    QTest::newRow("9 service") << int(clsCodeSearch::ServiceList);
}

void TestCodeSearch::threeOutcomes()
{
    QFETCH(int, list);
    fillLists();
    clsCodeSearch search;
    search.Connection = &db->conn();
    // Service codes have three digits and every other list uses four, matching fillLists.
    const QString first = list == clsCodeSearch::ServiceList ? QStringLiteral("100") : QStringLiteral("1000");
    const QString third = list == clsCodeSearch::ServiceList ? QStringLiteral("300") : QStringLiteral("3000");
    {
        // Nothing is scripted here, so an exact code must resolve with no window and no message.
        ScriptedPrompt script;
        QVERIFY(search.SearchListing(first, list));
        QCOMPARE(record(search, list).at(0), first);
        QVERIFY(record(search, list).at(1).startsWith(QLatin1String("ALPHA")));
    }
    {
        ScriptedPrompt script;
        // A code that matches nothing shows "Invalid Code!". The check after it shows that the
        // previous result record is kept.
        script.expectMessage(QStringLiteral("Invalid Code!"), vbOK);
        QVERIFY(!search.SearchListing(QStringLiteral("QQ"), list));
        QCOMPARE(record(search, list).at(0), first);
    }
    {
        ScriptedPrompt script;
        // "beta" in small letters matches both BETA rows, so the list holds 2. Picking BETA TWO
        // yields code 3000, or 300 for services.
        script.onModal(QStringLiteral("frmCodeList"), pickRowStartingWith(QStringLiteral("BETA TWO"), 2));
        QVERIFY(search.SearchListing(QStringLiteral("beta"), list));
        QCOMPARE(record(search, list).at(0), third);
        QCOMPARE(record(search, list).at(1), QStringLiteral("BETA TWO"));
    }
    {
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmCodeList"), pickRowStartingWith(QStringLiteral("ALPHA"), 3));
        // An empty search lists all three rows. Picking ALPHA gives back the first code.
        QVERIFY(search.SearchListing(QString(), list));
        QCOMPARE(record(search, list).at(0), first);
    }
    {
        ScriptedPrompt script;
        // Cancel closes the list with no pick, so SearchListing returns false.
        script.onModal(QStringLiteral("frmCodeList"), [](QDialog& window) {
            static_cast<frmPickList&>(window).cmdCancel->click();
        });
        QVERIFY(!search.SearchListing(QString(), list));
    }
}

void TestCodeSearch::apostropheInCompanyName()
{
    addRows(QStringLiteral("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class) VALUES (?, ?, ?)"),
            {{"C1", "O'BRIEN TRADING", "CO"}, {"C2", "OCEANIC LINES", "SH"}});
    clsCodeSearch search;
    search.Connection = &db->conn();
    ScriptedPrompt script;
    // The apostrophe in the typed name reaches the lookup intact and finds account C1 exactly.
    QVERIFY(search.SearchListing(QStringLiteral("O'BRIEN"), clsCodeSearch::CompanyList));
    QCOMPARE(search.CompanyRecord.AccountNumber, QStringLiteral("C1"));
    QCOMPARE(search.CompanyRecord.CompanyName, QStringLiteral("O'BRIEN TRADING"));
    // A LIKE wildcard typed by the clerk is a plain character.
    script.expectMessage(QStringLiteral("Invalid Code!"), vbOK);
    // "O%" matches nothing, although both company names start with O, because the % is taken
    // literally.
    QVERIFY(!search.SearchListing(QStringLiteral("O%"), clsCodeSearch::CompanyList));
    // Typed into the component's own list, the apostrophe stays and finds the company too.
    script.onModal(QStringLiteral("frmCodeList"), [](QDialog& window) {
        auto& list = static_cast<frmPickList&>(window);
        // Typed small letters come out as capitals in the search box. The filter then leaves only
        // the O'BRIEN row.
        QTest::keyClicks(list.txtSearchStr, QStringLiteral("o'b"));
        QCOMPARE(list.txtSearchStr->text(), QStringLiteral("O'B"));
        QCOMPARE(list.grdDispWindow->rowCount(), 1);
        // Down moves from the search box into the grid, and Return there picks the current row.
        QTest::keyClick(list.txtSearchStr, Qt::Key_Down);
        QTest::keyClick(list.grdDispWindow, Qt::Key_Return);
    });
    QVERIFY(search.SearchListing(QString(), clsCodeSearch::CompanyList));
    QCOMPARE(search.CompanyRecord.AccountNumber, QStringLiteral("C1"));
}

void TestCodeSearch::unknownListYieldsNothing()
{
    clsCodeSearch search;
    search.Connection = &db->conn();
    ScriptedPrompt script;
    // No list has number 4, so the search fails. Nothing is scripted for it.
    QVERIFY(!search.SearchListing(QStringLiteral("1"), 4));
}

void TestCodeSearch::validateRoom()
{
    addRooms();
    auto search = patientSearch();
    {
        ScriptedPrompt script;
        // An exact room code resolves with no window.
        QVERIFY(search->ValidateRoom(QStringLiteral("ICU1")));
        const RoomObject& room = search->Room();
        QCOMPARE(room.RoomID, QStringLiteral("ICU1"));
        QCOMPARE(room.RoomStatus, QStringLiteral("A"));
        // Counted from the room's rows: nobody is in its one bed, whatever the stored 0 says.
        QCOMPARE(room.BedsLeft, 1);
        // In these units, 6000 is 60000000 and 800 is 8000000, so one unit of currency is 10000
        // units, four decimal places as in the stored "800.5000".
        QCOMPARE(room.Roomrate, Money::fromUnits(60000000));
        QCOMPARE(room.Station.Description, QStringLiteral("INTENSIVE CARE"));
        QCOMPARE(room.Accomodation.Description, QStringLiteral("ICU"));
    }
    {
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("Invalid Room!"), vbOK);
        // An unknown code shows "Invalid Room!" and returns false.
        QVERIFY(!search->ValidateRoom(QStringLiteral("999")));
    }
    {
        ScriptedPrompt script;
        // "10" is the beginning of 101 and 102, so the list holds 2 rows. The rate sits in column
        // 5 with two decimals, so 800.5000 shows as "800.50". Row 1 is room 102.
        script.onModal(QStringLiteral("frmRoomList"), [](QDialog& window) {
            auto& list = static_cast<frmPickList&>(window);
            QCOMPARE(list.grdDispWindow->rowCount(), 2);
            QCOMPARE(list.grdDispWindow->columnCount(), 6);
            QCOMPARE(list.grdDispWindow->item(0, 5)->text(), QStringLiteral("800.50"));
            list.grdDispWindow->setCurrentCell(1, 0);
            list.cmdSelect->click();
        });
        QVERIFY(search->ValidateRoom(QStringLiteral("10")));
        QCOMPARE(search->Room().RoomID, QStringLiteral("102"));
        QCOMPARE(search->Room().Roomrate, Money::fromUnits(8000000));
    }
    {
        ScriptedPrompt script;
        // An empty code lists all three rooms.
        script.onModal(QStringLiteral("frmRoomList"), pickRowStartingWith(QStringLiteral("101"), 3));
        QVERIFY(search->ValidateRoom(QString()));
        QCOMPARE(search->Room().RoomID, QStringLiteral("101"));
        // Its six beds are free, whatever the stored 4 says.
        QCOMPARE(search->Room().BedsLeft, 6);
    }
    {
        // A whole code typed in small letters is that room, though another begins with it too.
        addRows(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID) VALUES (?, ?, ?)"),
                {{"ICU10", "4", "Z"}});
        ScriptedPrompt script;
        // Matching ignores case. "icu1" resolves to ICU1 directly rather than opening a list, even
        // though ICU10 also starts with it.
        QVERIFY(search->ValidateRoom(QStringLiteral("icu1")));
        QCOMPARE(search->Room().RoomID, QStringLiteral("ICU1"));
        // No message or window was shown at all.
        QVERIFY(script.shown().isEmpty());
    }
}

void TestCodeSearch::roomListKeys()
{
    addRooms();
    auto search = patientSearch();
    {
        // The clerk starts in the search box, goes down into the list and walks through it.
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmRoomList"), [](QDialog& window) {
            auto& list = static_cast<frmPickList&>(window);
            // The list opens with focus in the search box, and its search text is empty.
            QCOMPARE(QApplication::focusWidget(), list.txtSearchStr);
            QTest::keyClick(list.txtSearchStr, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), list.grdDispWindow);
            QCOMPARE(list.grdDispWindow->currentRow(), 0);
            // Two Downs from row 0 reach row 2, which is ICU1 in the list's order 101, 102, ICU1.
            QTest::keyClick(list.grdDispWindow, Qt::Key_Down);
            QTest::keyClick(list.grdDispWindow, Qt::Key_Down);
            QCOMPARE(list.grdDispWindow->rowCount(), 3);
            QVERIFY(list.txtSearchStr->text().isEmpty());
            QTest::keyClick(list.grdDispWindow, Qt::Key_Return);
        });
        QVERIFY(search->ValidateRoom(QString()));
        QCOMPARE(search->Room().RoomID, QStringLiteral("ICU1"));
    }
    {
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmRoomList"), [](QDialog& window) {
            auto& list = static_cast<frmPickList&>(window);
            QTest::keyClicks(list.txtSearchStr, QStringLiteral("10"));
            QCOMPARE(list.grdDispWindow->rowCount(), 2);
            // Escape in the search box closes the list as a cancel. ValidateRoom returns false and
            // keeps ICU1 from the block before.
            QTest::keyClick(list.txtSearchStr, Qt::Key_Escape);
        });
        QVERIFY(!search->ValidateRoom(QString()));
        QCOMPARE(search->Room().RoomID, QStringLiteral("ICU1"));
    }
}

void TestCodeSearch::roomObjectStatus()
{
    addRooms();
    auto search = patientSearch();
    // The room object belongs to the patient class, and LoadRoom fills it by code without opening
    // any window.
    RoomObject& room = search->patientclass()->clsRoom();
    QString code = QStringLiteral("102");
    QVERIFY(room.LoadRoom(code));
    QCOMPARE(room.BedCapacity, 6);
    QCOMPARE(room.RoomClassID, QStringLiteral("W"));

    QString defective = QStringLiteral("D");
    // The rollback undoes the status change, which shows UpdateStatus writes inside the
    // connection's open transaction.
    db->conn().BeginTrans();
    QVERIFY(room.UpdateStatus(defective, QStringLiteral("LEAKING ROOF")));
    db->conn().RollbackTrans();
    QVERIFY(room.LoadRoom(code));
    QCOMPARE(room.RoomStatus, QStringLiteral("A"));

    // With no transaction open, the change is kept and the remarks are stored with it.
    QVERIFY(room.UpdateStatus(defective, QStringLiteral("LEAKING ROOF")));
    QVERIFY(room.LoadRoom(code));
    QCOMPARE(room.RoomStatus, QStringLiteral("D"));
    QCOMPARE(room.Remarks, QStringLiteral("LEAKING ROOF"));

    QString unknownStatus = QStringLiteral("X");
    // A status letter outside the known ones is refused.
    QVERIFY(!room.UpdateStatus(unknownStatus, QString()));
    QString missing = QStringLiteral("NOPE");
    // A failed load clears RoomID, so the next UpdateStatus has no room to change and fails.
    QVERIFY(!room.LoadRoom(missing));
    QVERIFY(room.RoomID.isEmpty());
    QVERIFY(!room.UpdateStatus(defective, QString()));
}

// The demo's closed rooms: 303 inactive, 204 defective. The clerk reads why; the admission
// that is in a room keeps it whatever its status; a room marked active again is taken.
void TestCodeSearch::closedRoomTakesNobody_data()
{
    // Each row gives the typed code, the room the held admission already has, an optional status
    // to store first, and the expected refusal text. An empty refusal means the room is accepted.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("heldRoom");
    QTest::addColumn<QString>("newStatus");
    QTest::addColumn<QString>("refusal");

    const QString tail = QStringLiteral(". Kindly coordinate to House Keeping department.");
    QTest::newRow("inactive") << "303" << "" << ""
                              << "Room 303 cannot take a patient: its status is Inactive (CLOSED FOR REPAINTING)" + tail;
    QTest::newRow("defective")
        << "204" << "" << "" << "Room 204 cannot take a patient: its status is Defective (AIRCON UNDER REPAIR)" + tail;
    // Storing "D" again with empty remarks clears them, so the refusal loses its parenthesised
    // reason.
    QTest::newRow("defective, the remarks cleared") << "204" << "" << "D"
                                                    << "Room 204 cannot take a patient: its status is Defective" + tail;
    // Holding a different room does not let a closed room through.
    QTest::newRow("another admission's room") << "303" << "204" << "" << "Room 303 cannot take a patient: "
                                                                        "its status is Inactive (CLOSED FOR REPAINTING)" + tail;
    // An admission that is already in 303 keeps it even though 303 is inactive.
    QTest::newRow("the held admission's own room") << "303" << "303" << "" << "";
    QTest::newRow("marked active again") << "303" << "" << "A" << "";
}

void TestCodeSearch::closedRoomTakesNobody()
{
    QFETCH(QString, typed);
    QFETCH(QString, heldRoom);
    QFETCH(QString, newStatus);
    QFETCH(QString, refusal);
    // The demo data supplies rooms 303 and 204 along with the others in the list test.
    Suite::seedDemoData(db->conn());
    auto search = patientSearch();
    // Sets the room of the admission the search holds, which ValidateRoom compares with the typed
    // code.
    search->Admission()->Room.RoomID = heldRoom;
    if (!newStatus.isEmpty()) {
        // As the room status window stores it.
        RoomObject& room = search->patientclass()->clsRoom();
        QString code = typed;
        QVERIFY(room.LoadRoom(code));
        // Stored with empty remarks, the way the room status window stores it.
        QVERIFY(room.UpdateStatus(newStatus, QString()));
    }
    ScriptedPrompt script;
    if (!refusal.isEmpty())
        script.expectMessage(refusal, vbOK);
    // The code is typed in small letters. ValidateRoom returns true exactly when no refusal is
    // expected.
    QCOMPARE(search->ValidateRoom(typed.toLower()), refusal.isEmpty());
    script.verify();
    // A refusal shows exactly one message, with the information icon. An acceptance shows none and
    // leaves the typed room as the result.
    QCOMPARE(script.shown().size(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty()) {
        QCOMPARE(script.shown().first().text, refusal);
        QCOMPARE(script.shown().first().icon, int(vbInformation));
    } else {
        QCOMPARE(search->Room().RoomID, typed);
    }
}

// The list shows active rooms only, whether it opens empty or on a beginning typed.
void TestCodeSearch::roomListOffersActiveRoomsOnly()
{
    Suite::seedDemoData(db->conn());
    auto search = patientSearch();
    // Runs once with an empty beginning and once with "30".
    for (const QString& typed : {QString(), QStringLiteral("30")}) {
        ScriptedPrompt script;
        QStringList listed;
        script.onModal(QStringLiteral("frmRoomList"), [&listed](QDialog& window) {
            auto& list = static_cast<frmPickList&>(window);
            for (int row = 0; row < list.grdDispWindow->rowCount(); ++row) {
                listed << list.grdDispWindow->item(row, 0)->text().trimmed();
                // Column 3 holds the status, and every listed row must be active.
                QCOMPARE(list.grdDispWindow->item(row, 3)->text(), QStringLiteral("A"));
            }
            list.cmdCancel->click();
        });
        // The handler cancels, so ValidateRoom returns false after the list has been read.
        QVERIFY(!search->ValidateRoom(typed));
        script.verify();
        QVERIFY(!listed.isEmpty());
        QVERIFY(!listed.contains(QStringLiteral("303")));
        QCOMPARE(listed.contains(QStringLiteral("204")), false);
        if (!typed.isEmpty())
            QCOMPARE(listed, (QStringList{QStringLiteral("301"), QStringLiteral("302")}));
    }
}

} // namespace tst_codesearch

KORVIS_TEST_MAIN(tst_codesearch::TestCodeSearch)
#include "tst_codesearch.moc"
