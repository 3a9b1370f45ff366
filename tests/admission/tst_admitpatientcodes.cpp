/*
 * Drives the admission form through its code boxes, checking what happens when a box is left, when
 * a search button is clicked and when a pick list or message appears. Before every test function,
 * init builds a fresh AdmissionFormSession, adds code rows to the fixture's code tables and shows
 * the form. Each test sets up a ScriptedPrompt before it drives the form, so expected messages and
 * modal lists are answered and stray ones are recorded. Data-driven rows name boxes by object
 * name, and box() finds them. The stored-code tests reopen the form on the fixture's confined
 * admission after openConfinedWith has overwritten one column. cleanup resets the two process-wide
 * switches that some tests turn on.
 */
#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/sql/Conn.h"
#include "platform/ui/PickListForm.h"
#include "AdmissionFixture.h"
#include "ScriptedPrompt.h"
#include "AdmissionFormSession.h"
#include "CompleteAdmission.h"
#include "FormDriving.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace tst_admitpatientcodes {

namespace {

// Picks the row whose description begins with the text, after checking how many rows are offered.
std::function<void(QDialog&)> pickRow(const QString& text, int expectedRows)
{
    // The lambda captures text and the count by value, so it still holds them when the modal
    // window appears after pickRow has returned.
    return [text, expectedRows](QDialog& window) {
        // The windows this handler is registered for, frmCodeList and frmSearcher, are taken to be
        // PickListForm.
        auto& list = static_cast<PickListForm&>(window);
        // On a count mismatch QCOMPARE returns from the lambda, so Select is never clicked.
        QCOMPARE(list.grdDispWindow->rowCount(), expectedRows);
        // The loop does not stop at the first match, so the last matching row becomes current. If
        // no row matches, Select acts on whatever row was already current.
        for (int row = 0; row < list.grdDispWindow->rowCount(); ++row)
            if (list.grdDispWindow->item(row, 0)->text().startsWith(text))
                list.grdDispWindow->setCurrentCell(row, 0);
        // Clicking Select closes the list with the current row as the choice, and the form copies
        // that row's code and description into its boxes.
        list.cmdSelect->click();
    };
}

} // namespace

// QTest runs the private slots in declaration order and calls init before and cleanup after each
// one. Each slot ending in _data supplies the rows for the slot of the same name without the
// suffix.
class tst_AdmitPatientCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // The lookups made when a code box is left or its search button is clicked, and the pick lists
    // that come up for several matches.
    void foundCodeFillsBothBoxes_data();
    void foundCodeFillsBothBoxes();
    void blankCodeBox_data();
    void blankCodeBox();
    void unknownCodeKeepsTheFocus_data();
    void unknownCodeKeepsTheFocus();
    void failingLookUpKeepsTheFocus();
    void severalMatchesArePickedFromTheList_data();
    void severalMatchesArePickedFromTheList();
    void searchButtonOffersTheWholeList_data();
    void searchButtonOffersTheWholeList();
    void referralButtonLooksUpWhatIsTyped();
    void leavingTheVesselNameLooksUpItsCode();
    void buttonsWithoutALookUpDoNothing();
    void searchListLeftWithoutAPickLeavesNoFlag();
    void barangayIsLookedUpByCodeWhenSwitchedOn();

    // Codes whose lookup switches other controls on or off.
    void nationalitySwitchesTheTypeOfStay();
    void patientClassSwitchesTheSeafarerPages_data();
    void patientClassSwitchesTheSeafarerPages();

    // The allergy boxes are two groups of five: codes in slots 0 to 4 and their names in slots 5
    // to 9.
    void duplicateAllergyIsRefused();
    void allergyKeepsItsOwnSlot();
    void blankAllergyCompactsTheList_data();
    void blankAllergyCompactsTheList();

    // An admission opened for edit whose stored codes differ from, or are missing from, the code
    // tables.
    void storedCodeLeftAloneIsKept_data();
    void storedCodeLeftAloneIsKept();
    void storedCodeIsForgottenAtTheNextOpening();
    void searchButtonOnAStoredCodeOffersTheList();
    void storedAllergyMovedUpStaysKept();
    void storedCodeInOtherLettersIsNamed_data();
    void storedCodeInOtherLettersIsNamed();

    // The diet code is looked up on Enter, not on leaving the box.
    void dietSearch_data();
    void dietSearch();
    void leavingTheDietBoxLooksNothingUp();
    void dietRemarksTakeSeveralLines();

private:
    // qFatal stops the whole run, so a misspelt object name in a data row fails loudly instead of
    // leaving a null pointer to dereference.
    QLineEdit* box(const QString& name) const;
    // Writes codes into slots 0 to 4 and "NAME " plus the code into the matching name slot. A
    // position past the end of the list gets blanks in both boxes.
    void fillAllergies(const QStringList& codes);
    // The confined admission of AdmissionFixture opened for an edit, as the main window's Edit
    // Patient Info opens it, after its column of table (keyed by the admission's or the
    // patient's number) was set to stored.
    // A plan given is the admission's in place of the fixture's Company.
    void openConfinedWith(const QString& table, const QString& column, const QString& stored, const QString& plan = {});

    // Created in init before the form and reset in cleanup after it, so the form is gone before
    // its session is.
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

// QTest calls init before every test function, so no row or setting written by one test reaches
// the next through the database.
void tst_AdmitPatientCodes::init()
{
    // The inserts below add to the rows that AdmissionFixture::insertCodeTables supplies. Several
    // rows the tests expect, such as religion RC or zip code 6000, are not inserted here.
    db = std::make_unique<AdmissionFormSession>();
    Conn& conn = db->conn();
    AdmissionFixture::insertCodeTables(conn);
    // Each row is bound as parameters of one statement. Codes holding an apostrophe or a percent
    // sign therefore reach the table unchanged.
    const auto insert = [&conn](const char* sql, const QList<QVariantList>& rows) {
        for (const QVariantList& row : rows)
            conn.execute(QLatin1String(sql), row);
    };
    // The trailing blanks in the town check that the lookup trims them: 6015 is expected to come
    // back as "LAPU-LAPU CITY, CEBU". Row 6015M backs the lower-case stored code "6015m".
    insert("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)",
           {{"6015", "LAPU-LAPU CITY   ", "CEBU"}, {"6015M", "MACTAN", "CEBU"}});
    // Status is written as the literal 'A' in the statement, so each row binds only its two
    // values.
    insert("INSERT INTO Build_File.tbCoService (ServiceID, Service, Status) VALUES (?, ?, 'A')", {{"ENT", "EAR, NOSE AND THROAT"}});
    // O'R and R% check that the lookup treats the apostrophe and the percent sign as plain
    // characters. Typing "i" is expected to match two religions, one of them IS, and the religion
    // search button to list five.
    insert("INSERT INTO Build_File.tbCoReligion (ReligionID, Religion) VALUES (?, ?)",
           {{"IS", "ISLAM"}, {"O'R", "OLD RITE"}, {"R%", "REFORMED"}});
    // Nationality 1 is the one that switches the type of stay off in
    // nationalitySwitchesTheTypeOfStay.
    insert("INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality) VALUES (?, ?)", {{"1", "FILIPINO CITIZEN"}});
    // With these two rows, the allergy search list is expected to hold five rows, DUST among them.
    insert("INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy) VALUES (?, ?)", {{"DUS", "DUST"}, {"EGG", "EGGS"}});
    // APX makes "AP" match two packages, APP and APX, so the package lookup opens a pick list
    // instead of filling the boxes.
    insert("INSERT INTO Build_File.tbCoPackage (PackageID, Package) VALUES (?, ?)", {{"APX", "APPENDIX EXTRA"}});
    insert("INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType) VALUES (?, ?)", {{"T", "TOURIST"}});
    // The test data types "v1" and expects "V1", so the vessel lookup finds the code in upper
    // case.
    insert("INSERT INTO Build_File.tbCoVessel (VesselCode, VesselName) VALUES (?, ?)", {{"V1", "MV CEBU STAR"}});
    insert("INSERT INTO Build_File.tbPHClassification (PHClassCode, PHClassification) VALUES (?, ?)",
           {{"P1", "PHIC CLASS 1"}});
    // Class O enables neither seafarer page in patientClassSwitchesTheSeafarerPages.
    insert("INSERT INTO Build_File.tbCoPatientClass (ClassCode, Classification) VALUES (?, ?)", {{"O", "OTHERS"}});
    // Both barangays are active, and the test picks B02 from a two-row list. They are used only
    // while AllowSearchBarangay is on.
    insert("INSERT INTO Build_File.tbCoBarangay (BarangayID, Barangay, Status) VALUES (?, ?, 'A')",
           {{"B01", "SAN ROQUE"}, {"B02", "SAN NICOLAS"}});
    // A null remark: finding SFT is expected to empty the remarks box rather than keep what was
    // typed there.
    insert("INSERT INTO Build_File.tbCoDiet (DietID, Diet, Remark) VALUES (?, ?, ?)", {{"SFT", "SOFT DIET", QVariant()}});
    // The form is shown and made the active window, so that focus moves by Tab and the focus
    // checks behave as they would for a clerk.
    form = std::make_unique<frmAdmitPatient>();
    form->Show();
    QApplication::setActiveWindow(form.get());
}

// Unload runs before the form is destroyed, and the session goes last.
void tst_AdmitPatientCodes::cleanup()
{
    // form is checked before use because init may have failed before creating it.
    if (form)
        form->Unload();
    form.reset();
    db.reset();
    // handOver() and siteSettings() are shared across tests, so a flag left set by one test would
    // change the lookups of the next.
    handOver().SearchButtonPressed = false;
    siteSettings().AllowSearchBarangay = false;
}

QLineEdit* tst_AdmitPatientCodes::box(const QString& name) const
{
    auto* found = form->findChild<QLineEdit*>(name);
    if (!found)
        qFatal("no box %s", qPrintable(name));
    return found;
}

void tst_AdmitPatientCodes::fillAllergies(const QStringList& codes)
{
    // codes.value(slot) gives an empty string past the end of the list. A two-code list therefore
    // blanks slots 2 to 4 and their names.
    for (int slot = 0; slot < 5; ++slot) {
        form->txtAllergy[slot].setText(codes.value(slot));
        form->txtAllergy[slot + 5].setText(codes.value(slot).isEmpty() ? QString() : QStringLiteral("NAME ") + codes.value(slot));
    }
}

// ---------------------------------------------------------------------------------------------

void tst_AdmitPatientCodes::foundCodeFillsBothBoxes_data()
{
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("descriptionBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    // Box names are object names; "txtPersonal(4)" is element 4 of the txtPersonal array. The
    // description box is preset to "OLD" so each row proves it is overwritten. Where typed and
    // code differ, as "rc" and "RC", the lookup is expected to upper-case the code box.
    QTest::newRow("zip code") << "txtZipcode" << "txtPersonal(4)" << "6000" << "6000" << "CEBU CITY, CEBU";
    // The town's trailing blanks are dropped before it is joined to the province with ", ".
    QTest::newRow("zip code, town with trailing blanks")
        << "txtZipcode" << "txtPersonal(4)" << "6015" << "6015" << "LAPU-LAPU CITY, CEBU";
    QTest::newRow("religion in small letters") << "txtReligion" << "txtPersonal(7)" << "rc" << "RC" << "ROMAN CATHOLIC";
    QTest::newRow("religion with an apostrophe") << "txtReligion" << "txtPersonal(7)" << "O'R" << "O'R" << "OLD RITE";
    QTest::newRow("religion with a percent sign") << "txtReligion" << "txtPersonal(7)" << "R%" << "R%" << "REFORMED";
    QTest::newRow("nationality") << "txtNationality" << "txtPersonal(6)" << "AME" << "AME" << "AMERICAN";
    QTest::newRow("type of stay") << "txtStayType(0)" << "txtStayType(1)" << "T" << "T" << "TOURIST";
    QTest::newRow("admission type") << "txtAdmissionType(0)" << "txtAdmissionType(1)" << "E" << "E" << "EMERGENCY";
    QTest::newRow("package") << "txtPackage(0)" << "txtPackage(1)" << "APP" << "APP" << "APPENDECTOMY PACKAGE";
    QTest::newRow("notice of admission") << "TxtNoticeOfAdmID" << "TxtNoticeOfAdm" << "PH" << "PH" << "PHONE CALL";
    QTest::newRow("patient class") << "txtPatientClass(0)" << "txtPatientClass(2)" << "M" << "M" << "Member";
    QTest::newRow("referral source") << "txtReferredFrom(0)" << "txtReferredFrom(1)" << "ER" << "ER" << "EMERGENCY ROOM";
    QTest::newRow("membership type") << "txtMedicareType(0)" << "txtMedicareType(1)" << "PM" << "PM" << "PHIC MEMBER";
    QTest::newRow("PH classification") << "txtPHClass(0)" << "txtPHClass(1)" << "P1" << "P1" << "PHIC CLASS 1";
    QTest::newRow("vessel") << "txtVessel(0)" << "txtVessel(1)" << "v1" << "V1" << "MV CEBU STAR";
    // An allergy's name lives five slots after its code: slot 2 pairs with slot 7.
    QTest::newRow("allergy") << "txtAllergy(2)" << "txtAllergy(7)" << "LTX" << "LTX" << "LATEX";
}

void tst_AdmitPatientCodes::foundCodeFillsBothBoxes()
{
    QFETCH(QString, codeBox);
    QFETCH(QString, descriptionBox);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, description);
    // No expectations are registered, so the empty shown() at the end proves no message came up.
    ScriptedPrompt script;
    box(codeBox)->setText(typed);
    box(descriptionBox)->setText(QStringLiteral("OLD"));
    // leaveWithTab reports whether focus actually left the box. Tests where the form keeps the
    // focus wrap it in QVERIFY(!...).
    QVERIFY(leaveWithTab(*form, box(codeBox)));
    QCOMPARE(box(codeBox)->text(), code);
    QCOMPARE(box(descriptionBox)->text(), description);
    QVERIFY(script.shown().isEmpty());
}

// descriptionKept splits the codes in two: blanking the first group's code clears its description,
// while the second group leaves the description as it was.
void tst_AdmitPatientCodes::blankCodeBox_data()
{
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("descriptionBox");
    QTest::addColumn<bool>("descriptionKept");
    QTest::newRow("zip code") << "txtZipcode" << "txtPersonal(4)" << false;
    QTest::newRow("religion") << "txtReligion" << "txtPersonal(7)" << false;
    QTest::newRow("nationality") << "txtNationality" << "txtPersonal(6)" << false;
    QTest::newRow("admission type") << "txtAdmissionType(0)" << "txtAdmissionType(1)" << false;
    QTest::newRow("package") << "txtPackage(0)" << "txtPackage(1)" << false;
    QTest::newRow("notice of admission") << "TxtNoticeOfAdmID" << "TxtNoticeOfAdm" << false;
    QTest::newRow("referral source") << "txtReferredFrom(0)" << "txtReferredFrom(1)" << false;
    QTest::newRow("membership type") << "txtMedicareType(0)" << "txtMedicareType(1)" << false;
    QTest::newRow("type of stay") << "txtStayType(0)" << "txtStayType(1)" << true;
    QTest::newRow("patient class") << "txtPatientClass(0)" << "txtPatientClass(2)" << true;
    QTest::newRow("PH classification") << "txtPHClass(0)" << "txtPHClass(1)" << true;
    QTest::newRow("vessel") << "txtVessel(0)" << "txtVessel(1)" << true;
}

void tst_AdmitPatientCodes::blankCodeBox()
{
    QFETCH(QString, codeBox);
    QFETCH(QString, descriptionBox);
    QFETCH(bool, descriptionKept);
    ScriptedPrompt script;
    // Blanks only; the code check below trims, so the box may end up empty or still holding the
    // spaces.
    box(codeBox)->setText(QStringLiteral("   "));
    box(descriptionBox)->setText(QStringLiteral("OLD"));
    QVERIFY(leaveWithTab(*form, box(codeBox)));
    QCOMPARE(box(codeBox)->text().trimmed(), QString());
    QCOMPARE(box(descriptionBox)->text(), descriptionKept ? QStringLiteral("OLD") : QString());
}

// "Q" is a code no table holds. Only the type of stay empties both boxes after the message; every
// other box keeps what was typed and what was there.
void tst_AdmitPatientCodes::unknownCodeKeepsTheFocus_data()
{
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("descriptionBox");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("zip code") << "txtZipcode" << "txtPersonal(4)" << false;
    QTest::newRow("religion") << "txtReligion" << "txtPersonal(7)" << false;
    QTest::newRow("nationality") << "txtNationality" << "txtPersonal(6)" << false;
    QTest::newRow("allergy") << "txtAllergy(0)" << "txtAllergy(5)" << false;
    QTest::newRow("admission type") << "txtAdmissionType(0)" << "txtAdmissionType(1)" << false;
    QTest::newRow("notice of admission") << "TxtNoticeOfAdmID" << "TxtNoticeOfAdm" << false;
    QTest::newRow("patient class") << "txtPatientClass(0)" << "txtPatientClass(2)" << false;
    QTest::newRow("vessel") << "txtVessel(0)" << "txtVessel(1)" << false;
    QTest::newRow("type of stay") << "txtStayType(0)" << "txtStayType(1)" << true;
}

void tst_AdmitPatientCodes::unknownCodeKeepsTheFocus()
{
    QFETCH(QString, codeBox);
    QFETCH(QString, descriptionBox);
    QFETCH(bool, emptied);
    ScriptedPrompt script;
    // The message is registered before the box is left. allAnswered checks that it came up and got
    // vbOK.
    script.expectMessage(QStringLiteral("Invalid Code!"), vbOK);
    box(codeBox)->setText(QStringLiteral("Q"));
    box(descriptionBox)->setText(QStringLiteral("OLD"));
    // The form keeps the focus in the code box, so Tab does not move on.
    QVERIFY(!leaveWithTab(*form, box(codeBox)));
    QCOMPARE(box(codeBox)->text(), emptied ? QString() : QStringLiteral("Q"));
    QCOMPARE(box(descriptionBox)->text(), emptied ? QString() : QStringLiteral("OLD"));
    QVERIFY(script.allAnswered());
}

void tst_AdmitPatientCodes::failingLookUpKeepsTheFocus()
{
    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("The code search is not set up."), vbOK);
    // With the session's code search removed, the religion lookup cannot run. The form shows its
    // own message, keeps the focus and changes neither box.
    session().CodeSearch.reset();
    form->txtReligion->setText(QStringLiteral("RC"));
    form->txtPersonal[7].setText(QStringLiteral("OLD"));
    QVERIFY(!leaveWithTab(*form, form->txtReligion));
    QCOMPARE(form->txtReligion->text(), QStringLiteral("RC"));
    QCOMPARE(form->txtPersonal[7].text(), QStringLiteral("OLD"));
    QVERIFY(script.allAnswered());
}

// The two rows take the two list paths: religion through the code search's frmCodeList, package
// through the lookup class's frmSearcher. Both expect exactly two matching rows.
void tst_AdmitPatientCodes::severalMatchesArePickedFromTheList_data()
{
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("descriptionBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("code");
    QTest::newRow("religion, code search") << "txtReligion" << "txtPersonal(7)" << "i" << "frmCodeList" << "ISLAM" << "IS";
    QTest::newRow("package, lookup class") << "txtPackage(0)" << "txtPackage(1)" << "AP" << "frmSearcher" << "APPENDIX"
                                           << "APX";
}

void tst_AdmitPatientCodes::severalMatchesArePickedFromTheList()
{
    QFETCH(QString, codeBox);
    QFETCH(QString, descriptionBox);
    QFETCH(QString, typed);
    QFETCH(QString, window);
    QFETCH(QString, pick);
    QFETCH(QString, code);
    ScriptedPrompt script;
    // The handler is keyed by the window's object name and must be registered before the box is
    // left, since the list opens while Tab is being handled.
    script.onModal(window, pickRow(pick, 2));
    box(codeBox)->setText(typed);
    QVERIFY(leaveWithTab(*form, box(codeBox)));
    QCOMPARE(box(codeBox)->text(), code);
    // startsWith is used because the chosen description may run on past the picked text, as
    // "APPENDIX EXTRA" does after "APPENDIX".
    QVERIFY(box(descriptionBox)->text().startsWith(pick));
    QVERIFY(script.allAnswered());
}

void tst_AdmitPatientCodes::searchButtonOffersTheWholeList_data()
{
    // Index into the form's cmdSearch array; each row pairs the button with the code box it
    // serves.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("code");
    // Row counts are the whole tables: five religions, five allergies, two admission types, four
    // patient classes.
    QTest::newRow("religion") << 6 << "txtReligion" << "frmCodeList" << 5 << "ISLAM" << "IS";
    QTest::newRow("allergy slot 1") << 11 << "txtAllergy(1)" << "frmCodeList" << 5 << "DUST" << "DUS";
    QTest::newRow("admission type") << 17 << "txtAdmissionType(0)" << "frmSearcher" << 2 << "REGULAR" << "R";
    QTest::newRow("patient class") << 24 << "txtPatientClass(0)" << "frmSearcher" << 4 << "Employee" << "E";
}

void tst_AdmitPatientCodes::searchButtonOffersTheWholeList()
{
    QFETCH(int, button);
    QFETCH(QString, codeBox);
    QFETCH(QString, window);
    QFETCH(int, rows);
    QFETCH(QString, pick);
    QFETCH(QString, code);
    ScriptedPrompt script;
    script.onModal(window, pickRow(pick, rows));
    // A code already in the box does not narrow the list.
    box(codeBox)->setText(QStringLiteral("PEN"));
    bringIntoView(box(codeBox));
    form->cmdSearch[button].click();
    // Lets the events queued by the click, including the modal list, be handled before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(box(codeBox)->text(), code);
    // The flag set while a search button is handled must be clear again once the pick is made.
    QVERIFY(!handOver().SearchButtonPressed);
    QVERIFY(script.allAnswered());
}

// Button 15 opens no list: it looks up the typed "er" just as leaving the box would, and
// upper-cases it. No message comes up.
void tst_AdmitPatientCodes::referralButtonLooksUpWhatIsTyped()
{
    ScriptedPrompt script;
    form->txtReferredFrom[0].setText(QStringLiteral("er"));
    bringIntoView(&form->txtReferredFrom[0]);
    form->cmdSearch[15].click();
    QCoreApplication::processEvents();
    QCOMPARE(form->txtReferredFrom[0].text(), QStringLiteral("ER"));
    QCOMPARE(form->txtReferredFrom[1].text(), QStringLiteral("EMERGENCY ROOM"));
    QVERIFY(!handOver().SearchButtonPressed);
    QVERIFY(script.shown().isEmpty());
}

// Leaving the vessel name box looks up the code box and replaces the typed name with the table's.
void tst_AdmitPatientCodes::leavingTheVesselNameLooksUpItsCode()
{
    ScriptedPrompt script;
    form->txtVessel[0].setText(QStringLiteral("v1"));
    form->txtVessel[1].setText(QStringLiteral("TYPED NAME"));
    QVERIFY(leaveWithTab(*form, &form->txtVessel[1]));
    QCOMPARE(form->txtVessel[0].text(), QStringLiteral("V1"));
    QCOMPARE(form->txtVessel[1].text(), QStringLiteral("MV CEBU STAR"));

    // With only blanks in the code box, leaving the name box empties the code box and keeps the
    // typed name.
    form->txtVessel[0].setText(QStringLiteral("  "));
    form->txtVessel[1].setText(QStringLiteral("TYPED NAME"));
    QVERIFY(leaveWithTab(*form, &form->txtVessel[1]));
    QCOMPARE(form->txtVessel[0].text(), QString());
    QCOMPARE(form->txtVessel[1].text(), QStringLiteral("TYPED NAME"));
}

// With the default settings, buttons 19 and 25 open nothing, set no flag and leave the focus on
// the box that had it. Button 19 is the barangay's search button once AllowSearchBarangay is on.
void tst_AdmitPatientCodes::buttonsWithoutALookUpDoNothing()
{
    ScriptedPrompt script;
    QLineEdit& father = form->txtFather[0];
    bringIntoView(&father);
    for (const int button : {19, 25}) {
        // Focus is set again on every pass, so each button is checked from the same starting box.
        father.setFocus();
        form->cmdSearch[button].click();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), &father);
        QVERIFY(!handOver().SearchButtonPressed);
    }
    QVERIFY(script.shown().isEmpty());
}

void tst_AdmitPatientCodes::searchListLeftWithoutAPickLeavesNoFlag()
{
    ScriptedPrompt script;
    // RC stays in the religion box while the service list is cancelled, so the later lookup has a
    // known code to find.
    form->txtReligion->setText(QStringLiteral("RC"));
    // The service list is left without a service.
    script.onModal(QStringLiteral("frmCodeList"),
                   [](QDialog& window) { static_cast<PickListForm&>(window).cmdCancel->click(); });
    bringIntoView(&form->txtService[0]);
    // Button 8 opens the service list; the handler above cancels it.
    form->cmdSearch[8].click();
    QCoreApplication::processEvents();
    QVERIFY(!handOver().SearchButtonPressed);
    // The closed modal may leave another window active, so the form is made active again before
    // Tab is pressed.
    QApplication::setActiveWindow(form.get());
    // The next code box left looks up what it holds, not the whole list.
    QVERIFY(leaveWithTab(*form, form->txtReligion));
    QCOMPARE(form->txtPersonal[7].text(), QStringLiteral("ROMAN CATHOLIC"));
}

// The setting is switched between Unload and Show, so it is in force when the form is shown.
void tst_AdmitPatientCodes::barangayIsLookedUpByCodeWhenSwitchedOn()
{
    form->Unload();
    siteSettings().AllowSearchBarangay = true;
    form->Show();
    QApplication::setActiveWindow(form.get());
    ScriptedPrompt script;
    // Typed in lower case; the code comes back upper-cased and the name goes to txtPersonal[3].
    form->txtBarangay->setText(QStringLiteral("b01"));
    QVERIFY(leaveWithTab(*form, form->txtBarangay));
    QCOMPARE(form->txtBarangay->text(), QStringLiteral("B01"));
    QCOMPARE(form->txtPersonal[3].text(), QStringLiteral("SAN ROQUE"));

    // With the setting on, button 19 opens frmSearcher with both barangays.
    script.onModal(QStringLiteral("frmSearcher"), pickRow(QStringLiteral("SAN NICOLAS"), 2));
    form->cmdSearch[19].click();
    QCoreApplication::processEvents();
    QCOMPARE(form->txtBarangay->text(), QStringLiteral("B02"));
    QCOMPARE(form->txtPersonal[3].text(), QStringLiteral("SAN NICOLAS"));
    QVERIFY(script.allAnswered());
}

// Nationality 1 hides label 70, disables both stay boxes and button 26, and empties the boxes. A
// nationality such as AME brings the label back and re-enables the code box and button, but not
// the description box.
void tst_AdmitPatientCodes::nationalitySwitchesTheTypeOfStay()
{
    ScriptedPrompt script;
    form->txtStayType[0].setText(QStringLiteral("T"));
    form->txtStayType[1].setText(QStringLiteral("TOURIST"));
    form->txtNationality->setText(QStringLiteral("1"));
    QVERIFY(leaveWithTab(*form, form->txtNationality));
    // The type of stay was filled beforehand, so the empty texts below show it was cleared and not
    // merely never set.
    QVERIFY(form->lblTypeofStay[70].isHidden());
    QVERIFY(!form->txtStayType[0].isEnabled());
    QVERIFY(!form->txtStayType[1].isEnabled());
    QVERIFY(!form->cmdSearch[26].isEnabled());
    QCOMPARE(form->txtStayType[0].text(), QString());
    QCOMPARE(form->txtStayType[1].text(), QString());

    form->txtNationality->setText(QStringLiteral("AME"));
    QVERIFY(leaveWithTab(*form, form->txtNationality));
    QVERIFY(!form->lblTypeofStay[70].isHidden());
    QVERIFY(form->txtStayType[0].isEnabled());
    QVERIFY(!form->txtStayType[1].isEnabled());
    QVERIFY(form->cmdSearch[26].isEnabled());

    // A blank nationality leaves the type of stay as it is.
    form->txtStayType[0].setText(QStringLiteral("T"));
    form->txtNationality->clear();
    QVERIFY(leaveWithTab(*form, form->txtNationality));
    QVERIFY(form->txtStayType[0].isEnabled());
    QCOMPARE(form->txtStayType[0].text(), QStringLiteral("T"));
}

// Classes D and M enable only page 0, E enables only page 1, and O enables neither. current is the
// page the tab widget should show afterwards.
void tst_AdmitPatientCodes::patientClassSwitchesTheSeafarerPages_data()
{
    QTest::addColumn<QString>("patientClass");
    QTest::addColumn<bool>("memberPage");
    QTest::addColumn<bool>("employeePage");
    QTest::addColumn<int>("current");
    QTest::newRow("dependent") << "D" << true << false << 0;
    QTest::newRow("member") << "M" << true << false << 0;
    QTest::newRow("employee") << "E" << false << true << 1;
    QTest::newRow("other class") << "O" << false << false << 1;
}

void tst_AdmitPatientCodes::patientClassSwitchesTheSeafarerPages()
{
    QFETCH(QString, patientClass);
    QFETCH(bool, memberPage);
    QFETCH(bool, employeePage);
    QFETCH(int, current);
    ScriptedPrompt script;
    // Both pages are enabled first, so every disabled page in the results was disabled by the
    // lookup.
    form->SeaFarerTab->setTabEnabled(0, true);
    form->SeaFarerTab->setTabEnabled(1, true);
    // The tab starts on the page other than the one expected, so the check proves the lookup moved
    // it. E expects 1 and starts at 1 - 1 = 0; O expects 1 and starts at 0.
    form->SeaFarerTab->setCurrentIndex(patientClass == QLatin1String("O") ? 0 : 1 - current);
    form->txtPatientClass[0].setText(patientClass);
    QVERIFY(leaveWithTab(*form, &form->txtPatientClass[0]));
    QCOMPARE(form->SeaFarerTab->isTabEnabled(0), memberPage);
    QCOMPARE(form->SeaFarerTab->isTabEnabled(1), employeePage);
    QCOMPARE(form->SeaFarerTab->currentIndex(), current);
}

// PEN and SEA fill slots 0 and 1. Typing "sea" into slot 3 matches SEA regardless of letter case
// and is refused with a critical icon and an empty title.
void tst_AdmitPatientCodes::duplicateAllergyIsRefused()
{
    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("Selected allergy is already assigned to the patient..."), vbOK);
    fillAllergies({QStringLiteral("PEN"), QStringLiteral("SEA")});
    form->txtAllergy[3].setText(QStringLiteral("sea"));
    QVERIFY(!leaveWithTab(*form, &form->txtAllergy[3]));
    // The refused text stays as typed, and its name slot, 8, stays empty.
    QCOMPARE(form->txtAllergy[3].text(), QStringLiteral("sea"));
    QCOMPARE(form->txtAllergy[8].text(), QString());
    QCOMPARE(script.shown().first().icon, int(vbCritical));
    QCOMPARE(script.shown().first().title, QString());
}

// LTX already sits in slot 2, so retyping it there is not a duplicate. It is looked up again, and
// slot 7 gets the table's name in place of "NAME LTX".
void tst_AdmitPatientCodes::allergyKeepsItsOwnSlot()
{
    ScriptedPrompt script;
    fillAllergies({QStringLiteral("PEN"), QStringLiteral("SEA"), QStringLiteral("LTX")});
    form->txtAllergy[2].setText(QStringLiteral("ltx"));
    QVERIFY(leaveWithTab(*form, &form->txtAllergy[2]));
    QCOMPARE(form->txtAllergy[2].text(), QStringLiteral("LTX"));
    QCOMPARE(form->txtAllergy[7].text(), QStringLiteral("LATEX"));
}

// Blanking a slot shifts every later code and its name up by one and leaves the last slot empty.
// Blanking slot 1 of four gives PEN, LTX, DUS and two blanks.
void tst_AdmitPatientCodes::blankAllergyCompactsTheList_data()
{
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<int>("blanked");
    QTest::addColumn<QStringList>("after");
    const QStringList four{"PEN", "SEA", "LTX", "DUS"};
    const QStringList five{"PEN", "SEA", "LTX", "DUS", "EGG"};
    QTest::newRow("slot 1 of four") << four << 1 << QStringList{"PEN", "LTX", "DUS", "", ""};
    QTest::newRow("slot 0 of five") << five << 0 << QStringList{"SEA", "LTX", "DUS", "EGG", ""};
    QTest::newRow("slot 3 of five") << five << 3 << QStringList{"PEN", "SEA", "LTX", "EGG", ""};
    QTest::newRow("slot 4, its name goes too") << five << 4 << QStringList{"PEN", "SEA", "LTX", "DUS", ""};
}

void tst_AdmitPatientCodes::blankAllergyCompactsTheList()
{
    QFETCH(QStringList, filled);
    QFETCH(int, blanked);
    QFETCH(QStringList, after);
    ScriptedPrompt script;
    fillAllergies(filled);
    // A single space counts as blank. The codes are compared trimmed below, so a blank slot may
    // still hold the space.
    form->txtAllergy[blanked].setText(QStringLiteral(" "));
    QVERIFY(leaveWithTab(*form, &form->txtAllergy[blanked]));
    for (int slot = 0; slot < 5; ++slot) {
        QCOMPARE(form->txtAllergy[slot].text().trimmed(), after.at(slot));
        // Names move with their codes: slot 1's name after the shift is "NAME LTX", written there
        // by fillAllergies for slot 2.
        QCOMPARE(form->txtAllergy[slot + 5].text(), after.at(slot).isEmpty() ? QString() : QStringLiteral("NAME ") + after.at(slot));
    }
}

// The fixture's confined patient is inserted, then its telephone numbers and the one column under
// test are overwritten. The form is then unloaded and reopened for edit on that admission.
void tst_AdmitPatientCodes::openConfinedWith(const QString& table, const QString& column, const QString& stored,
                                             const QString& plan)
{
    Conn& conn = db->conn();
    AdmissionFixture::insertConfinedPatient(conn);
    // An empty plan keeps the fixture's HospPlan.
    if (!plan.isEmpty())
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = ? WHERE IDNum = ?"),
                     {plan, AdmissionFixture::ConfinedIDNum});
    // Telephone numbers of a length the telephone boxes accept, so that leaving their groups
    // says nothing of them.
    const QString telephone = QStringLiteral("032-5550101");
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET TelNum = ? WHERE HospNum = ?"),
                 {telephone, AdmissionFixture::ConfinedHospNum});
    for (const char* column : {"EmployerTelNum", "FatherTelNum", "MotherTelNum", "ContactTelNum"})
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET %1 = ? WHERE HospNum = ?").arg(QLatin1String(column)),
                     {telephone, AdmissionFixture::ConfinedHospNum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatientInformant SET InformantTelNum = ? WHERE IDNum = ?"),
                 {telephone, AdmissionFixture::ConfinedIDNum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatientGuarantor SET GuarantorTelNum = ? WHERE IDNum = ?"),
                 {telephone, AdmissionFixture::ConfinedIDNum});
    // The prefix matches both tbMaster and tbMaster2, which are keyed by HospNum; the other tables
    // are keyed by IDNum.
    const bool ofThePatient = table.startsWith(QLatin1String("Patient_Data.tbMaster"));
    // Table and column names are spliced into the statement text, and only the value and the key
    // are bound. Callers pass names from fixed data rows.
    conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                     .arg(table, column, ofThePatient ? QStringLiteral("HospNum") : QStringLiteral("IDNum")),
                 {stored, ofThePatient ? AdmissionFixture::ConfinedHospNum : AdmissionFixture::ConfinedIDNum});
    form->Unload();
    // The form is opened for edit after every update, so it reads the values just written.
    CompleteAdmission::openForEdit(*form, AdmissionFixture::ConfinedIDNum);
    QVERIFY(form->isLoaded());
    form->Show();
    QApplication::setActiveWindow(form.get());
}

// A stored code the table spells otherwise or no longer holds: the clerk passes its box on the
// way to another field and nothing is said or rewritten. A code the clerk types there is looked
// up as ever.
void tst_AdmitPatientCodes::storedCodeLeftAloneIsKept_data()
{
    // Each row stores an unknown or differently spelt code in one column, then types a known code
    // that the table holds.
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("descriptionBox");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("plan");   // the admission's plan, where not the fixture's Company
    const QString master = QStringLiteral("Patient_Data.tbMaster");
    const QString master2 = QStringLiteral("Patient_Data.tbMaster2");
    const QString patient = QStringLiteral("Patient_Data.tbPatient");
    const QString patient2 = QStringLiteral("Patient_Data.tbPatient2");
    QTest::newRow("zip code retired") << "txtZipcode" << "txtPersonal(4)" << master << "ZipCode" << "6999" << "6015"
                                      << "LAPU-LAPU CITY, CEBU" << "";
    QTest::newRow("religion in small letters") << "txtReligion" << "txtPersonal(7)" << master2 << "ReligionID" << "inc"
                                               << "is" << "ISLAM" << "";
    QTest::newRow("nationality retired") << "txtNationality" << "txtPersonal(6)" << master2 << "NationalityID" << "SOV"
                                         << "ame" << "AMERICAN" << "";
    QTest::newRow("allergy retired") << "txtAllergy(1)" << "txtAllergy(6)" << master << "Allergy2" << "SHF" << "egg"
                                     << "EGGS" << "";
    QTest::newRow("admission type in small letters") << "txtAdmissionType(0)" << "txtAdmissionType(1)" << patient2
                                                     << "AdmissionTypeID" << "r" << "e" << "EMERGENCY" << "";
    QTest::newRow("package retired") << "txtPackage(0)" << "txtPackage(1)" << patient2 << "PackageID" << "OLDPK" << "apx"
                                     << "APPENDIX EXTRA" << "";
    QTest::newRow("notice of admission retired") << "TxtNoticeOfAdmID" << "TxtNoticeOfAdm" << patient2 << "NoticeOfAdmID"
                                                 << "FX" << "ph" << "PHONE CALL" << "";
    QTest::newRow("referral source retired") << "txtReferredFrom(0)" << "txtReferredFrom(1)" << patient << "ReferredFrom"
                                             << "RADIO" << "er" << "EMERGENCY ROOM" << "";
    QTest::newRow("membership type retired") << "txtMedicareType(0)" << "txtMedicareType(1)" << patient << "MedicareType"
                                             << "OW" << "pm" << "PHIC MEMBER" << "";
    QTest::newRow("attending doctor in small letters") << "txtDoctor(0)" << "txtDoctor(4)" << patient << "AttendingDr1"
                                                       << "d101" << "d104" << "TAN, GRACE" << "";
    QTest::newRow("admitting doctor retired") << "txtDoctor(1)" << "txtDoctor(5)" << patient << "AdmittingDr" << "D999"
                                              << "d101" << "DEL ROSARIO, JOSE MARI" << "";
    QTest::newRow("referring doctor retired") << "txtDoctor(3)" << "txtDoctor(7)" << patient << "ReferringDr" << "D998"
                                              << "d102" << "SY, ANNA" << "";
    QTest::newRow("service retired") << "txtService(0)" << "txtService(1)" << patient << "ServiceID" << "77" << "1"
                                     << "MEDICINE" << "";
    QTest::newRow("company account in small letters") << "txtAccount(0)" << "txtAccount(1)" << patient << "AccountNum"
                                                      << "c0100" << "c0200" << "VISAYAS HEALTH PLAN (HMO)" << "";
    QTest::newRow("second account closed") << "txtAccountII(0)" << "txtAccountII(1)" << patient << "AccountNumII"
                                           << "C0888" << "c0100" << "CEBU SHIPPING LINES" << "I";
    QTest::newRow("type of stay retired") << "txtStayType(0)" << "txtStayType(1)" << patient << "StayTypeID" << "VISA"
                                          << "t" << "TOURIST" << "";
    QTest::newRow("company account closed") << "txtAccount(0)" << "txtAccount(1)" << patient << "AccountNum" << "C0999"
                                            << "c0200" << "VISAYAS HEALTH PLAN (HMO)" << "";
}

// After the form is opened, the stored code shows verbatim. Leaving its box and its description
// box brings no message and changes nothing. A code typed afterwards is looked up as usual.
void tst_AdmitPatientCodes::storedCodeLeftAloneIsKept()
{
    QFETCH(QString, codeBox);
    QFETCH(QString, descriptionBox);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    QFETCH(QString, plan);
    ScriptedPrompt script;
    openConfinedWith(table, column, stored, plan);
    QCOMPARE(box(codeBox)->text(), stored);
    const QString description = box(descriptionBox)->text();

    QVERIFY(leaveWithTab(*form, box(codeBox)));
    // The description box is left too, since a description box can run a lookup of its own on
    // leaving, as the vessel name box does.
    QVERIFY(leaveWithTab(*form, box(descriptionBox)));
    QCOMPARE(box(codeBox)->text(), stored);
    QCOMPARE(box(descriptionBox)->text(), description);
    QVERIFY(script.shown().isEmpty());

    box(codeBox)->setText(typed);
    QVERIFY(leaveWithTab(*form, box(codeBox)));
    // The typed code comes back upper-cased, as in foundCodeFillsBothBoxes.
    QCOMPARE(box(codeBox)->text(), typed.toUpper());
    // The box text is printed if it fails, since only its start is compared.
    QVERIFY2(box(descriptionBox)->text().startsWith(found), qPrintable(box(descriptionBox)->text()));
    QVERIFY(script.shown().isEmpty());
}

// The form's own reading of the stored codes names them in any letter case, as the old server did.
void tst_AdmitPatientCodes::storedCodeInOtherLettersIsNamed_data()
{
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("descriptionBox");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("description");
    QTest::newRow("company account") << "txtAccount(0)" << "txtAccount(1)" << "Patient_Data.tbPatient" << "AccountNum"
                                     << "c0100" << "CEBU SHIPPING LINES";
    QTest::newRow("type of stay") << "txtStayType(0)" << "txtStayType(1)" << "Patient_Data.tbPatient" << "StayTypeID"
                                  << "t" << "TOURIST";
    const QString patient = QStringLiteral("Patient_Data.tbPatient");
    const QString patient2 = QStringLiteral("Patient_Data.tbPatient2");
    const QString master = QStringLiteral("Patient_Data.tbMaster");
    const QString master2 = QStringLiteral("Patient_Data.tbMaster2");
    QTest::newRow("attending doctor") << "txtDoctor(0)" << "txtDoctor(4)" << patient << "AttendingDr1" << "d101"
                                      << "DEL ROSARIO, JOSE MARI LUNA";
    QTest::newRow("admitting doctor") << "txtDoctor(1)" << "txtDoctor(5)" << patient << "AdmittingDr" << "d102" << "SY, ANNA";
    QTest::newRow("second attending doctor") << "txtDoctor(2)" << "txtDoctor(6)" << patient << "AttendingDr2" << "d103"
                                             << "VILLANUEVA, CARLOS REYES";
    QTest::newRow("referring doctor") << "txtDoctor(3)" << "txtDoctor(7)" << patient << "ReferringDr" << "d104"
                                      << "TAN, GRACE LIM";
    QTest::newRow("service") << "txtService(0)" << "txtService(1)" << patient << "ServiceID" << "ent"
                             << "EAR, NOSE AND THROAT";
    QTest::newRow("referral source") << "txtReferredFrom(0)" << "txtReferredFrom(1)" << patient << "ReferredFrom" << "er"
                                     << "EMERGENCY ROOM";
    QTest::newRow("membership type") << "txtMedicareType(0)" << "txtMedicareType(1)" << patient << "MedicareType" << "pm"
                                     << "PHIC MEMBER";
    QTest::newRow("second account") << "txtAccountII(0)" << "txtAccountII(1)" << patient << "AccountNumII" << "c0200"
                                    << "VISAYAS HEALTH PLAN (HMO)";
    QTest::newRow("zip code") << "txtZipcode" << "txtPersonal(4)" << master << "ZipCode" << "6015m" << "MACTAN, CEBU";
    QTest::newRow("nationality") << "txtNationality" << "txtPersonal(6)" << master2 << "NationalityID" << "fil" << "FILIPINO";
    QTest::newRow("religion") << "txtReligion" << "txtPersonal(7)" << master2 << "ReligionID" << "Rc" << "ROMAN CATHOLIC";
    QTest::newRow("first allergy") << "txtAllergy(0)" << "txtAllergy(5)" << master << "Allergy1" << "pen" << "PENICILLIN";
    QTest::newRow("third allergy") << "txtAllergy(2)" << "txtAllergy(7)" << master << "Allergy3" << "ltx" << "LATEX";
    QTest::newRow("package") << "txtPackage(0)" << "txtPackage(1)" << patient2 << "PackageID" << "app"
                             << "APPENDECTOMY PACKAGE";
    QTest::newRow("admission type") << "txtAdmissionType(0)" << "txtAdmissionType(1)" << patient2 << "AdmissionTypeID"
                                    << "e" << "EMERGENCY";
    QTest::newRow("notice of admission") << "TxtNoticeOfAdmID" << "TxtNoticeOfAdm" << patient2 << "NoticeOfAdmID" << "ph"
                                         << "PHONE CALL";
}

// The stored code keeps its letters exactly as written in the table. Its description is filled at
// opening, and leaving the box keeps both with no message.
void tst_AdmitPatientCodes::storedCodeInOtherLettersIsNamed()
{
    QFETCH(QString, codeBox);
    QFETCH(QString, descriptionBox);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, description);
    ScriptedPrompt script;
    openConfinedWith(table, column, stored);
    QCOMPARE(box(codeBox)->text(), stored);
    QCOMPARE(box(descriptionBox)->text(), description);
    QVERIFY(leaveWithTab(*form, box(codeBox)));
    QCOMPARE(box(codeBox)->text(), stored);
    QCOMPARE(box(descriptionBox)->text(), description);
    QVERIFY(script.shown().isEmpty());
}

// The search button beside a stored code is the clerk choosing: the whole list comes up.
void tst_AdmitPatientCodes::searchButtonOnAStoredCodeOffersTheList()
{
    // OLD is a religion code no table holds. Button 6 still lists all five religions rather than
    // looking up what the box holds.
    ScriptedPrompt script;
    openConfinedWith(QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("ReligionID"), QStringLiteral("OLD"));
    script.onModal(QStringLiteral("frmCodeList"), pickRow(QStringLiteral("ISLAM"), 5));
    bringIntoView(form->txtReligion);
    form->cmdSearch[6].click();
    QCoreApplication::processEvents();
    QCOMPARE(form->txtReligion->text(), QStringLiteral("IS"));
    QCOMPARE(form->txtPersonal[7].text(), QStringLiteral("ISLAM"));
    QVERIFY(script.allAnswered());
}

// A blanked allergy slot closes the gap: the retired allergy stored below it moves up and is
// still the stored one, passed without a word.
void tst_AdmitPatientCodes::storedAllergyMovedUpStaysKept()
{
    ScriptedPrompt script;
    // Allergy2 is set to SHF, a code the allergy tables do not hold. Slot 0 is then blanked to
    // close the gap above it.
    openConfinedWith(QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("Allergy2"), QStringLiteral("SHF"));
    form->txtAllergy[0].clear();
    QVERIFY(leaveWithTab(*form, &form->txtAllergy[0]));
    // SHF has moved from slot 1 to slot 0 and is still passed without a message, both when the gap
    // closes and when the box is left again.
    QCOMPARE(form->txtAllergy[0].text(), QStringLiteral("SHF"));
    QVERIFY(leaveWithTab(*form, &form->txtAllergy[0]));
    QCOMPARE(form->txtAllergy[0].text(), QStringLiteral("SHF"));
    // The code stored below SHF has moved up into slot 1.
    QCOMPARE(form->txtAllergy[1].text(), QStringLiteral("LTX"));
    QVERIFY(leaveWithTab(*form, &form->txtAllergy[1]));
    QVERIFY(script.shown().isEmpty());
}

// A code kept for one admission is nobody's at the next opening: typed into a new admission,
// the retired doctor is refused.
void tst_AdmitPatientCodes::storedCodeIsForgottenAtTheNextOpening()
{
    ScriptedPrompt script;
    // D999 is an admitting doctor the table does not hold. Leaving its box in the edited admission
    // brings no message.
    openConfinedWith(QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("AdmittingDr"), QStringLiteral("D999"));
    QVERIFY(leaveWithTab(*form, &form->txtDoctor[1]));
    QVERIFY(script.shown().isEmpty());
    form->Unload();

    // A new admission on the same form starts with an empty doctor box.
    CompleteAdmission::open(*form);
    form->Show();
    QApplication::setActiveWindow(form.get());
    QCOMPARE(form->txtDoctor[1].text(), QString());
    // Typed by hand into the new admission, D999 gets the ordinary invalid-code message and keeps
    // the focus.
    script.expectMessage(QStringLiteral("Invalid Code!"), vbOK);
    form->txtDoctor[1].setText(QStringLiteral("D999"));
    QVERIFY(!leaveWithTab(*form, &form->txtDoctor[1]));
    QCOMPARE(form->txtDoctor[1].text(), QStringLiteral("D999"));
    QVERIFY(script.allAnswered());
}

void tst_AdmitPatientCodes::dietSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("diet");
    QTest::addColumn<QString>("remarks");
    // A found code replaces the typed remark with the table's. A null remark empties the box. An
    // unknown code brings the message and leaves the code, the empty diet and the typed remark as
    // they were.
    QTest::newRow("found: the stored remark replaces the typed one") << "lsd" << false << "LSD" << "LOW SALT DIET"
                                                                     << "MAX 2G SODIUM A DAY";
    QTest::newRow("found without a remark: emptied") << "SFT" << false << "SFT" << "SOFT DIET" << "";
    QTest::newRow("not found: typed remark kept") << "ZZ" << true << "ZZ" << "" << "MY NOTE";
}

void tst_AdmitPatientCodes::dietSearch()
{
    QFETCH(QString, typed);
    QFETCH(bool, invalid);
    QFETCH(QString, code);
    QFETCH(QString, diet);
    QFETCH(QString, remarks);
    ScriptedPrompt script;
    if (invalid)
        script.expectMessage(QStringLiteral("Invalid Code!"), vbOK);
    bringIntoView(form->txtDietID);
    form->txtDietID->setText(typed);
    // A remark is typed first, so each row shows whether the lookup replaced it.
    form->txtDietRemarks->setPlainText(QStringLiteral("MY NOTE"));
    form->txtDietID->setFocus();
    // The box must hold the focus for the key to reach it, which is why the focus is set just
    // before.
    QTest::keyClick(form->txtDietID, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(form->txtDietID->text(), code);
    QCOMPARE(form->txtDiet->text(), diet);
    QCOMPARE(form->txtDietRemarks->toPlainText(), remarks);
    QVERIFY(script.allAnswered());
}

// Tab out of the diet code box runs no lookup: the code keeps its lower case, and the diet stays
// empty.
void tst_AdmitPatientCodes::leavingTheDietBoxLooksNothingUp()
{
    ScriptedPrompt script;
    form->txtDietID->setText(QStringLiteral("lsd"));
    QVERIFY(leaveWithTab(*form, form->txtDietID));
    QCOMPARE(form->txtDietID->text(), QStringLiteral("lsd"));
    QCOMPARE(form->txtDiet->text(), QString());
    QVERIFY(script.shown().isEmpty());
}

// Enter starts a new line of the remarks; Tab leaves the box.
void tst_AdmitPatientCodes::dietRemarksTakeSeveralLines()
{
    ScriptedPrompt script;
    bringIntoView(form->txtDietRemarks);
    form->txtDietRemarks->setFocus();
    // Typing goes through key events into the box that holds the focus.
    QTest::keyClicks(form->txtDietRemarks, QStringLiteral("NO SALT"));
    QTest::keyClick(form->txtDietRemarks, Qt::Key_Return);
    QTest::keyClicks(form->txtDietRemarks, QStringLiteral("SOFT FOOD"));
    QCoreApplication::processEvents();
    // Return added a line break inside the box instead of moving the focus.
    QCOMPARE(form->txtDietRemarks->toPlainText(), QStringLiteral("NO SALT\nSOFT FOOD"));
    QCOMPARE(QApplication::focusWidget(), form->txtDietRemarks);
    QVERIFY(leaveWithTab(*form, form->txtDietRemarks));
    QCOMPARE(form->txtDietRemarks->toPlainText(), QStringLiteral("NO SALT\nSOFT FOOD"));
    QVERIFY(script.shown().isEmpty());
}

} // namespace tst_admitpatientcodes

// Expands to the program's entry point, which runs the slots of this class.
KORVIS_TEST_MAIN(tst_admitpatientcodes::tst_AdmitPatientCodes)
#include "tst_admitpatientcodes.moc"
