/*
 * Tests the nursery window that lists newborn registrations waiting for admission and lets the
 * clerk revoke one or confirm it into the admission form. init seeds the admission fixture and
 * four registrations for the fixture's mother, installs a FakeMainWindow as the main window
 * services, and creates a new ScriptedPrompt; cleanup releases the shared forms before the
 * prompts, the services and the database. Each test opens the shared window with open(), then
 * queues expected messages and modal scripts on prompts, acts by clicking, and checks the grid and
 * the Status column in the database. Scripts for frmAdmitPatient inspect or fill the admission
 * form; one test also answers the login prompt and follows the admission through to its save.
 */
#include "TestMain.h"
#include "admission/entry/frmMotherList.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmNicuAdmittingCommunication.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/components/frmUserLogin.h"
#include "core/MainWindowServices.h"
#include "platform/suite/Suite.h"
#include "platform/ui/OptionButtons.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "CompleteAdmission.h"
#include "FormDriving.h"
#include "LoggedInUser.h"
#include "FakeMainWindow.h"
#include "ScriptedPrompt.h"
#include "TestPasswords.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTest>

namespace tst_nicuadmittingcommunication {

using namespace AdmissionFixture;

namespace {

// The tail of the message raised when another station set the status first; the baby's listed name
// and a space come before it.
const QString TakenElsewhere = QStringLiteral("has already been admitted or revoked by another station.");

// Column 0 is skipped, so index 0 of the result is the baby's name and index 2 is the birth
// column, for example "05/02/2024 06:45 AM" for row 0.
QStringList rowTexts(const frmNicuAdmittingCommunication& w, int row)
{
    QStringList texts;
    for (int column = 1; column < w.gridBabies->columnCount(); ++column)
        texts << w.gridBabies->item(row, column)->text();
    return texts;
}

// Column 1, the baby's formatted name, for each row in grid order.
QStringList listedBabies(const frmNicuAdmittingCommunication& w)
{
    QStringList babies;
    for (int row = 0; row < w.gridBabies->rowCount(); ++row)
        babies << w.gridBabies->item(row, 1)->text();
    return babies;
}

// textOrEmpty makes a NULL status and an empty one compare alike: NB1 has NULL and NB2 has '', and
// both give QString().
QString statusOf(Conn& conn, const QString& idNum)
{
    return conn.query(QStringLiteral("SELECT Status FROM Station.tbNewbornRegistration WHERE IDNum = ?"), {idNum})
        .textOrEmpty(QStringLiteral("Status"));
}

} // namespace

// The nursery's newborns waiting for admission: the list, revoking one, and admitting one with
// its mother's data.
class tst_NicuAdmittingCommunication : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdmissionFormSession> db;
    // Recreated in init and reset in cleanup, so answers queued in one test never carry over to
    // the next.
    std::unique_ptr<ScriptedPrompt> prompts;
    FakeMainWindow mainWindow;

    // Uses the form shared through FormBase and shows it modelessly, so the test acts on it
    // directly; cleanup's releaseAll drops it.
    frmNicuAdmittingCommunication& open()
    {
        frmNicuAdmittingCommunication& w = FormBase::shared<frmNicuAdmittingCommunication>();
        w.Load();
        w.show();
        return w;
    }

private Q_SLOTS:
    // Qt's test mode points standard writable locations at test directories for every test in this
    // class.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        db = std::make_unique<AdmissionFormSession>();
        insertAll(db->conn());
        // NB1 has a NULL status, NB2 an empty one, NB3 'O' and NB4 'R'. Only the first two are
        // listed, so NULL and empty both mean waiting, while 'O' and 'R' are left out.
        insertRows(db->conn(),
                   QStringLiteral("INSERT INTO Station.tbNewbornRegistration (IDNum, Status, MotherIDNum, BabyLastName, BabyFirstName, "
                                  "BabyMiddleName, Sex, BirthDateTime, RegisteredAt) VALUES (?, ?, ?, 'REYES', ?, 'LOPEZ', ?, ?, ?)"),
                   {{"NB1", QVariant(), MotherIDNum, "BABY GIRL", "F", SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(6, 45))),
                     SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(8, 0)))},
                    {"NB2", "", MotherIDNum, "BABY BOY", "M", SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(6, 50))),
                     SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(9, 0)))},
                    {"NB3", "O", MotherIDNum, "ADMITTED", "M", QVariant(), SqlDate::bind(QDateTime(QDate(2024, 5, 1), QTime(7, 0)))},
                    {"NB4", "R", MotherIDNum, "REVOKED", "M", QVariant(), SqlDate::bind(QDateTime(QDate(2024, 5, 1), QTime(7, 0)))}});
        // A clean fake for every test, installed below and removed again in cleanup.
        mainWindow = FakeMainWindow();
        setMainWindowServices(&mainWindow);
        prompts = std::make_unique<ScriptedPrompt>();
    }

    void cleanup()
    {
        // Forms are released first, while the prompts, services and database they may still use
        // exist.
        FormBase::releaseAll();
        prompts.reset();
        setMainWindowServices(nullptr);
        db.reset();
    }

    void listShowsPendingNewborns()
    {
        frmNicuAdmittingCommunication& w = open();
        // NB1 and NB2; the admitted and revoked registrations are not listed.
        QCOMPARE(w.gridBabies->rowCount(), 2);
        // Names read "LAST, FIRST MIDDLE", the birth is shown on a 12-hour clock with AM/PM, and
        // the mother's name and admission number follow.
        QCOMPARE(rowTexts(w, 0), (QStringList{"REYES, BABY GIRL LOPEZ", "F", "05/02/2024 06:45 AM", "REYES, ANA LOPEZ", MotherIDNum}));
        QCOMPARE(listedBabies(w).last(), QStringLiteral("REYES, BABY BOY LOPEZ"));
    }

    void revoke_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(vbNo);
        QTest::newRow("Yes") << int(vbYes);
    }

    void revoke()
    {
        QFETCH(int, answer);
        frmNicuAdmittingCommunication& w = open();
        // Row 1 is BABY BOY, registration NB2.
        w.gridBabies->setCurrentCell(1, 1);
        // With No, only the question is raised; with Yes, a confirmation follows.
        prompts->expectMessage(QStringLiteral("Are you sure that you want to revoke REYES, BABY BOY LOPEZ?"), answer);
        if (answer == vbYes)
            prompts->expectMessage(QStringLiteral("REYES, BABY BOY LOPEZ revoked."), vbOK);
        QTest::mouseClick(w.cmdRevoke, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        // Yes marks NB2 'R'; No leaves its empty status. NB1 is untouched either way.
        QCOMPARE(statusOf(db->conn(), QStringLiteral("NB2")), answer == vbYes ? QStringLiteral("R") : QString());
        QCOMPARE(statusOf(db->conn(), QStringLiteral("NB1")), QString());
        // A revoked baby leaves the list at once.
        QCOMPARE(w.gridBabies->rowCount(), answer == vbYes ? 1 : 2);
    }

    // Another station admits or revokes the newborn while it is listed here: the clerk is told,
    // the other station's mark stays, and the list is read again.
    void takenByAnotherStation_data()
    {
        QTest::addColumn<bool>("revoking");
        QTest::addColumn<QString>("otherStatus");
        QTest::newRow("revoke after admitted") << true << "O";
        QTest::newRow("revoke after revoked") << true << "R";
        // Admitting asks no question, so only the taken-elsewhere message is expected on that
        // road.
        QTest::newRow("admit after admitted") << false << "O";
    }

    void takenByAnotherStation()
    {
        QFETCH(bool, revoking);
        QFETCH(QString, otherStatus);
        frmNicuAdmittingCommunication& w = open();
        w.gridBabies->setCurrentCell(0, 1);
        // A second connection changes NB1 after it was listed here, standing for the other
        // station.
        db->openAnother()->execute(QStringLiteral("UPDATE Station.tbNewbornRegistration SET Status = ? WHERE IDNum = 'NB1'"),
                                   {otherStatus});
        if (revoking)
            prompts->expectMessage(QStringLiteral("Are you sure that you want to revoke"), vbYes);
        // Raised whether revoking or admitting, instead of changing the status.
        prompts->expectMessage(QStringLiteral("REYES, BABY GIRL LOPEZ ") + TakenElsewhere, vbOK);
        QTest::mouseClick(revoking ? w.cmdRevoke : w.cmdConfirm, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        // The other station's 'O' or 'R' is kept, not overwritten.
        QCOMPARE(statusOf(db->conn(), QStringLiteral("NB1")), otherStatus);
        // The list is read again and only NB2 remains.
        QCOMPARE(listedBabies(w), QStringList{"REYES, BABY BOY LOPEZ"});
    }

    // A double-click admits: the admission form opens for a new patient with the registration's
    // number, the baby's name, and the mother's address, spouse, contact and informant; the mother
    // has no guarantor.
    // The main list's reload may have put its highlighted admission into CurrentIDNum meanwhile,
    // in a session without an earlier new admission: the form opens on a new patient all the same.
    void admitHandsOverMothersData_data()
    {
        QTest::addColumn<QString>("leftOver");
        QTest::newRow("nothing left over") << QString();
        // ConfinedIDNum is the fixture's confined surgical admission, standing for what the main
        // list had highlighted.
        QTest::newRow("the list's highlighted admission") << ConfinedIDNum;
    }

    void admitHandsOverMothersData()
    {
        QFETCH(QString, leftOver);
        // Set before the form opens so the form must ignore it.
        handOver().CurrentIDNum = leftOver;
        session().ReloadOnSearch = false;
        // The mother's informant row is where the father, notify and informant boxes get LUIS
        // REYES, his address and relation, and the phone number.
        db->conn().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientInformant (IDNum, InformantName, InformantAddress, "
                                          "InformantRelation, InformantTelNum) VALUES (?, 'LUIS REYES', '21 LUNA ST.', 'HUSBAND', '0917')"),
                           {MotherIDNum});
        frmNicuAdmittingCommunication& w = open();
        prompts->onModal(QStringLiteral("frmAdmitPatient"), [](QDialog& window) {
            auto& form = static_cast<frmAdmitPatient&>(window);
            QVERIFY(form.NewAdmission());
            QVERIFY(form.NewPatient());
            QCOMPARE(form.strHospnum, QStringLiteral("New"));
            QCOMPARE(form.txtHospNum->text(), QStringLiteral("New"));
            QCOMPARE(form.txtAdmStatus->text(), QStringLiteral("New Admission"));
            QCOMPARE(form.MotherIDNum, MotherIDNum);
            // The mother's middle name LOPEZ is cut to its initial.
            QCOMPARE(form.txtMother[0].text(), QStringLiteral("REYES, ANA L."));
            QCOMPARE(form.txtPatientName[1].text(), QStringLiteral("BABY GIRL"));
            // Option 1 for the registration's sex, F.
            QCOMPARE(selectedOption(form.optSex), 1);
            QCOMPARE(form.txtBirthDate->text(), QStringLiteral("05/02/2024"));
            QCOMPARE(form.BirthTime->time(), QTime(6, 45));
            QCOMPARE(form.txtService[0].text(), QStringLiteral("13"));
            // The account's people come from the mother's admission: nothing to copy, and the
            // baby's own choices open.
            QVERIFY(form.btnCopy->isHidden());
            // Not force-disabled: the newborn choices stay open to the clerk.
            QVERIFY(!form.fraNewBornBaby->testAttribute(Qt::WA_ForceDisabled));
            QCOMPARE(form.txtPersonal[1].text(), QStringLiteral("21 LUNA ST."));
            QCOMPARE(form.txtPersonal[3].text(), QStringLiteral("SAN ISIDRO"));
            QCOMPARE(form.txtPersonal[4].text(), QStringLiteral("CEBU CITY, CEBU"));
            QCOMPARE(form.txtZipcode->text(), QStringLiteral("6000"));
            QCOMPARE(form.txtNationality->text(), QStringLiteral("FIL"));
            QCOMPARE(form.txtReligion->text(), QStringLiteral("RC"));
            QCOMPARE(form.txtFather[0].text(), QStringLiteral("LUIS REYES"));
            QCOMPARE(form.txtNotify[0].text(), QStringLiteral("LUIS REYES"));
            QCOMPARE(form.txtNotify[3].text(), QStringLiteral("HUSBAND"));
            QCOMPARE(form.txtInformant[0].text(), QStringLiteral("LUIS REYES"));
            QCOMPARE(form.txtInformant[2].text(), QStringLiteral("0917"));
            // The mother has no guarantor, so the box stays empty.
            QCOMPARE(form.txtGuarantor[0].text(), QString());
            // Unloaded without saving, which is what leaves NB1 waiting afterwards.
            form.Unload();
        });
        const QPoint cell = w.gridBabies->visualItemRect(w.gridBabies->item(0, 1)).center();
        // A single click on the baby's cell, then the double-click that admits.
        QTest::mouseClick(w.gridBabies->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(w.gridBabies->viewport(), Qt::LeftButton, {}, cell);
        QVERIFY(prompts->allAnswered());
        // Closed unsaved, the newborn still waits.
        QCOMPARE(statusOf(db->conn(), QStringLiteral("NB1")), QString());
        QCOMPARE(w.gridBabies->rowCount(), 2);
    }

    // The birth's date and time come from the registration, for each baby the same window
    // admits, not from the baby admitted before. A nursery may register a baby before the time
    // of birth is written: it is listed with an empty cell, and the form's birth boxes are left
    // for the clerk.
    void admitShowsTheBirth_data()
    {
        QTest::addColumn<QVariant>("born");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("dateShown");
        QTest::addColumn<QString>("timeShown");
        // 20:39 is listed as 08:39 PM, showing the 12-hour clock.
        QTest::newRow("evening birth") << QVariant(SqlDate::bind(QDateTime(QDate(2024, 5, 3), QTime(20, 39))))
                                       << "05/03/2024 08:39 PM" << "05/03/2024" << "08:39 PM";
        // Five minutes past midnight reads as 12:05 AM, not 00:05.
        QTest::newRow("just after midnight") << QVariant(SqlDate::bind(QDateTime(QDate(2024, 5, 4), QTime(0, 5))))
                                             << "05/04/2024 12:05 AM" << "05/04/2024" << "12:05 AM";
        // A NULL birth gives an empty list cell, the date box's empty mask and a midnight time.
        QTest::newRow("time of birth not yet written") << QVariant() << "" << "  /  /    " << "12:00 AM";
    }

    void admitShowsTheBirth()
    {
        QFETCH(QVariant, born);
        QFETCH(QString, listed);
        QFETCH(QString, dateShown);
        QFETCH(QString, timeShown);
        // No Status is given, so NB5 is NULL and listed; with no middle name it reads "REYES, BABY
        // TWO".
        db->conn().execute(QStringLiteral("INSERT INTO Station.tbNewbornRegistration (IDNum, MotherIDNum, BabyLastName, BabyFirstName, "
                                          "Sex, BirthDateTime, RegisteredAt) VALUES ('NB5', ?, 'REYES', 'BABY TWO', 'M', ?, ?)"),
                           {MotherIDNum, born, SqlDate::bind(QDateTime(QDate(2024, 5, 4), QTime(9, 30)))});
        frmNicuAdmittingCommunication& w = open();
        QCOMPARE(listedBabies(w), (QStringList{"REYES, BABY GIRL LOPEZ", "REYES, BABY BOY LOPEZ", "REYES, BABY TWO"}));
        QCOMPARE(rowTexts(w, 0).at(2), QStringLiteral("05/02/2024 06:45 AM"));
        QCOMPARE(rowTexts(w, 2).at(2), listed);
        QStringList shown;
        // Records what the date and time boxes show, then unloads the form without saving.
        const auto readBirth = [&shown](QDialog& window) {
            auto& form = static_cast<frmAdmitPatient&>(window);
            shown << form.txtBirthDate->displayText() << form.BirthTime->text();
            form.Unload();
        };
        prompts->onModal(QStringLiteral("frmAdmitPatient"), readBirth);
        // One script for each of the two admissions below, used in order.
        prompts->onModal(QStringLiteral("frmAdmitPatient"), readBirth);
        w.gridBabies->setCurrentCell(0, 1);
        QTest::mouseClick(w.cmdConfirm, Qt::LeftButton);
        // The last row is NB5.
        w.gridBabies->setCurrentCell(w.gridBabies->rowCount() - 1, 1);
        QTest::mouseClick(w.cmdConfirm, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        // The first admission's birth is followed by NB5's own, so the second form must not keep
        // 06:45 AM from the first.
        QCOMPARE(shown, (QStringList{"05/02/2024", "06:45 AM", dateShown, timeShown}));
    }

    // Every heading shows its caption whole as the header draws it, bold when its column is
    // highlighted: the section is at least as wide as the header view asks for it and as the
    // style needs for the caption in the bold font with its margins, and the caption fits the
    // label's room inside the section. The columns still fit the list without scrolling sideways.
    void headingsFitTheirCaptions()
    {
        frmNicuAdmittingCommunication& w = open();
        const QHeaderView& header = *w.gridBabies->horizontalHeader();
        // The whole header fits the viewport, so the list needs no sideways scrolling.
        QVERIFY2(header.length() <= w.gridBabies->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(header.length()).arg(w.gridBabies->viewport()->width())));
        QFont bold = header.font();
        // Bold because a highlighted column's caption is drawn bold, and the bold font is the
        // wider case.
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        for (int column = 0; column < w.gridBabies->columnCount(); ++column) {
            QStyleOptionHeader heading;
            heading.initFrom(&header);
            heading.fontMetrics = boldMetrics;
            heading.text = w.gridBabies->horizontalHeaderItem(column)->text();
            heading.section = column;
            // Columns without a caption have nothing to fit and are skipped.
            if (heading.text.isEmpty())
                continue;
            const int width = header.sectionSize(column);
            const QString shown = QStringLiteral("%1: section %2, ").arg(heading.text).arg(width);
            // The header's own size hint must fit in the section.
            QVERIFY2(header.sectionSizeHint(column) <= width,
                     qPrintable(shown + QStringLiteral("the header asks %1").arg(header.sectionSizeHint(column))));
            // The style's size for the section with the caption in bold, margins included.
            const QSize needed = header.style()->sizeFromContents(QStyle::CT_HeaderSection, &heading, QSize(), &header);
            QVERIFY2(needed.width() <= width, qPrintable(shown + QStringLiteral("the style needs %1").arg(needed.width())));
            // The rect is set to the actual section so the style reports the label's room inside
            // it.
            heading.rect = QRect(0, 0, width, header.height());
            const QRect label = header.style()->subElementRect(QStyle::SE_HeaderLabel, &heading, &header);
            // The caption's bold width must fit that room, or it would be elided.
            QVERIFY2(boldMetrics.horizontalAdvance(heading.text) <= label.width(),
                     qPrintable(shown + QStringLiteral("the label's room %1").arg(label.width())));
        }
    }

    // A form that fails to load has told the clerk why: it is neither filled with the baby's
    // data nor shown, the newborn still waits in the list, and the form opened next by another
    // road carries no registration: its newborn asks for the mother.
    void failedLoadLeavesTheFormUnfilled()
    {
        // Renaming a code table makes the admission form's Load fail.
        db->conn().execute(QStringLiteral("ALTER TABLE Build_File.tbCoCivilStatus RENAME TO tbCoCivilStatusAway"));
        frmNicuAdmittingCommunication& w = open();
        w.gridBabies->setCurrentCell(0, 1);
        // Answers the one message raised, whatever its text.
        prompts->answer(vbOK);
        QTest::mouseClick(w.cmdConfirm, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        QCOMPARE(prompts->shown().size(), 1);
        // The message names the missing table.
        QVERIFY2(prompts->shown().at(0).text.contains(QLatin1String("tbcocivilstatus"), Qt::CaseInsensitive),
                 qPrintable(prompts->shown().at(0).text));

        // The same shared form the failed admission tried to load.
        frmAdmitPatient& form = FormBase::shared<frmAdmitPatient>();
        QVERIFY(!form.isLoaded());
        QVERIFY(!form.isVisible());
        // Boxes the baby's or mother's data would have filled; each must be empty.
        const QList<QLineEdit*> boxes{&form.txtPatientName[0], &form.txtPatientName[1], &form.txtService[0], &form.txtPersonal[1],
                                      form.txtZipcode, &form.txtFather[0], &form.txtNotify[0], &form.txtInformant[0], &form.txtMother[0]};
        for (QLineEdit* box : boxes)
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName() + QStringLiteral(": ") + box->text()));
        QVERIFY(form.MotherIDNum.isEmpty());
        // The birth time is still midnight, not 06:45.
        QCOMPARE(form.BirthTime->time(), QTime(0, 0));
        QCOMPARE(statusOf(db->conn(), QStringLiteral("NB1")), QString());
        QCOMPARE(w.gridBabies->rowCount(), 2);

        // The table is restored so the form opened next loads.
        db->conn().execute(QStringLiteral("ALTER TABLE Build_File.tbCoCivilStatusAway RENAME TO tbCoCivilStatus"));
        // A new admission of a new patient, opened directly and not from the list.
        form.setNewAdmission(true);
        form.setNewPatient(true);
        form.setIDNumber(QStringLiteral("New"));
        form.setHospitalNumber(QStringLiteral("New"));
        form.Load();
        QVERIFY(form.isLoaded());
        // Option 0, a two-day age and service 13 take the form down the newborn road.
        selectOption(form.optSex, 0);
        form.txtAge->setText(QStringLiteral("2D0M0Y"));
        form.txtService[0].setText(QStringLiteral("13"));
        prompts->onModal(QStringLiteral("frmMotherList"), [](QDialog& window) {
            static_cast<frmMotherList&>(window).btnExit->click();
        });
        // The mother list is exited with nothing chosen, which raises this message.
        prompts->expectMessage(QStringLiteral("You need to select Mother for the new born child."), vbOK);
        bool cancel = true;
        // The validation ends with cancel false, so the service entry is accepted after the mother
        // question.
        form.txtService_Validate(0, cancel);
        QVERIFY(!cancel);
        QVERIFY(prompts->allAnswered());
        // Copy is offered on this road, unlike in a form opened from the list.
        QVERIFY(!form.btnCopy->isHidden());
        form.Unload();
    }

    // Admitted from the list, the baby's own choices are the clerk's to make as on the Mother
    // List's road: the tag is ticked, the admission saved, and the registration accepted.
    void admittedNewbornIsSavedAndAccepted()
    {
        Conn& conn = db->conn();
        const QString password = QStringLiteral("Mabuhay-2024!");
        // The clerk's password is stored only as its hash; the login prompt below types the plain
        // text.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, Position, "
                                    "PasswordHash, IsSupervisor, Active) VALUES ('CLERK1', 'REYES', 'ANA', 'CRUZ', 'Clerk', ?, 0, 1)"),
                     {testPasswordHash(password)});
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUserDepartment (EmployeeID, DeptCode) VALUES ('CLERK1', '1')"));
        // The login row's sequence 1 matches session().LogSequence set below.
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdm_UserLogin (LogSequence, EmployeeID, LoginDate, Remarks) "
                                    "VALUES (1, 'CLERK1', ?, 'LogIn:')"),
                     {SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(7, 0)))});
        session().LogSequence = 1;
        session().CurrentEmployeeCode = QStringLiteral("CLERK1");
        session().CurrentUser = std::make_unique<LoggedInUser>(conn, QStringLiteral("CLERK1"), QStringLiteral("ANA C. REYES"));
        // The patient search connection must open before an admission can be saved.
        QVERIFY(db->connectPatientSearch());

        frmNicuAdmittingCommunication& w = open();
        bool frameOpen = false;
        bool copyOffered = true;
        prompts->onModal(QStringLiteral("frmAdmitPatient"), [&frameOpen, &copyOffered](QDialog& window) {
            auto& form = static_cast<frmAdmitPatient&>(window);
            // The frame's own setting: the admission pages open once the personal data are in.
            frameOpen = !form.fraNewBornBaby->testAttribute(Qt::WA_ForceDisabled);
            copyOffered = !form.btnCopy->isHidden();
            CompleteAdmission::Knobs knobs;
            knobs.kind = CompleteAdmission::Kind::Newborn;
            // The newborn choices are left to the clicks below rather than filled by
            // CompleteAdmission.
            knobs.newbornChoices = false;
            CompleteAdmission::fill(form, knobs);
            // Enter on the birth date: no patient on file matches, the admission pages open.
            form.CheckPatientMatch();
            for (QRadioButton* choice : {&form.optWellBaby[0], &form.optInborn[0], &form.optNormal[0]}) {
                bringIntoView(choice);
                QTest::mouseClick(choice, Qt::LeftButton);
            }
            // Starts the save that leads to the login prompt and the saved message queued below.
            form.cmdOptions_Click(0);
        });
        // The login is named "frmValidateUser" but is an frmUserLogin.
        prompts->onModal(QStringLiteral("frmValidateUser"), [password](QDialog& window) {
            auto& login = static_cast<frmUserLogin&>(window);
            login.txtPassword->setText(password);
            QTest::mouseClick(login.cmdOK, Qt::LeftButton);
        });
        // The nursery holds a baby but has free beds: no occupancy question.
        prompts->expectMessage(QStringLiteral("Admission Successfully Saved."), vbOK);
        w.gridBabies->setCurrentCell(0, 1);
        QTest::mouseClick(w.cmdConfirm, Qt::LeftButton);
        QVERIFY(prompts->allAnswered());
        QVERIFY(frameOpen);
        QVERIFY(!copyOffered);

        // Saving marks the registration admitted ('O') and stamps AcceptedDateTime.
        const Recordset registration =
            conn.query(QStringLiteral("SELECT Status, AcceptedDateTime FROM Station.tbNewbornRegistration WHERE IDNum = 'NB1'"));
        QCOMPARE(registration.textOrEmpty(QStringLiteral("Status")), QStringLiteral("O"));
        QVERIFY(!registration.isNull(QStringLiteral("AcceptedDateTime")));
        // Finds the baby's admission by first name and service 13; exactly one must exist.
        const Recordset admission = conn.query(QStringLiteral("SELECT p.IDNum, p.isWellBaby, p.MotherIDNum, m.BirthDate "
                                                              "FROM Patient_Data.tbPatient p "
                                                              "JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                                                              "WHERE m.FirstName = 'BABY GIRL' AND p.ServiceID = '13'"));
        QCOMPARE(admission.RecordCount(), 1);
        QCOMPARE(admission.integer(QStringLiteral("isWellBaby")), 1);
        QCOMPARE(admission.textOrEmpty(QStringLiteral("MotherIDNum")), MotherIDNum);
        // The registration's moment of birth, as the form showed it and the clerk left it.
        QCOMPARE(admission.dateTime(QStringLiteral("BirthDate")), QDateTime(QDate(2024, 5, 2), QTime(6, 45)));
        // The admission's baby log entry is tagged 'Y'.
        QCOMPARE(conn.query(QStringLiteral("SELECT Tag FROM Patient_Data.tbAdmAdmitBabyLogs WHERE IDNum = ?"),
                            {admission.textOrEmpty(QStringLiteral("IDNum"))})
                     .textOrEmpty(QStringLiteral("Tag")),
                 QStringLiteral("Y"));
        // The accepted baby leaves the list.
        QCOMPARE(listedBabies(w), QStringList{QStringLiteral("REYES, BABY BOY LOPEZ")});
    }
};

} // namespace tst_nicuadmittingcommunication

KORVIS_TEST_MAIN(tst_nicuadmittingcommunication::tst_NicuAdmittingCommunication)
#include "tst_nicuadmittingcommunication.moc"
