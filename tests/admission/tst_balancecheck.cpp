#include "admission/intake/frmBalanceCheck.h"
#include "ScriptedPrompt.h"

#include <QPushButton>
#include <QTest>

namespace {

enum class Reply { Yes, No, CloseBox };

void reply(frmBalanceCheck& w, Reply how)
{
    switch (how) {
    case Reply::Yes: QTest::mouseClick(w.Command1, Qt::LeftButton); break;
    case Reply::No: QTest::mouseClick(w.Command2, Qt::LeftButton); break;
    case Reply::CloseBox: w.close(); break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Reply)

// The unpaid-bill question.
class tst_BalanceCheck : public QObject
{
    Q_OBJECT

    // Shows the window for a patient and answers it; returns the window's result.
    int ask(Reply how)
    {
        ScriptedPrompt script;
        script.onModal(QStringLiteral("frmBalanceCheck"), [how](QDialog& window) {
            auto& w = static_cast<frmBalanceCheck&>(window);
            QVERIFY(!w.Command3->isEnabled());
            reply(w, how);
        });
        frmBalanceCheck& w = FormBase::shared<frmBalanceCheck>();
        w.setHospNum(QStringLiteral("H1"));
        return w.Show(true);
    }

private Q_SLOTS:
    void cleanup() { FormBase::releaseAll(); }

    void answerReachesTheOpener_data()
    {
        QTest::addColumn<Reply>("how");
        QTest::addColumn<bool>("goOn");
        QTest::newRow("Yes") << Reply::Yes << true;
        QTest::newRow("No") << Reply::No << false;
        QTest::newRow("close box") << Reply::CloseBox << false;
    }
    void answerReachesTheOpener()
    {
        QFETCH(Reply, how);
        QFETCH(bool, goOn);
        QCOMPARE(ask(how), int(goOn ? QDialog::Accepted : QDialog::Rejected));
        const frmBalanceCheck& w = FormBase::shared<frmBalanceCheck>();
        QCOMPARE(w.Answer(), goOn);
        QVERIFY(!w.isLoaded());
    }

    // One window serves every patient: a Yes for the last one is no answer for the next.
    void earlierYesIsNotTheNextAnswer()
    {
        QCOMPARE(ask(Reply::Yes), int(QDialog::Accepted));
        QCOMPARE(ask(Reply::CloseBox), int(QDialog::Rejected));
        QVERIFY(!FormBase::shared<frmBalanceCheck>().Answer());
    }
};

QTEST_MAIN(tst_BalanceCheck)
#include "tst_balancecheck.moc"
