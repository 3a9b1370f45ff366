#include "platform/barcode/BarcodeControl.h"

#include <QFont>
#include <QPainter>
#include <QSaveFile>

#include <zint.h>

#include <algorithm>
#include <memory>
#include <new>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

struct Drawing {
    QImage picture;
    QString error;
};

// zint's raster is packed 24-bit RGB rows that it frees with the symbol, hence the copy.
QImage copyBitmap(const zint_symbol& symbol)
{
    const QImage view(symbol.bitmap, symbol.bitmap_width, symbol.bitmap_height, symbol.bitmap_width * 3,
                      QImage::Format_RGB888);
    return view.copy();
}

// The bars, with the value printed under them unless the caller letters it itself.
Drawing draw(const QString& value, bool withText = true)
{
    if (value.isEmpty())
        return {{}, QStringLiteral("No value")};
    Symbol symbol(ZBarcode_Create());
    if (!symbol)
        throw std::bad_alloc();
    symbol->symbology = BARCODE_CODE128;
    // UTF-8 in: zint brings it to Latin-1, the most Code 128 holds, and refuses the rest.
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    symbol->show_hrt = withText ? 1 : 0;
    symbol->scale = 1.0f;
    const QByteArray utf8 = value.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()),
                                                  int(utf8.size()), 0);
    if (result >= ZINT_ERROR)
        return {{}, QString::fromUtf8(symbol->errtxt)};
    return {copyBitmap(*symbol), {}};
}

bool writeBitmap(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return false;
    // Uncommitted, the file is discarded: a failed write leaves an older picture as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "BMP") && file.commit();
}

} // namespace

QImage BarcodeImage(const QString& value, const QSizeF& sizeMm, int dotsPerInch)
{
    const QImage natural = draw(value, false).picture;
    if (natural.isNull())
        return {};
    const QSize target(std::max(1, qRound(sizeMm.width() / 25.4 * dotsPerInch)),
                       std::max(1, qRound(sizeMm.height() / 25.4 * dotsPerInch)));
    // The value is lettered under the bars at the picture's own resolution: zint's small raster
    // font, stretched to the picture's height, would come out squeezed and cut.
    const int textHeight = target.height() / 4;
    // The drawing has two pixels a module; a whole factor keeps the bars' proportions.
    const int factor = std::max(1, target.width() / natural.width());
    const int width = std::min(target.width(), natural.width() * factor);
    const QImage bars =
        natural.scaled(width, std::max(1, target.height() - textHeight), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage picture(target, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage((target.width() - bars.width()) / 2, 0, bars);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(std::max(1, textHeight * 4 / 5));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, bars.height(), target.width(), textHeight), Qt::AlignCenter, value);
    painter.end();
    picture.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    picture.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    return picture;
}

bool SaveBarcodeBitmap(const QString& value, const QString& path)
{
    return writeBitmap(draw(value).picture, path);
}

BarcodeControl::BarcodeControl(QWidget* parent) : QWidget(parent)
{
    setValue({});
}

void BarcodeControl::setValue(const QString& value)
{
    m_value = value;
    Drawing drawing = draw(value);
    m_picture = std::move(drawing.picture);
    m_error = std::move(drawing.error);
    updateGeometry();
    update();
}

bool BarcodeControl::saveBitmap(const QString& path) const
{
    return writeBitmap(m_picture, path);
}

QSize BarcodeControl::sizeHint() const
{
    return m_picture.isNull() ? QSize(160, 60) : m_picture.size();
}

void BarcodeControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_picture.isNull())
        return;
    QRect target(QPoint(0, 0), m_picture.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    // No smooth transform: nearest pixels keep every bar edge sharp at any size.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, m_picture);
}
