/*
 * Reads the barcodes in a picture with libzbar. The picture is flattened to one grey byte per
 * pixel, handed to a zbar image, and scanned, and the text of each symbol found is collected.
 */
#include "BarcodeReader.h"

#include <zbar.h>

QStringList ReadBarcodes(const QImage& picture)
{
    // zbar's C interface, which its C++ header puts in namespace zbar.
    using namespace zbar;
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray luminance;
    // Rows are copied one at a time without their padding, because a QImage scan line can be
    // longer than its width, while zbar's Y800 format expects tightly packed rows.
    luminance.reserve(qsizetype(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        luminance.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(grey.width()), unsigned(grey.height()));
    zbar_image_set_data(image, luminance.constData(), unsigned(luminance.size()), nullptr);
    zbar_scan_image(scanner, image);
    QStringList found;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol; symbol = zbar_symbol_next(symbol))
        found.append(QString::fromUtf8(zbar_symbol_get_data(symbol)));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}
