#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

class QAction;
class QTimer;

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
};
