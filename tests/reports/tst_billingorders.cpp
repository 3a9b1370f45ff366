/*
 * Tests billing's inbox of discharge orders in frmCommnunication and the forward that marks an
 * order once its processing sheet is printed. Each test gets a fresh SessionDatabase with the
 * admission fixture, a scripted prompt, a temporary home folder and a fixed server clock, and
 * cleanup releases the shared forms before the prompt and database go. Orders are either inserted
 * directly or saved through Station..Nurse_SendDcrNotice on a second connection that plays the
 * admitting station. Printing goes through a scripted printer answer and a scripted viewer
 * callback that reads the report's parameters and page text while the viewer is up. RecordStatus
 * "Y" is forwarded; the other statuses stay in the inbox.
 */
#include "AdmissionFixture.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "platform/Clock.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "reports/frmCommnunication.h"
#include "reports/frmReportViewer.h"

#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_billingorders {

using namespace AdmissionFixture;

namespace {

// The fixed server time. An inserted order was saved an hour before it and ordered two hours
// before it, is billed up to its date, and a forward stamps HBPSPrintDate with it.
const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15, 20));

// When the admitting section saves the order a second time.
enum SavedAgain { NotSavedAgain, SavedBeforePrint, SavedWhileSheetIsUp };

// Writes an order straight into the table, with fixed clerk, diagnosis, fees and remarks. The
// status decides whether the inbox lists it.
void insertOrder(Conn& conn, const QString& IDNum, const QString& status)
{
    conn.execute(QStringLiteral("INSERT INTO Station.tbDischargeOrder (IDNum, EmployeeID, SavedAt, OrderedDate, BillUpTo, "
                                "MedicalDiagnosis, MedicalFees, Remarks, RecordStatus) "
                                "VALUES (?, 'CLERK9', ?, ?, ?, 'ACUTE APPENDICITIS', 'DR. SY, ANNA   2000.00', 'RUSH', ?)"),
                 {IDNum, SqlDate::bind(Now.addSecs(-3600)), SqlDate::bind(Now.addSecs(-7200)), SqlDate::bind(Now.date()), status});
}

// Joins every page's text with newlines, so one contains() can search the whole report.
QString allText(const PageModel& pages)
{
    QStringList text;
    for (int page = 0; page < pages.pageCount(); ++page)
        text.append(pages.pageText(page));
    return text.join(QLatin1Char('\n'));
}

} // namespace

// Billing's inbox of discharge orders: the orders not yet forwarded, the processing sheet
// printed, and the order marked only once the viewer has closed.
class tst_BillingOrders : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionDatabase> db;
    std::unique_ptr<ScriptedPrompt> prompts;
    std::unique_ptr<QTemporaryDir> home;

    // Empty when the order has no row.
    QString status(const QString& IDNum)
    {
        return db->conn()
            .query(QStringLiteral("SELECT RecordStatus FROM Station.tbDischargeOrder WHERE IDNum = ?"), {IDNum})
            .textOrEmpty(QStringLiteral("RecordStatus"));
    }

private Q_SLOTS:
    // The company name is what the form's hospital label shows, and the address is the report's
    // second parameter. The server clock is fixed before the prompt goes in.
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        db = std::make_unique<SessionDatabase>();
        insertAll(db->conn());
        session().CompanyName = QStringLiteral("SAN LORENZO GENERAL HOSPITAL");
        session().CompanyAddress = QStringLiteral("12 RIZAL AVENUE, SANTA CRUZ");
        Clock::setServerNow(Now);
        prompts = std::make_unique<ScriptedPrompt>();
    }

    // Shared forms are released first, while the prompt and database they used still exist. An
    // empty date and time takes the fixed server time off again.
    void cleanup()
    {
        FormBase::releaseAll();
        prompts.reset();
        db.reset();
        home.reset();
        Clock::setServerNow({});
    }

    // Orders not yet forwarded, the key first; the header in bold again after a reload.
    void inboxListsOrdersNotForwarded_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QStringList{} << 0;
        QTest::newRow("saved and forwarded") << QStringList{"S", "Y"} << 1;
        QTest::newRow("two waiting") << QStringList{"S", "P"} << 2;
    }
    void inboxListsOrdersNotForwarded()
    {
        QFETCH(QStringList, statuses);
        QFETCH(int, lines);
        // Row i's status goes to admission i, so a row holds at most two orders.
        const QStringList admissions{ConfinedIDNum, MotherIDNum};
        for (int i = 0; i < statuses.size(); ++i)
            insertOrder(db->conn(), admissions.at(i), statuses.at(i));
        frmCommnunication& w = FormBase::shared<frmCommnunication>();
        w.Load();
        QCOMPARE(w.lblHospital->text(), QStringLiteral("SAN LORENZO GENERAL HOSPITAL"));
        QCOMPARE(w.grdDispWindow->rowCount(), lines);
        QCOMPARE(w.cmdPrint->isEnabled(), lines > 0);
        QCOMPARE(w.grdDispWindow->columnCount(), 11);
        // Column 2 is 3000 / 15 = 200 pixels wide.
        QCOMPARE(w.grdDispWindow->columnWidth(2), 3000 / 15);
        if (lines > 0) {
            // The first order is selected, with the admission key in column 1.
            QCOMPARE(w.grdDispWindow->currentRow(), 0);
            QCOMPARE(w.grdDispWindow->item(0, 1)->text(), ConfinedIDNum);
        }
        // Reloading the grid must set the header bold again.
        w.LoadDischargeOrders();
        QVERIFY(w.grdDispWindow->horizontalHeaderItem(1)->font().bold());
        // Nothing to print: the grid's Enter and double-click do nothing.
        if (lines == 0)
            w.cmdPrint_Click();
        QVERIFY(prompts->shown().isEmpty());
    }

    // A good print shows the sheet, prints it, and marks the order once the viewer has closed,
    // outside any transaction while the viewer is up; a report that cannot open is one "Error"
    // box and leaves the order unmarked.
    void printMarksTheOrderAfterTheViewer_data()
    {
        QTest::addColumn<bool>("reportFound");
        QTest::newRow("good print") << true;
        QTest::newRow("report missing") << false;
    }
    void printMarksTheOrderAfterTheViewer()
    {
        QFETCH(bool, reportFound);
        insertOrder(db->conn(), ConfinedIDNum, QStringLiteral("S"));
        // The data folder setting is restored by the scope guard on every way out, a failed check
        // included. Pointing it at the empty temporary folder leaves the report file missing.
        const QByteArray shipped = qgetenv("KORVIS_DATA_FOLDER");
        const auto restore = qScopeGuard([shipped] { qputenv("KORVIS_DATA_FOLDER", shipped); });
        if (!reportFound)
            qputenv("KORVIS_DATA_FOLDER", home->path().toUtf8());
        frmCommnunication& w = FormBase::shared<frmCommnunication>();
        w.Load();
        const QString pdf = home->filePath(QStringLiteral("sheet.pdf"));
        bool viewed = false;
        if (reportFound) {
            // The printer answer names the PDF the sheet is printed to; the file must come out
            // non-empty.
            prompts->answerPrinter(true, pdf);
            // The viewer is matched by its modal name. Inside it, no transaction may be open and
            // the order must still be "S": the mark happens only after the viewer closes.
            prompts->onModal(QStringLiteral("frmReportViewervbModal"), [&](QDialog& viewer) {
                viewed = true;
                QCOMPARE(viewer.windowTitle(), QStringLiteral("HBPS"));
                QVERIFY(!db->conn().inTransaction());
                QCOMPARE(status(ConfinedIDNum), QStringLiteral("S"));
                // The viewer is cast to ReportViewerWindow to reach the report it shows. Parameter
                // 0 is the admission key.
                const std::shared_ptr<Report>& report = static_cast<ReportViewerWindow&>(viewer).CRViewer1->reportSource();
                QCOMPARE(report->parameterValue(0).toString(), ConfinedIDNum);
                QCOMPARE(report->parameterValue(1).toString(), QStringLiteral("12 RIZAL AVENUE, SANTA CRUZ"));
                const QString text = allText(report->pages());
                QVERIFY2(text.contains(QStringLiteral("ACUTE APPENDICITIS")), qPrintable(text));
                QVERIFY2(text.contains(QStringLiteral("DR. SY, ANNA")), qPrintable(text));
                // The callback must close the viewer, or the scripted prompt complains that it was
                // left open.
                viewer.close();
            });
        } else {
            // The missing report gives one message box, answered OK; its title must be "Error".
            prompts->expectMessage(QString(), vbOK);
        }
        w.cmdPrint_Click();
        QCOMPARE(viewed, reportFound);
        QCOMPARE(status(ConfinedIDNum), reportFound ? QStringLiteral("Y") : QStringLiteral("S"));
        if (reportFound) {
            QVERIFY(QFileInfo(pdf).size() > 0);
            QCOMPARE(db->conn().query(QStringLiteral("SELECT HBPSPrintDate FROM Station.tbDischargeOrder WHERE IDNum = ?"),
                                      {ConfinedIDNum}).dateTime(QStringLiteral("HBPSPrintDate")),
                     Now);
        } else {
            QCOMPARE(prompts->shown().last().title, QStringLiteral("Error"));
        }
        QVERIFY(!db->conn().inTransaction());
    }

    // The admitting section saves the order again from its own station. Saved again before
    // Print, the sheet reads the new order and that one is forwarded. Saved again while the
    // sheet is up, the forward is refused with its reason: the order stays as admitting saved
    // it, unforwarded and in the inbox, and the next print shows and forwards that order.
    void forwardsOnlyTheOrderPrinted_data()
    {
        QTest::addColumn<int>("savedAgain");
        QTest::newRow("not saved again") << int(NotSavedAgain);
        QTest::newRow("saved again before the print") << int(SavedBeforePrint);
        QTest::newRow("saved again while the sheet is up") << int(SavedWhileSheetIsUp);
    }
    void forwardsOnlyTheOrderPrinted()
    {
        QFETCH(int, savedAgain);
        // A second connection stands for the admitting station, which saves the order from outside
        // billing's session.
        const std::unique_ptr<Conn> admitting = db->openAnother();
        const auto saveOrder = [&admitting](const QString& billUpTo, const QString& fees) {
            // Saves the order with status "S". BillUpTo gets a midnight time, so "05/05/2024" is
            // stored as 2024-05-05 00:00.
            admitting->proc(QStringLiteral("Station..Nurse_SendDcrNotice"),
                            {ConfinedIDNum, QStringLiteral("CLERK9"), QStringLiteral("05/03/2024 09:00:00 AM"),
                             QStringLiteral("05/03/2024 08:30:00 AM"), billUpTo + QStringLiteral(" 12:00:00 AM"), QString(),
                             QStringLiteral("ACUTE APPENDICITIS"), QStringLiteral("APPENDECTOMY"), fees, QStringLiteral("RUSH"),
                             QStringLiteral("S")});
        };
        const QString firstFee = QStringLiteral("DR. SY, ANNA   2000.00");
        const QString secondFee = QStringLiteral("DR. LIM, CARLO   3500.00");
        const QString firstDoctor = QStringLiteral("DR. SY, ANNA");
        const QString secondDoctor = QStringLiteral("DR. LIM, CARLO");
        saveOrder(QStringLiteral("05/03/2024"), firstFee);
        frmCommnunication& w = FormBase::shared<frmCommnunication>();
        w.Load();
        // A save before Print must be what the sheet reads and what gets forwarded.
        if (savedAgain == SavedBeforePrint)
            saveOrder(QStringLiteral("05/05/2024"), secondFee);

        const QString refusal = QStringLiteral("The discharge order was changed by Admitting after it was printed. Print it again.");
        QStringList sheets;
        // Each print queues a new sheetN.pdf and a viewer callback that records the sheet's text.
        // When saveMeanwhile is set, the callback saves the order again while the sheet is up, and
        // the refusal box is queued after the viewer.
        const auto printSheet = [&](bool saveMeanwhile) {
            prompts->answerPrinter(true, home->filePath(QStringLiteral("sheet%1.pdf").arg(sheets.size())));
            prompts->onModal(QStringLiteral("frmReportViewervbModal"), [&, saveMeanwhile](QDialog& viewer) {
                sheets << allText(static_cast<ReportViewerWindow&>(viewer).CRViewer1->reportSource()->pages());
                if (saveMeanwhile)
                    saveOrder(QStringLiteral("05/05/2024"), secondFee);
                viewer.close();
            });
            if (saveMeanwhile)
                prompts->expectMessage(refusal, vbOK);
            w.cmdPrint_Click();
        };
        printSheet(savedAgain == SavedWhileSheetIsUp);
        QCOMPARE(sheets.size(), 1);
        // The sheet shows the order as it stood when Print read it.
        QVERIFY2(sheets.first().contains(savedAgain == SavedBeforePrint ? secondDoctor : firstDoctor), qPrintable(sheets.first()));
        QVERIFY(!db->conn().inTransaction());

        const auto stored = [this] {
            return db->conn().query(QStringLiteral("SELECT BillUpTo, MedicalFees, RecordStatus, HBPSPrintDate "
                                                   "FROM Station.tbDischargeOrder WHERE IDNum = ?"),
                                    {ConfinedIDNum});
        };
        QList<ScriptedPrompt::Shown> messages;
        for (const ScriptedPrompt::Shown& shown : prompts->shown())
            if (shown.kind == ScriptedPrompt::Kind::Message)
                messages << shown;
        // The refusal is one Error box with the critical icon. The order keeps admitting's second
        // save, stays unforwarded with no print date, and is still listed. A second print then
        // shows only the second doctor and forwards.
        if (savedAgain == SavedWhileSheetIsUp) {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.first().text, refusal);
            QCOMPARE(messages.first().title, QStringLiteral("Error"));
            QCOMPARE(messages.first().icon, int(vbCritical));
            Recordset order = stored();
            QCOMPARE(order.textOrEmpty(QStringLiteral("RecordStatus")), QStringLiteral("S"));
            QVERIFY(order.isNull(QStringLiteral("HBPSPrintDate")));
            QCOMPARE(order.dateTime(QStringLiteral("BillUpTo")), QDateTime(QDate(2024, 5, 5), QTime(0, 0)));
            QCOMPARE(order.text(QStringLiteral("MedicalFees")), secondFee);
            w.LoadDischargeOrders();
            QCOMPARE(w.grdDispWindow->rowCount(), 1);
            printSheet(false);
            QCOMPARE(sheets.size(), 2);
            QVERIFY2(sheets.last().contains(secondDoctor), qPrintable(sheets.last()));
            QVERIFY(!sheets.last().contains(firstDoctor));
        } else {
            QVERIFY(messages.isEmpty());
        }
        // Every row ends forwarded, holding the fees of the last save.
        const Recordset order = stored();
        QCOMPARE(order.textOrEmpty(QStringLiteral("RecordStatus")), QStringLiteral("Y"));
        QCOMPARE(order.text(QStringLiteral("MedicalFees")), savedAgain == NotSavedAgain ? firstFee : secondFee);
        QVERIFY2(sheets.last().contains(savedAgain == NotSavedAgain ? firstDoctor : secondDoctor), qPrintable(sheets.last()));
        // Forwarded, the order is admitting's no longer.
        QVERIFY_THROWS_EXCEPTION(DbError, saveOrder(QStringLiteral("05/06/2024"), firstFee));
        w.LoadDischargeOrders();
        // A forwarded order leaves the inbox.
        QCOMPARE(w.grdDispWindow->rowCount(), 0);
    }

    // A forward that names no revision, or a revision the order has left behind, is refused;
    // an order that is not there is told as such.
    void forwardNamesTheRevisionRead_data()
    {
        // Calls the forward procedure directly. The order is set to Revision 2, and only that
        // revision may forward it; any other, or none, gets the "changed" refusal. An unknown key
        // is told by name.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantList>("revision");
        QTest::addColumn<QString>("refusal");
        const QString changed = QStringLiteral("The discharge order was changed by Admitting after it was printed. Print it again.");
        QTest::newRow("the revision read") << ConfinedIDNum << QVariantList{2} << QString();
        QTest::newRow("an earlier revision") << ConfinedIDNum << QVariantList{1} << changed;
        QTest::newRow("no revision") << ConfinedIDNum << QVariantList{} << changed;
        QTest::newRow("an empty revision") << ConfinedIDNum << QVariantList{QString()} << changed;
        QTest::newRow("no such order") << QStringLiteral("X999") << QVariantList{0}
                                       << QStringLiteral("There is no discharge order X999.");
    }
    void forwardNamesTheRevisionRead()
    {
        QFETCH(QString, key);
        QFETCH(QVariantList, revision);
        QFETCH(QString, refusal);
        insertOrder(db->conn(), ConfinedIDNum, QStringLiteral("S"));
        db->conn().execute(QStringLiteral("UPDATE Station.tbDischargeOrder SET Revision = 2 WHERE IDNum = ?"), {ConfinedIDNum});
        QString told;
        try {
            // If the procedure throws, commit is skipped and the error's description is kept for
            // the comparison.
            Transaction transaction(db->conn());
            db->conn().proc(QStringLiteral("Billing..sp_Billing_UpdateStatusHBPS"), QVariantList{key} + revision);
            transaction.commit();
        } catch (const DbError& error) {
            told = error.description();
        }
        QCOMPARE(told, refusal);
        // A refused forward leaves the order at "S".
        QCOMPARE(status(ConfinedIDNum), refusal.isEmpty() ? QStringLiteral("Y") : QStringLiteral("S"));
    }

    // A failing inbox statement: one "Error" box and an empty grid.
    void failingInboxIsToldOnce()
    {
        // Keeps the registered procedure, puts a throwing one in its place, and the scope guard
        // puts the original back even if a check fails, so later tests get the real one.
        const ProcFunction original = *Procedures::find(QStringLiteral("Billing..sp_BILLING_SearchDischargeNotices"));
        Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_SearchDischargeNotices"),
                        [](Conn&, const QVariantList&) -> ProcResult { throw DbError(QStringLiteral("Injected failure.")); });
        const auto restore = qScopeGuard(
            [original] { Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_SearchDischargeNotices"), original); });
        // The DbError's description is shown in one Error box. The grid stays empty and Print
        // disabled.
        prompts->expectMessage(QStringLiteral("Injected failure."), vbOK);
        frmCommnunication& w = FormBase::shared<frmCommnunication>();
        w.Load();
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Error"));
        QCOMPARE(w.grdDispWindow->rowCount(), 0);
        QVERIFY(!w.cmdPrint->isEnabled());
    }
};

} // namespace tst_billingorders

KORVIS_TEST_MAIN(tst_billingorders::tst_BillingOrders)
#include "tst_billingorders.moc"
