#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

class QAction;
class QTimer;

// The main window's notification buttons, one row each in the toolbar's order: the poll behind
// the button (none for Clean Room, which is always shown), the timer the poll switches, and the
// button's animation with the number and size of its pictures.
struct NotificationRow
{
    const char* button;
    const char* procedure;        // null: no poll, the button always shown and blinking
    const char* pollTimer;        // null without a poll
    int pollInterval;             // milliseconds
    bool pollSwitchesItself;      // the poll switches its own timer, not the animation's
    const char* animationTimer;
    int animationInterval;        // milliseconds
    bool animatingAtStart;
    int pictures;
    int pictureSize;              // pixels, square
};
const QList<NotificationRow>& notificationRows();
const NotificationRow& notificationRow(const QString& button);

// One notification button of the main window with the poll behind it: a stored procedure that
// answers, by returning a row or not, whether something waits elsewhere in the hospital. While
// it does, the button is shown and the poll's switched timer runs (the button's animation, or
// the poll's own timer); otherwise the button is hidden and that timer stopped.
class NotificationPoll
{
public:
    enum class Result {
        Rows,      // something waits: the button is shown
        NoRows,    // nothing waits: the button is hidden
        Skipped,   // the session connection is inside a transaction: nothing was asked
        Failed,    // the procedure failed: button and timer are as they were; see failure()
    };

    // procedure: the name as the program calls it, without arguments. frames: the button's
    // animation pictures.
    NotificationPoll(QString procedure, QAction* button, QTimer* switchedTimer, QList<QPixmap> frames);

    // One poll on the session connection. A save's message loop runs the main window's timers,
    // so a poll that finds the connection inside a transaction asks nothing.
    Result run();
    QString failure() const { return m_failure; }
    // True when the last run failed as the run before it did: the failure was told already.
    bool failureRepeated() const { return m_failureRepeated; }

    // One animation step: pictures 1 to n-1 in turn (the last picture of the list is never
    // shown), the counter kept between steps.
    void step();
    int frameCounter() const { return m_frameCounter; }

private:
    QString m_procedure;
    QAction* m_button;
    QTimer* m_switchedTimer;
    QList<QPixmap> m_frames;
    int m_frameCounter = 0;
    QString m_failure;
    bool m_failureRepeated = false;
};
