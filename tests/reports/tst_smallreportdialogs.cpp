#include "ReportDialogScript.h"
#include "ScriptedPrompt.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "core/Session.h"
#include "core/frmSearcher.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/Clock.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/Suite.h"
#include "platform/ui/PickListForm.h"
#include "reports/frmReportRange.h"
#include "reports/frmReportViewer.h"
#include "reports/frmReportYear.h"
#include "reports/frmSelectReligion.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QtTest>

namespace tst_smallreportdialogs {

namespace {

using ReportDialogScript::Unset;
using ReportDialogScript::write;

// A stand-in report with three parameters defaulting to Unset.
QByteArray standIn(const QString& title)
{
    return ReportDialogScript::standIn(title, 3, {});
}

// What the viewer callback saw. An empty string is not Unset, so a parameter set to "" is still
// kept, as the third value of the all-clerks range run shows.
struct Shown
{
    bool opened = false;
    QString caption;
    bool groupTree = false;
    QString title;
    // Parameter values in order, with those still Unset left out.
    QStringList values;
};

// Picks the row of the pick list whose first cell begins with text.
std::function<void(QDialog&)> pickRow(const QString& text)
{
    // The text is captured by value, so the callback outlives this call. Each matching row becomes
    // current in turn, so the last match wins, and Select is clicked even if nothing matched. The
    // cast is unchecked, so the modal must be a PickListForm.
    return [text](QDialog& window) {
        auto& list = static_cast<PickListForm&>(window);
        for (int row = 0; row < list.grdDispWindow->rowCount(); ++row)
            if (list.grdDispWindow->item(row, 0)->text().startsWith(text))
                list.grdDispWindow->setCurrentCell(row, 0);
        list.cmdSelect->click();
    };
}

} // namespace

// The range, yearly and religion dialogs: their opening state, their code look-ups and
// refusals, and the statement, values and viewer of their reports.
class tst_SmallReportDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDialogScript::Home> home;
    // Rebuilt in init for every test and dropped in cleanup.
    std::unique_ptr<SessionDatabase> db;
    // Statements recorded by the replacement yearly procedure, cleared in init so each test sees
    // only its own.
    QStringList sent;
    // The registered yearly procedure, saved before it is replaced and put back in
    // cleanupTestCase.
    ProcFunction yearly;

    QString folder(const QString& relative) const { return home->folder(relative); }

    // Captures result and dialog by reference, so both must outlive the script run; each test
    // calls verify before they go out of scope.
    static void expectViewer(ScriptedPrompt& script, Shown& result, FormBase& dialog)
    {
        script.onModal(QStringLiteral("frmReportViewer"), [&result, &dialog](QDialog& viewer) {
            result.opened = true;
            result.caption = viewer.windowTitle();
            result.groupTree = static_cast<ReportViewerWindow&>(viewer).CRViewer1->groupTreeShown();
            // Checks that the dialog unloaded itself before the viewer opened.
            QVERIFY(!dialog.isLoaded());
            Report& report = *session().CurrentReport;
            result.title = report.title();
            for (int i = 0; i < report.parameterCount(); ++i)
                if (report.parameterValue(i).toString() != Unset)
                    result.values << report.parameterValue(i).toString();
            // Closing the viewer ends its modal run, so Show can return.
            viewer.close();
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        home = std::make_unique<ReportDialogScript::Home>();
        // The three reports are written to the shipped folder with their own names as titles.
        for (const char* file : {"AdmissionStatisticsByUser", "YearlyPatientPerArea", "Patient_By_Religion"})
            write(folder(QStringLiteral("shipped/REPORTS/%1.rpt").arg(QLatin1String(file))), standIn(QLatin1String(file)));
        // A customized yearly copy titled "Site copy"; the yearly test expects that title, which
        // shows the customized copy is chosen over the shipped one.
        write(folder(QStringLiteral("site/CUSTOMIZED/YearlyPatientPerArea.rpt")), standIn(QStringLiteral("Site copy")));
        // Must run before find, because the result of find is dereferenced without a check.
        Suite::registerProcedures();
        yearly = *Procedures::find(QStringLiteral("Patient_Data..sp_adm_YearlyPatientPerArea"));
        // The replacement formats its first two arguments into a statement, such as
        // '01/01/2024','12/31/2024' for 2024, and returns an empty result.
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_adm_YearlyPatientPerArea"),
                        [this](Conn&, const QVariantList& args) {
                            sent << QStringLiteral("Patient_Data..sp_adm_YearlyPatientPerArea '%1','%2'")
                                        .arg(args.value(0).toString(), args.value(1).toString());
                            return ProcResult{};
                        });
    }

    void cleanupTestCase()
    {
        Procedures::add(QStringLiteral("Patient_Data"), QStringLiteral("sp_adm_YearlyPatientPerArea"), yearly);
    }

    // CLERK1 is the current employee but is not inserted as a user, so the look-ups only find
    // CLERK2 and NURSE7.
    void init()
    {
        db = std::make_unique<SessionDatabase>();
        session().CurrentEmployeeCode = QStringLiteral("CLERK1");
        sent.clear();
        Conn& conn = db->conn();
        // The code search is rebuilt after the database, so it points at this test's connection.
        session().CodeSearch = std::make_unique<clsCodeSearch>();
        session().CodeSearch->Connection = &conn;
        const QString users = QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName) VALUES (?, ?, ?)");
        // Names are shown as "LastName, FirstName", so CLERK2 is expected as "DOS, BEN".
        for (const QVariantList& user : QList<QVariantList>{{QStringLiteral("CLERK2"), QStringLiteral("DOS"), QStringLiteral("BEN")},
                                                            {QStringLiteral("NURSE7"), QStringLiteral("SIETE"), QStringLiteral("CARA")}})
            conn.execute(users, user);
        insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES (?, ?)"),
                   {{QStringLiteral("RC"), QStringLiteral("ROMAN CATHOLIC")}, {QStringLiteral("IS"), QStringLiteral("ISLAM")}});
    }

    void cleanup()
    {
        // Releases the shared forms and clears the fixed clock, so the next test starts from a new
        // form and the real time.
        FormBase::releaseAll();
        Clock::setWorkstationNow(std::nullopt);
        db.reset();
    }

    // The range dialog opens from the first of the month to today with all clerks; "Specific"
    // opens the code box and "...", "All" closes and empties them.
    void rangeOpeningState()
    {
        // With a fixed now of 2024-03-15, the range opens from 2024-03-01 to 2024-03-15.
        Clock::setWorkstationNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        frmReportRange& w = FormBase::shared<frmReportRange>();
        // Load is called without Show, so there is no modal run and no script; Unload ends the
        // test.
        w.Load();
        QCOMPARE(w.dtpReportDate->date(), QDate(2024, 3, 1));
        QCOMPARE(w.dtpEndDate->date(), QDate(2024, 3, 15));
        QVERIFY(w.optButton[0].isChecked());
        QVERIFY(!w.txtUserID[0].isEnabled());
        QVERIFY(!w.cmdHelp[0].isEnabled());
        QVERIFY(w.txtUserID[1].isReadOnly());
        QCOMPARE(w.label2[1].text(), QStringLiteral("Admitting Statistic"));
        // The second option is "Specific", which enables the code box and "...".
        QTest::mouseClick(&w.optButton[1], Qt::LeftButton);
        QVERIFY(w.txtUserID[0].isEnabled());
        QVERIFY(w.cmdHelp[0].isEnabled());
        w.txtUserID[0].setText(QStringLiteral("CLERK2"));
        w.txtUserID[1].setText(QStringLiteral("DOS, BEN"));
        // Going back to "All" must disable the code box and empty both boxes.
        QTest::mouseClick(&w.optButton[0], Qt::LeftButton);
        QVERIFY(!w.txtUserID[0].isEnabled());
        QVERIFY(w.txtUserID[0].text().isEmpty());
        QVERIFY(w.txtUserID[1].text().isEmpty());
        w.Unload();
    }

    // A user's code is typed upper-cased and looked up when the box is left: a known code shows
    // the name; an unknown one, or one with a quote, "Invalid Code!" and the focus stays.
    void rangeUserLookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");   // empty: refused
        QTest::newRow("known, typed in lower case") << "clerk2" << "CLERK2" << "DOS, BEN";
        QTest::newRow("unknown") << "ZZZ9" << "ZZZ9" << "";
        // The quote keystroke is dropped, so "CLERK2'" shows as CLERK2 and is found.
        QTest::newRow("a quote is not typed") << "CLERK2'" << "CLERK2" << "DOS, BEN";
    }
    void rangeUserLookUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        frmReportRange& w = FormBase::shared<frmReportRange>();
        ScriptedPrompt script;
        QString shownCode;
        QString shownName;
        bool focusKept = false;
        script.onModal(QStringLiteral("frmReportRange"), [&](QDialog&) {
            QTest::mouseClick(&w.optButton[1], Qt::LeftButton);
            w.txtUserID[0].setFocus();
            // Lower-case keys are shown upper-cased, so "clerk2" reads CLERK2 before the box is
            // left.
            QTest::keyClicks(&w.txtUserID[0], typed);
            shownCode = w.txtUserID[0].text();
            // Tab leaves the box and starts the look-up; processEvents lets queued handling finish
            // before the name and focus are read.
            QTest::keyClick(&w.txtUserID[0], Qt::Key_Tab);
            QCoreApplication::processEvents();
            shownName = w.txtUserID[1].text();
            focusKept = QApplication::focusWidget() == &w.txtUserID[0];
            // Ends the run without a report, since no viewer is expected in any row.
            QTest::mouseClick(&w.cmdOptions[1], Qt::LeftButton);
        });
        // Only the refused rows expect the message.
        if (name.isEmpty())
            script.expectMessage(QStringLiteral("Invalid Code!"), vbOK);
        w.Show(true);
        script.verify();
        QCOMPARE(shownCode, code);
        QCOMPARE(shownName, name);
        QCOMPARE(focusKept, name.isEmpty());
    }

    // "..." picks from the clerks; OK with "Specific" and no clerk is refused; OK runs the report
    // for all clerks or the one chosen.
    void rangeRunsItsReport()
    {
        frmReportRange& w = FormBase::shared<frmReportRange>();
        ScriptedPrompt script;
        Shown all;
        Shown one;
        script.onModal(QStringLiteral("frmReportRange"), [&](QDialog&) {
            // The range runs across a leap day and a month end; the dates reach the report as
            // MM/dd/yyyy.
            w.dtpReportDate->setDate(QDate(2024, 2, 28));
            w.dtpEndDate->setDate(QDate(2024, 3, 2));
            QTest::mouseClick(&w.cmdOptions[0], Qt::LeftButton);
        });
        expectViewer(script, all, w);
        w.Show(true);
        script.verify();
        // With "All", the third value, the clerk, is "" rather than Unset.
        QCOMPARE(all.values, QStringList({"02/28/2024", "03/02/2024", ""}));
        QCOMPARE(all.caption, QStringLiteral("Admission Statistics by User"));
        QCOMPARE(all.title, QStringLiteral("AdmissionStatisticsByUser"));
        QVERIFY(all.groupTree);

        ScriptedPrompt second;
        second.onModal(QStringLiteral("frmReportRange"), [&](QDialog&) {
            w.dtpReportDate->setDate(QDate(2024, 2, 28));
            w.dtpEndDate->setDate(QDate(2024, 3, 2));
            // "Specific" with an empty code makes OK show a message while the dialog stays loaded.
            QTest::mouseClick(&w.optButton[1], Qt::LeftButton);
            QTest::mouseClick(&w.cmdOptions[0], Qt::LeftButton);
            QVERIFY(w.isLoaded());
            // "..." opens frmSearcher, where pickRow chooses the DOS row and fills both boxes with
            // CLERK2.
            QTest::mouseClick(&w.cmdHelp[0], Qt::LeftButton);
            QCOMPARE(w.txtUserID[0].text(), QStringLiteral("CLERK2"));
            QCOMPARE(w.txtUserID[1].text(), QStringLiteral("DOS, BEN"));
            QTest::mouseClick(&w.cmdOptions[0], Qt::LeftButton);
        });
        second.expectMessage(QStringLiteral("Please choose the user"), vbOK);
        second.onModal(QStringLiteral("frmSearcher"), pickRow(QStringLiteral("DOS")));
        expectViewer(second, one, w);
        w.Show(true);
        second.verify();
        QCOMPARE(one.values, QStringList({"02/28/2024", "03/02/2024", "CLERK2"}));
    }

    // The yearly dialog: the statement and the values for 2024 from the customized copy; Enter
    // presses OK, Escape Cancel; a key other than "A" runs nothing.
    void yearRunsItsReport_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("values");
        const QStringList statement{"Patient_Data..sp_adm_YearlyPatientPerArea '01/01/2024','12/31/2024'"};
        QTest::newRow("A with Enter") << "A" << false << statement
                                      << QStringList{"01/01/2024", "12/31/2024", "Total Outcome of Treatment"};
        QTest::newRow("A with Escape") << "A" << true << QStringList() << QStringList();
        QTest::newRow("another key") << "B" << false << QStringList() << QStringList();
    }
    void yearRunsItsReport()
    {
        QFETCH(QString, key);
        QFETCH(bool, escape);
        QFETCH(QStringList, statements);
        QFETCH(QStringList, values);
        // A fixed date in 2024 makes the year box open on 2024 and gives the range 01/01/2024 to
        // 12/31/2024.
        Clock::setWorkstationNow(QDateTime(QDate(2024, 7, 4), QTime(9, 0)));
        frmReportYear& w = FormBase::shared<frmReportYear>();
        // The report type is set before Show; only "A" has a report.
        w.setReportType(key);
        ScriptedPrompt script;
        Shown viewer;
        bool stayedOpen = false;
        script.onModal(QStringLiteral("frmReportYear"), [&](QDialog&) {
            QCOMPARE(w.dtpReportMonth->displayFormat(), QStringLiteral("yyyy"));
            QCOMPARE(w.dtpReportMonth->date().year(), 2024);
            w.activateWindow();
            w.dtpReportMonth->setFocus();
            // Return presses OK and Escape presses Cancel. With "B", Return leaves the dialog
            // open, and the second options button closes it.
            QTest::keyClick(w.dtpReportMonth, escape ? Qt::Key_Escape : Qt::Key_Return);
            stayedOpen = w.isLoaded();
            if (stayedOpen)
                QTest::mouseClick(&w.cmdOptions[1], Qt::LeftButton);
        });
        // Only the row that runs a report registers a viewer callback.
        if (!values.isEmpty())
            expectViewer(script, viewer, w);
        w.Show(true);
        script.verify();
        // The Escape and "B" rows must send no statement.
        QCOMPARE(sent, statements);
        QCOMPARE(viewer.values, values);
        QCOMPARE(stayedOpen, key != QLatin1String("A"));
        if (!values.isEmpty()) {
            QCOMPARE(viewer.caption, QStringLiteral("Yearly Patient By Area"));
            QCOMPARE(viewer.title, QStringLiteral("Site copy"));
            QVERIFY(viewer.groupTree);
        }
    }

    // The religion dialog: an empty box is refused; a code is looked up when the box is left;
    // "..." picks from the religions; OK hands the code and the name to the report.
    void religion_data()
    {
        // An empty typed value with pick set uses "..." instead of typing.
        QTest::addColumn<QString>("typed");       // empty with pick: "..."
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("message");     // shown on leaving the box or on OK
        QTest::addColumn<QStringList>("values");  // empty: no report
        QTest::newRow("empty box") << "" << false << "Please fill up religion ID box" << QStringList();
        // "rc" typed in lower case is looked up as RC.
        QTest::newRow("code typed") << "rc" << false << "" << QStringList{"RC", "ROMAN CATHOLIC"};
        QTest::newRow("picked") << "" << true << "" << QStringList{"IS", "ISLAM"};
        QTest::newRow("unknown code") << "XX" << false << "Invalid Code!" << QStringList();
    }
    void religion()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pick);
        QFETCH(QString, message);
        QFETCH(QStringList, values);
        frmSelectReligion& w = FormBase::shared<frmSelectReligion>();
        ScriptedPrompt script;
        Shown viewer;
        bool stayedOpen = false;
        // Driven as a modal window here, so that it has the focus; the main window opens it beside itself.
        script.onModal(QStringLiteral("frmSelectReligion"), [&](QDialog&) {
            w.txtReligionID->setFocus();
            QTest::keyClicks(w.txtReligionID, typed);
            if (pick)
                QTest::mouseClick(w.cmdSearchReligion, Qt::LeftButton);
            // Pressing OK moves the focus out of the box, so a typed code is looked up first; an
            // unknown code gives "Invalid Code!" and an empty box gives the fill-up message.
            QTest::mouseClick(w.Command2, Qt::LeftButton);
            stayedOpen = w.isLoaded();
            // Escape cancels whatever the box holds.
            if (stayedOpen)
                QTest::keyClick(&w, Qt::Key_Escape);
        });
        // Picking the ISLAM row from the code list fills the code IS and its name.
        if (pick)
            script.onModal(QStringLiteral("frmCodeList"), pickRow(QStringLiteral("ISLAM")));
        if (!message.isEmpty())
            script.expectMessage(message, vbOK);
        if (!values.isEmpty())
            expectViewer(script, viewer, w);
        w.Show(true);
        script.verify();
        QCOMPARE(viewer.values, values);
        // The dialog stays open exactly when no report ran, and after the Escape it must be
        // unloaded in every row.
        QCOMPARE(stayedOpen, values.isEmpty());
        QVERIFY(!w.isLoaded());
        if (!values.isEmpty()) {
            QCOMPARE(viewer.caption, QStringLiteral("Patient By Religion"));
            // Unlike the range and yearly reports, the religion report opens without the group
            // tree.
            QVERIFY(!viewer.groupTree);
        }
    }
};

} // namespace tst_smallreportdialogs

KORVIS_TEST_MAIN(tst_smallreportdialogs::tst_SmallReportDialogs)
#include "tst_smallreportdialogs.moc"
