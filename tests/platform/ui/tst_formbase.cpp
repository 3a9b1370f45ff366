#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/HourglassCursor.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

class frmSample : public FormBase {
    Q_OBJECT
public:
    frmSample()
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* control : {static_cast<QWidget*>(txtHospNum), static_cast<QWidget*>(txtName),
                                 static_cast<QWidget*>(txtRemarks), static_cast<QWidget*>(txtCode),
                                 static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdExit)})
            layout->addWidget(control);
        // Like the old command buttons, Enter in a text box must not press one.
        cmdOK->setAutoDefault(false);
        cmdExit->setAutoDefault(false);
        setEnterAsTab(txtCode, false);
        setCausesValidation(cmdExit, false);
        connect(cmdOK, &QPushButton::clicked, this, [this] {
            ++okClicks;
            HospNum = txtHospNum->text();
            setResult(Accepted);
            Unload();
        });
        connect(cmdExit, &QPushButton::clicked, this, [this] { ++exitClicks; });
    }

    QLineEdit* txtHospNum = new QLineEdit(this);
    QLineEdit* txtName = new QLineEdit(this);
    QPlainTextEdit* txtRemarks = new QPlainTextEdit(this);
    QLineEdit* txtCode = new QLineEdit(this);
    QPushButton* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    QPushButton* cmdExit = new QPushButton(QStringLiteral("Exit"), this);

    QString HospNum;
    int initializeCount = 0;
    int loadCount = 0;
    int activateCount = 0;
    int okClicks = 0;
    int exitClicks = 0;
    bool refuseUnload = false;
    bool unloadInLoad = false;
    int lastUnloadMode = -1;
    bool hourglassDuringLoad = false;

protected:
    void Form_Initialize() override { ++initializeCount; }
    void Form_Load() override
    {
        ++loadCount;
        hourglassDuringLoad = QApplication::overrideCursor()
            && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        if (unloadInLoad)
            Unload();
    }
    void Form_Activate() override { ++activateCount; }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        lastUnloadMode = UnloadMode;
        Cancel = refuseUnload;
    }
    // The admission form keeps apostrophes out of what reaches SQL and rejects '|'.
    void Form_KeyPress(int& KeyAscii) override
    {
        if (KeyAscii == '\'')
            KeyAscii = '`';
        else if (KeyAscii == '|')
            KeyAscii = 0;
    }
};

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
    void cleanup() { FormBase::releaseAll(); }

    void enterActsAsTab_data();
    void enterActsAsTab();
    void keyPressHookChangesOrSwallowsKeys_data();
    void keyPressHookChangesOrSwallowsKeys();
    void escapeKeepsWindowOpen();

    void validatorDecidesWhetherFocusLeaves_data();
    void validatorDecidesWhetherFocusLeaves();
    void controlNotCausingValidationTakesFocusFreely();
    void validatorShowingMessageRunsOnce();

    void sharedInstanceLifecycle();
    void formLoadMayUnload();
    void queryUnloadCancelKeepsWindowOpen_data();
    void queryUnloadCancelKeepsWindowOpen();
    void modalWindowKeepsPublicValuesAfterClosing();

    void controlArrayHandlersReceiveIndex();
    void hourglassNests();
};

void FormBaseTest::enterActsAsTab_data()
{
    QTest::addColumn<bool>("keyPreview");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("focusAfter");

    QTest::newRow("line edit moves on") << true << "txtHospNum" << "txtName";
    QTest::newRow("multi-line box keeps Enter") << true << "txtRemarks" << "txtRemarks";
    QTest::newRow("opted-out control keeps Enter") << true << "txtCode" << "txtCode";
    QTest::newRow("key preview off") << false << "txtHospNum" << "txtHospNum";
}

void FormBaseTest::enterActsAsTab()
{
    QFETCH(bool, keyPreview);
    QFETCH(QString, start);
    QFETCH(QString, focusAfter);

    frmSample form;
    form.setKeyPreview(keyPreview);
    form.txtHospNum->setObjectName("txtHospNum");
    form.txtName->setObjectName("txtName");
    form.txtRemarks->setObjectName("txtRemarks");
    form.txtCode->setObjectName("txtCode");
    showActive(form);
    auto* startControl = form.findChild<QWidget*>(start);
    startControl->setFocus();

    QSignalSpy returnPressed(form.txtCode, &QLineEdit::returnPressed);

    QTest::keyClick(startControl, Qt::Key_Return);

    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(returnPressed.size(), start == "txtCode" ? 1 : 0);
    QCOMPARE(form.okClicks, 0);
    QVERIFY(form.isVisible());
    if (start == "txtRemarks")
        QCOMPARE(form.txtRemarks->toPlainText(), QStringLiteral("\n"));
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

    QTest::keyClick(form.txtName, Qt::Key_Escape);

    QVERIFY(form.isVisible());
    QVERIFY(form.isLoaded());
}

void FormBaseTest::validatorDecidesWhetherFocusLeaves_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("accept");

    for (const char* move : {"Tab", "Enter", "click OK", "setFocus"}) {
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
    } else if (move == "Enter") {
        QTest::keyClick(form.txtHospNum, Qt::Key_Return);
    } else if (move == "click OK") {
        target = form.cmdOK;
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    } else {
        form.txtName->setFocus();
    }

    QCOMPARE(runs, 1);
    if (accept) {
        if (target == form.cmdOK) {
            QCOMPARE(form.okClicks, 1);
            QVERIFY(!form.isVisible());
        } else {
            QCOMPARE(QApplication::focusWidget(), target);
        }
    } else {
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

    QTest::mouseClick(form.cmdExit, Qt::LeftButton);

    QCOMPARE(runs, 0);
    QCOMPARE(form.exitClicks, 1);
    QCOMPARE(QApplication::focusWidget(), form.cmdExit);
}

void FormBaseTest::validatorShowingMessageRunsOnce()
{
    ScriptedPrompt script;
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
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    QCOMPARE(runs, 2);

    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown().at(0).icon, int(vbExclamation));
    QCOMPARE(form.okClicks, 0);
    QCOMPARE(QApplication::focusWidget(), form.txtHospNum);
}

void FormBaseTest::sharedInstanceLifecycle()
{
    frmSample& form = FormBase::shared<frmSample>();
    QCOMPARE(&FormBase::shared<frmSample>(), &form);
    QCOMPARE(form.initializeCount, 1);
    QCOMPARE(form.loadCount, 0);

    showActive(form);
    QCOMPARE(form.loadCount, 1);
    QVERIFY(form.hourglassDuringLoad);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(form.activateCount >= 1);

    form.Load();
    QCOMPARE(form.loadCount, 1);

    form.txtHospNum->setText("000123");
    form.HospNum = "000123";
    QVERIFY(form.Unload());
    QVERIFY(!form.isVisible());
    QVERIFY(!form.isLoaded());
    QCOMPARE(form.HospNum, QStringLiteral("000123"));

    form.Show();
    QCOMPARE(form.loadCount, 2);
    QCOMPARE(form.initializeCount, 1);

    FormBase::release<frmSample>();
    frmSample& fresh = FormBase::shared<frmSample>();
    QCOMPARE(fresh.initializeCount, 1);
    QCOMPARE(fresh.loadCount, 0);
    QVERIFY(fresh.HospNum.isEmpty());
}

void FormBaseTest::formLoadMayUnload()
{
    frmSample form;
    form.unloadInLoad = true;

    form.Show();

    QVERIFY(!form.isVisible());
    QVERIFY(!form.isLoaded());
}

void FormBaseTest::queryUnloadCancelKeepsWindowOpen_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<int>("mode");

    QTest::newRow("Unload") << true << int(vbFormCode);
    QTest::newRow("close box") << false << int(vbFormControlMenu);
}

void FormBaseTest::queryUnloadCancelKeepsWindowOpen()
{
    QFETCH(bool, byCode);
    QFETCH(int, mode);

    frmSample form;
    showActive(form);
    auto unload = [&] { return byCode ? form.Unload() : form.close(); };

    form.refuseUnload = true;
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
    script.onModal("frmSample", [](QDialog& window) {
        auto& form = static_cast<frmSample&>(window);
        form.txtHospNum->setText("004521");
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    });
    frmSample& form = FormBase::shared<frmSample>();

    const int result = form.Show(true);

    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(form.HospNum, QStringLiteral("004521"));
    QVERIFY(!form.isVisible());
    QVERIFY(!form.isLoaded());
    QVERIFY(script.allAnswered());
}

void FormBaseTest::controlArrayHandlersReceiveIndex()
{
    QWidget parent;
    ControlArray<QPushButton> cmdOptions("cmdOptions");
    for (int index : {0, 2, 5})
        cmdOptions.add(index, new QPushButton(&parent));
    QList<int> clicked;
    cmdOptions.connectEach(&QPushButton::clicked, [&](int Index) { clicked.append(Index); });
    cmdOptions.add(7, new QPushButton(&parent));

    for (QPushButton& button : cmdOptions)
        button.click();
    cmdOptions[2].click();

    QCOMPARE(clicked, (QList<int>{0, 2, 5, 7, 2}));
    QCOMPARE(cmdOptions.Count(), 4);
    QCOMPARE(cmdOptions.LBound(), 0);
    QCOMPARE(cmdOptions.UBound(), 7);
    QVERIFY(!cmdOptions.contains(1));
    QCOMPARE(cmdOptions[5].objectName(), QStringLiteral("cmdOptions(5)"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, cmdOptions[1]);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, cmdOptions.add(2, new QPushButton(&parent)));
}

void FormBaseTest::hourglassNests()
{
    {
        HourglassCursor outer;
        {
            HourglassCursor inner;
        }
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(FormBaseTest)
#include "tst_formbase.moc"
