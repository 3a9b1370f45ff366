#include "TestMain.h"
#include "platform/ui/FormBase.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

#include <cstdio>

namespace tst_sharedwindows {

namespace {

const char* const LeaveWindow = "KORVIS_TEST_LEAVE_WINDOW";
const char* const ReleasedLine = "shared window released while the application stood";

class frmLeft : public FormBase {
public:
    ~frmLeft() override
    {
        // Written only while the application object stands: past it, no widget may be deleted.
        if (QCoreApplication::instance()) {
            std::puts(ReleasedLine);
            std::fflush(stdout);
        }
    }
};

} // namespace

// The shared windows' registry: a window that nothing released goes as the application object
// does, while a widget may still be deleted, instead of outliving it.
class tst_SharedWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowLeftGoesWithTheApplication();
    void leavesAWindow();
};

// This program run again with the one case that makes a shared window and leaves it.
void tst_SharedWindows::windowLeftGoesWithTheApplication()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(LeaveWindow), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("leavesAWindow")};
#ifdef KORVIS_TEST_BUNDLED
    // A program of several tests runs the one its first argument names.
    arguments.prepend(QCoreApplication::applicationName());
#endif
    program.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(program.waitForFinished(120000));
    const QByteArray output = program.readAllStandardOutput();
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             program.readAllStandardError().constData());
    QVERIFY2(output.contains(ReleasedLine), output.constData());
}

void tst_SharedWindows::leavesAWindow()
{
    if (qEnvironmentVariableIsEmpty(LeaveWindow))
        QSKIP("run only by windowLeftGoesWithTheApplication");
    FormBase::shared<frmLeft>();
}

} // namespace tst_sharedwindows

KORVIS_TEST_MAIN(tst_sharedwindows::tst_SharedWindows)
#include "tst_sharedwindows.moc"
