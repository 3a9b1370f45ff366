#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "platform/ui/OneLineBoxes.h"
#include "AdmissionFormSession.h"
#include "FormDriving.h"
#include "ScriptedPrompt.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QStandardPaths>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace tst_onelineboxes {

// One-line boxes, as the program installs their rule at its start: a line break pasted or
// written into one becomes a blank, in the admission form's boxes and in any other.
class tst_OneLineBoxes : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;

    QLineEdit* box(const QString& name) const
    {
        QWidget* control = form->findChild<QWidget*>(name);
        if (auto* list = qobject_cast<QComboBox*>(control))
            return list->lineEdit();
        return qobject_cast<QLineEdit*>(control);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        OneLineBoxes::install();
        OneLineBoxes::install();
    }

    void init()
    {
        db = std::make_unique<AdmissionFormSession>();
        form = std::make_unique<frmAdmitPatient>();
        form->Show();
        QApplication::setActiveWindow(form.get());
    }

    void cleanup()
    {
        if (form)
            form->Unload();
        form.reset();
        db.reset();
    }

    void folded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("LF") << "FEVER\nCOUGH" << "FEVER COUGH";
        QTest::newRow("CR LF") << "FEVER\r\nCOUGH" << "FEVER COUGH";
        QTest::newRow("CR") << "FEVER\rCOUGH" << "FEVER COUGH";
        QTest::newRow("trailing break") << "FEVER\n" << "FEVER ";
        QTest::newRow("two breaks") << "A\n\nB" << "A  B";
        QTest::newRow("none") << "FEVER" << "FEVER";
    }

    void folded()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(OneLineBoxes::folded(text), line);
    }

    // Pasted by the clerk (Ctrl+V) into boxes of the form, its relation lists' boxes included.
    void pastedLineBreakBecomesABlank_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("House/St. No.") << "txtPersonal(1)";
        QTest::newRow("Occupation") << "txtPersonal(5)";
        QTest::newRow("last name") << "txtPatientName(0)";
        QTest::newRow("relation list") << "cmbNotifyRelation";
    }

    void pastedLineBreakBecomesABlank()
    {
        QFETCH(QString, name);
        QLineEdit* line = box(name);
        QVERIFY(line);
        bringIntoView(line);
        line->setEnabled(true);
        line->setFocus();
        line->setText(QStringLiteral("AB"));
        line->setCursorPosition(1);
        QApplication::clipboard()->setText(QStringLiteral("FEVER\r\nCOUGH\n"));
        QTest::keySequence(line, QKeySequence::Paste);
        QCOMPARE(line->text(), QStringLiteral("AFEVER COUGH B"));
        QCOMPARE(line->cursorPosition(), 13);
    }

    // Written by the program, before the box is first shown as after.
    void writtenLineBreakBecomesABlank()
    {
        QLineEdit hidden;
        hidden.setText(QStringLiteral("FEVER\nCOUGH"));
        hidden.show();
        QCOMPARE(hidden.text(), QStringLiteral("FEVER COUGH"));
        hidden.setText(QStringLiteral("A\r\nB"));
        QCOMPARE(hidden.text(), QStringLiteral("A B"));
        form->txtPersonal[5].setText(QStringLiteral("CARPENTER\nWELDER"));
        QCOMPARE(form->txtPersonal[5].text(), QStringLiteral("CARPENTER WELDER"));
    }

    // The window's controls go back to their layout at unload; the next opening folds all the same.
    void ruleHoldsAtTheNextOpening()
    {
        QVERIFY(form->Unload());
        form->Show();
        form->txtPersonal[5].setText(QStringLiteral("CARPENTER\nWELDER"));
        QCOMPARE(form->txtPersonal[5].text(), QStringLiteral("CARPENTER WELDER"));
    }

    // A masked date box and a time picker keep their own rules.
    void maskedBoxesAndPickersKeepTheirRules()
    {
        QVERIFY(!form->txtBirthDate->validator());
        QCOMPARE(form->txtBirthDate->inputMask(), QStringLiteral("99/99/9999"));
        form->txtBirthDate->setText(QStringLiteral("05011980"));
        QCOMPARE(form->txtBirthDate->text(), QStringLiteral("05/01/1980"));
        QVERIFY(form->txtAdmTime->findChild<QLineEdit*>()->validator() != form->txtPersonal[5].validator());
        form->txtAdmTime->setTime(QTime(14, 5));
        QCOMPARE(form->txtAdmTime->time(), QTime(14, 5));
    }
};

} // namespace tst_onelineboxes

KORVIS_TEST_MAIN(tst_onelineboxes::tst_OneLineBoxes)
#include "tst_onelineboxes.moc"
