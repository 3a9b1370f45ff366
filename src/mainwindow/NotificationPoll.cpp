#include "mainwindow/NotificationPoll.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"

#include <QAction>
#include <QIcon>
#include <QTimer>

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
        m_failure = e.description();
        return Result::Failed;
    }
    m_failure.clear();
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
    if (m_frameCounter == 0 || m_frameCounter >= n)
        m_frameCounter = 1;
    if (n > 0)
        m_button->setIcon(QIcon(m_frames.at(m_frameCounter - 1)));
    ++m_frameCounter;
}
