/*
 * Tests frmBarangayBF, the form over Build_File.tbCoBarangay: its grid sorted by name, the search,
 * the ADD, EDIT and VIEW modes, the checks and messages of a save, and the codes drawn for new
 * barangays. init gives each test a fresh SessionDatabase and ScriptedPrompt, and cleanup releases
 * the shared forms before dropping those two. Every message the form shows is queued with
 * expectMessage before the click that raises it. Results are read from the grid with listed and
 * rowOf, and from the table with stored and StoredRows.
 */
#include "TestMain.h"
#include "core/frmBarangayBF.h"
#include "platform/suite/Suite.h"
#include "platform/ui/OptionButtons.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "StoredRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace tst_barangaybf {

namespace {

// The form's message texts; each one must match exactly.
const QString Blank = QStringLiteral("Barangay field must not be left blank.");
const QString SameName =
    QStringLiteral("There is already another Barangay with exactly the same name. Please choose another name.");
const QString Registered = QStringLiteral("Barangay Information was registered in the build file.");
const QString Updated = QStringLiteral("Barangay information was updated in the build file.");

// Each grid row as NAME=CODE, from columns 1 and 2, in the grid's order.
QStringList listed(const frmBarangayBF& w)
{
    QStringList rows;
    for (int row = 0; row < w.Grid1->rowCount(); ++row)
        rows << w.Grid1->item(row, 1)->text() + QLatin1Char('=') + w.Grid1->item(row, 2)->text();
    return rows;
}

// Every barangay as CODE=NAME/STATUS, by code.
QStringList stored(Conn& conn)
{
    QStringList rows;
    // The rows are ordered by the code column, so "0001" comes before "1" in addDrawsCode.
    for (Recordset rs = conn.query(QStringLiteral("SELECT BarangayID, Barangay, Status FROM Build_File.tbCoBarangay ORDER BY BarangayID"));
         !rs.eof(); rs.MoveNext())
        rows << rs.text(QStringLiteral("BarangayID")) + QLatin1Char('=') + rs.text(QStringLiteral("Barangay")) + QLatin1Char('/')
                    + rs.text(QStringLiteral("Status"));
    return rows;
}

// The first row whose name column equals name exactly, or -1 when there is none.
int rowOf(const frmBarangayBF& w, const QString& name)
{
    for (int row = 0; row < w.Grid1->rowCount(); ++row)
        if (w.Grid1->item(row, 1)->text() == name)
            return row;
    return -1;
}

} // namespace

// The barangay code table: the list and its search, adding and editing, and the checks of a save.
class tst_BarangayBF : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionDatabase> db;
    std::unique_ptr<ScriptedPrompt> prompts;

    void seed()
    {
        // Three barangays with one-digit codes; SAN ROQUE alone is inactive ("I").
        insertRows(db->conn(), QStringLiteral("INSERT INTO Build_File.tbCoBarangay (BarangayID, Barangay, Status) VALUES (?, ?, ?)"),
                   {{"1", "SAN ISIDRO", "A"}, {"2", "POBLACION", "A"}, {"3", "SAN ROQUE", "I"}});
    }

    frmBarangayBF& open()
    {
        // The form is the shared instance, so a reference taken before Unload still names the form
        // that open() loads again.
        frmBarangayBF& w = FormBase::shared<frmBarangayBF>();
        w.Load();
        w.show();
        return w;
    }

private Q_SLOTS:
    void init()
    {
        db = std::make_unique<SessionDatabase>();
        prompts = std::make_unique<ScriptedPrompt>();
    }

    void cleanup()
    {
        // The forms go first, then the prompt and the database.
        FormBase::releaseAll();
        prompts.reset();
        db.reset();
    }

    void emptyTableAsksToAdd()
    {
        // The message comes from Load, so it is queued before open().
        prompts->expectMessage(QStringLiteral("The Barangay build file has no records. Please ADD!."), vbOK);
        frmBarangayBF& w = open();
        QVERIFY(prompts->allAnswered());
        QCOMPARE(w.Grid1->rowCount(), 0);
        // With no rows the counter reads 0 out of 0, with two blanks on each side of "out of".
        QCOMPARE(w.lblRecordNum->text(), QStringLiteral("0  out of  0"));
        QCOMPARE(w.lblMode->text(), QStringLiteral("( VIEW )"));
    }

    // The list by name, the entry fields following the current row, and the search as typed.
    void listFollowsSearch()
    {
        seed();
        frmBarangayBF& w = open();
        // The list is by name, not by code.
        QCOMPARE(listed(w), (QStringList{"POBLACION=2", "SAN ISIDRO=1", "SAN ROQUE=3"}));
        QCOMPARE(w.lblRecordNum->text(), QStringLiteral("1  out of  3"));
        QCOMPARE(w.txtBarangay->text(), QStringLiteral("POBLACION"));
        QVERIFY(w.txtBarangay->isReadOnly());

        w.Grid1->setCurrentCell(2, 1);
        QCOMPARE(w.txtBarangayID->text(), QStringLiteral("3"));
        // SAN ROQUE is stored as "I", which selects option 1; option 0 stands for "A", as the
        // saves in editKeepsCode show.
        QCOMPARE(selectedOption(w.optStatus), 1);
        QCOMPARE(w.lblRecordNum->text(), QStringLiteral("3  out of  3"));

        // Case is ignored and the trailing blank is kept: "san " leaves out POBLACION.
        QTest::keyClicks(w.txtSearch, QStringLiteral("san "));
        QCOMPARE(listed(w), (QStringList{"SAN ISIDRO=1", "SAN ROQUE=3"}));
        QTest::keyClicks(w.txtSearch, QStringLiteral("r"));
        QCOMPARE(listed(w), QStringList{"SAN ROQUE=3"});
        // The text's own wildcard finds nothing.
        w.txtSearch->clear();
        QTest::keyClicks(w.txtSearch, QStringLiteral("%"));
        // With no row left, the entry fields are emptied too.
        QCOMPARE(listed(w), QStringList());
        QCOMPARE(w.txtBarangay->text(), QString());
    }

    void addDrawsCode()
    {
        seed();
        frmBarangayBF& w = open();
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        // The ADD label has a trailing blank that the other labels lack.
        QCOMPARE(w.lblMode->text(), QStringLiteral("( ADD ) "));
        QVERIFY(w.txtBarangay->text().isEmpty());
        // The blanks around the name are trimmed when it is saved.
        QTest::keyClicks(w.txtBarangay, QStringLiteral(" BAGONG SILANG "));
        w.optStatus[1].click();
        prompts->expectMessage(Registered, vbOK);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);

        // The new row gets the four-digit code 0001, and option 1 stores "I".
        QCOMPARE(stored(db->conn()), (QStringList{"0001=BAGONG SILANG/I", "1=SAN ISIDRO/A", "2=POBLACION/A", "3=SAN ROQUE/I"}));
        QCOMPARE(w.lblMode->text(), QStringLiteral("( VIEW )"));
        QCOMPARE(w.txtBarangayID->text(), QStringLiteral("0001"));
        // After the save the new barangay is the grid's current row.
        QCOMPARE(w.Grid1->currentRow(), rowOf(w, QStringLiteral("BAGONG SILANG")));
    }

    void editKeepsCode()
    {
        seed();
        frmBarangayBF& w = open();
        w.Grid1->setCurrentCell(rowOf(w, QStringLiteral("SAN ROQUE")), 1);
        QTest::mouseClick(w.cmdEdit, Qt::LeftButton);
        QCOMPARE(w.lblMode->text(), QStringLiteral("( EDIT )"));
        // Its own name is no duplicate.
        w.optStatus[0].click();
        prompts->expectMessage(Updated, vbOK);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // The code stays 3 and only the status changes.
        QCOMPARE(stored(db->conn()), (QStringList{"1=SAN ISIDRO/A", "2=POBLACION/A", "3=SAN ROQUE/A"}));

        QTest::mouseClick(w.cmdEdit, Qt::LeftButton);
        w.txtBarangay->setText(QStringLiteral("STO. ROSARIO"));
        prompts->expectMessage(Updated, vbOK);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // A new name keeps the same code.
        QCOMPARE(stored(db->conn()), (QStringList{"1=SAN ISIDRO/A", "2=POBLACION/A", "3=STO. ROSARIO/A"}));
        QCOMPARE(w.txtBarangay->text(), QStringLiteral("STO. ROSARIO"));
    }

    void editWritesWhatChanged_data()
    {
        // Each row gives the name typed, the status option clicked, and the changes StoredRows
        // expects, as table[row].column: old -> new.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("changes");
        // Saving with nothing changed still shows the Updated message but writes nothing.
        QTest::newRow("nothing changed") << "SAN ROQUE" << 1 << QStringList();
        QTest::newRow("name") << "SAN ROQUE NORTE" << 1 << QStringList{"tbcobarangay[0].barangay: SAN ROQUE -> SAN ROQUE NORTE"};
        QTest::newRow("status") << "SAN ROQUE" << 0 << QStringList{"tbcobarangay[0].status: I -> A"};
    }

    // An edit of one field writes that field of that barangay alone, after another barangay was
    // shown and edited first.
    void editWritesWhatChanged()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QStringList, changes);
        seed();
        frmBarangayBF& w = open();
        w.Grid1->setCurrentCell(rowOf(w, QStringLiteral("SAN ISIDRO")), 1);
        // SAN ISIDRO is put into EDIT and cancelled first, so nothing from that row may reach the
        // save of SAN ROQUE.
        QTest::mouseClick(w.cmdEdit, Qt::LeftButton);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        // The snapshot is taken after that cancel, so the changes it reports are the save's alone.
        const StoredRows roque(db->conn(), {{QStringLiteral("Build_File.tbCoBarangay"), QStringLiteral("BarangayID"),
                                             QStringLiteral("3")}});
        const QStringList others{"1=SAN ISIDRO/A", "2=POBLACION/A"};

        w.Grid1->setCurrentCell(rowOf(w, QStringLiteral("SAN ROQUE")), 1);
        QTest::mouseClick(w.cmdEdit, Qt::LeftButton);
        w.txtBarangay->setText(name);
        w.optStatus[status].click();
        prompts->expectMessage(Updated, vbOK);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        QCOMPARE(roque.changes(), changes);
        // The other two barangays are left as seeded.
        QCOMPARE(stored(db->conn()).mid(0, 2), others);
    }

    void statusNoOptionHoldsIsKept_data()
    {
        QTest::addColumn<QString>("name");
        // With -1 the options stay as the form shows them.
        QTest::addColumn<int>("status");   // -1: the options as shown
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("name") << "STA. CRUZ NORTE" << -1 << QStringList{"tbcobarangay[0].barangay: STA. CRUZ -> STA. CRUZ NORTE"};
        // Choosing option 1 replaces the unknown "x" with "I".
        QTest::newRow("status chosen") << "STA. CRUZ" << 1 << QStringList{"tbcobarangay[0].status: x -> I"};
    }

    // A barangay another program stored with a status neither option holds: it is named, no option
    // chosen, and an edit writes it back until the clerk chooses. The rows shown before and after
    // it show their own status.
    void statusNoOptionHoldsIsKept()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QStringList, changes);
        seed();
        insertRows(db->conn(), QStringLiteral("INSERT INTO Build_File.tbCoBarangay (BarangayID, Barangay, Status) VALUES (?, ?, ?)"),
                   {{"4", "STA. CRUZ", "x"}});
        const StoredRows cruz(db->conn(), {{QStringLiteral("Build_File.tbCoBarangay"), QStringLiteral("BarangayID"),
                                            QStringLiteral("4")}});
        frmBarangayBF& w = open();
        w.Grid1->setCurrentCell(rowOf(w, QStringLiteral("STA. CRUZ")), 1);
        // No option is selected, and the label names the stored code instead.
        QCOMPARE(selectedOption(w.optStatus), -1);
        QVERIFY(w.lblStoredStatus->isVisible());
        QCOMPARE(w.lblStoredStatus->text(), QStringLiteral("On file: code x"));
        w.Grid1->setCurrentCell(rowOf(w, QStringLiteral("SAN ROQUE")), 1);
        QCOMPARE(selectedOption(w.optStatus), 1);
        QVERIFY(!w.lblStoredStatus->isVisible());
        // Closed on it and opened again: the first row shows its own status.
        w.Grid1->setCurrentCell(rowOf(w, QStringLiteral("STA. CRUZ")), 1);
        // Unload succeeds in VIEW mode, and open() loads the same form again at the first row.
        QVERIFY(w.Unload());
        open();
        QCOMPARE(w.txtBarangay->text(), QStringLiteral("POBLACION"));
        QCOMPARE(selectedOption(w.optStatus), 0);
        QVERIFY(!w.lblStoredStatus->isVisible());

        w.Grid1->setCurrentCell(rowOf(w, QStringLiteral("STA. CRUZ")), 1);
        QTest::mouseClick(w.cmdEdit, Qt::LeftButton);
        // Going into EDIT keeps no option selected.
        QCOMPARE(selectedOption(w.optStatus), -1);
        w.txtBarangay->setText(name);
        if (status >= 0)
            w.optStatus[status].click();
        // The label shows only while no option is chosen.
        QCOMPARE(w.lblStoredStatus->isVisible(), status < 0);
        prompts->expectMessage(Updated, vbOK);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        QCOMPARE(cruz.changes(), changes);
        QCOMPARE(stored(db->conn()).mid(0, 3), (QStringList{"1=SAN ISIDRO/A", "2=POBLACION/A", "3=SAN ROQUE/I"}));
    }

    // Each row says whether Add or Edit is pressed, the name typed, and the one message the save
    // must show.
    void refusedSaveKeepsEntry_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("add blank") << true << QString() << Blank;
        // A name of blanks alone counts as blank.
        QTest::newRow("add blanks") << true << QStringLiteral("   ") << Blank;
        // The duplicate check ignores case when adding, and leading blanks when editing.
        QTest::newRow("add same name") << true << QStringLiteral("san isidro") << SameName;
        QTest::newRow("edit blank") << false << QStringLiteral(" ") << Blank;
        QTest::newRow("edit to another's name") << false << QStringLiteral(" POBLACION") << SameName;
    }

    void refusedSaveKeepsEntry()
    {
        QFETCH(bool, adding);
        QFETCH(QString, name);
        QFETCH(QString, message);
        seed();
        const QStringList before = stored(db->conn());
        frmBarangayBF& w = open();
        w.Grid1->setCurrentCell(rowOf(w, QStringLiteral("SAN ROQUE")), 1);
        QTest::mouseClick(adding ? w.cmdAdd : w.cmdEdit, Qt::LeftButton);
        w.txtBarangay->setText(name);
        prompts->expectMessage(message, vbOK);
        // The refused save leaves the table, the mode and the typed text as they were.
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        QCOMPARE(stored(db->conn()), before);
        QCOMPARE(w.lblMode->text(), adding ? QStringLiteral("( ADD ) ") : QStringLiteral("( EDIT )"));
        QCOMPARE(w.txtBarangay->text(), name);

        // Cancel returns to VIEW and shows the current row's stored name.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QCOMPARE(w.lblMode->text(), QStringLiteral("( VIEW )"));
        QCOMPARE(w.txtBarangay->text(), QStringLiteral("SAN ROQUE"));
        QCOMPARE(stored(db->conn()), before);
    }

    // Another station adds a barangay while this one is adding: each gets a code of its own, and a
    // code keyed in before the counter existed is stepped over.
    void twoStationsGetDistinctCodes()
    {
        // Code 0002 is keyed in directly, with no code drawn for it.
        insertRows(db->conn(), QStringLiteral("INSERT INTO Build_File.tbCoBarangay (BarangayID, Barangay, Status) VALUES (?, ?, ?)"),
                   {{"0002", "POBLACION", "A"}});
        frmBarangayBF& w = open();
        QTest::mouseClick(w.cmdAdd, Qt::LeftButton);
        w.txtBarangay->setText(QStringLiteral("MALIGAYA"));

        // The other station draws a code through the stored procedure and inserts its barangay in
        // a transaction of its own, while this form is still in ADD.
        auto other = db->openAnother();
        {
            Transaction transaction(*other);
            const QString code = other->proc(QStringLiteral("build_file..sp_Bui_Find_Nationality_Last_Number"), {QStringLiteral("5")})
                                     .text(QStringLiteral("lastnumber"));
            other->callProc(QStringLiteral("build_file..sp_Bui_Insert_Barangay"), {code, QStringLiteral("MAHARLIKA"), QStringLiteral("A")});
            transaction.commit();
        }

        prompts->expectMessage(Registered, vbOK);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // The other station got 0001 and this save got 0003, stepping over 0002, though Add was
        // pressed here before the other station drew its code.
        QCOMPARE(stored(db->conn()), (QStringList{"0001=MAHARLIKA/A", "0002=POBLACION/A", "0003=MALIGAYA/A"}));
    }
};

} // namespace tst_barangaybf

KORVIS_TEST_MAIN(tst_barangaybf::tst_BarangayBF)
#include "tst_barangaybf.moc"
