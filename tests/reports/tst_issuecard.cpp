/*
 * Tests the ID card window: looking a patient up by hospital number or by name, the boxes it
 * fills, and the card report it prints. Each slot first gets a fresh database session with the
 * fixture patients inserted, the company name set and the workstation clock fixed at 3 May 2024
 * 9:00. It then opens the shared window and drives it by keys or toolbar calls. Any message or
 * modal window the action raises must be scripted on a ScriptedPrompt before the action runs, and
 * is checked with verify afterwards. cleanup releases the forms before it drops the clock and the
 * session.
 */
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "BarcodeReader.h"
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "platform/ui/PickListForm.h"
#include "reports/ReportFiles.h"
#include "reports/frmIssueCard.h"
#include "reports/frmReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

namespace tst_issuecard {

namespace {

using namespace AdmissionFixture;

// Hands back the shared frmIssueCard after Load and Show. Within a test, later calls reach the
// same instance until cleanup releases all forms.
frmIssueCard& openWindow()
{
    frmIssueCard& w = FormBase::shared<frmIssueCard>();
    w.Load();
    w.Show(false);
    // The clerk works in the window: it is the active one, so its boxes take the focus.
    QApplication::setActiveWindow(&w);
    return w;
}

// The clerk types into the hospital-number box and presses Enter.
void typeAndEnter(frmIssueCard& w, const QString& text)
{
    // Focusing the box and selecting its text first makes the typed keys replace what the box held
    // instead of adding to it. The Return key then fires the look-up.
    w.txtHospNum->setFocus();
    w.txtHospNum->selectAll();
    QTest::keyClicks(w.txtHospNum, text);
    QTest::keyClick(w.txtHospNum, Qt::Key_Return);
}

// Lists the ten particulars boxes in screen order. Joining them gives an empty string only when
// every box is blank.
QStringList particulars(const frmIssueCard& w)
{
    return {w.txtPatientName->text(), w.txtBirthDate->text(), w.txtAge->text(),        w.txtSex->text(),
            w.txtBloodType->text(),   w.txtAddress[0].text(), w.txtAddress[1].text(), w.txtAddress[2].text(),
            w.txtTelnum->text(),      w.txtPersontonotify->text()};
}

} // namespace

// The ID card window: the look-up by number or name, and the card it prints.
class tst_IssueCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdmissionFormSession> db;

private Q_SLOTS:
    void init()
    {
        // A fresh session for each slot means every look-up sees only the fixture rows, whatever
        // an earlier slot did.
        db = std::make_unique<AdmissionFormSession>();
        insertAll(db->conn());
        session().CompanyName = QStringLiteral("TEST HOSPITAL");
        // The fixed clock makes the shown age predictable. For a birth date of 03/15/1978, on
        // 05/03/2024 the birthday has passed, so the age is 2024 − 1978 = 46.
        Clock::setWorkstationNow(QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
    }
    void cleanup()
    {
        // Forms are released first, then the clock is cleared with an empty date-time, and the
        // database goes last.
        FormBase::releaseAll();
        Clock::setWorkstationNow({});
        db.reset();
    }

    // The box as the window opens: empty, focused, highlighted, and Print waiting for a patient.
    void opensEmptyInTheNumberBox()
    {
        frmIssueCard& w = openWindow();
        // The number box only holds the focus because openWindow made the window the active one.
        QCOMPARE(QApplication::focusWidget(), w.txtHospNum);
        QCOMPARE(w.txtHospNum->text(), QString());
        // The highlight is shown as a background colour in the number box that differs from the
        // name box's.
        QVERIFY(w.txtHospNum->palette().color(QPalette::Base) != w.txtPatientName->palette().color(QPalette::Base));
        QVERIFY(!w.btnCard->isEnabled());
        // Nothing from an earlier patient shows in a new window.
        QVERIFY(particulars(w).join(QString()).isEmpty());
    }

    // What the clerk types finds the patient, or tells that nobody was found.
    void lookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pickRow");   // -1: no pick list
        QTest::addColumn<QString>("found");  // empty: "Patient not found."
        QTest::newRow("hospital number") << ConfinedHospNum << -1 << ConfinedHospNum;
        // Blanks around a typed number are dropped before the look-up.
        QTest::newRow("hospital number with blanks around") << "  " + NewbornHospNum + " " << -1 << NewbornHospNum;
        QTest::newRow("unknown number") << "9999999" << -1 << "";
        // A typed "last, first" is matched without regard to letter case.
        QTest::newRow("name with one match, letters typed small") << "reyes, ana" << -1 << MotherHospNum;
        QTest::newRow("name parts as prefixes") << "RE, BA, LO" << -1 << NewbornHospNum;
        // "REYES," matches two patients, listed mother first and newborn second, so row 1 picks
        // the newborn.
        QTest::newRow("name with several matches: the second picked") << "REYES," << 1 << NewbornHospNum;
        QTest::newRow("name with several matches: the first picked") << "REYES," << 0 << MotherHospNum;
        QTest::newRow("name with no match") << "ZAMORA, JUAN" << -1 << "";
        // A comma with no name parts on either side finds nobody and gives the not-found message.
        QTest::newRow("a lone comma is no name") << "," << -1 << "";
    }
    void lookUp()
    {
        QFETCH(QString, typed);
        QFETCH(int, pickRow);
        QFETCH(QString, found);
        frmIssueCard& w = openWindow();
        // The script must be set before typing, because the message or the pick list appears while
        // Enter is being handled.
        ScriptedPrompt script;
        if (found.isEmpty())
            script.expectMessage(QStringLiteral("Patient not found."), vbOK);
        QStringList listed;
        if (pickRow >= 0)
            script.onModal(QStringLiteral("frmPatientList"), [&](QDialog& window) {
                auto& list = static_cast<PickListForm&>(window);
                for (int row = 0; row < list.grdDispWindow->rowCount(); ++row)
                    listed << list.grdDispWindow->item(row, 0)->text() + QLatin1Char('|') + list.grdDispWindow->item(row, 1)->text()
                                  + QLatin1Char('|') + list.grdDispWindow->item(row, 2)->text();
                list.grdDispWindow->setCurrentCell(pickRow, 0);
                list.cmdSelect->click();
            });

        typeAndEnter(w, typed);

        // Fails if a scripted message or modal window never appeared.
        script.verify();
        QCOMPARE(w.shownHospNum(), found);
        // Print is enabled exactly when a patient was found.
        QCOMPARE(w.btnCard->isEnabled(), !found.isEmpty());
        if (found.isEmpty()) {
            QVERIFY(particulars(w).join(QString()).isEmpty());
        } else {
            QCOMPARE(w.txtHospNum->text(), found);
            QVERIFY(!w.txtPatientName->text().isEmpty());
        }
        if (pickRow >= 0)
            QCOMPARE(listed, (QStringList{"REYES, ANA LOPEZ|" + MotherHospNum + "|" + listed.value(0).section('|', 2),
                                          "REYES, BABY BOY LOPEZ|" + NewbornHospNum + "|05/01/2024"}));
    }

    // The boxes show the patient record; the age is whole years today.
    void particularsOfThePatient()
    {
        frmIssueCard& w = openWindow();
        typeAndEnter(w, ConfinedHospNum);
        // The age "46" is the fixed clock date against the 03/15/1978 birth date.
        QCOMPARE(particulars(w), (QStringList{"O`NEIL, MARY GRACE DELA PAZ", "03/15/1978", "46", "F", "O+", "12 ACACIA ST.",
                                              "SAN ISIDRO", "CEBU CITY, CEBU", "032-555-0101", "JOHN O`NEIL"}));
        // The barcode control carries the hospital number, the same value the printed card's
        // barcode must read back as.
        QCOMPARE(w.barIDNum->value(), ConfinedHospNum);
    }

    // Leaving a changed box looks the patient up as Enter does; leaving it unchanged does not.
    void leavingTheBoxLooksUp()
    {
        frmIssueCard& w = openWindow();
        w.txtHospNum->setFocus();
        QTest::keyClicks(w.txtHospNum, MaleHospNum);
        // SendTab moves the focus out of the box, and processEvents lets the focus-out look-up run
        // before the check.
        w.SendTab();
        QCoreApplication::processEvents();
        QCOMPARE(w.shownHospNum(), MaleHospNum);
        // Back in and out again without a change: no second look-up, nothing asked.
        w.txtHospNum->setFocus();
        w.SendTab();
        QCoreApplication::processEvents();
        // No prompt is scripted here, so a second look-up that asked anything would go unanswered.
        QCOMPARE(w.shownHospNum(), MaleHospNum);
    }

    // Print asks first: No prints nothing; Yes shows the card, with the hospital number and the
    // issuing section as its values, from where the clerk prints.
    void printAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(vbNo);
        QTest::newRow("yes") << int(vbYes);
    }
    void printAsksFirst()
    {
        QFETCH(int, answer);
        frmIssueCard& w = openWindow();
        typeAndEnter(w, ConfinedHospNum);
        ScriptedPrompt script;
        // The question is answered with the row's Yes or No.
        script.expectMessage(QStringLiteral("Do you want to issue card?"), answer);
        QStringList lines;
        QStringList barcodes;
        int pages = 0;
        if (answer == vbYes)
            script.onModal(QStringLiteral("frmReportViewer"), [&](QDialog& viewer) {
                QCOMPARE(viewer.windowTitle(), QStringLiteral("Discount Card"));
                const std::shared_ptr<Report>& card = static_cast<ReportViewerWindow&>(viewer).CRViewer1->reportSource();
                QCOMPARE(card->definition().file, ProgramFolderReport(QStringLiteral("rptAdmissionCard.rpt")));
                QCOMPARE(card->parameterValue(0).toString(), ConfinedHospNum);
                QCOMPARE(card->parameterValue(1).toString(), QStringLiteral("Admission"));
                pages = card->pages().pageCount();
                lines = card->pages().pageText(0).split(QLatin1Char('\n'));
                // Reads the barcode out of every picture on the first page.
                for (const PagePicture& picture : card->pages().pages.at(0).pictures)
                    barcodes += ReadBarcodes(picture.image);
                viewer.close();
            });

        w.Toolbar1_ButtonClick(QStringLiteral("Card"));

        script.verify();
        // The question offers Yes and No buttons.
        QCOMPARE(script.shown().at(0).buttons, int(vbYesNo));
        // The card window stays loaded after either answer.
        QVERIFY(w.isLoaded());
        if (answer == vbNo) {
            // Answering No leaves no current report in the session.
            QVERIFY(!session().CurrentReport);
            return;
        }
        QCOMPARE(pages, 1);
        // The stored "F" is printed as "Female", and the three address boxes run together on one
        // line.
        QCOMPARE(lines, (QStringList{"TEST HOSPITAL - Admission", "O`NEIL, MARY GRACE DELA PAZ",
                                     "Hospital No. " + ConfinedHospNum + "   Born 03/15/1978",
                                     "Sex Female   B.T. O+   Tel. 032-555-0101", "12 ACACIA ST. SAN ISIDRO, CEBU CITY, CEBU",
                                     "Contact: JOHN O`NEIL"}));
        QCOMPARE(barcodes, QStringList{ConfinedHospNum});
    }

    // Exit Printing closes the window.
    void exitCloses()
    {
        frmIssueCard& w = openWindow();
        w.Toolbar1_ButtonClick(QStringLiteral("Exit"));
        // Exit unloads the window, so it is no longer loaded.
        QVERIFY(!w.isLoaded());
    }
};

} // namespace tst_issuecard

KORVIS_TEST_MAIN(tst_issuecard::tst_IssueCard)
#include "tst_issuecard.moc"
