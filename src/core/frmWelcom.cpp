/*
 * Shows a borderless splash window centred on the primary screen. The picture is painted once into
 * a pixmap when the window is built, and each paint only copies that pixmap onto the window. The
 * window is two pixels wider and taller than the picture, so its grey background shows along the
 * right and bottom edges.
 */
#include "core/frmWelcom.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// The picture is drawn here rather than shipped, so that it always matches the version.
QPixmap welcomePicture()
{
    QPixmap picture(frmWelcom::PictureSize);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(frmWelcom::PictureSize));

    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0, QColor(12, 52, 97));
    sky.setColorAt(1, QColor(20, 122, 140));
    p.fillRect(area, sky);

    // A hospital cross in a white disc.
    const QRectF disc(28, 48, 110, 110);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(disc);
    QPainterPath cross;
    const QPointF c = disc.center();
    cross.addRoundedRect(QRectF(c.x() - 13, c.y() - 38, 26, 76), 4, 4);
    cross.addRoundedRect(QRectF(c.x() - 38, c.y() - 13, 76, 26), 4, 4);
    // Winding fill and simplified() merge the two overlapping bars into one outline, so the cross
    // is filled as a single shape.
    cross.setFillRule(Qt::WindingFill);
    p.setBrush(QColor(200, 32, 48));
    p.drawPath(cross.simplified());

    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPixelSize(46);
    title.setBold(true);
    p.setFont(title);
    // The titles start at x 160, just right of the disc, which ends at 138.
    p.drawText(QRectF(160, 40, 280, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KORVIS"));

    QFont subtitle = p.font();
    subtitle.setPixelSize(22);
    subtitle.setBold(false);
    p.setFont(subtitle);
    p.drawText(QRectF(162, 100, 280, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Admission System"));

    QFont small = p.font();
    small.setPixelSize(13);
    p.setFont(small);
    p.setPen(QColor(220, 235, 240));
    p.drawText(QRectF(162, 140, 280, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("In-patient admission, rooms and reports"));
    p.drawText(QRectF(12, 178, 431, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Version %1   Loading, please wait...").arg(QStringLiteral(KORVIS_VERSION)));
    return picture;
}

} // namespace

frmWelcom::frmWelcom(QWidget* parent)
    : FormBase(parent), m_picture(welcomePicture())
{
    setObjectName(QStringLiteral("frmWelcom"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(ClientSize);
    // A light grey window colour with automatic fill paints the margin the picture leaves
    // uncovered.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(grey);
    setAutoFillBackground(true);
}

void frmWelcom::Form_Load()
{
    // With no primary screen the window keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmWelcom::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The cached picture is drawn as it is, with nothing painted on top of it.
    p.drawPixmap(0, 0, m_picture);
}
