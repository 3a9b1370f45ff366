#include "TestMain.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/LaidOutControls.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QTest>
#include <QTimeEdit>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

namespace tst_nodatepicker {

namespace {

const QDate Today(2024, 12, 17);

} // namespace

// A date picker standing in for a date a record lacks: it shows and holds no date until the
// clerk sets a day (today's included), the clerk can take the day out again, and the window's
// next opening brings the picker back as laid out.
class tst_NoDatePicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    QDateEdit* date = nullptr;
    QTimeEdit* time = nullptr;

private Q_SLOTS:
    void init()
    {
        window = std::make_unique<QWidget>();
        date = makeDatePicker(window.get(), "dtpDay", QRect(0, 0, 140, 24), DateDropDown::Calendar);
        time = makeTimePicker(window.get(), "dtpTime", QRect(0, 30, 140, 24), TimeShown::ToTheMinute);
        time->setTime(QTime(8, 30));
        window->show();
    }

    void cleanup() { window.reset(); }

    // How the clerk gives the day, and the moment the pickers then hold.
    void aDayTheClerkSets_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QDateTime>("picked");
        const QDateTime todayAtTheTime(Today, QTime(8, 30));
        QTest::newRow("left alone") << "" << QDateTime();
        QTest::newRow("today, set") << "set today" << todayAtTheTime;
        QTest::newRow("another day, set") << "set another day" << QDateTime(Today.addDays(3), QTime(8, 30));
        QTest::newRow("the up arrow starts from today") << "up" << todayAtTheTime;
        QTest::newRow("the down arrow starts from today") << "down" << todayAtTheTime;
        QTest::newRow("the wheel starts from today") << "wheel" << todayAtTheTime;
        QTest::newRow("a day set, then Delete") << "delete" << QDateTime();
        QTest::newRow("a day typed") << "type" << QDateTime(QDate(2025, 1, 5), QTime(8, 30));
    }
    void aDayTheClerkSets()
    {
        QFETCH(QString, how);
        QFETCH(QDateTime, picked);
        showNoDate(date, Today);
        QVERIFY(holdsNoDate(date));
        QCOMPARE(date->text(), QStringLiteral("no date"));
        QVERIFY(!pickedDate(date).isValid());
        date->setFocus();
        if (how == QLatin1String("set today")) {
            date->setDate(Today);
        } else if (how == QLatin1String("set another day")) {
            date->setDate(Today.addDays(3));
        } else if (how == QLatin1String("up")) {
            QTest::keyClick(date, Qt::Key_Up);
        } else if (how == QLatin1String("down")) {
            QTest::keyClick(date, Qt::Key_Down);
        } else if (how == QLatin1String("wheel")) {
            QWheelEvent wheel(QPointF(5, 5), date->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(date, &wheel);
        } else if (how == QLatin1String("type")) {
            QTest::keyClicks(date, QStringLiteral("01052025"));
        } else if (how == QLatin1String("delete")) {
            date->setDate(Today.addDays(1));
            QVERIFY(!holdsNoDate(date));
            QTest::keyClick(date, Qt::Key_Delete);
        }
        QCOMPARE(pickedMoment(date, time), picked);
        QCOMPARE(holdsNoDate(date), !picked.isValid());
        QCOMPARE(date->text(), picked.isValid() ? picked.toString(QStringLiteral("MM/dd/yyyy")) : QStringLiteral("no date"));
    }

    // The calendar drops down on today's month, not on the day the picker keeps for no date.
    void theCalendarOpensOnToday()
    {
        showNoDate(date, Today);
        // The clerk presses the picker's arrow.
        QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, QPoint(date->width() - 6, date->height() / 2));
        QCalendarWidget* calendar = date->calendarWidget();
        QVERIFY(calendar->isVisible());
        QCOMPARE(calendar->yearShown(), Today.year());
        QCOMPARE(calendar->monthShown(), Today.month());
        QVERIFY(holdsNoDate(date));
        calendar->window()->hide();
    }

    // A picker that can hold no date is a plain picker at the next opening: its day shows, even
    // at its earliest day, and Delete leaves it alone.
    void theNextOpeningStartsAsLaidOut()
    {
        date->setDate(QDate(2000, 1, 1));
        const LaidOutControls laidOut(*window);
        showNoDate(date, Today);
        laidOut.restore();
        QVERIFY(!holdsNoDate(date));
        date->setMinimumDate(Today);
        date->setDate(Today);
        QCOMPARE(date->text(), Today.toString(QStringLiteral("MM/dd/yyyy")));
        QCOMPARE(pickedMoment(date, time), QDateTime(Today, QTime(8, 30)));
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Delete);
        QVERIFY(pickedDate(date).isValid());
    }
};

} // namespace tst_nodatepicker

KORVIS_TEST_MAIN(tst_nodatepicker::tst_NoDatePicker)
#include "tst_nodatepicker.moc"
