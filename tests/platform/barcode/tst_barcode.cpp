/*
 * Checks BarcodeControl's Code 128 output: the unscaled picture's width follows the module count,
 * it has white quiet zones on both sides, and under the bars there is a white gap and then text.
 * Refused values clear the picture, set an error text and paint the widget white. Painting scales
 * the picture without grey pixels and centres it. saveBitmap writes a BMP over an older file and
 * writes nothing when it fails. Helper functions read pixels as dark below grey 128.
 */
#include "TestMain.h"
#include "platform/barcode/BarcodeControl.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace tst_barcode {

namespace {

// Code 128 asks for ten modules of white on either side; the control draws two pixels a module.
constexpr int PixelsPerModule = 2;
// 20 pixels at each edge of the unscaled picture.
constexpr int QuietZone = 10 * PixelsPerModule;

bool dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

bool rowIsWhite(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x)
        if (dark(image, x, y))
            return false;
    return true;
}

bool columnsAreWhite(const QImage& image, int from, int to)
{
    for (int x = from; x < to; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (dark(image, x, y))
                return false;
    return true;
}

// Stricter than dark: any grey level other than 0 or 255, such as an edge from smooth scaling,
// fails.
bool onlyBlackAndWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const int grey = qGray(image.pixel(x, y)); grey != 0 && grey != 255)
                return false;
    return true;
}

QImage painted(BarcodeControl& control)
{
    // grab renders the widget at its current size, unlike picture(), which is the unscaled image.
    return control.grab().toImage();
}

} // namespace

class BarcodeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsCode128WithQuietZonesAndText_data();
    void drawsCode128WithQuietZonesAndText();
    void refusedValueLeavesTheControlBlank_data();
    void refusedValueLeavesTheControlBlank();
    void paintsScaledCrispAndCentred();
    void savesAWindowsBitmapOverAnOlderFile();
    void failedSaveWritesNothing();
};

void BarcodeTest::drawsCode128WithQuietZonesAndText_data()
{
    QTest::addColumn<QString>("value");
    // Start, data, check and stop characters of 11 modules (the stop has 13) plus both quiet
    // zones: 11 * characters + 2 + 20.
    QTest::addColumn<int>("modules");
    // "0" is start, one data, check and stop characters: 11 * 4 + 2 + 20 = 66 modules, so 132
    // pixels.
    QTest::newRow("empty card box") << "0" << 66;
    QTest::newRow("letters") << "ABC" << 88;
    // Eight characters in all, one of them a shift, giving 11 * 8 + 22 = 110.
    QTest::newRow("latin-1 letter, shifted") << "PEÑA" << 110;
    // Seven characters: 11 * 7 + 22 = 99.
    QTest::newRow("odd digits, last in set B") << "12345" << 99;
    QTest::newRow("admission number, digit pairs") << "0000123456" << 110;
    // 43 letters and spaces plus start, check and stop: 11 * 46 + 22 = 528.
    QTest::newRow("long text") << "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG" << 528;
}

void BarcodeTest::drawsCode128WithQuietZonesAndText()
{
    QFETCH(QString, value);
    QFETCH(int, modules);
    BarcodeControl control;
    control.setValue(value);

    QCOMPARE(control.value(), value);
    QCOMPARE(control.errorText(), QString());
    const QImage picture = control.picture();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.width(), modules * PixelsPerModule);

    const int width = picture.width();
    // A quarter of the way down is taken to lie inside the bars.
    const int barRow = picture.height() / 4;
    QVERIFY(columnsAreWhite(picture, 0, QuietZone));
    QVERIFY(columnsAreWhite(picture, width - QuietZone, width));
    // The first pixel after the left quiet zone and the last before the right one are dark, so
    // bars fill the width between the zones.
    QVERIFY(dark(picture, QuietZone, barRow));
    QVERIFY(dark(picture, width - QuietZone - 1, barRow));

    // Below the bars a white gap, then the readable text.
    int gap = barRow;
    // Scans down from the bar row to the first all-white row; if none exists the gap check below
    // fails.
    while (gap < picture.height() && !rowIsWhite(picture, gap))
        ++gap;
    QVERIFY(gap < picture.height());
    bool text = false;
    for (int y = gap; y < picture.height() && !text; ++y)
        text = !rowIsWhite(picture, y);
    QVERIFY(text);
}

void BarcodeTest::refusedValueLeavesTheControlBlank_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("errorStart");
    QTest::newRow("empty") << "" << "No value";
    QTest::newRow("beyond latin-1") << "Жанна" << "Error ";
    QTest::newRow("euro sign") << "€ 100" << "Error ";
    QTest::newRow("too long") << QString(200, QLatin1Char('7')) << "Error ";
}

void BarcodeTest::refusedValueLeavesTheControlBlank()
{
    QFETCH(QString, value);
    QFETCH(QString, errorStart);
    BarcodeControl control;
    control.resize(200, 80);
    // A valid value first, so the test shows that a refused value clears an earlier picture.
    control.setValue(QStringLiteral("123"));
    QVERIFY(!control.picture().isNull());

    control.setValue(value);

    QVERIFY(control.picture().isNull());
    QVERIFY2(control.errorText().startsWith(errorStart), qPrintable(control.errorText()));
    const QImage shown = painted(control);
    // The whole painted widget, not just the picture area, is white.
    QVERIFY(columnsAreWhite(shown, 0, shown.width()));
}

void BarcodeTest::paintsScaledCrispAndCentred()
{
    BarcodeControl control;
    control.setValue(QStringLiteral("ABC"));
    const QImage picture = control.picture();
    // Height decides: one and a half times, with room left and right.
    const qreal factor = 1.5;
    // Three times as wide leaves room at the sides, so the height sets the scale of 1.5.
    control.resize(picture.width() * 3, int(picture.height() * factor));

    const QImage shown = painted(control);

    QVERIFY(onlyBlackAndWhite(shown));
    int left = 0;
    while (columnsAreWhite(shown, left, left + 1))
        ++left;
    int right = shown.width() - 1;
    while (columnsAreWhite(shown, right, right + 1))
        --right;
    // For "ABC" the 176-pixel picture has 136 pixels of bars, so about 204 are expected; two
    // pixels are allowed for rounding.
    const int barsWidth = int((picture.width() - 2 * QuietZone) * factor);
    QVERIFY2(qAbs(right - left + 1 - barsWidth) <= 2, qPrintable(QString::number(right - left + 1)));
    // Left and right margins match within two pixels.
    QVERIFY2(qAbs(left - (shown.width() - 1 - right)) <= 2, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    // The top row holds drawing, so the scaled picture fills the height.
    QVERIFY(!rowIsWhite(shown, 0));
}

void BarcodeTest::savesAWindowsBitmapOverAnOlderFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Barcode.bmp"));
    QFile older(path);
    QVERIFY(older.open(QIODevice::WriteOnly));
    // An existing file of 100000 'x' bytes must be overwritten by the bitmap.
    older.write(QByteArray(100000, 'x'));
    older.close();
    BarcodeControl control;
    control.setValue(QStringLiteral("0000123456"));

    QVERIFY(control.saveBitmap(path));

    QImageReader reader(path);
    // QImageReader detects the format from the file's content.
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage read = reader.read();
    QCOMPARE(read.size(), control.picture().size());
    // Converted to the picture's pixel format before comparing, as the read image can come back in
    // another.
    QCOMPARE(read.convertToFormat(control.picture().format()), control.picture());
}

void BarcodeTest::failedSaveWritesNothing()
{
    QTemporaryDir folder;
    BarcodeControl control;
    control.setValue(QStringLiteral("0"));
    QVERIFY(!control.saveBitmap(folder.filePath(QStringLiteral("missing/Barcode.bmp"))));
    // Saving into a folder that does not exist fails and does not create the folder.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("missing"))));

    const QString path = folder.filePath(QStringLiteral("Barcode1.bmp"));
    // An empty value leaves no picture, so the save fails and no file appears.
    control.setValue(QString());
    QVERIFY(!control.saveBitmap(path));
    QVERIFY(!QFile::exists(path));
}

} // namespace tst_barcode

KORVIS_TEST_MAIN(tst_barcode::BarcodeTest)
#include "tst_barcode.moc"
