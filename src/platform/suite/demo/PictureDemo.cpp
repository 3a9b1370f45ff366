#include "platform/suite/Suite.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace {

// A small portrait drawn at the first start, so that no picture file travels with the program:
// head and shoulders on a blue-grey background, as a JPEG file would hold it.
QByteArray portraitJpeg()
{
    QImage picture(150, 180, QImage::Format_RGB32);
    picture.fill(QColor(176, 196, 222));
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 60, 110));
        painter.drawEllipse(QRectF(15, 120, 120, 110));
        painter.setBrush(QColor(224, 172, 105));
        painter.drawEllipse(QRectF(45, 35, 60, 75));
        painter.setBrush(QColor(50, 35, 25));
        painter.drawChord(QRectF(43, 30, 64, 50), 0, 180 * 16);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    if (!writer.write(picture))
        throw DbError(QStringLiteral("The demo picture could not be made: ") + writer.errorString());
    return bytes;
}

} // namespace

// The admission of DELA CRUZ, JUAN (10000001) has the patient's picture, as the admission save
// stores a chosen file.
void seedPictureDemo(Conn& conn)
{
    const QByteArray picture = portraitJpeg();
    conn.execute(QStringLiteral("INSERT INTO Patient_Files.tbdbimage (TableName, FieldName, IDKEY, FileType, ImgNote, "
                                "TransDate, DbImage, FileSize) VALUES ('tbMaster', 'PatientImages', '10000001', '.jpeg', "
                                "'Image', ?, ?, ?)"),
                 {conn.serverNow().toString(QStringLiteral("M/d/yy H:mm")), picture, QString::number(picture.size())});
}
