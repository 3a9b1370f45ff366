#include "AdmissionFixture.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "platform/Clock.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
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

using namespace AdmissionFixture;

namespace {

const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15, 20));

void insertOrder(Conn& conn, const QString& IDNum, const QString& status)
{
    conn.execute(QStringLiteral("INSERT INTO Station.tbDischargeOrder (IDNum, EmployeeID, SavedAt, OrderedDate, BillUpTo, "
                                "MedicalDiagnosis, MedicalFees, Remarks, RecordStatus) "
                                "VALUES (?, 'CLERK9', ?, ?, ?, 'ACUTE APPENDICITIS', 'DR. SY, ANNA   2000.00', 'RUSH', ?)"),
                 {IDNum, SqlDate::bind(Now.addSecs(-3600)), SqlDate::bind(Now.addSecs(-7200)), SqlDate::bind(Now.date()), status});
}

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

    QString status(const QString& IDNum)
    {
        return db->conn()
            .query(QStringLiteral("SELECT RecordStatus FROM Station.tbDischargeOrder WHERE IDNum = ?"), {IDNum})
            .textOrEmpty(QStringLiteral("RecordStatus"));
    }

private Q_SLOTS:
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
        const QStringList admissions{ConfinedIDNum, MotherIDNum};
        for (int i = 0; i < statuses.size(); ++i)
            insertOrder(db->conn(), admissions.at(i), statuses.at(i));
        frmCommnunication& w = FormBase::shared<frmCommnunication>();
        w.Load();
        QCOMPARE(w.lblHospital->text(), QStringLiteral("SAN LORENZO GENERAL HOSPITAL"));
        QCOMPARE(w.grdDispWindow->rowCount(), lines);
        QCOMPARE(w.cmdPrint->isEnabled(), lines > 0);
        QCOMPARE(w.grdDispWindow->columnCount(), 11);
        QCOMPARE(w.grdDispWindow->columnWidth(2), 3000 / 15);
        if (lines > 0) {
            QCOMPARE(w.grdDispWindow->currentRow(), 0);
            QCOMPARE(w.grdDispWindow->item(0, 1)->text(), ConfinedIDNum);
        }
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
        const QByteArray shipped = qgetenv("KORVIS_DATA_FOLDER");
        const auto restore = qScopeGuard([shipped] { qputenv("KORVIS_DATA_FOLDER", shipped); });
        if (!reportFound)
            qputenv("KORVIS_DATA_FOLDER", home->path().toUtf8());
        frmCommnunication& w = FormBase::shared<frmCommnunication>();
        w.Load();
        const QString pdf = home->filePath(QStringLiteral("sheet.pdf"));
        bool viewed = false;
        if (reportFound) {
            prompts->answerPrinter(true, pdf);
            prompts->onModal(QStringLiteral("frmReportViewervbModal"), [&](QDialog& viewer) {
                viewed = true;
                QCOMPARE(viewer.windowTitle(), QStringLiteral("HBPS"));
                QVERIFY(!db->conn().inTransaction());
                QCOMPARE(status(ConfinedIDNum), QStringLiteral("S"));
                const std::shared_ptr<Report>& report = static_cast<ReportViewerWindow&>(viewer).CRViewer1->reportSource();
                QCOMPARE(report->parameterValue(0).toString(), ConfinedIDNum);
                QCOMPARE(report->parameterValue(1).toString(), QStringLiteral("12 RIZAL AVENUE, SANTA CRUZ"));
                const QString text = allText(report->pages());
                QVERIFY2(text.contains(QStringLiteral("ACUTE APPENDICITIS")), qPrintable(text));
                QVERIFY2(text.contains(QStringLiteral("DR. SY, ANNA")), qPrintable(text));
                viewer.close();
            });
        } else {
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

    // A failing inbox statement: one "Error" box and an empty grid.
    void failingInboxIsToldOnce()
    {
        const ProcFunction original = *Procedures::find(QStringLiteral("Billing..sp_BILLING_SearchDischargeNotices"));
        Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_SearchDischargeNotices"),
                        [](Conn&, const QVariantList&) -> ProcResult { throw DbError(QStringLiteral("Injected failure.")); });
        const auto restore = qScopeGuard(
            [original] { Procedures::add(QStringLiteral("Billing"), QStringLiteral("sp_BILLING_SearchDischargeNotices"), original); });
        prompts->expectMessage(QStringLiteral("Injected failure."), vbOK);
        frmCommnunication& w = FormBase::shared<frmCommnunication>();
        w.Load();
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Error"));
        QCOMPARE(w.grdDispWindow->rowCount(), 0);
        QVERIFY(!w.cmdPrint->isEnabled());
    }
};

QTEST_MAIN(tst_BillingOrders)
#include "tst_billingorders.moc"
