/*
 * Tests the SMS notification dialog opened from the admission form, and the four choices the form
 * keeps for the admission it shows. Each test function gets a new seeded session database and a
 * new form. showAdmission loads an admission into the form, and openFromTheForm presses the SMS
 * button while a scripted prompt hands the modal dialog to a lambda that ticks boxes and closes
 * it. Afterwards the test compares form->SMSOption, four ints ordered RD, PB, XR, LR, or its text
 * from smsChoicesText. cleanup destroys the form before the database it was built against.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmSMS.h"
#include "core/Session.h"
#include "platform/components/clsAdmission.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>

namespace tst_sms {

using Choices = std::array<int, 4>;

namespace {

using namespace AdmissionFixture;

// Reads the boxes in the same RD, PB, XR, LR order as Choices, so the result lines up index by
// index with SMSOption.
std::array<bool, 4> ticked(const frmSMS& window)
{
    return {window.chkRD->isChecked(), window.chkPB->isChecked(), window.chkXR->isChecked(), window.chkLR->isChecked()};
}

} // namespace

// The SMS notification choices: the window opened from the admission form's SMS button, and the
// four values the form keeps for the admission it shows. The confined admission has "0101"
// stored: Patient Bill and Laboratory Result.
class tst_SMS : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensOnTheStoredChoices_data();
    void opensOnTheStoredChoices();
    void okKeepsTheClicks();
    void enterPressesOK();
    void closeBoxDropsTheClicks();
    void newAdmissionStartsUnticked();
    void choicesFollowTheAdmissionShown();
    void choiceNoBoxStandsForIsKept_data();
    void choiceNoBoxStandsForIsKept();
    void layout();

private:
    void showAdmission(const QString& idNum);
    // Opens the window from the SMS button; drive handles it while it is up.
    void openFromTheForm(std::function<void(frmSMS&)> drive);

    // Owns the session database for one test function; it is rebuilt in init and dropped in
    // cleanup.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

// Every test function starts from fixture rows that insertAll writes, so changes made by one test
// never reach the next.
void tst_SMS::init()
{
    db = std::make_unique<AdmissionFormSession>();
    insertAll(db->conn());
    // The form is made after the database is seeded, and a cell number is already entered before
    // any test opens the dialog.
    form = std::make_unique<frmAdmitPatient>();
    form->txtCellNumber->setText(QStringLiteral("09171234567"));
}

void tst_SMS::cleanup()
{
    // Destroyed in the reverse order of creation, so the form goes before the session it was built
    // on.
    form.reset();
    db.reset();
}

// The admission shown on the form, as the load shows it.
void tst_SMS::showAdmission(const QString& idNum)
{
    QString hospNum;
    // Closes any admission left open, so a "New" load never sees the one shown before it.
    session().Admission->CloseAdmission();
    if (idNum != QLatin1String("New"))
        QVERIFY(session().Admission->OpenAdmission(idNum, hospNum));
    // For an existing admission, OpenAdmission fills hospNum; for "New" it stays empty, and
    // strHospnum becomes "New" on the next line.
    form->strIDNum = idNum;
    form->strHospnum = hospNum.isEmpty() ? QStringLiteral("New") : hospNum;
    form->DisplayAdmissionInfo();
}

void tst_SMS::openFromTheForm(std::function<void(frmSMS&)> drive)
{
    ScriptedPrompt script;
    // The modal is matched by its object name "frmSMS", and the static_cast relies on that match
    // being a frmSMS.
    script.onModal(QStringLiteral("frmSMS"), [drive](QDialog& window) { drive(static_cast<frmSMS&>(window)); });
    // btnSMS_Click runs the dialog modally, so drive runs while the dialog is up and this returns
    // only after it closes.
    form->btnSMS_Click();
    script.verify();
}

void tst_SMS::opensOnTheStoredChoices_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<Choices>("shown");
    // "short text" gives {0,1,0,0}, so positions past the end of the stored text read as unticked.
    // A null value gives all zeros.
    QTest::newRow("0101") << QVariant(QStringLiteral("0101")) << Choices{0, 1, 0, 1};
    QTest::newRow("1000: remind the doctor") << QVariant(QStringLiteral("1000")) << Choices{1, 0, 0, 0};
    QTest::newRow("1111") << QVariant(QStringLiteral("1111")) << Choices{1, 1, 1, 1};
    QTest::newRow("none stored") << QVariant() << Choices{0, 0, 0, 0};
    QTest::newRow("short text") << QVariant(QStringLiteral("01")) << Choices{0, 1, 0, 0};
}

void tst_SMS::opensOnTheStoredChoices()
{
    QFETCH(QVariant, stored);
    QFETCH(Choices, shown);
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET SMSnotification = ? WHERE IDNum = ?"),
                       {stored, ConfinedIDNum});
    showAdmission(ConfinedIDNum);
    // The form holds the choices as soon as the admission is shown, before the dialog is ever
    // opened.
    QCOMPARE(form->SMSOption, shown);
    openFromTheForm([&](frmSMS& window) {
        QCOMPARE(window.windowTitle(), QStringLiteral("SMS Notification"));
        QCOMPARE(ticked(window), (std::array<bool, 4>{shown[0] == 1, shown[1] == 1, shown[2] == 1, shown[3] == 1}));
        window.cmdSMS->click();
    });
    // OK with no clicks leaves the choices exactly as loaded.
    QCOMPARE(form->SMSOption, shown);
}

void tst_SMS::okKeepsTheClicks()
{
    showAdmission(ConfinedIDNum);
    openFromTheForm([](frmSMS& window) {
        // From the stored 0101, clicking RD ticks it and clicking LR unticks it, giving {1,1,0,0}.
        QTest::mouseClick(window.chkRD, Qt::LeftButton);
        QTest::mouseClick(window.chkLR, Qt::LeftButton);
        QVERIFY(window.isVisible());
        window.cmdSMS->click();
        QVERIFY(!window.isVisible());
    });
    QCOMPARE(form->SMSOption, (Choices{1, 1, 0, 0}));
    // Nothing is stored before the save.
    QCOMPARE(db->conn()
                 .query(QStringLiteral("SELECT SMSnotification FROM Patient_Data.tbPatient WHERE IDNum = ?"), {ConfinedIDNum})
                 .text(QStringLiteral("SMSnotification")),
             QStringLiteral("0101"));
}

void tst_SMS::enterPressesOK()
{
    showAdmission(ConfinedIDNum);
    openFromTheForm([](frmSMS& window) {
        window.chkXR->setFocus();
        // Space toggles the focused XR box (0101 becomes 0111), and Return then presses the
        // default OK button.
        QTest::keyClick(window.chkXR, Qt::Key_Space);
        QTest::keyClick(window.chkXR, Qt::Key_Return);
        QVERIFY(!window.isVisible());
    });
    QCOMPARE(form->SMSOption, (Choices{0, 1, 1, 1}));
}

void tst_SMS::closeBoxDropsTheClicks()
{
    showAdmission(ConfinedIDNum);
    openFromTheForm([](frmSMS& window) {
        // These clicks would make 1001, but closing by the window's close box discards them, so
        // 0101 remains.
        QTest::mouseClick(window.chkPB, Qt::LeftButton);
        QTest::mouseClick(window.chkRD, Qt::LeftButton);
        window.close();
        QVERIFY(!window.isVisible());
    });
    QCOMPARE(form->SMSOption, (Choices{0, 1, 0, 1}));
}

void tst_SMS::newAdmissionStartsUnticked()
{
    // A new admission has nothing stored, so every choice starts at 0.
    showAdmission(QStringLiteral("New"));
    QCOMPARE(form->SMSOption, (Choices{0, 0, 0, 0}));
    openFromTheForm([](frmSMS& window) {
        QCOMPARE(ticked(window), (std::array<bool, 4>{false, false, false, false}));
        QTest::mouseClick(window.chkRD, Qt::LeftButton);
        window.cmdSMS->click();
    });
    QCOMPARE(form->SMSOption, (Choices{1, 0, 0, 0}));
}

// The choices are always the admission's on the form: clicks left unsaved on one admission go
// when the form turns to another, and a new admission starts with none.
void tst_SMS::choicesFollowTheAdmissionShown()
{
    // The second admission gets different choices, so switching admissions must change what the
    // form holds.
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET SMSnotification = '1000' WHERE IDNum = ?"),
                       {MotherIDNum});
    showAdmission(ConfinedIDNum);
    openFromTheForm([](frmSMS& window) {
        // XR is clicked and OK pressed, giving 0111 on the form while nothing is saved.
        QTest::mouseClick(window.chkXR, Qt::LeftButton);
        window.cmdSMS->click();
    });
    QCOMPARE(form->SMSOption, (Choices{0, 1, 1, 1}));

    // The unsaved 0111 is dropped, and the form shows the mother admission's stored 1000 instead.
    showAdmission(MotherIDNum);
    QCOMPARE(form->SMSOption, (Choices{1, 0, 0, 0}));
    openFromTheForm([](frmSMS& window) {
        QCOMPARE(ticked(window), (std::array<bool, 4>{true, false, false, false}));
        window.close();
    });

    showAdmission(QStringLiteral("New"));
    QCOMPARE(form->SMSOption, (Choices{0, 0, 0, 0}));
}

void tst_SMS::choiceNoBoxStandsForIsKept_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("clicks");   // the boxes the clerk clicks, by name
    QTest::addColumn<QString>("saved");        // what the admission's save writes
    // 'Y' is neither '0' nor '1', so the PB box shows unticked and the character passes through
    // untouched.
    QTest::newRow("left alone") << "0Y01" << QStringList() << "0Y01";
    // A click on another box changes only its own position: 0Y01 becomes 1Y01.
    QTest::newRow("another box clicked") << "0Y01" << QStringList{"chkRD"} << "1Y01";
    // One click ticks the unticked box, replacing 'Y' with '1'. A second click in the next row
    // unticks it, giving '0'.
    QTest::newRow("its box ticked") << "0Y01" << QStringList{"chkPB"} << "0101";
    QTest::newRow("its box ticked and unticked") << "0Y01" << QStringList{"chkPB", "chkPB"} << "0001";
    // A digit other than 0 or 1 is kept the same way as a letter.
    QTest::newRow("a digit of no box state") << "2101" << QStringList() << "2101";
}

// A stored choice neither ticked nor unticked (another program's character): its box shows
// unticked with the character named beside it, and OK hands it back as stored until the clerk
// clicks that box. The next admission shown has nothing of it.
void tst_SMS::choiceNoBoxStandsForIsKept()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, clicks);
    QFETCH(QString, saved);
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET SMSnotification = ? WHERE IDNum = ?"),
                       {stored, ConfinedIDNum});
    db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET SMSnotification = '1000' WHERE IDNum = ?"),
                       {MotherIDNum});
    showAdmission(ConfinedIDNum);
    // The stored text survives the load unchanged, odd characters included.
    QCOMPARE(smsChoicesText(form->SMSOption), stored);
    openFromTheForm([&](frmSMS& window) {
        const QCheckBox* boxes[] = {window.chkRD, window.chkPB, window.chkXR, window.chkLR};
        for (int k = 0; k < 4; ++k) {
            // kept is true for any character besides '0' and '1'. Only those positions show their
            // note label, with the character appended.
            const bool kept = stored.at(k) != QLatin1Char('0') && stored.at(k) != QLatin1Char('1');
            QCOMPARE(boxes[k]->isChecked(), stored.at(k) == QLatin1Char('1'));
            QCOMPARE(window.lblStoredChoice[k].isVisible(), kept);
            if (kept)
                QCOMPARE(window.lblStoredChoice[k].text(), QStringLiteral("On file: code ") + stored.at(k));
        }
        for (const QString& name : clicks)
            QTest::mouseClick(window.findChild<QCheckBox*>(name), Qt::LeftButton);
        // Clicking the box that holds the odd character hides its note, because the box now stands
        // for a real 0 or 1.
        if (clicks.contains(QLatin1String("chkPB")))
            QVERIFY(!window.lblStoredChoice[1].isVisible());
        window.cmdSMS->click();
    });
    QCOMPARE(smsChoicesText(form->SMSOption), saved);

    // The mother admission holds only 0s and 1s, so none of its note labels may show.
    showAdmission(MotherIDNum);
    QCOMPARE(form->SMSOption, (Choices{1, 0, 0, 0}));
    openFromTheForm([](frmSMS& window) {
        for (QLabel& note : window.lblStoredChoice)
            QVERIFY(!note.isVisible());
        window.close();
    });
}

void tst_SMS::layout()
{
    // Built directly on the form rather than through the button, so Load is called here and Unload
    // must return true.
    frmSMS window(*form);
    window.Load();
    QCOMPARE(window.size(), QSize(522, 151));
    QCOMPARE(window.chkRD->text(), QStringLiteral("Remind Doctor"));
    QCOMPARE(window.chkPB->text(), QStringLiteral("SMS for Patient Bill"));
    QCOMPARE(window.chkXR->text(), QStringLiteral("SMS for X-Ray Result"));
    QCOMPARE(window.chkLR->text(), QStringLiteral("SMS for Lababoratory Result"));
    QCOMPARE(window.cmdSMS->text(), QStringLiteral("OK"));
    // Being the default button is what lets Return press OK in enterPressesOK.
    QVERIFY(window.cmdSMS->isDefault());
    // Tab order runs through the boxes in Choices order and ends on OK.
    QCOMPARE(window.chkRD->nextInFocusChain(), window.chkPB);
    QCOMPARE(window.chkPB->nextInFocusChain(), window.chkXR);
    QCOMPARE(window.chkXR->nextInFocusChain(), window.chkLR);
    QCOMPARE(window.chkLR->nextInFocusChain(), window.cmdSMS);
    QVERIFY(window.Unload());
}

} // namespace tst_sms

KORVIS_TEST_MAIN(tst_sms::tst_SMS)
#include "tst_sms.moc"
