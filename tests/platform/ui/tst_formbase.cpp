/*
 * Drives FormBase through frmSample, a window of text boxes, two buttons, a check box and a pair
 * of options whose hooks count their calls and record what they saw. The tests cover how Enter,
 * Tab and key preview move the focus, and how a validator for each control decides whether the
 * focus may leave and what happens to the press that set it off. They also cover the load, show,
 * unload and shared-instance lifecycle, control arrays and the nested hourglass cursor. Each test
 * makes its form active through showActive before sending keys or clicks. ScriptedPrompt answers
 * message boxes and acts on modal windows, so no test waits for a person.
 */
#include "TestMain.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/HourglassCursor.h"
#include "FormDriving.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace tst_formbase {

namespace {

// A form whose counters and flags let each test see which FormBase hooks ran and how often; the
// tests read its public members directly.
class frmSample : public FormBase {
    Q_OBJECT
public:
    frmSample()
    {
        auto* layout = new QVBoxLayout(this);
        // The static casts give the braced list one element type so that the range-for can walk
        // it.
        for (QWidget* control : {static_cast<QWidget*>(txtHospNum), static_cast<QWidget*>(txtName),
                                 static_cast<QWidget*>(txtRemarks), static_cast<QWidget*>(txtCode),
                                 static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdExit),
                                 static_cast<QWidget*>(chkAdditionalBed), static_cast<QWidget*>(optBed[0]),
                                 static_cast<QWidget*>(optBed[1])})
            layout->addWidget(control);
        // Like the old command buttons, Enter in a text box must not press one.
        cmdOK->setAutoDefault(false);
        cmdExit->setAutoDefault(false);
        // Object names let the data-driven tests find a control through findChild by the name
        // given in their rows.
        txtHospNum->setObjectName("txtHospNum");
        txtName->setObjectName("txtName");
        txtRemarks->setObjectName("txtRemarks");
        txtCode->setObjectName("txtCode");
        // txtCode keeps its own Enter, so Enter as Tab never moves the focus out of it.
        setEnterKey(txtCode, EnterKey::Keep);
        // cmdExit takes the focus without running the validator of the box being left, and several
        // tests depend on this.
        setCausesValidation(cmdExit, false);
        // OK copies the hospital number into a public field before unloading, so tests can read it
        // after the window is gone.
        connect(cmdOK, &QPushButton::clicked, this, [this] {
            ++okClicks;
            HospNum = txtHospNum->text();
            setResult(Accepted);
            Unload();
        });
        connect(cmdExit, &QPushButton::clicked, this, [this] { ++exitClicks; });
    }

    // Members are created in declaration order, which Qt also uses as the Tab order: the tests
    // expect Tab or Enter to go from txtHospNum to txtName and from txtRemarks to txtCode, and Tab
    // to go from cmdExit to chkAdditionalBed.
    QLineEdit* txtHospNum = new QLineEdit(this);
    QLineEdit* txtName = new QLineEdit(this);
    QPlainTextEdit* txtRemarks = new QPlainTextEdit(this);
    QLineEdit* txtCode = new QLineEdit(this);
    QPushButton* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    QPushButton* cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    // A check box and a pair of options, as Room Transfer's bed options.
    QCheckBox* chkAdditionalBed = new QCheckBox(QStringLiteral("Additional Bed"), this);
    QRadioButton* optBed[2] = {new QRadioButton(QStringLiteral("Not an Additional Bed"), this),
                               new QRadioButton(QStringLiteral("Additional Bed"), this)};

    QString HospNum;
    int initializeCount = 0;
    int loadCount = 0;
    int activateCount = 0;
    int okClicks = 0;
    int exitClicks = 0;
    // A test sets this to make Form_QueryUnload cancel the unload.
    bool refuseUnload = false;
    bool unloadInLoad = false;
    // This stays -1 until Form_QueryUnload first runs, then holds the UnloadMode it was given.
    int lastUnloadMode = -1;
    // True when Form_Load found the wait cursor set, that is, when Show had the hourglass up
    // around the load.
    bool hourglassDuringLoad = false;
    // What the admission form's Form_KeyPress does with Enter.
    enum class OnEnter { Nothing, SendTab, SendTabAndSwallow };
    OnEnter onEnter = OnEnter::Nothing;
    // Counts the Enters that Form_KeyPress saw, so tests can tell whether key preview ran.
    int entersPreviewed = 0;

protected:
    void Form_Initialize() override { ++initializeCount; }
    void Form_Load() override
    {
        ++loadCount;
        // overrideCursor is null when no cursor is overridden, so it is tested before its shape.
        hourglassDuringLoad = QApplication::overrideCursor()
            && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // Lets a test unload the window from inside its own load.
        if (unloadInLoad)
            Unload();
    }
    void Form_Activate() override { ++activateCount; }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        lastUnloadMode = UnloadMode;
        // A nonzero Cancel refuses the unload; the bool converts to 1 or 0.
        Cancel = refuseUnload;
    }
    // The admission form keeps apostrophes out of what reaches SQL and rejects '|'.
    void Form_KeyPress(int& KeyAscii) override
    {
        // KeyAscii is changed in place: an apostrophe becomes a backquote and 0 drops the key, so
        // O'Neil is typed as O`Neil and a|b as ab.
        if (KeyAscii == '\'')
            KeyAscii = '`';
        else if (KeyAscii == '|')
            KeyAscii = 0;
        // Only a carriage return goes on to the Enter handling below.
        if (KeyAscii != '\r')
            return;
        ++entersPreviewed;
        // SendTab moves the focus as Tab would; under SendTab the Enter still reaches the control,
        // and under SendTabAndSwallow it is dropped by setting KeyAscii to 0.
        if (onEnter != OnEnter::Nothing)
            SendTab();
        if (onEnter == OnEnter::SendTabAndSwallow)
            KeyAscii = 0;
    }
};

// Counts what the window's filter sees of an object in no window at all.
class frmWatching : public frmSample {
public:
    // elsewhere_ is kept by reference, so the object must outlive the form; it belongs to no
    // window.
    explicit frmWatching(QObject& elsewhere)
        : elsewhere_(elsewhere)
    {
        // The name lets ScriptedPrompt's onModal pick out this window when it is shown modally.
        setObjectName("frmWatching");
    }

    int seen = 0;

protected:
    // Counts only User events aimed at the outside object, then passes every event on so that
    // FormBase's own filtering still runs.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == &elsewhere_ && e->type() == QEvent::User)
            ++seen;
        return frmSample::eventFilter(watched, e);
    }

private:
    QObject& elsewhere_;
};

// Shows the form, makes it the active window and records a failure if it never becomes active,
// since the key and focus tests need an active window. A failing QVERIFY here returns only from
// this helper, and the calling test goes on.
void showActive(FormBase& form)
{
    form.Show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

} // namespace

class FormBaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Releases every shared form after each test, so sharedInstanceLifecycle and
    // modalWindowKeepsPublicValuesAfterClosing each start from a fresh instance.
    void cleanup() { FormBase::releaseAll(); }

    void enterPolicies_data();
    void enterPolicies();
    void defaultButtonTakesEnter_data();
    void defaultButtonTakesEnter();
    void sendTabOutsideKeyPreviewMovesOnAfterTheEvent();
    void keyPressHookChangesOrSwallowsKeys_data();
    void keyPressHookChangesOrSwallowsKeys();
    void escapeKeepsWindowOpen();
    void controlKeyHandlerSeesTheKeyAfterThePreview_data();
    void controlKeyHandlerSeesTheKeyAfterThePreview();
    void keyHandlerCancelsTheTab();

    void validatorDecidesWhetherFocusLeaves_data();
    void validatorDecidesWhetherFocusLeaves();
    void controlNotCausingValidationTakesFocusFreely();
    void cancelButtonTakesFocusWithoutAsking_data();
    void cancelButtonTakesFocusWithoutAsking();
    void controlLeftUnaskedIsAskedOnTheWayOn_data();
    void controlLeftUnaskedIsAskedOnTheWayOn();
    void validatorShowingMessageRunsOnce();
    void validatorMovingTheFocusDecidesWhereItGoes_data();
    void validatorMovingTheFocusDecidesWhereItGoes();
    void pressThatMadeTheBoxAskClicksOnce_data();
    void pressThatMadeTheBoxAskClicksOnce();
    void validatorHoldsThePressThatLeft_data();
    void validatorHoldsThePressThatLeft();

    void sharedInstanceLifecycle();
    void windowWatchesProgramOnlyWhileShown();
    void formLoadMayUnload();
    void queryUnloadCancelKeepsWindowOpen_data();
    void queryUnloadCancelKeepsWindowOpen();
    void modalWindowKeepsPublicValuesAfterClosing();

    void controlArrayHandlersReceiveIndex();
    void hourglassNests();
};

void FormBaseTest::enterPolicies_data()
{
    QTest::addColumn<bool>("keyPreview");
    QTest::addColumn<bool>("enterAsTab");
    QTest::addColumn<frmSample::OnEnter>("onEnter");
    QTest::addColumn<QString>("start");
    QTest::addColumn<std::optional<EnterKey>>("enterKey");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<bool>("controlSeesEnter");

    using E = frmSample::OnEnter;
    // An empty optional means no Enter setting for the control, so the window's keyPreview and
    // enterAsTab decide.
    const std::optional<EnterKey> windowDecides;
    QTest::newRow("Enter as Tab: line edit moves on")
        << true << true << E::Nothing << "txtHospNum" << windowDecides << "txtName" << false;
    QTest::newRow("Enter as Tab without key preview")
        << false << true << E::Nothing << "txtHospNum" << windowDecides << "txtName" << false;
    // A multi-line box keeps Enter for its new line even under Enter as Tab.
    QTest::newRow("Enter as Tab: multi-line box keeps Enter")
        << true << true << E::Nothing << "txtRemarks" << windowDecides << "txtRemarks" << true;
    QTest::newRow("Enter as Tab: control kept out")
        << true << true << E::Nothing << "txtCode" << windowDecides << "txtCode" << true;
    QTest::newRow("key preview alone leaves Enter to the control")
        << true << false << E::Nothing << "txtHospNum" << windowDecides << "txtHospNum" << true;
    // DeliverThenMoveOn lets the control act on Enter first, with the focus still in it, and only
    // then moves on.
    QTest::newRow("line edit sees Enter, then moves on")
        << true << true << E::Nothing << "txtHospNum" << std::optional(EnterKey::DeliverThenMoveOn) << "txtName"
        << true;
    QTest::newRow("remarks box types its new line, then moves on")
        << false << false << E::Nothing << "txtRemarks" << std::optional(EnterKey::DeliverThenMoveOn) << "txtCode"
        << true;
    QTest::newRow("one control moves on in a window without Enter as Tab")
        << false << false << E::Nothing << "txtHospNum" << std::optional(EnterKey::MoveOn) << "txtName" << false;
    // Form_KeyPress sends a Tab but leaves the Enter, so the box handles Enter while still focused
    // and the Tab moves on afterwards.
    QTest::newRow("Form_KeyPress sends Tab and leaves Enter: box sees it first")
        << true << false << E::SendTab << "txtHospNum" << windowDecides << "txtName" << true;
    QTest::newRow("Form_KeyPress sends Tab from the multi-line box")
        << true << false << E::SendTab << "txtRemarks" << windowDecides << "txtCode" << true;
    QTest::newRow("Form_KeyPress sends Tab and swallows Enter")
        << true << false << E::SendTabAndSwallow << "txtHospNum" << windowDecides << "txtName" << false;
    // SendTab under Enter as Tab must move the focus by one control, not two.
    QTest::newRow("Form_KeyPress sends Tab under Enter as Tab: one move")
        << true << true << E::SendTab << "txtHospNum" << windowDecides << "txtName" << false;
}

void FormBaseTest::enterPolicies()
{
    QFETCH(bool, keyPreview);
    QFETCH(bool, enterAsTab);
    QFETCH(frmSample::OnEnter, onEnter);
    QFETCH(QString, start);
    QFETCH(std::optional<EnterKey>, enterKey);
    QFETCH(QString, focusAfter);
    QFETCH(bool, controlSeesEnter);

    frmSample form;
    form.setKeyPreview(keyPreview);
    form.setEnterAsTab(enterAsTab);
    form.onEnter = onEnter;
    // Found by object name, so each start value must match a name set in frmSample's constructor.
    auto* startControl = form.findChild<QWidget*>(start);
    if (enterKey)
        FormBase::setEnterKey(startControl, *enterKey);
    // Where the focus was when the control acted on Enter: a birth-date box checks its date there.
    QStringList focusWhenSeen;
    // Records the focused control's name at the moment a control acts on Enter: returnPressed for
    // the line edits, and a change in block count for the plain-text box.
    auto noteFocus = [&] { focusWhenSeen << QApplication::focusWidget()->objectName(); };
    connect(form.txtHospNum, &QLineEdit::returnPressed, &form, noteFocus);
    connect(form.txtCode, &QLineEdit::returnPressed, &form, noteFocus);
    connect(form.txtRemarks, &QPlainTextEdit::blockCountChanged, &form, noteFocus);
    showActive(form);
    startControl->setFocus();

    QTest::keyClick(startControl, Qt::Key_Return);

    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    // Either the starting control acted once with the focus still on it, or nothing acted at all.
    QCOMPARE(focusWhenSeen, controlSeesEnter ? QStringList{start} : QStringList{});
    if (start == "txtRemarks")
        QCOMPARE(form.txtRemarks->toPlainText(), QString(controlSeesEnter ? "\n" : ""));
    // Form_KeyPress runs only under key preview, once for each Enter.
    QCOMPARE(form.entersPreviewed, keyPreview ? 1 : 0);
    // Enter never reaches OK here, because OK is neither default nor auto-default.
    QCOMPARE(form.okClicks, 0);
    QVERIFY(form.isVisible());
}

void FormBaseTest::defaultButtonTakesEnter_data()
{
    QTest::addColumn<bool>("keyPreview");

    QTest::newRow("with key preview") << true;
    QTest::newRow("without key preview") << false;
}

void FormBaseTest::defaultButtonTakesEnter()
{
    QFETCH(bool, keyPreview);

    frmSample form;
    form.setKeyPreview(keyPreview);
    form.setEnterAsTab(true);
    // With OK as the default button, Enter presses it even under Enter as Tab, so the window
    // unloads with the typed number.
    form.cmdOK->setDefault(true);
    showActive(form);
    form.txtHospNum->setFocus();
    QTest::keyClicks(form.txtHospNum, "000123");

    QTest::keyClick(form.txtHospNum, Qt::Key_Return);

    QCOMPARE(form.okClicks, 1);
    QCOMPARE(form.HospNum, QStringLiteral("000123"));
    QCOMPARE(form.entersPreviewed, keyPreview ? 1 : 0);
    QVERIFY(!form.isVisible());
}

void FormBaseTest::sendTabOutsideKeyPreviewMovesOnAfterTheEvent()
{
    // A box that moves on by itself once full, from its change handler.
    frmSample form;
    int validations = 0;
    // The box's validator must run exactly once, even though SendTab is called from inside the
    // key's own change handler.
    form.setValidator(form.txtHospNum, [&] {
        ++validations;
        return true;
    });
    // After the sixth character, SendTab is called while that key is still being handled; the move
    // comes afterwards, so the sixth character still lands in txtHospNum.
    connect(form.txtHospNum, &QLineEdit::textChanged, &form, [&](const QString& text) {
        if (text.size() == 6)
            form.SendTab();
    });
    showActive(form);
    form.txtHospNum->setFocus();

    QTest::keyClicks(form.txtHospNum, "000123");
    // Lets the move that follows the event take place before the checks.
    QCoreApplication::processEvents();

    QCOMPARE(form.txtHospNum->text(), QStringLiteral("000123"));
    QCOMPARE(QApplication::focusWidget(), form.txtName);
    QCOMPARE(validations, 1);
}

void FormBaseTest::keyPressHookChangesOrSwallowsKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("apostrophe becomes backquote") << "O'Neil" << "O`Neil";
    QTest::newRow("swallowed character") << "a|b" << "ab";
    QTest::newRow("other characters untouched") << "Dela Cruz" << "Dela Cruz";
}

void FormBaseTest::keyPressHookChangesOrSwallowsKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    frmSample form;
    // Key preview must be on for Form_KeyPress to rewrite keys.
    form.setKeyPreview(true);
    showActive(form);
    form.txtName->setFocus();

    QTest::keyClicks(form.txtName, typed);

    QCOMPARE(form.txtName->text(), shown);
}

void FormBaseTest::escapeKeepsWindowOpen()
{
    frmSample form;
    showActive(form);
    form.txtName->setFocus();

    // Escape, with no cancel button set, leaves the window shown and loaded.
    QTest::keyClick(form.txtName, Qt::Key_Escape);

    QVERIFY(form.isVisible());
    QVERIFY(form.isLoaded());
}

void FormBaseTest::controlKeyHandlerSeesTheKeyAfterThePreview_data()
{
    QTest::addColumn<bool>("keyPreview");
    QTest::addColumn<QString>("shown");

    // With preview, o'b|c1 becomes O`BC: the apostrophe is turned into a backquote and the bar is
    // dropped before the box's rule upper-cases letters and drops the digit. Without preview, the
    // rule alone gives O'B|C.
    QTest::newRow("after Form_KeyPress") << true << "O`BC";
    QTest::newRow("without key preview") << false << "O'B|C";
}

// A box's own rule (capitals, no digits) sees what Form_KeyPress left of each key.
void FormBaseTest::controlKeyHandlerSeesTheKeyAfterThePreview()
{
    QFETCH(bool, keyPreview);
    QFETCH(QString, shown);

    frmSample form;
    form.setKeyPreview(keyPreview);
    form.setKeyPress(form.txtName, [](int& KeyAscii) {
        // A digit becomes 0 and so is dropped; anything else is upper-cased, e.g. 'o' (111)
        // becomes 'O' (79).
        KeyAscii = KeyAscii >= '0' && KeyAscii <= '9' ? 0 : QChar(KeyAscii).toUpper().unicode();
    });
    showActive(form);
    form.txtName->setFocus();

    QTest::keyClicks(form.txtName, "o'b|c1");

    QCOMPARE(form.txtName->text(), shown);
}

// A box that keeps the focus after its message drops the Tab Form_KeyPress sent for Enter.
void FormBaseTest::keyHandlerCancelsTheTab()
{
    frmSample form;
    form.setKeyPreview(true);
    form.onEnter = frmSample::OnEnter::SendTab;
    int entersSeen = 0;
    form.setKeyPress(form.txtHospNum, [&](int& KeyAscii) {
        if (KeyAscii == '\r') {
            ++entersSeen;
            // CancelTab drops the Tab that Form_KeyPress sent for this Enter, so the focus stays
            // in txtHospNum.
            form.CancelTab();
        }
    });
    showActive(form);
    form.txtHospNum->setFocus();

    QTest::keyClick(form.txtHospNum, Qt::Key_Return);
    QCoreApplication::processEvents();

    QCOMPARE(entersSeen, 1);
    QCOMPARE(QApplication::focusWidget(), form.txtHospNum);
}

void FormBaseTest::validatorDecidesWhetherFocusLeaves_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("accept");

    // Six ways for the focus to leave txtHospNum, each tried refused and accepted, for twelve rows
    // in all.
    for (const char* move : {"Tab", "Enter", "Enter sent on by Form_KeyPress", "click OK", "OK's key", "setFocus"}) {
        QTest::addRow("%s, refused", move) << QString::fromLatin1(move) << false;
        QTest::addRow("%s, accepted", move) << QString::fromLatin1(move) << true;
    }
}

void FormBaseTest::validatorDecidesWhetherFocusLeaves()
{
    QFETCH(QString, move);
    QFETCH(bool, accept);

    frmSample form;
    form.setKeyPreview(true);
    // Enter as Tab is on only for the plain Enter row; the other Enter row relies on Form_KeyPress
    // sending a Tab.
    form.setEnterAsTab(move == "Enter");
    int runs = 0;
    form.setValidator(form.txtHospNum, [&] {
        ++runs;
        return accept;
    });
    showActive(form);
    form.txtHospNum->setFocus();

    QWidget* target = form.txtName;
    if (move == "Tab") {
        QTest::keyClick(form.txtHospNum, Qt::Key_Tab);
    } else if (move.startsWith("Enter")) {
        if (move != "Enter")
            form.onEnter = frmSample::OnEnter::SendTab;
        QTest::keyClick(form.txtHospNum, Qt::Key_Return);
    } else if (move == "click OK") {
        target = form.cmdOK;
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    } else if (move == "OK's key") {
        // Alt and the underlined letter take the road of the click.
        target = form.cmdOK;
        // The ampersand makes O the button's key, so Alt+O presses the button as a click would.
        form.cmdOK->setText(QStringLiteral("&OK"));
        QTest::keyClick(form.txtHospNum, Qt::Key_O, Qt::AltModifier);
    } else {
        form.txtName->setFocus();
    }

    // Whatever the way out, the validator runs exactly once.
    QCOMPARE(runs, 1);
    if (accept) {
        // When the check accepts the move to OK, the click goes through and OK's handler unloads
        // the window.
        if (target == form.cmdOK) {
            QCOMPARE(form.okClicks, 1);
            QVERIFY(!form.isVisible());
        } else {
            QCOMPARE(QApplication::focusWidget(), target);
        }
    } else {
        // When refused, the focus stays in the box and OK is not clicked.
        QCOMPARE(QApplication::focusWidget(), form.txtHospNum);
        QCOMPARE(form.okClicks, 0);
        QVERIFY(form.isVisible());
    }
}

void FormBaseTest::controlNotCausingValidationTakesFocusFreely()
{
    frmSample form;
    int runs = 0;
    form.setValidator(form.txtHospNum, [&] {
        ++runs;
        return false;
    });
    showActive(form);
    form.txtHospNum->setFocus();

    // cmdExit is set not to cause validation, so clicking it runs no validator, not even one that
    // refuses.
    QTest::mouseClick(form.cmdExit, Qt::LeftButton);

    QCOMPARE(runs, 0);
    QCOMPARE(form.exitClicks, 1);
    QCOMPARE(QApplication::focusWidget(), form.cmdExit);
}

void FormBaseTest::cancelButtonTakesFocusWithoutAsking_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("validatingSet");
    QTest::newRow("a click") << false << false;
    QTest::newRow("the button's key") << true << false;
    QTest::newRow("a click, the window asks for validation") << false << true;
    QTest::newRow("the button's key, the window asks for validation") << true << true;
}

// The window's cancel button is pressed as Escape presses it: the box the clerk gives up is not
// asked first, so its refusal never holds the clerk; a window may still ask for it.
void FormBaseTest::cancelButtonTakesFocusWithoutAsking()
{
    QFETCH(bool, byKey);
    QFETCH(bool, validatingSet);
    frmSample form;
    form.cmdOK->setText(QStringLiteral("&OK"));
    // setCancelButton makes OK the window's cancel button, and its text gives it the Alt+O key.
    // Setting causes-validation on it below brings the check back: the refusing validator then
    // runs and the press is not clicked.
    form.setCancelButton(form.cmdOK);
    if (validatingSet)
        FormBase::setCausesValidation(form.cmdOK, true);
    int runs = 0;
    form.setValidator(form.txtHospNum, [&] {
        ++runs;
        return false;
    });
    showActive(form);
    form.txtHospNum->setFocus();

    if (byKey)
        QTest::keyClick(form.txtHospNum, Qt::Key_O, Qt::AltModifier);
    else
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    QCoreApplication::processEvents();

    // Without the setting there is no run and one click; with it there is one run and no click.
    QCOMPARE(runs, validatingSet ? 1 : 0);
    QCOMPARE(form.okClicks, validatingSet ? 0 : 1);
}

void FormBaseTest::controlLeftUnaskedIsAskedOnTheWayOn_data()
{
    QTest::addColumn<QString>("onTo");
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("okClicks");
    QTest::addColumn<bool>("hiddenMeanwhile");
    QTest::newRow("back to the box: not asked") << "txtHospNum" << false << 0 << "txtHospNum" << 0 << false;
    QTest::newRow("a click on another box, refused") << "txtName" << false << 1 << "txtHospNum" << 0 << false;
    QTest::newRow("a click on another box, accepted") << "txtName" << true << 1 << "txtName" << 0 << false;
    QTest::newRow("a click on OK, refused") << "cmdOK" << false << 1 << "txtHospNum" << 0 << false;
    QTest::newRow("a click on OK, accepted") << "cmdOK" << true << 1 << "" << 1 << false;
    QTest::newRow("Tab, refused") << "Tab" << false << 1 << "txtHospNum" << 0 << false;
    QTest::newRow("Tab, accepted") << "Tab" << true << 1 << "chkAdditionalBed" << 0 << false;
    // It could not take the focus back: the clerk is never held on the button.
    QTest::newRow("the box hidden meanwhile: not asked") << "txtName" << false << 0 << "txtName" << 0 << true;
}

// The clerk leaves a box for a button that takes the focus without asking (Exit, whose question
// was answered No), then goes on: the box is asked before the focus goes anywhere that asks, once,
// and its refusal brings the focus back to it.
void FormBaseTest::controlLeftUnaskedIsAskedOnTheWayOn()
{
    QFETCH(QString, onTo);
    QFETCH(bool, accepts);
    QFETCH(int, runs);
    QFETCH(QString, focusAfter);
    QFETCH(int, okClicks);
    QFETCH(bool, hiddenMeanwhile);
    frmSample form;
    int asked = 0;
    form.setValidator(form.txtHospNum, [&] {
        ++asked;
        return accepts;
    });
    showActive(form);
    form.txtHospNum->setFocus();
    // The first move goes to cmdExit without asking and the validator does not run; the moves
    // after this test when the box is asked.
    QTest::mouseClick(form.cmdExit, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.cmdExit);
    QCOMPARE(asked, 0);
    if (hiddenMeanwhile)
        form.txtHospNum->hide();

    // Maps a row's name to a control; any other name, including cmdOK, gives OK.
    const auto control = [&form](const QString& name) -> QWidget* {
        if (name == QLatin1String("txtHospNum"))
            return form.txtHospNum;
        if (name == QLatin1String("txtName"))
            return form.txtName;
        if (name == QLatin1String("chkAdditionalBed"))
            return form.chkAdditionalBed;
        return form.cmdOK;
    };
    // Tab is sent from cmdExit, where the focus now is, and Tab from there reaches
    // chkAdditionalBed.
    if (onTo == QLatin1String("Tab"))
        QTest::keyClick(form.cmdExit, Qt::Key_Tab);
    else
        QTest::mouseClick(control(onTo), Qt::LeftButton);
    QCoreApplication::processEvents();

    QCOMPARE(asked, runs);
    QCOMPARE(form.okClicks, okClicks);
    // An empty focusAfter, which is the accepted OK row, skips the focus check because the window
    // has then unloaded.
    if (!focusAfter.isEmpty())
        QCOMPARE(QApplication::focusWidget(), control(focusAfter));
    // Asked once: going on again asks only a box that refused.
    if (accepts) {
        form.txtName->setFocus();
        QCOMPARE(asked, runs);
    }
}

void FormBaseTest::validatorShowingMessageRunsOnce()
{
    ScriptedPrompt script;
    // Two messages are expected, one for each attempt to leave: the Tab and the click on OK.
    script.expectMessage("Hospital number", vbOK).expectMessage("Hospital number", vbOK);
    frmSample form;
    form.setKeyPreview(true);
    int runs = 0;
    form.setValidator(form.txtHospNum, [&] {
        ++runs;
        MsgBox("Hospital number is required.", vbExclamation);
        return false;
    });
    showActive(form);
    form.txtHospNum->setFocus();

    QTest::keyClick(form.txtHospNum, Qt::Key_Tab);
    QCOMPARE(runs, 1);
    // A refused validator is asked again on the next attempt to leave; the earlier refusal is not
    // remembered.
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    QCOMPARE(runs, 2);

    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown().at(0).icon, int(vbExclamation));
    QCOMPARE(form.okClicks, 0);
    QCOMPARE(QApplication::focusWidget(), form.txtHospNum);
}

void FormBaseTest::validatorMovingTheFocusDecidesWhereItGoes_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("redirectTo");
    // Three ways out times two targets: a redirect to txtCode, or back to txtHospNum itself.
    for (const char* move : {"Tab", "Enter sent on by Form_KeyPress", "setFocus"})
        for (const char* to : {"txtCode", "txtHospNum"})
            QTest::addRow("%s, to %s", move, to) << QString::fromLatin1(move) << QString::fromLatin1(to);
}

// A check that lets the clerk go but sends the focus to the box it complains about: the focus
// lands there, not on the next field.
void FormBaseTest::validatorMovingTheFocusDecidesWhereItGoes()
{
    QFETCH(QString, move);
    QFETCH(QString, redirectTo);

    frmSample form;
    form.setKeyPreview(true);
    form.onEnter = frmSample::OnEnter::SendTab;
    auto* redirected = form.findChild<QWidget*>(redirectTo);
    int runs = 0;
    form.setValidator(form.txtHospNum, [&] {
        ++runs;
        // redirectFocus overrides where the accepted move goes; a redirect to the box itself keeps
        // the focus there even though the validator returned true.
        form.redirectFocus(redirected);
        return true;
    });
    showActive(form);
    form.txtHospNum->setFocus();

    if (move == "Tab")
        QTest::keyClick(form.txtHospNum, Qt::Key_Tab);
    else if (move == "setFocus")
        form.txtName->setFocus();
    else
        QTest::keyClick(form.txtHospNum, Qt::Key_Return);
    QCoreApplication::processEvents();

    QCOMPARE(runs, 1);
    QCOMPARE(QApplication::focusWidget(), redirected);
}

void FormBaseTest::pressThatMadeTheBoxAskClicksOnce_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("release");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("clicks");

    // Where the release of the clerk's press goes: to the question's box while it is up, to the
    // button as soon as the press is done, or to the button once the window has done all it had to.
    const QString toTheQuestion = QStringLiteral("taken by the question");
    const QString atOnce = QStringLiteral("at once");
    const QString later = QStringLiteral("later");
    const QString ok = QStringLiteral("OK");
    // Each way of releasing is tried with the window active and with no active window, for both
    // Yes and No.
    for (const bool active : {true, false}) {
        const char* window = active ? "active window" : "window not active";
        for (const QString& release : {toTheQuestion, atOnce, later}) {
            // On OK, Yes gives one click and No gives none, whichever way the release goes.
            QTest::addRow("%s, Yes, release %s", window, qPrintable(release)) << ok << true << int(vbYes) << release << active << 1;
            QTest::addRow("%s, No, release %s", window, qPrintable(release)) << ok << true << int(vbNo) << release << active << 0;
        }
    }
    QTest::newRow("no question, release at once") << ok << false << 0 << atOnce << true << 1;
    QTest::newRow("no question, release later") << ok << false << 0 << later << true << 1;
    // A check box or an option pressed is not pressed after the answer: Yes has set the bed.
    for (const QString& pressed : {QStringLiteral("check box"), QStringLiteral("option")}) {
        for (const QString& release : {toTheQuestion, atOnce, later}) {
            QTest::addRow("%s, Yes, release %s", qPrintable(pressed), qPrintable(release))
                << pressed << true << int(vbYes) << release << true << 0;
            QTest::addRow("%s, No, release %s", qPrintable(pressed), qPrintable(release))
                << pressed << true << int(vbNo) << release << true << 0;
        }
        QTest::addRow("%s, window not active, Yes", qPrintable(pressed)) << pressed << true << int(vbYes) << toTheQuestion << false << 0;
        // With no question, a press on the check box or option clicks as usual, giving one click.
        QTest::addRow("%s, no question", qPrintable(pressed)) << pressed << false << 0 << atOnce << true << 1;
    }
}

// A press on OK takes the focus from a box whose check asks a question. A modal box takes the
// release of the press; the answer decides: Yes lets the focus go and OK is clicked once, wherever
// the release went, No keeps the focus in the box and OK is not clicked. A press that asked nothing
// is clicked by its release, as ever. A press on a check box or an option is never clicked after
// a question: Yes, which has taken the additional bed, moves the focus there and the bed stays
// taken; No keeps the focus in the box.
void FormBaseTest::pressThatMadeTheBoxAskClicksOnce()
{
    QFETCH(QString, pressed);
    QFETCH(bool, asks);
    QFETCH(int, answer);
    QFETCH(QString, release);
    QFETCH(bool, active);
    QFETCH(int, clicks);

    ScriptedPrompt script;
    frmSample form;
    int runs = 0;
    form.setValidator(form.txtHospNum, [&] {
        ++runs;
        if (!asks)
            return true;
        if (MsgBox(QStringLiteral("Room 201 is full. Do you want an additional bed?"), vbYesNo | vbQuestion) != vbYes)
            return false;
        form.chkAdditionalBed->setChecked(true);
        form.optBed[1]->setChecked(true);
        return true;
    });
    // The pressed row picks OK, the check box or the first option; Yes leaves the first option
    // unchecked because it checks the second.
    QAbstractButton* target = pressed == QLatin1String("OK")          ? static_cast<QAbstractButton*>(form.cmdOK)
                              : pressed == QLatin1String("check box") ? static_cast<QAbstractButton*>(form.chkAdditionalBed)
                                                                      : static_cast<QAbstractButton*>(form.optBed[0]);
    int targetClicks = 0;
    connect(target, &QAbstractButton::clicked, &form, [&] { ++targetClicks; });
    showActive(form);
    form.txtHospNum->setFocus();
    if (!active) {
        // A message box took the activation and did not hand it back.
        QApplication::setActiveWindow(nullptr);
        // With no active window there is no focus widget, yet the press must still run the
        // validator.
        QVERIFY(!QApplication::focusWidget());
    }
    if (asks) {
        script.expectMessage(QStringLiteral("Room 201 is full"), answer);
        // For this row the release is delivered while the question is up, through the script's
        // meanwhile hook.
        if (release == QLatin1String("taken by the question"))
            script.meanwhile(releaseOnTheQuestion);
    }

    // The press lands at (5, 5) inside the button, and any release goes to the same point so that
    // it would complete a click.
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(5, 5));
    if (release == QLatin1String("at once"))
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    // Without a question, the release clicks: a press alone is not a click.
    if (!asks && release == QLatin1String("later"))
        QCOMPARE(targetClicks, 0);
    if (release == QLatin1String("later"))
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();

    script.verify();
    QCOMPARE(runs, 1);
    QCOMPARE(targetClicks, clicks);
    if (target != form.cmdOK) {
        // Yes took the bed, and the press undid nothing of it; a press that asked nothing is a click.
        const bool taken = asks && answer == vbYes;
        // The check box is checked when Yes took the bed, or when it was itself pressed and no
        // question came; for example, a Yes on the option row also checks the box.
        QCOMPARE(form.chkAdditionalBed->isChecked(), taken || (!asks && target == form.chkAdditionalBed));
        QCOMPARE(form.optBed[1]->isChecked(), taken);
        QCOMPARE(form.optBed[0]->isChecked(), !asks && target == form.optBed[0]);
        QVERIFY(form.isVisible());
        if (!active)
            QApplication::setActiveWindow(&form);
        // No keeps the focus in txtHospNum; otherwise the focus ends on the pressed button.
        QCOMPARE(QApplication::focusWidget(), asks && answer == vbNo ? static_cast<QWidget*>(form.txtHospNum) : target);
        return;
    }
    QCOMPARE(form.okClicks, clicks);
    // The window is hidden only when OK was clicked, since OK's handler unloads it.
    QCOMPARE(form.isVisible(), clicks == 0);
    if (clicks == 0) {
        // Reactivates the window, since the inactive rows left none active, before the focus is
        // checked.
        QApplication::setActiveWindow(&form);
        QCOMPARE(QApplication::focusWidget(), form.txtHospNum);
        // The press left nothing behind: the next click, answered Yes, is one click.
        script.expectMessage(QStringLiteral("Room 201 is full"), vbYes);
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        script.verify();
        QCOMPARE(form.okClicks, 1);
    }
}

void FormBaseTest::validatorHoldsThePressThatLeft_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("a click on OK") << "click" << true << "cmdOK";
    QTest::newRow("a click on OK, window not active") << "click" << false << "cmdOK";
    QTest::newRow("OK's own key") << "key" << true << "cmdOK";
    QTest::newRow("Tab") << "tab" << true << "txtName";
}

// The box completes the number typed ("123" to "000123") as the focus leaves it, and holds the
// press that moved the focus: a click or OK's key moves the focus to OK without pressing it, a Tab
// moves on as ever. The clerk, having seen the number, presses OK again: one click.
void FormBaseTest::validatorHoldsThePressThatLeft()
{
    QFETCH(QString, road);
    QFETCH(bool, active);
    QFETCH(QString, focusAfter);
    ScriptedPrompt script;
    frmSample form;
    form.cmdOK->setText(QStringLiteral("&OK"));
    int runs = 0;
    form.setValidator(form.txtHospNum, [&] {
        ++runs;
        // rightJustified pads on the left to six characters, so "123" becomes "000123"; a
        // six-digit number is left as it is and the press is not held.
        const QString completed = form.txtHospNum->text().rightJustified(6, QLatin1Char('0'));
        if (completed != form.txtHospNum->text()) {
            form.txtHospNum->setText(completed);
            // holdPress keeps the press that made the focus leave from clicking OK, so the clerk
            // sees the completed number first.
            form.holdPress();
        }
        return true;
    });
    showActive(form);
    form.txtHospNum->setText(QStringLiteral("123"));
    form.txtHospNum->setFocus();
    if (!active) {
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::focusWidget());
    }
    if (road == QLatin1String("click"))
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    else if (road == QLatin1String("key"))
        QTest::keyClick(&form, Qt::Key_O, Qt::AltModifier);
    else
        QTest::keyClick(form.txtHospNum, Qt::Key_Tab);
    QCoreApplication::processEvents();
    if (!active)
        QApplication::setActiveWindow(&form);
    QCOMPARE(runs, 1);
    QCOMPARE(form.txtHospNum->text(), QStringLiteral("000123"));
    QCOMPARE(form.okClicks, 0);
    QVERIFY(form.isVisible());
    QCOMPARE(QApplication::focusWidget(), focusAfter == QLatin1String("cmdOK") ? static_cast<QWidget*>(form.cmdOK) : form.txtName);

    // A second, ordinary click now counts as one click and accepts the completed number.
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(form.okClicks, 1);
    QCOMPARE(form.HospNum, QStringLiteral("000123"));
    QVERIFY(script.shown().isEmpty());
}

void FormBaseTest::sharedInstanceLifecycle()
{
    // shared hands back the same instance on each call; building it runs Form_Initialize once and
    // does not run Form_Load.
    frmSample& form = FormBase::shared<frmSample>();
    QCOMPARE(&FormBase::shared<frmSample>(), &form);
    QCOMPARE(form.initializeCount, 1);
    QCOMPARE(form.loadCount, 0);

    showActive(form);
    // Showing loads the form once, with the hourglass up during the load and taken down
    // afterwards.
    QCOMPARE(form.loadCount, 1);
    QVERIFY(form.hourglassDuringLoad);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(form.activateCount >= 1);

    // Load on a form that is already loaded does nothing more.
    form.Load();
    QCOMPARE(form.loadCount, 1);

    form.txtHospNum->setText("000123");
    form.HospNum = "000123";
    // Unload hides the form and marks it unloaded, but the object remains, so its public fields
    // survive.
    QVERIFY(form.Unload());
    QVERIFY(!form.isVisible());
    QVERIFY(!form.isLoaded());
    QCOMPARE(form.HospNum, QStringLiteral("000123"));

    form.Show();
    // Showing again loads the form again but does not initialize it again.
    QCOMPARE(form.loadCount, 2);
    QCOMPARE(form.initializeCount, 1);

    // After release, the next shared call gives an instance with fresh counters and an empty
    // HospNum.
    FormBase::release<frmSample>();
    frmSample& fresh = FormBase::shared<frmSample>();
    QCOMPARE(fresh.initializeCount, 1);
    QCOMPARE(fresh.loadCount, 0);
    QVERIFY(fresh.HospNum.isEmpty());
}

void FormBaseTest::windowWatchesProgramOnlyWhileShown()
{
    QObject elsewhere;
    frmWatching form(elsewhere);
    // Sends a User event to the outside object and returns how many such events the form's filter
    // has counted so far.
    auto seenAfterEvent = [&] {
        QEvent happening(QEvent::User);
        QCoreApplication::sendEvent(&elsewhere, &happening);
        return form.seen;
    };

    QCOMPARE(seenAfterEvent(), 0);
    showActive(form);
    // The filter counts only while the form is shown: not before showing, and not after Unload.
    QCOMPARE(seenAfterEvent(), 1);
    QVERIFY(form.Unload());
    QCOMPARE(seenAfterEvent(), 1);
    {
        ScriptedPrompt script;
        // When the form is shown modally, the script runs this inside the modal loop, checks that
        // the filter is counting, and unloads the form to end the loop.
        script.onModal("frmWatching", [&](QDialog&) {
            QCOMPARE(seenAfterEvent(), 2);
            form.Unload();
        });
        form.Show(true);
    }
    // The count stays at 2 once the modal show is over.
    QCOMPARE(seenAfterEvent(), 2);

    // Shown once more, it validates again, for keys and for focus moves alike.
    form.setValidator(form.txtHospNum, [] { return false; });
    showActive(form);
    form.txtHospNum->setFocus();
    QTest::keyClick(form.txtHospNum, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.txtHospNum);
    form.txtName->setFocus();
    QCOMPARE(QApplication::focusWidget(), form.txtHospNum);
}

void FormBaseTest::formLoadMayUnload()
{
    frmSample form;
    // Form_Load calls Unload, so Show must end with the form neither shown nor loaded.
    form.unloadInLoad = true;

    form.Show();

    QVERIFY(!form.isVisible());
    QVERIFY(!form.isLoaded());
}

void FormBaseTest::queryUnloadCancelKeepsWindowOpen_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<int>("mode");

    // Unload reports vbFormCode to Form_QueryUnload, and closing the window reports
    // vbFormControlMenu.
    QTest::newRow("Unload") << true << int(vbFormCode);
    QTest::newRow("close box") << false << int(vbFormControlMenu);
}

void FormBaseTest::queryUnloadCancelKeepsWindowOpen()
{
    QFETCH(bool, byCode);
    QFETCH(int, mode);

    frmSample form;
    showActive(form);
    // Both Unload and QWidget::close return whether the window was closed.
    auto unload = [&] { return byCode ? form.Unload() : form.close(); };

    form.refuseUnload = true;
    // A refusal leaves the window shown and loaded, and the unload mode is still reported.
    QVERIFY(!unload());
    QCOMPARE(form.lastUnloadMode, mode);
    QVERIFY(form.isVisible());
    QVERIFY(form.isLoaded());

    form.refuseUnload = false;
    QVERIFY(unload());
    QCOMPARE(form.lastUnloadMode, mode);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.isLoaded());
}

void FormBaseTest::modalWindowKeepsPublicValuesAfterClosing()
{
    ScriptedPrompt script;
    // Matched by class name, the script fills in the number and clicks OK from inside the modal
    // loop.
    script.onModal("tst_formbase::frmSample", [](QDialog& window) {
        auto& form = static_cast<frmSample&>(window);
        form.txtHospNum->setText("004521");
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    });
    frmSample& form = FormBase::shared<frmSample>();

    // Show(true) runs modally and returns the dialog result that OK's handler set.
    const int result = form.Show(true);

    QCOMPARE(result, int(QDialog::Accepted));
    // The public field can still be read after the modal form has unloaded.
    QCOMPARE(form.HospNum, QStringLiteral("004521"));
    QVERIFY(!form.isVisible());
    QVERIFY(!form.isLoaded());
    QVERIFY(script.allAnswered());
}

void FormBaseTest::controlArrayHandlersReceiveIndex()
{
    QWidget parent;
    ControlArray<QPushButton> cmdOptions("cmdOptions");
    // Indices need not be contiguous: 0, 2 and 5 leave gaps at 1, 3 and 4.
    for (int index : {0, 2, 5})
        cmdOptions.add(index, new QPushButton(&parent));
    QList<int> clicked;
    cmdOptions.connectEach(&QPushButton::clicked, [&](int Index) { clicked.append(Index); });
    // Index 7 is added after connectEach yet is still connected, so connectEach also covers
    // controls added later.
    cmdOptions.add(7, new QPushButton(&parent));

    // Iteration goes in index order, giving 0, 2, 5 and 7, followed by the direct click on 2.
    for (QPushButton& button : cmdOptions)
        button.click();
    cmdOptions[2].click();

    QCOMPARE(clicked, (QList<int>{0, 2, 5, 7, 2}));
    QCOMPARE(cmdOptions.Count(), 4);
    QCOMPARE(cmdOptions.LBound(), 0);
    // LBound and UBound are the lowest and highest indices present, 0 and 7, while Count is 4.
    QCOMPARE(cmdOptions.UBound(), 7);
    QVERIFY(!cmdOptions.contains(1));
    // add names each control after the array and its index.
    QCOMPARE(cmdOptions[5].objectName(), QStringLiteral("cmdOptions(5)"));
    // A missing index throws out_of_range, and adding the same index twice throws logic_error.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, cmdOptions[1]);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, cmdOptions.add(2, new QPushButton(&parent)));
}

void FormBaseTest::hourglassNests()
{
    {
        HourglassCursor outer;
        {
            // Ending the inner hourglass must leave the outer one's wait cursor up; the cursor is
            // restored only when the outer one ends.
            HourglassCursor inner;
        }
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QApplication::overrideCursor());
}

} // namespace tst_formbase

KORVIS_TEST_MAIN(tst_formbase::FormBaseTest)
#include "tst_formbase.moc"
