// The admission requests from the emergency room and the out-patient department: the poll every
// 58 seconds, the blinking Communication button and the question that opens the request inbox.
#include "mainwindow/frmMainNew.h"

#include "admission/entry/frmER_Communication.h"
#include "core/HandOver.h"
#include "core/SiteSettings.h"
#include "mainwindow/NotificationPoll.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// The button's five pictures: a red cross on white sending out a signal that grows from frame
// to frame; the fifth, never shown by the animation, is the cross alone.
QList<QPixmap> communicationPictures()
{
    QList<QPixmap> frames;
    for (int frame = 0; frame < 5; ++frame) {
        QPixmap picture(48, 48);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(16, 97, 156), 2));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(10, 10, 28, 28), 5, 5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 30));
        painter.drawRect(QRectF(21, 14, 6, 20));
        painter.drawRect(QRectF(14, 21, 20, 6));
        painter.setBrush(Qt::NoBrush);
        const int waves = frame < 4 ? frame + 1 : 0;
        for (int wave = 0; wave < waves; ++wave) {
            painter.setPen(QPen(QColor(230, 120, 0, 255 - 40 * wave), 2));
            const qreal inset = 8 - 2 * wave;
            painter.drawArc(QRectF(inset, inset, 48 - 2 * inset, 48 - 2 * inset), 30 * 16, 30 * 16);
        }
        frames << picture;
    }
    return frames;
}

} // namespace

void frmMainNew::wireERCommunication()
{
    tmrCheckCommunication = new QTimer(this);
    tmrCheckCommunication->setObjectName(QStringLiteral("tmrCheckCommunication"));
    tmrCheckCommunication->setInterval(58000);
    connect(tmrCheckCommunication, &QTimer::timeout, this, guard([this] { tmrCheckCommunication_Timer(); }));
    tmrCheckCommunication->start();
    tmrCommunicationPic = new QTimer(this);
    tmrCommunicationPic->setObjectName(QStringLiteral("tmrCommunicationPic"));
    tmrCommunicationPic->setInterval(1500);
    connect(tmrCommunicationPic, &QTimer::timeout, this, guard([this] { tmrCommunicationPic_Timer(); }));
    tmrCommunicationPic->start();

    wireCommand(QStringLiteral("fbtnCommunication"), [this] { fbtnCommunication_Click(); });
    // View > Refresh (and the toolbar's Refresh) polls after it has reloaded the list.
    const std::function<void()> reload = m_handlers.value(QStringLiteral("mnuViewRefresh"));
    wireCommand(QStringLiteral("mnuViewRefresh"), [this, reload] {
        if (reload)
            reload();
        tmrCheckCommunication_Timer();
    });
}

NotificationPoll& frmMainNew::communicationPoll()
{
    if (!m_communicationPoll)
        m_communicationPoll = std::make_unique<NotificationPoll>(
            QLatin1String(notificationRow(QStringLiteral("fbtnCommunication")).procedure), fbtnCommunication,
            tmrCommunicationPic, communicationPictures());
    return *m_communicationPoll;
}

void frmMainNew::setERPollerRunning(bool running)
{
    m_erPollerRunning = running;
    if (!tmrCheckCommunication)
        return;
    if (running)
        tmrCheckCommunication->start();
    else
        tmrCheckCommunication->stop();
}

void frmMainNew::tmrCheckCommunication_Timer()
{
    NotificationPoll& poll = communicationPoll();
    switch (poll.run()) {
    case NotificationPoll::Result::Rows:
        break;
    case NotificationPoll::Result::Failed:
        // Told where the clerk sees it without a box every minute; the next tick tries again.
        ShowGuideline(poll.failure());
        return;
    case NotificationPoll::Result::NoRows:
    case NotificationPoll::Result::Skipped:
        return;
    }
    if (handOver().AdmitFormOpen || !siteSettings().AllowERNotificationMsg || ChildFormOpen || m_erInboxShowing)
        return;
    bool check = false;
    {
        // Ticks go on while the question is up; they ask nothing more.
        const QScopedValueRollback asking(m_erInboxShowing, true);
        check = MsgBox(QStringLiteral("There are pending patients to be admitted from ER, Do you want to check?"),
                       vbYesNo | vbInformation, QStringLiteral("ER Communication"))
                == vbYes;
    }
    if (check)
        showERInbox();
}

void frmMainNew::tmrCommunicationPic_Timer()
{
    communicationPoll().step();
}

void frmMainNew::fbtnCommunication_Click()
{
    showERInbox();
}

void frmMainNew::showERInbox()
{
    if (m_erInboxShowing)
        return;
    const QScopedValueRollback showing(m_erInboxShowing, true);
    FormBase::shared<frmER_Communication>().Show(true);
}
