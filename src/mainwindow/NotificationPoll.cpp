/*
 * Holds the main window's notification table and runs one button's poll and animation. run calls
 * the procedure on the session connection. Depending on whether rows came back, it shows or hides
 * the button and starts or stops the switched timer. step cycles the button's pictures. A failure
 * leaves button and timer as they were, and the failure is kept so that a repeat of it can be told
 * apart.
 */
#include "mainwindow/NotificationPoll.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"

#include <QAction>
#include <QIcon>
#include <QTimer>

#include <stdexcept>

const QList<NotificationRow>& notificationRows()
{
    static const QList<NotificationRow> rows{
        {"fbtnCommunication", "Patient_Data.dbo.Check_ER_Admitting_Communication", "tmrCheckCommunication", 58000, false,
         "tmrCommunicationPic", 1500, true, 5, 48},
        {"flbRoomClean", nullptr, nullptr, 0, false, "tmrRoomClean", 1000, true, 3, 64},
        {"fbtnNICUCommunication", "Patient_Data.dbo.sp_Adm_Nicu_Admitting_Communication", "tmrNicuRevisions", 1500, true,
         "TmrImageNicuComm", 1500, true, 5, 48},
        {"fltbtnDischargeStatus", "Patient_Data.dbo.sp_Adm_CheckDischargeStatus", "timerDischargeNotice", 56000, false,
         "timerDischargeStatus", 1500, false, 3, 16},
    };
    return rows;
}

const NotificationRow& notificationRow(const QString& button)
{
    for (const NotificationRow& row : notificationRows())
        if (button == QLatin1String(row.button))
            return row;
    // An unknown button name throws std::invalid_argument instead of answering a default row.
    throw std::invalid_argument("no notification button " + button.toStdString());
}

NotificationPoll::NotificationPoll(QString procedure, QAction* button, QTimer* switchedTimer, QList<QPixmap> frames)
    : m_procedure(std::move(procedure))
    , m_button(button)
    , m_switchedTimer(switchedTimer)
    , m_frames(std::move(frames))
{
}

NotificationPoll::Result NotificationPoll::run()
{
    bool found = false;
    try {
        Conn& conn = sessionConnection();
        if (conn.inTransaction())
            return Result::Skipped;
        found = !conn.proc(m_procedure).isEmpty();
    } catch (const DbError& e) {
        // Compared before the new description is stored, so the flag tells whether this failure
        // matches the one before it.
        m_failureRepeated = e.description() == m_failure;
        m_failure = e.description();
        return Result::Failed;
    }
    m_failure.clear();
    m_failureRepeated = false;
    if (found)
        m_switchedTimer->start();
    else
        m_switchedTimer->stop();
    m_button->setVisible(found);
    return found ? Result::Rows : Result::NoRows;
}

void NotificationPoll::step()
{
    const int n = int(m_frames.size());
    // With five pictures the counter runs from 1 to 4, showing pictures 0 to 3; reaching 5 resets
    // it to 1.
    if (m_frameCounter == 0 || m_frameCounter >= n)
        m_frameCounter = 1;
    if (n > 0)
        m_button->setIcon(QIcon(m_frames.at(m_frameCounter - 1)));
    ++m_frameCounter;
}
