#pragma once

#include <QImage>
#include <QStringList>

// The barcodes a picture holds, as libzbar reads them (a scanner's view of what was printed).
QStringList ReadBarcodes(const QImage& picture);
