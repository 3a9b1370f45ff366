/*
 * Drives the admission form as a clerk would and checks what each box keeps, where the focus goes,
 * which page frame is enabled, and which messages appear. Every test gets a freshly shown form and
 * session from init, and cleanup takes both down in reverse order. The helpers find boxes by
 * object name, bring a box's page forward before focusing it, and send keys one event at a time,
 * pumping events after each key so the form's handlers finish before the next key arrives.
 * ScriptedPrompt objects take the form's messages and record them. Clock::setServerNow supplies
 * the time that the directly called timer slot reads.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/ui/Prompt.h"
#include "ScriptedPrompt.h"
#include "AdmissionFormSession.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>

#include <memory>

namespace tst_admitpatientkeys {

namespace {

// Exact text that telephoneFormat expects the script to receive, so any change to the form's
// wording has to be made here as well.
const QString TelephoneMessage = QStringLiteral(
    "Format for Telephone Number should be Area XXX-XXXXXXX or XXXXXXX or XXX-XXXXXXX-XXX "
    "(AreaCode - PhoneNumber - LocalNumber).");
// Exact text that cellPhoneFormat expects when a number fails the 09 prefix rule.
const QString CellPhoneMessage = QStringLiteral("Format for CellPhone Number should be 09XXXXXXXXX.");

// Reads the text a box shows. Any other widget yields an empty string, so a comparison on, say, a
// check box passes only when the expected text is empty.
QString textOf(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
        return notes->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        return rich->toPlainText();
    return QString();
}

// One key as the keyboard sends it: Backspace and Enter by their keys, any other character
// with its text (QTest's own typing takes ASCII only).
void press(QWidget* box, QChar key)
{
    // Backspace and Enter carry their control characters as text. For other characters the
    // upper-cased code becomes the key code, for example 'c' gives Qt::Key_C and 'ñ' gives
    // Qt::Key_Ntilde (0xD1), while the text keeps the original case so the form's own rule must
    // raise it.
    if (key == QLatin1Char('\b'))
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier);
    else if (key == QLatin1Char('\r'))
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
    else
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key.toUpper().unicode()), QString(key), Qt::NoModifier);
    // Pumping events after every key lets focus moves and text changes posted by the form land
    // before the next key is sent.
    QCoreApplication::processEvents();
}

// Sends each character through press, so an embedded "\b" or "\r" acts as a real Backspace or
// Enter partway through the string.
void type(QWidget* box, const QString& keys)
{
    for (const QChar key : keys)
        press(box, key);
}

} // namespace

// The form's keystrokes, telephone formats, pages and admission clock, driven as the clerk
// drives them: keys into the focused box, Tab and Enter between boxes, clicks on page tabs.
class tst_AdmitPatientKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void keyRules_data();
    void keyRules();
    void pasteIntoANumberBoxIsRefused();
    void enterKey_data();
    void enterKey();
    void keyPreviewIsOffInItsBoxesOnly();

    void telephoneFormat_data();
    void telephoneFormat();
    void cellPhoneFormat_data();
    void cellPhoneFormat();
    void smartCardNumberFeedsTheBarcode();
    void nameChangeSetsSearch();

    void pageTabs_data();
    void pageTabs();
    void enterMovesToTheNextPage();
    void lockedFirstFieldKeepsTheFocus();
    void nextOpeningStartsOnTheFirstPage();
    void saveByKeyTakesTheRoadOfAClick_data();
    void saveByKeyTakesTheRoadOfAClick();

    void clockFollowsTheServer_data();
    void clockFollowsTheServer();
    void clerksTimeStopsTheClock_data();
    void clerksTimeStopsTheClock();

private:
    // Looks a control up by its object name, which for control arrays carries the index, as in
    // "txtPersonal(2)".
    QWidget* box(const QString& name) const;
    // The page holding the box comes up as the clerk chooses it, and the box takes the focus.
    void focusBox(QWidget* box);

    // Created before the form in init and destroyed after it in cleanup, so the form never
    // outlives the session.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

void tst_AdmitPatientKeys::init()
{
    // Session first, then the form, so the form is built and shown with the session already in
    // place.
    db = std::make_unique<AdmissionFormSession>();
    form = std::make_unique<frmAdmitPatient>();
    form->Show();
    // Making the form the active window lets setFocus change QApplication::focusWidget, which many
    // checks compare against.
    QApplication::setActiveWindow(form.get());
}

void tst_AdmitPatientKeys::cleanup()
{
    // The null check covers an init that stopped before the form existed. Unload lets the form run
    // its own closing before the object is destroyed.
    if (form)
        form->Unload();
    form.reset();
    db.reset();
}

QWidget* tst_AdmitPatientKeys::box(const QString& name) const
{
    // findChild searches all descendants and returns the first match.
    auto* found = form->findChild<QWidget*>(name);
    // qFatal aborts the whole run rather than failing one row, so a misspelled name in a data
    // table stops every later test.
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

void tst_AdmitPatientKeys::focusBox(QWidget* target)
{
    // A widget on a hidden page cannot take the focus, so the page that contains the target is
    // made current before setFocus.
    for (int page = 0; page < form->tabAdmission->count(); ++page)
        if (form->tabAdmission->widget(page)->isAncestorOf(target))
            form->tabAdmission->setCurrentIndex(page);
    target->setFocus();
    QCoreApplication::processEvents();
    // A failure here returns from focusBox only, and the calling test goes on with its later
    // checks.
    QCOMPARE(QApplication::focusWidget(), target);
}

void tst_AdmitPatientKeys::keyRules_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // For line edits, 0 stands for QLineEdit's default maxLength of 32767. Combo boxes and
    // multi-line boxes skip the length check, so their rows carry 0.
    QTest::addColumn<int>("maxLength");   // 0: no limit

    // Lower-case ñ must come out as upper-case Ñ in both the name and the upper-case rules.
    const QString ntilde = QStringLiteral("pe\u00f1a");
    const QString NTILDE = QStringLiteral("PE\u00d1A");
    // The name rule: capitals, Ñ and ",-'./() "; the apostrophe comes as a backquote under the
    // key preview and is refused.
    QTest::newRow("name: capitals") << "txtPersonal(0)" << "cebu city" << "CEBU CITY" << 30;
    QTest::newRow("name: n with tilde") << "txtPersonal(5)" << ntilde << NTILDE << 30;
    QTest::newRow("name: signs kept") << "txtPersonal(9)" << "a,b-c.d/(e) f" << "A,B-C.D/(E) F" << 30;
    // "12 ré st" loses the digits and the accented é but keeps the spaces, and becomes " R ST".
    QTest::newRow("name: digits, accents refused") << "txtForeignAdd" << QStringLiteral("12 r\u00e9 st") << " R ST" << 200;
    QTest::newRow("name: apostrophe refused") << "txtFather(0)" << "o'neil" << "ONEIL" << 50;
    QTest::newRow("name: backquote refused") << "txtSpousePosition" << "a`b" << "AB" << 50;
    // "a", "b", then Backspace removes the B, then "c" gives "AC".
    QTest::newRow("name: backspace") << "txtCountry" << "ab\bc" << "AC" << 50;
    // In the relation list the digit 1 is dropped and the letters are raised.
    QTest::newRow("name: relation list") << "cmbNotifyRelation" << "aunt1" << "AUNT" << 0;
    QTest::newRow("name: guarantor") << "txtGuarantor(0)" << "de la cruz, jr." << "DE LA CRUZ, JR." << 200;
    // Patient names keep the apostrophe itself: the key preview is off in them.
    QTest::newRow("patient name: apostrophe") << "txtPatientName(0)" << "o'neil" << "O'NEIL" << 50;
    QTest::newRow("patient name: digits refused") << "txtPatientName(2)" << "ana2" << "ANA" << 30;
    // Upper case: nothing refused, the apostrophe a backquote.
    QTest::newRow("upper: address") << "txtPersonal(1)" << "12 o'neil st." << "12 O`NEIL ST." << 100;
    QTest::newRow("upper: n with tilde") << "txtMother(1)" << ntilde << NTILDE << 200;
    QTest::newRow("upper: relation list") << "cmbInformantRelation" << "mother's" << "MOTHER`S" << 0;
    QTest::newRow("upper: account remarks") << "txtAccountRemarks" << "pay's 2" << "PAY`S 2" << 0;
    // Multi-line boxes have the key preview off: the apostrophe stays one.
    QTest::newRow("upper: diagnosis") << "txtDiagnosis" << "pt's fever" << "PT'S FEVER" << 0;
    // Numbers: digits, hyphen and Backspace.
    QTest::newRow("number: telephone") << "txtPersonal(2)" << "032-25a5 '" << "032-255" << 15;
    QTest::newRow("number: backspace") << "txtSpouseTelNum" << "12\b3" << "13" << 15;
    QTest::newRow("number: contact") << "txtNotify(2)" << "12-345x" << "12-345" << 15;
    QTest::newRow("number: HMO") << "txtHMONum" << "H1" << "1" << 15;
    // Digits: not even the hyphen.
    QTest::newRow("digits: cell phone") << "txtCellNumber" << "0917-12a'3\b4" << "0917124" << 13;
}

void tst_AdmitPatientKeys::keyRules()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, maxLength);
    // this->box is needed because the fetched QString named box hides the member function.
    QWidget* target = this->box(box);
    focusBox(target);
    type(target, typed);
    QCOMPARE(textOf(target), shown);
    if (auto* line = qobject_cast<QLineEdit*>(target))
        QCOMPARE(line->maxLength(), maxLength == 0 ? 32767 : maxLength);
}

// Ctrl+V reaches a number box as the code 22, which the number rule refuses like any other.
void tst_AdmitPatientKeys::pasteIntoANumberBoxIsRefused()
{
    QApplication::clipboard()->setText(QStringLiteral("032-2555"));
    // The father's telephone box of the txtFather control array.
    QLineEdit& telephone = form->txtFather[2];
    focusBox(&telephone);
    // Ctrl+V is sent first with the control code 22 as its text, the way the number rule sees it.
    QTest::sendKeyEvent(QTest::Click, &telephone, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    // It is then sent again through QTest's own key click, and neither path may leave any text in
    // the box.
    QTest::keyClick(&telephone, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(telephone.text(), QString());

    // A name box lets the control key through.
    QLineEdit& name = form->txtFather[0];
    QApplication::clipboard()->setText(QStringLiteral("SANTOS"));
    focusBox(&name);
    // Here the code 22 passes the name rule, and the box pastes the clipboard's "SANTOS".
    QTest::sendKeyEvent(QTest::Click, &name, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    QCOMPARE(name.text(), QStringLiteral("SANTOS"));
}

void tst_AdmitPatientKeys::enterKey_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next");   // where Enter leaves the focus
    QTest::addColumn<QString>("text");   // the box's text after "ab" and Enter

    QTest::newRow("name box") << "txtPersonal(0)" << "txtPersonal(1)" << "AB";
    // "ab" is refused in a number box, so the text stays empty, yet Enter still moves the focus on
    // to the cell phone box.
    QTest::newRow("number box: refused, moves on") << "txtPersonal(2)" << "txtCellNumber" << "";
    QTest::newRow("cell phone: swallowed, moves on") << "txtCellNumber" << "btnSMS" << "";
    QTest::newRow("patient name sends its own Tab") << "txtPatientName(0)" << "txtPatientName(1)" << "AB";
    // A multi-line box keeps the Enter as a line break and holds the focus.
    QTest::newRow("multi-line box: a new line") << "txtDiagnosis" << "txtDiagnosis" << "AB\n";
    QTest::newRow("informant's address") << "txtInformant(1)" << "cmdCopy(2)" << "AB";
}

void tst_AdmitPatientKeys::enterKey()
{
    QFETCH(QString, box);
    QFETCH(QString, next);
    QFETCH(QString, text);
    QWidget* target = this->box(box);
    focusBox(target);
    // The script lives across the typing so any message the form raises while the focus moves goes
    // to it rather than to a real dialog.
    ScriptedPrompt quiet;
    type(target, QStringLiteral("ab\r"));
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    QCOMPARE(textOf(target), text);
}

void tst_AdmitPatientKeys::keyPreviewIsOffInItsBoxesOnly()
{
    focusBox(&form->txtPersonal[1]);
    QVERIFY(form->keyPreview());
    // Each listed box must turn the preview off when it gets the focus, and focusing a guarantor
    // box must turn it back on before the next box is tried. The box name in each QVERIFY2 message
    // shows which one failed.
    for (QWidget* off : std::initializer_list<QWidget*>{&form->txtPatientName[1], form->txtPrecautions,
                                                       &form->txtInformant[2], form->chkConfidential}) {
        focusBox(off);
        QVERIFY2(!form->keyPreview(), qPrintable(off->objectName()));
        focusBox(&form->txtGuarantor[1]);
        QVERIFY2(form->keyPreview(), qPrintable(off->objectName()));
    }
    // Only the informant's telephone box turns it off; any informant box turns it on.
    focusBox(&form->txtInformant[0]);
    QVERIFY(form->keyPreview());
}

void tst_AdmitPatientKeys::telephoneFormat_data()
{
    QTest::addColumn<QString>("checked");   // the telephone box
    QTest::addColumn<QString>("left");      // the box the clerk leaves with Tab
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("message");
    // Empty: the focus only has to have left both the box that was left and the box that was
    // checked.
    QTest::addColumn<QString>("focus");     // empty: the next field, where the clerk sent it

    // Valid lengths of plain digits, for example length 7 gives "1111111".
    for (int length : {7, 10, 11, 14, 15})
        QTest::addRow("length %d passes", length) << "txtPersonal(2)" << "txtPersonal(2)" << QString(length, QLatin1Char('1'))
                                                  << false << "";
    QTest::newRow("empty passes") << "txtFather(2)" << "txtFather(2)" << "" << false << "";
    QTest::newRow("seven hyphens pass") << "txtMother(2)" << "txtMother(2)" << "-------" << false << "";
    QTest::newRow("9 characters") << "txtPersonal(2)" << "txtPersonal(2)" << "032-25555" << true << "txtPersonal(2)";
    // Leaving the birthplace box with Tab still checks the telephone box of the same group, and on
    // failure the focus returns to the telephone box.
    QTest::newRow("8, leaving the birthplace") << "txtPersonal(2)" << "txtPersonal(0)" << "12345678" << true << "txtPersonal(2)";
    QTest::newRow("employer, 8") << "txtEmployer(2)" << "txtEmployer(0)" << "12345678" << true << "txtEmployer(2)";
    QTest::newRow("father, 8") << "txtFather(2)" << "txtFather(1)" << "12345678" << true << "txtFather(2)";
    QTest::newRow("mother, 8") << "txtMother(2)" << "txtMother(2)" << "12345678" << true << "txtMother(2)";
    QTest::newRow("contact, 8") << "txtNotify(2)" << "txtNotify(0)" << "12345678" << true << "txtNotify(2)";
    QTest::newRow("spouse, 12") << "txtSpouseTelNum" << "txtSpouseTelNum" << "123456789012" << true << "txtSpouseTelNum";
    // The guarantor and informant groups show the message but do not pull the focus back.
    QTest::newRow("guarantor, 9: focus not moved") << "txtGuarantor(2)" << "txtGuarantor(2)" << "123456789" << true << "";
    QTest::newRow("informant, 8: focus not moved") << "txtInformant(2)" << "txtInformant(0)" << "12345678" << true << "";
    // Fifteen characters in the XXX-XXXXXXX-XXX form pass.
    QTest::newRow("informant, 15") << "txtInformant(2)" << "txtInformant(0)" << "123-4567890-123" << false << "";
}

void tst_AdmitPatientKeys::telephoneFormat()
{
    QFETCH(QString, checked);
    QFETCH(QString, left);
    QFETCH(QString, number);
    QFETCH(bool, message);
    QFETCH(QString, focus);
    QWidget* leaving = box(left);
    focusBox(leaving);
    // setText bypasses the key rules, so lengths and hyphens reach the format check unfiltered.
    static_cast<QLineEdit*>(box(checked))->setText(number);

    ScriptedPrompt script;
    if (message)
        script.expectMessage(TelephoneMessage, vbOK);
    QTest::keyClick(leaving, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // allAnswered confirms the expected message really appeared, and the count below rules out any
    // extra one.
    QVERIFY(script.allAnswered());
    if (message)
        QCOMPARE(script.shown().first().icon, int(vbInformation));
    QCOMPARE(script.shown().size(), message ? 1 : 0);
    if (focus.isEmpty())
        QVERIFY(QApplication::focusWidget() != leaving && QApplication::focusWidget() != box(checked));
    else
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // The check never alters the number, whether it passes or fails.
    QCOMPARE(static_cast<QLineEdit*>(box(checked))->text(), number);
}

void tst_AdmitPatientKeys::cellPhoneFormat_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("message");
    QTest::newRow("09") << "09171234567" << false;
    // Only the 09 prefix is checked, so a short number starting 09 passes.
    QTest::newRow("09, short") << "0917" << false;
    QTest::newRow("08") << "08171234567" << true;
    // An empty box raises no message.
    QTest::newRow("empty") << "" << false;
}

void tst_AdmitPatientKeys::cellPhoneFormat()
{
    QFETCH(QString, number);
    QFETCH(bool, message);
    form->txtCellNumber->setText(number);
    focusBox(form->txtCellNumber);

    ScriptedPrompt script;
    if (message)
        script.expectMessage(CellPhoneMessage, vbOK);
    QTest::keyClick(form->txtCellNumber, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(script.allAnswered());
    QCOMPARE(script.shown().size(), message ? 1 : 0);
    // The focus stays in the cell phone box exactly when the message was shown, and moves on
    // otherwise.
    QCOMPARE(QApplication::focusWidget() == form->txtCellNumber, message);
    QCOMPARE(form->txtCellNumber->text(), number);
}

void tst_AdmitPatientKeys::smartCardNumberFeedsTheBarcode()
{
    focusBox(form->txtSmartCardNo);
    type(form->txtSmartCardNo, QStringLiteral("A1234"));
    // Each typed key updates the barcode value from the box.
    QCOMPARE(form->barCardNo->value(), QStringLiteral("A1234"));
    form->txtSmartCardNo->clear();
    // Clearing the box sets the barcode value to "0", not to an empty string.
    QCOMPARE(form->barCardNo->value(), QStringLiteral("0"));
}

// Search follows the new-admission mark, whatever the names hold.
void tst_AdmitPatientKeys::nameChangeSetsSearch()
{
    form->setNewAdmission(false);
    // Search starts enabled so that disabling it on the next line is an observable change.
    form->cmdOptions[2].setEnabled(true);
    form->txtPatientName[1].setText(QStringLiteral("JUAN"));
    // The name is not empty, but Search follows the new-admission mark, which is false.
    QVERIFY(!form->cmdOptions[2].isEnabled());
    form->setNewAdmission(true);
    form->txtPatientName[2].setText(QStringLiteral("C"));
    QVERIFY(form->cmdOptions[2].isEnabled());
}

void tst_AdmitPatientKeys::pageTabs_data()
{
    QTest::addColumn<int>("page");
    // The page-5 row enables none of the three frames.
    QTest::addColumn<int>("openFrame");   // -1: none
    QTest::addColumn<QString>("focus");   // empty: not in any page frame
    QTest::newRow("personal") << 0 << 0 << "txtPersonal(0)";
    QTest::newRow("admission") << 1 << 1 << "txtGuarantor(0)";
    QTest::newRow("diagnosis") << 2 << 2 << "txtDiagnosis";
    QTest::newRow("documents") << 5 << -1 << "";
}

void tst_AdmitPatientKeys::pageTabs()
{
    QFETCH(int, page);
    QFETCH(int, openFrame);
    QFETCH(QString, focus);
    auto* tabs = form->tabAdmission->findChild<QTabBar*>();
    // Focus starts outside every page frame, in the first patient-name box.
    focusBox(&form->txtPatientName[0]);
    // From another page first, then the page itself; a second click changes nothing.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page == 1 ? 2 : 1).center());
    for (int click = 0; click < 2; ++click) {
        // The second pass clicks the current tab again and must leave the same page, frame and
        // focus.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        QCoreApplication::processEvents();
        QCOMPARE(form->tabAdmission->currentIndex(), page);
        for (int frame = 0; frame < 3; ++frame)
            QCOMPARE(form->fraTabs[frame].isEnabled(), frame == openFrame);
        if (focus.isEmpty()) {
            for (int frame = 0; frame < 3; ++frame)
                QVERIFY(!form->fraTabs[frame].isAncestorOf(QApplication::focusWidget()));
        } else {
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
    }
}

void tst_AdmitPatientKeys::enterMovesToTheNextPage()
{
    // The informant's telephone box is the last of the personal page.
    QLineEdit& telephone = form->txtInformant[2];
    focusBox(&telephone);
    ScriptedPrompt quiet;
    // Seven digits pass the telephone format, so Enter moves on without a message.
    type(&telephone, QStringLiteral("1234567\r"));
    QCOMPARE(form->tabAdmission->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), &form->txtGuarantor[0]);
    QVERIFY(!form->fraTabs[0].isEnabled());
    QCOMPARE(telephone.text(), QStringLiteral("1234567"));
    // The preview is on again because the guarantor box has it on.
    QVERIFY(form->keyPreview());

    // The confidential box ends the admission page.
    focusBox(form->chkConfidential);
    // Enter on the check box moves to the diagnosis page without toggling the box.
    press(form->chkConfidential, QLatin1Char('\r'));
    QCOMPARE(form->tabAdmission->currentIndex(), 2);
    QCOMPARE(QApplication::focusWidget(), form->txtDiagnosis);
    QVERIFY(!form->chkConfidential->isChecked());
    QVERIFY(form->fraTabs[2].isEnabled() && !form->fraTabs[1].isEnabled());
    QVERIFY(!form->keyPreview());   // the diagnosis box has it off
}

// A new patient's pages stay locked until the duplicate search: the page changes, the focus
// stays where the clerk types the names.
void tst_AdmitPatientKeys::lockedFirstFieldKeepsTheFocus()
{
    focusBox(&form->txtPatientName[0]);
    form->DisableAdmTab();
    // DisableAdmTab runs first, so the page change happens while the pages are locked.
    form->ShowAdmissionTab(1);
    QCOMPARE(form->tabAdmission->currentIndex(), 1);
    // isEnabledTo looks at the frame's own state up to tabAdmission, leaving out whether
    // tabAdmission itself is enabled.
    QVERIFY(form->fraTabs[1].isEnabledTo(form->tabAdmission));
    QVERIFY(!form->fraTabs[0].isEnabledTo(form->tabAdmission));
    QCOMPARE(QApplication::focusWidget(), &form->txtPatientName[0]);
}

void tst_AdmitPatientKeys::nextOpeningStartsOnTheFirstPage()
{
    // The form is left on page 2 before closing, so reopening must reset it.
    form->ShowAdmissionTab(2);
    form->Unload();
    form->Show();
    QCOMPARE(form->tabAdmission->currentIndex(), 0);
    for (int frame = 0; frame < 3; ++frame)
        QCOMPARE(form->fraTabs[frame].isEnabled(), frame == 0);
}

void tst_AdmitPatientKeys::clockFollowsTheServer_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<bool>("follows");
    // The clock follows when either number holds "New" or "NEW". Lower-case "new" in both boxes
    // does not count.
    QTest::newRow("admission New") << "New" << "0100002" << true;
    QTest::newRow("admission NEW") << "NEW" << "0100002" << true;
    QTest::newRow("patient New") << "20000001" << "New" << true;
    QTest::newRow("small letters") << "new" << "new" << false;
    QTest::newRow("saved") << "20000001" << "0100001" << false;
}

void tst_AdmitPatientKeys::clockFollowsTheServer()
{
    QFETCH(QString, idNum);
    QFETCH(QString, hospNum);
    QFETCH(bool, follows);
    QVERIFY(form->tmrAdmTime->isActive());
    form->txtIDNum->setText(idNum);
    form->txtHospNum->setText(hospNum);
    // Kept so the rows where the clock does not follow can show the time was left alone.
    const QTime before = form->txtAdmTime->time();
    const QDateTime server(QDate(2024, 5, 1), QTime(10, 15, 30));
    Clock::setServerNow(server);
    // The slot is called directly, so each tick happens only when the test asks for it.
    form->tmrAdmTime_Timer();
    QCOMPARE(form->txtAdmTime->time() == QTime(10, 15, 30), follows);
    if (!follows) {
        QCOMPARE(form->txtAdmTime->time(), before);
        return;
    }
    QCOMPARE(session().CurrentDate, server);
    QCOMPARE(form->dtpAdmDate->date(), server.date());
    // A time typed in is replaced at the next tick.
    form->txtAdmTime->setTime(QTime(9, 0));
    Clock::setServerNow(server.addSecs(60));
    form->tmrAdmTime_Timer();
    // The typed 9:00 is overwritten by the server time plus 60 seconds, which is 10:16:30.
    QCOMPARE(form->txtAdmTime->time(), QTime(10, 16, 30));
    // A form left open across midnight goes on to the new day with the time.
    Clock::setServerNow(QDateTime(server.date(), QTime(23, 59, 50)));
    form->tmrAdmTime_Timer();
    Clock::setServerNow(QDateTime(server.date().addDays(1), QTime(0, 0, 10)));
    form->tmrAdmTime_Timer();
    // Both the date and the time move on, from 1 May 23:59:50 to 2 May 00:00:10.
    QCOMPARE(QDateTime(form->dtpAdmDate->date(), form->txtAdmTime->time()), QDateTime(server.date().addDays(1), QTime(0, 0, 10)));
}

void tst_AdmitPatientKeys::clerksTimeStopsTheClock_data()
{
    QTest::addColumn<bool>("editDate");
    QTest::newRow("time changed") << false;
    QTest::newRow("date changed") << true;
}

// With the admission date editable the clock runs as well, until the clerk sets the date or the
// time; the next opening follows the server again.
void tst_AdmitPatientKeys::clerksTimeStopsTheClock()
{
    QFETCH(bool, editDate);
    // The setting is switched on while the form is closed, and the next opening runs with it.
    form->Unload();
    siteSettings().AllowEditAdmissionDate = true;
    form->Show();
    QVERIFY(form->tmrAdmTime->isActive());
    form->txtIDNum->setText(QStringLiteral("New"));
    const QDateTime server(QDate(2024, 5, 1), QTime(10, 15, 30));
    Clock::setServerNow(server);
    form->tmrAdmTime_Timer();
    QCOMPARE(form->txtAdmTime->time(), QTime(10, 15, 30));

    focusBox(editDate ? static_cast<QWidget*>(form->dtpAdmDate) : form->txtAdmTime);
    // One Down key changes the date or the time, which counts as the clerk setting it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    const QTime typed = form->txtAdmTime->time();
    // Ticks at +60 s and +120 s must leave the clerk's time untouched.
    for (int tick = 1; tick <= 2; ++tick) {
        Clock::setServerNow(server.addSecs(60 * tick));
        form->tmrAdmTime_Timer();
        QCOMPARE(form->txtAdmTime->time(), typed);
    }

    form->Unload();
    form->Show();
    form->txtIDNum->setText(QStringLiteral("New"));
    form->tmrAdmTime_Timer();
    // The server clock is still at the last tick, 10:15:30 plus 120 s, which is 10:17:30, and the
    // reopened form follows it.
    QCOMPARE(form->txtAdmTime->time(), QTime(10, 17, 30));
}

void tst_AdmitPatientKeys::saveByKeyTakesTheRoadOfAClick_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Alt+S") << true;
    QTest::newRow("mouse") << false;
}

// Save without an age: the focus reaching Save asks for the age to be computed and goes to the
// birth date, whether the clerk clicked Save or pressed its key; nothing is saved.
void tst_AdmitPatientKeys::saveByKeyTakesTheRoadOfAClick()
{
    QFETCH(bool, byKey);
    ScriptedPrompt script;
    focusBox(&form->txtPersonal[0]);
    // The age must be empty, since an empty age is what routes Save to the birth-date message.
    QVERIFY(form->txtAge->text().isEmpty());
    // This must match the form's text character for character, trailing space included.
    script.expectMessage(QStringLiteral("Press Enter on Birtdate textbox to compute patient age "), vbOK);
    if (byKey)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    else
        QTest::mouseClick(&form->cmdOptions[0], Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(script.allAnswered());
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(QApplication::focusWidget(), form->txtBirthDate);
    // The form stays loaded, because the save stopped at the message.
    QVERIFY(form->isLoaded());
}

} // namespace tst_admitpatientkeys

// The test class is declared in this .cpp, so its moc output is included at the end for its
// Q_OBJECT slots.
KORVIS_TEST_MAIN(tst_admitpatientkeys::tst_AdmitPatientKeys)
#include "tst_admitpatientkeys.moc"
