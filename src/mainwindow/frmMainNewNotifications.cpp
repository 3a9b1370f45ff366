// The notification buttons besides the ER's: the neonatal poll every 1.5 seconds, the
// discharge-status poll every 56 seconds, the always-blinking Clean Room button; and the
// discharge order with its two lists, the admitting section's and billing's.
#include "mainwindow/frmMainNew.h"

#include "admission/intake/frmNicuAdmittingCommunication.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"
#include "reports/frmCommnunication.h"
#include "rooms/frmDischargeInfo.h"
#include "rooms/frmHBPS.h"
#include "rooms/frmRoomClean.h"
#include "rooms/frmViewHBPS.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// A baby's face that turns from frame to frame, for the newborn requests; the last picture,
// never shown by the animation, is the face alone.
void drawBaby(QPainter& painter, int size, int frame, int pictures)
{
    const qreal s = size / 48.0;
    painter.setPen(QPen(QColor(120, 80, 40), 1.5 * s));
    painter.setBrush(QColor(255, 224, 189));
    painter.drawEllipse(QPointF(24 * s, 26 * s), 14 * s, 14 * s);
    painter.setBrush(QColor(120, 80, 40));
    painter.drawEllipse(QPointF(19 * s, 24 * s), 1.5 * s, 1.5 * s);
    painter.drawEllipse(QPointF(29 * s, 24 * s), 1.5 * s, 1.5 * s);
    painter.setBrush(QColor(135, 190, 235));
    painter.drawEllipse(QPointF(24 * s, 33 * s), 3 * s, 3 * s);
    if (frame < pictures - 1) {
        painter.setPen(QPen(QColor(230, 90, 140), 2 * s));
        painter.setBrush(Qt::NoBrush);
        const qreal r = (16 + 2 * frame) * s;
        painter.drawArc(QRectF(24 * s - r, 26 * s - r, 2 * r, 2 * r), (60 + 30 * frame) * 16, 60 * 16);
    }
}

// A bed with a green light that comes and goes, for the rooms to be cleaned.
void drawRoom(QPainter& painter, int size, int frame, int)
{
    const qreal s = size / 64.0;
    painter.setPen(QPen(QColor(60, 60, 60), 2 * s));
    painter.setBrush(QColor(230, 230, 240));
    painter.drawRect(QRectF(8 * s, 34 * s, 48 * s, 12 * s));
    painter.drawRect(QRectF(8 * s, 24 * s, 6 * s, 30 * s));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(16 * s, 28 * s, 12 * s, 6 * s), 2 * s, 2 * s);
    painter.setPen(Qt::NoPen);
    painter.setBrush(frame == 0 ? QColor(128, 255, 128) : QColor(40, 160, 40));
    painter.drawEllipse(QPointF(46 * s, 16 * s), (frame == 0 ? 8 : 5) * s, (frame == 0 ? 8 : 5) * s);
}

// A small sheet with a tick that lights up, for the discharge statuses.
void drawDischarge(QPainter& painter, int size, int frame, int)
{
    const qreal s = size / 16.0;
    painter.setPen(QPen(QColor(60, 60, 60), s));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(2 * s, 1 * s, 11 * s, 14 * s));
    painter.setPen(QPen(frame == 0 ? QColor(200, 30, 30) : QColor(150, 150, 150), 2 * s));
    painter.drawLine(QPointF(4 * s, 9 * s), QPointF(7 * s, 12 * s));
    painter.drawLine(QPointF(7 * s, 12 * s), QPointF(12 * s, 4 * s));
}

QList<QPixmap> notificationPictures(const NotificationRow& row)
{
    const QString button = QLatin1String(row.button);
    const auto draw = button == QLatin1String("fbtnNICUCommunication") ? drawBaby
                      : button == QLatin1String("flbRoomClean")        ? drawRoom
                                                                        : drawDischarge;
    QList<QPixmap> frames;
    for (int frame = 0; frame < row.pictures; ++frame) {
        QPixmap picture(row.pictureSize, row.pictureSize);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, row.pictureSize, frame, row.pictures);
        frames << picture;
    }
    return frames;
}

} // namespace

void frmMainNew::wireNotifications()
{
    auto makeTimer = [this](const char* name, int interval, bool running, std::function<void()> work) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, guard(std::move(work)));
        if (running)
            timer->start();
        m_notificationTimers.insert(QLatin1String(name), timer);
        return timer;
    };
    for (const NotificationRow& row : notificationRows()) {
        const QString button = QLatin1String(row.button);
        // The ER poll has its question and its own file.
        if (button == QLatin1String("fbtnCommunication"))
            continue;
        makeTimer(row.animationTimer, row.animationInterval, row.animatingAtStart,
                  [this, button] { notificationPoll(button).step(); });
        if (row.pollTimer)
            makeTimer(row.pollTimer, row.pollInterval, true, [this, button] { runNotificationPoll(button); });
    }

    wireCommand(QStringLiteral("flbRoomClean"), [this] { flbRoomClean_Click(); });
    wireCommand(QStringLiteral("fbtnNICUCommunication"), [this] { fbtnNICUCommunication_Click(); });
    wireCommand(QStringLiteral("fltbtnDischargeStatus"), [this] { fltbtnDischargeStatus_Click(); });
    wireCommand(QStringLiteral("mnuDischargeOrder"), [this] { mnuDischargeOrder_Click(); });
    wireCommand(QStringLiteral("mnuListOfDischargeOrders"), [this] { mnuListOfDischargeOrders_Click(); });
    wireCommand(QStringLiteral("mnuDischargeOrdersBilling"), [this] { mnuDischargeOrdersBilling_Click(); });
    // View > Refresh: the reload and the ER poll, then the neonatal and discharge-status polls.
    const std::function<void()> reloadAndERPoll = m_handlers.value(QStringLiteral("mnuViewRefresh"));
    wireCommand(QStringLiteral("mnuViewRefresh"), [this, reloadAndERPoll] {
        if (reloadAndERPoll)
            reloadAndERPoll();
        tmrNicuRevisions_Timer();
        timerDischargeNotice_Timer();
    });
}

// Made on first use: the toolbar's buttons come after the menus that wire the timers.
NotificationPoll& frmMainNew::notificationPoll(const QString& button)
{
    if (button == QLatin1String("fbtnCommunication"))
        return communicationPoll();
    std::shared_ptr<NotificationPoll>& poll = m_notificationPolls[button];
    if (!poll) {
        const NotificationRow& row = notificationRow(button);
        QAction* action = button == QLatin1String("flbRoomClean")            ? flbRoomClean
                          : button == QLatin1String("fbtnNICUCommunication") ? fbtnNICUCommunication
                                                                               : fltbtnDischargeStatus;
        QTimer* switched = notificationTimer(QLatin1String(row.pollSwitchesItself ? row.pollTimer : row.animationTimer));
        poll = std::make_shared<NotificationPoll>(row.procedure ? QLatin1String(row.procedure) : QString(), action, switched,
                                                  notificationPictures(row));
    }
    return *poll;
}

// A failing statement is told in the status bar, never in a box from a timer, and only when it
// is new; the next tick tries again.
void frmMainNew::runNotificationPoll(const QString& button)
{
    NotificationPoll& poll = notificationPoll(button);
    if (poll.run() == NotificationPoll::Result::Failed && !poll.failureRepeated())
        ShowGuideline(poll.failure());
}

void frmMainNew::tmrNicuRevisions_Timer()
{
    runNotificationPoll(QStringLiteral("fbtnNICUCommunication"));
}

void frmMainNew::timerDischargeNotice_Timer()
{
    runNotificationPoll(QStringLiteral("fltbtnDischargeStatus"));
}

void frmMainNew::TmrImageNicuComm_Timer()
{
    notificationPoll(QStringLiteral("fbtnNICUCommunication")).step();
}

void frmMainNew::timerDischargeStatus_Timer()
{
    notificationPoll(QStringLiteral("fltbtnDischargeStatus")).step();
}

void frmMainNew::tmrRoomClean_Timer()
{
    notificationPoll(QStringLiteral("flbRoomClean")).step();
}

void frmMainNew::restartNeonatalPoll()
{
    if (QTimer* poll = notificationTimer(QStringLiteral("tmrNicuRevisions")))
        poll->start();
}

void frmMainNew::stopNotificationTimers()
{
    for (QTimer* timer : std::as_const(m_notificationTimers))
        timer->stop();
}

void frmMainNew::flbRoomClean_Click()
{
    FormBase::shared<frmRoomClean>().Show(true);
}

void frmMainNew::fbtnNICUCommunication_Click()
{
    FormBase::shared<frmNicuAdmittingCommunication>().Show(false);
}

// Open already, the list only comes to the front as first read.
void frmMainNew::fltbtnDischargeStatus_Click()
{
    FormBase::shared<frmDischargeInfo>().Show(false);
}

// The highlighted admission's discharge order, while the patient is confined. The admission the
// command opened is this station's only while the command runs.
void frmMainNew::mnuDischargeOrder_Click()
{
    try {
        if (!ValidateSelectedPatient())
            return;
        const SelectedAdmissionHold hold;
        const QString IDNum = handOver().CurrentIDNum.trimmed();
        if (isDischarged(IDNum)) {
            MsgBox(QStringLiteral("This patient is already discharged. Cannot edit this record..."), vbOKOnly | vbCritical);
            return;
        }
        frmHBPS& order = FormBase::shared<frmHBPS>();
        order.AdmNum = IDNum;
        const QScopedValueRollback childOpen(ChildFormOpen, true);
        order.Show(true);
    } catch (const DbError& error) {
        MsgBox(error.description(), vbOKOnly);
    }
}

void frmMainNew::mnuListOfDischargeOrders_Click()
{
    FormBase::shared<frmViewHBPS>().Show(true);
}

void frmMainNew::mnuDischargeOrdersBilling_Click()
{
    const QScopedValueRollback childOpen(ChildFormOpen, true);
    FormBase::shared<frmCommnunication>().Show(true);
}
