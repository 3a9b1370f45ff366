/*
 * Tests the clsSearch code-table look-ups and the frmSearcher dialog they open. Each test seeds a
 * code table and calls a Search method or Show on the shared dialog. ScriptedPrompt records every
 * message and modal dialog shown, answers expected messages, and runs each onModal callback inside
 * the open dialog so the test can drive it by keys and clicks. cleanup releases the shared forms,
 * so the Criteria, Query and last pick one test leaves on the shared frmSearcher never reach the
 * next.
 */
#include "TestMain.h"
#include "core/Session.h"
#include "core/clsSearch.h"
#include "core/frmSearcher.h"
#include "platform/sql/Procedures.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_lookups {

using LookUp = bool (clsSearch::*)(const QString&);

namespace {

int gridRows(QDialog& window)
{
    // Finds the grid by object name; it assumes the dialog has a child named grdDispWindow.
    return window.findChild<QTableWidget*>(QStringLiteral("grdDispWindow"))->rowCount();
}

QString gridText(QDialog& window, int row, int column)
{
    const QTableWidgetItem* item = window.findChild<QTableWidget*>(QStringLiteral("grdDispWindow"))->item(row, column);
    // An empty cell has no item, which reads as empty text.
    return item ? item->text() : QString();
}

QLineEdit* searchBox(QDialog& window)
{
    return window.findChild<QLineEdit*>(QStringLiteral("txtSearchStr"));
}

} // namespace

// The code-table look-ups and their lookup dialog.
class TestLookups : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    void addRows(const QString& insert, const QList<QStringList>& rows)
    {
        // Each row's strings are bound in order to the statement's placeholders: code first,
        // description second.
        for (const QStringList& row : rows)
            db->conn().execute(insert, QVariantList(row.begin(), row.end()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Echoes both arguments, so a query with two "##" shows what each received.
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_Test_TwoArguments"),
                        [](Conn& conn, const QVariantList& args) {
                            // The procedure returns one row whose Description and code columns are
                            // its first and second arguments cast to text, with no output
                            // parameters.
                            return ProcResult{conn.query(QStringLiteral("SELECT CAST(? AS TEXT) AS Description, "
                                                                        "CAST(? AS TEXT) AS code"),
                                                         {Procedures::arg(args, 0), Procedures::arg(args, 1)}),
                                              {}};
                        });
    }
    void init()
    {
        db = std::make_unique<SessionDatabase>();
        // The dialog shows this name in lblHospital.
        session().CompanyName = QStringLiteral("TEST HOSPITAL");
    }
    void cleanup()
    {
        // Shared forms go before the database, so no dialog keeps pointing at a closed connection
        // between tests.
        FormBase::releaseAll();
        db.reset();
    }

    void threeOutcomes_data();
    void threeOutcomes();
    void apostropheFindsItsRow();
    void emptyCodeOpensWholeTableWithEmptyBox();
    void cancelKeepsLastPick();
    void searchBoxKeys();
    void movingInListFiltersByDescription();
    void placeholderIsFilledEverywhere();
    void failingQueryShowsMessage();
    void opensCentredOnOwnerWithItsLayout();
    void userSearchNeverShowsPasswordHash();
};

void TestLookups::threeOutcomes_data()
{
    QTest::addColumn<LookUp>("lookUp");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("caption");

    // Builds an insert naming the table and its two columns, code then description, so
    // threeOutcomes can seed any of the tables the same way.
    const auto row = [](const char* name, LookUp lookUp, const char* table, const char* columns, const char* caption) {
        QTest::newRow(name) << lookUp << QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?)").arg(QLatin1String(table), QLatin1String(columns))
                            << QString::fromLatin1(caption);
    };
    row("medicare", &clsSearch::SearchMedicare, "Build_File.tbCoMedicareType", "MedicareTypeID, Description", "Membership");
    row("referred from", &clsSearch::SearchReferredFrom, "Build_File.tbCoReferredFrom", "ReferredFromID, Description",
        "Referred From");
    row("package", &clsSearch::SearchPackage, "Build_File.tbCoPackage", "PackageID, Package", "Type of Package");
    row("admission type", &clsSearch::SearchAdmissionType, "Build_File.tbCoAdmissionType", "AdmissionTypeID, AdmissionType",
        "Admission Types");
    row("barangay", &clsSearch::SearchBarangay, "Build_File.tbCoBarangay", "BarangayID, Barangay", "Barangay");
    // For users only the last name is seeded as the description, which is why the checks use
    // startsWith rather than equality.
    row("user", &clsSearch::SearchUser, "Patient_Data.tbAdmUsers", "EmployeeID, LastName", "Employee");
    row("notice of admission", &clsSearch::SearchNoticeOfAdm, "Build_File.tbCoNoticeOfAdm", "NoticeOfAdmID, NoticeOfAdm",
        "Notice of Admission");
    row("vessel", &clsSearch::SearchVesselName, "Build_File.tbCoVessel", "VesselCode, VesselName", "Vessel Name");
    row("PH class", &clsSearch::SearchPHCLass, "Build_File.tbPHClassification", "PHClassCode, PHClassification", "PH Class");
    row("patient class", &clsSearch::SearchPatientClass, "Build_File.tbCoPatientClass", "ClassCode, Classification",
        "Patient Class");
    row("stay type", &clsSearch::SearchStayType, "Build_File.tbCoStayType", "StayTypeID, StayType", "Type Of Stay");
}

void TestLookups::threeOutcomes()
{
    QFETCH(LookUp, lookUp);
    QFETCH(QString, insert);
    QFETCH(QString, caption);
    // The users' table wants a first name; the others take it in no column.
    if (insert.contains(QLatin1String("tbAdmUsers")))
        insert = QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName) VALUES (?, ?, 'A')");
    // X is an exact code, and two descriptions begin "BETA", so "beta" matches more than one row.
    addRows(insert, {{"X", "ALPHA"}, {"Y", "BETA ONE"}, {"Z", "BETA TWO"}});

    clsSearch search;
    {
        ScriptedPrompt script;
        // An exact code is taken at once: true, no message and no dialog.
        QVERIFY((search.*lookUp)(QStringLiteral("X")));
        QCOMPARE(search.code(), QStringLiteral("X"));
        QVERIFY(search.Description().startsWith(QLatin1String("ALPHA")));
        QVERIFY(script.shown().isEmpty());
    }
    {
        ScriptedPrompt script;
        // An unknown code gives a critical "Invalid Code!" message, returns false and keeps the
        // code picked before.
        script.expectMessage(QStringLiteral("Invalid Code!"), vbOK);
        QVERIFY(!(search.*lookUp)(QStringLiteral("Q")));
        QCOMPARE(script.shown().first().icon, int(vbCritical));
        QCOMPARE(script.shown().first().text, QStringLiteral("Invalid Code!"));
        QCOMPARE(search.code(), QStringLiteral("X"));
    }
    {
        ScriptedPrompt script;
        // Lower-case "beta" still matches the upper-case descriptions, so the dialog opens with
        // the two BETA rows; choosing the second row returns Z, and the window title is the
        // table's caption.
        script.onModal(QStringLiteral("frmSearcher"), [](QDialog& window) {
            QCOMPARE(gridRows(window), 2);
            QVERIFY(gridText(window, 0, 0).startsWith(QLatin1String("BETA ONE")));
            auto& searcher = static_cast<frmSearcher&>(window);
            searcher.grdDispWindow->setCurrentCell(1, 0);
            searcher.cmdSelect->click();
        });
        QVERIFY((search.*lookUp)(QStringLiteral("beta")));
        QCOMPARE(script.shown().first().title, caption);
        QCOMPARE(search.code(), QStringLiteral("Z"));
        QVERIFY(search.Description().startsWith(QLatin1String("BETA TWO")));
    }
}

void TestLookups::apostropheFindsItsRow()
{
    addRows(QStringLiteral("INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, Description) VALUES (?, ?)"),
            {{"OB", "O'BRIEN CLINIC"}, {"OC", "OCEAN VIEW CLINIC"}, {"OD", "O'DELL MEDICAL"}});
    clsSearch search;
    {
        ScriptedPrompt script;
        // "O'BRIEN" is no code but matches a single description, so OB is taken without the dialog
        // opening; no onModal is scripted.
        QVERIFY(search.SearchReferredFrom(QStringLiteral("O'BRIEN")));
        QCOMPARE(search.code(), QStringLiteral("OB"));
    }
    // Pasted into the dialog's box, the text is a value, not part of a statement.
    ScriptedPrompt script;
    script.onModal(QStringLiteral("frmSearcher"), [](QDialog& window) {
        QCOMPARE(gridRows(window), 3);
        // Typing in the box refilters the grid: "O'D" leaves only O'DELL MEDICAL, and Return picks
        // it.
        searchBox(window)->setText(QStringLiteral("O'D"));
        QCOMPARE(gridRows(window), 1);
        QTest::keyClick(searchBox(window), Qt::Key_Return);
    });
    QVERIFY(search.SearchReferredFrom(QString()));
    QCOMPARE(search.code(), QStringLiteral("OD"));
    QCOMPARE(search.Description(), QStringLiteral("O'DELL MEDICAL"));
}

void TestLookups::emptyCodeOpensWholeTableWithEmptyBox()
{
    addRows(QStringLiteral("INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType) VALUES (?, ?)"),
            {{"S", "SHORT STAY"}, {"L", "LONG STAY"}, {"O", "OBSERVATION"}});
    clsSearch search;
    ScriptedPrompt script;
    script.onModal(QStringLiteral("frmSearcher"), [](QDialog& window) {
        // The whole table is listed by description, so LONG STAY is the top row and Enter takes L.
        QCOMPARE(gridRows(window), 3);
        QVERIFY(searchBox(window)->text().isEmpty());
        QCOMPARE(static_cast<frmSearcher&>(window).lblHospital->text(), QStringLiteral("TEST HOSPITAL"));
        QVERIFY(static_cast<frmSearcher&>(window).cmdSelect->isEnabled());
        // Enter in the box takes the top row.
        searchBox(window)->setFocus();
        QTest::keyClick(searchBox(window), Qt::Key_Return);
    });
    QVERIFY(search.SearchStayType(QString()));
    QCOMPARE(search.code(), QStringLiteral("L"));
    QCOMPARE(search.Description(), QStringLiteral("LONG STAY"));
}

void TestLookups::cancelKeepsLastPick()
{
    addRows(QStringLiteral("INSERT INTO Build_File.tbCoPackage (PackageID, Package) VALUES (?, ?)"),
            {{"P1", "PACKAGE ONE"}, {"P2", "PACKAGE TWO"}});
    clsSearch search;
    {
        ScriptedPrompt script;
        // A first pick through Select, with the first row current, sets P1 as the last code.
        script.onModal(QStringLiteral("frmSearcher"), [](QDialog& window) {
            static_cast<frmSearcher&>(window).cmdSelect->click();
        });
        QVERIFY(search.SearchPackage(QString()));
        QCOMPARE(search.code(), QStringLiteral("P1"));
    }
    // Escape in the grid and the Cancel button must act the same.
    for (bool escape : {true, false}) {
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmSearcher"), [escape](QDialog& window) {
            auto& searcher = static_cast<frmSearcher&>(window);
            searcher.grdDispWindow->setCurrentCell(1, 0);
            searcher.grdDispWindow->setFocus();
            if (escape)
                QTest::keyClick(searcher.grdDispWindow, Qt::Key_Escape);
            else
                searcher.cmdCancel->click();
        });
        // "PACK" matches both packages, so the dialog opens; cancelling returns false, leaves the
        // shared dialog invalid with code P1 still held, and the only thing shown is the dialog
        // itself.
        QVERIFY(!search.SearchPackage(QStringLiteral("PACK")));
        QVERIFY(!FormBase::shared<frmSearcher>().Valid());
        QCOMPARE(FormBase::shared<frmSearcher>().code(), QStringLiteral("P1"));
        QCOMPARE(search.code(), QStringLiteral("P1"));
        QCOMPARE(script.shown().size(), 1);
    }
}

void TestLookups::searchBoxKeys()
{
    addRows(QStringLiteral("INSERT INTO Build_File.tbCoVessel (VesselCode, VesselName) VALUES (?, ?)"),
            {{"V1", "ABC STAR"}, {"V2", "ABC DAWN"}, {"V3", "XYZ BAY"}});
    clsSearch search;
    ScriptedPrompt script;
    script.onModal(QStringLiteral("frmSearcher"), [](QDialog& window) {
        auto& searcher = static_cast<frmSearcher&>(window);
        searcher.txtSearchStr->setFocus();
        // The box upper-cases what is typed and drops the apostrophe, so "a'bc" becomes "ABC" and
        // filters the grid to the two ABC vessels.
        QTest::keyClicks(searcher.txtSearchStr, QStringLiteral("a'bc"));
        QCOMPARE(searcher.txtSearchStr->text(), QStringLiteral("ABC"));
        QCOMPARE(gridRows(window), 2);
        // Down in the box moves focus into the grid.
        QTest::keyClick(searcher.txtSearchStr, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), searcher.grdDispWindow);
        // Clicked back into, the box has its whole text selected, so typing replaces it.
        QTest::mouseClick(searcher.txtSearchStr, Qt::LeftButton);
        // QTRY_COMPARE waits, since the whole-text selection can land only after the click event
        // has been handled.
        QTRY_COMPARE(searcher.txtSearchStr->selectedText(), QStringLiteral("ABC"));
        // A text without rows: Enter moves on as Tab, past the disabled Select.
        QTest::keyClicks(searcher.txtSearchStr, QStringLiteral("q"));
        QCOMPARE(gridRows(window), 0);
        QTest::keyClick(searcher.txtSearchStr, Qt::Key_Return);
        // Focus skips the disabled Select and lands on Cancel.
        QCOMPARE(QApplication::focusWidget(), searcher.cmdCancel);
        searcher.txtSearchStr->setFocus();
        // Refocused from code, the box again selects all its text, so the typed "abc" replaces
        // "Q".
        QTRY_COMPARE(searcher.txtSearchStr->selectedText(), QStringLiteral("Q"));
        QTest::keyClicks(searcher.txtSearchStr, QStringLiteral("abc"));
        QTest::keyClick(searcher.txtSearchStr, Qt::Key_Down);
        // Return in the grid picks the current row, which is the first ABC vessel by name.
        QTest::keyClick(searcher.grdDispWindow, Qt::Key_Return);
    });
    QVERIFY(search.SearchVesselName(QString()));
    QCOMPARE(search.code(), QStringLiteral("V2"));   // "ABC DAWN" comes first by name
}

void TestLookups::movingInListFiltersByDescription()
{
    addRows(QStringLiteral("INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm) VALUES (?, ?)"),
            {{"FX", "FAX"}, {"PH", "PHONE CALL"}, {"WR", "WRITTEN NOTICE"}});
    clsSearch search;
    ScriptedPrompt script;
    script.onModal(QStringLiteral("frmSearcher"), [](QDialog& window) {
        auto& searcher = static_cast<frmSearcher&>(window);
        QCOMPARE(gridRows(window), 3);
        QVERIFY(searcher.txtSearchStr->text().isEmpty());   // code-driven moves leave the box alone
        searcher.grdDispWindow->setFocus();
        // A key move in the grid copies the row's description into the box, which then refilters
        // the grid to that one row.
        QTest::keyClick(searcher.grdDispWindow, Qt::Key_Down);
        QCOMPARE(searcher.txtSearchStr->text(), QStringLiteral("PHONE CALL"));
        QCOMPARE(gridRows(window), 1);
        const QPoint cell = searcher.grdDispWindow->visualRect(searcher.grdDispWindow->model()->index(0, 0)).center();
        // A click then a double-click on the remaining cell picks it and closes the dialog.
        QTest::mouseClick(searcher.grdDispWindow->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(searcher.grdDispWindow->viewport(), Qt::LeftButton, {}, cell);
    });
    QVERIFY(search.SearchNoticeOfAdm(QString()));
    QCOMPARE(search.code(), QStringLiteral("PH"));
}

void TestLookups::placeholderIsFilledEverywhere()
{
    // Drives the shared dialog directly: every "##" in Query is replaced by Criteria, inside
    // quoted text too, and "it's" reaches the procedure with its apostrophe intact.
    frmSearcher& searcher = FormBase::shared<frmSearcher>();
    searcher.SearchCaption = QStringLiteral("Two");
    searcher.Criteria = QStringLiteral("it's");
    searcher.Query = QStringLiteral("Patient_Data..sp_Test_TwoArguments 'a ## b', '##'");
    ScriptedPrompt script;
    script.onModal(QStringLiteral("frmSearcher"), [](QDialog& window) {
        QCOMPARE(gridText(window, 0, 0), QStringLiteral("a it's b"));
        QCOMPARE(gridText(window, 0, 1), QStringLiteral("it's"));
        static_cast<frmSearcher&>(window).cmdSelect->click();
    });
    searcher.Show(true);
    QVERIFY(searcher.Valid());
    // code() is taken from the second column of the chosen row, here the second argument;
    // FunctionType stays empty.
    QCOMPARE(searcher.code(), QStringLiteral("it's"));
    QCOMPARE(searcher.FunctionType(), QString());
}

void TestLookups::failingQueryShowsMessage()
{
    frmSearcher& searcher = FormBase::shared<frmSearcher>();
    searcher.Criteria.clear();
    // The query names a procedure that is not registered, so it fails when the dialog runs it.
    searcher.Query = QStringLiteral("Patient_Data..sp_No_Such_Procedure '##'");
    ScriptedPrompt script;
    // The expected message is keyed on the missing procedure's name.
    script.expectMessage(QStringLiteral("sp_No_Such_Procedure"), vbOK);
    script.onModal(QStringLiteral("frmSearcher"), [](QDialog& window) {
        auto& searcher = static_cast<frmSearcher&>(window);
        QCOMPARE(gridRows(window), 0);
        // With no rows, Select is disabled and Cancel is the only way out.
        QVERIFY(!searcher.cmdSelect->isEnabled());
        searcher.cmdCancel->click();
    });
    searcher.Show(true);
    QVERIFY(!searcher.Valid());
}

void TestLookups::opensCentredOnOwnerWithItsLayout()
{
    addRows(QStringLiteral("INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES (?, ?)"),
            {{"R", "REGULAR"}, {"E", "EMERGENCY"}, {"D", "DIRECT ADMISSION"}});
    QWidget owner;
    // The owner is made the active window so the dialog centres on it; the check allows 2 pixels
    // of rounding.
    owner.setGeometry(200, 150, 1000, 700);
    owner.show();
    QApplication::setActiveWindow(&owner);
    clsSearch search;
    ScriptedPrompt script;
    script.onModal(QStringLiteral("frmSearcher"), [&owner](QDialog& window) {
        auto& searcher = static_cast<frmSearcher&>(window);
        QVERIFY((searcher.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 2);
        QCOMPARE(searcher.size(), QSize(551, 419));
        QCOMPARE(searcher.windowTitle(), QStringLiteral("Admission Types"));
        QCOMPARE(searcher.lblSTitle->text(), QStringLiteral("Admission Types"));
        QCOMPARE(searcher.lblTitle->text(), QStringLiteral("Products "));
        QCOMPARE(searcher.fraDispWinFrame->title(), QStringLiteral("Records List"));
        QCOMPARE(searcher.cmdSelect->text(), QStringLiteral("&Select"));
        QCOMPARE(searcher.cmdCancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(QApplication::focusWidget(), searcher.txtSearchStr);
        // The narrow fixed column carries no row numbers; the widths outlive a new query.
        QTableWidget* grid = searcher.grdDispWindow;
        // Sizes are compared as integer quotients: 200/15 is 13 for the fixed column, 4150/15 is
        // 276 and 2000/15 is 133 for the two columns.
        QCOMPARE(grid->verticalHeader()->width(), 200 / 15);
        // Only EMERGENCY begins with "E", so the new query gives one row, and the widths set
        // before it still hold.
        QTest::keyClicks(searcher.txtSearchStr, QStringLiteral("e"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toString(), QString());
        QCOMPARE(grid->columnWidth(0), 4150 / 15);
        QCOMPARE(grid->columnWidth(1), 2000 / 15);
        // Escape in the box closes the dialog without a pick, so the look-up returns false.
        QTest::keyClick(searcher.txtSearchStr, Qt::Key_Escape);
    });
    QVERIFY(!search.SearchAdmissionType(QString()));
}

void TestLookups::userSearchNeverShowsPasswordHash()
{
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, PasswordHash) "
                                      "VALUES ('E1', 'REYES', 'ANA', 'secret-hash')"));
    // The procedure returns just two columns, so the stored hash is never among them; Description
    // reads "LAST, FIRST".
    Recordset rs = db->conn().proc(QStringLiteral("Patient_Data..sp_Adm_SearchUser"), {QStringLiteral("E1")});
    QCOMPARE(rs.columns().size(), 2);
    QCOMPARE(rs.text(QStringLiteral("Description")), QStringLiteral("REYES, ANA"));
    // The name goes into the description box as it is read: no blank where a middle name is empty.
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName) "
                                      "VALUES ('E2', 'LIM', 'BEN', ''), ('E3', 'TAN', 'EVA', 'GO')"));
    clsSearch search;
    ScriptedPrompt script;
    // Exact codes are taken without a dialog; E2's empty middle name leaves no trailing blank, and
    // E3's is added after a space.
    QVERIFY(search.SearchUser(QStringLiteral("E2")));
    QCOMPARE(search.Description(), QStringLiteral("LIM, BEN"));
    QVERIFY(search.SearchUser(QStringLiteral("E3")));
    QCOMPARE(search.Description(), QStringLiteral("TAN, EVA GO"));
}

} // namespace tst_lookups

KORVIS_TEST_MAIN(tst_lookups::TestLookups)
#include "tst_lookups.moc"
