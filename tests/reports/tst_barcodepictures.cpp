/*
 * Checks that barcode pictures read back as their value at the physical size and resolution asked
 * for, and that frmBarcodeLoader writes each code to Barcode1.bmp in the user data folder.
 * ReadBarcodes decodes every picture: a later code replaces the file, and a code that cannot be
 * drawn throws and leaves the file as it was.
 */
#include "BarcodeReader.h"
#include "TestMain.h"
#include "core/ProgramFolders.h"
#include "platform/barcode/BarcodeControl.h"
#include "reports/frmBarcodeLoader.h"

#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTest>

namespace tst_barcodepictures {

class BarcodePicturesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QStandardPaths test mode points the standard locations at test folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void drawnBarcodeReadsBackAsItsValue_data();
    void drawnBarcodeReadsBackAsItsValue();
    void loaderKeepsOnlyTheLastCode_data();
    void loaderKeepsOnlyTheLastCode();
    void loaderRefusesACodeItCannotDraw();
};

void BarcodePicturesTest::drawnBarcodeReadsBackAsItsValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QSizeF>("sizeMm");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("barsKeepTheirWidth");
    // Rows give a value, a label size in millimetres, a resolution, and whether the bars stay wide
    // enough to decode.
    QTest::newRow("admission number, data sheet") << "0000123456" << QSizeF(50, 15) << 300 << true;
    QTest::newRow("admission number, wristband at printer resolution") << "0000000042" << QSizeF(40, 8) << 600 << true;
    QTest::newRow("hospital number with letters, label") << "H-12345" << QSizeF(45, 10) << 203 << true;
    QTest::newRow("narrower than the drawing, squeezed") << "0000123456" << QSizeF(25, 10) << 150 << false;
}

void BarcodePicturesTest::drawnBarcodeReadsBackAsItsValue()
{
    QFETCH(QString, value);
    QFETCH(QSizeF, sizeMm);
    QFETCH(int, dpi);
    QFETCH(bool, barsKeepTheirWidth);

    const QImage picture = BarcodeImage(value, sizeMm, dpi);

    // Pixels are millimetres over 25.4 times dpi. 50 x 15 mm at 300 dpi gives 590.55 x 177.17,
    // rounded to 591 x 177.
    QCOMPARE(picture.size(), QSize(qRound(sizeMm.width() / 25.4 * dpi), qRound(sizeMm.height() / 25.4 * dpi)));
    // The resolution is stored as dots per metre: 300 dpi is about 11811, and times 0.0254 it
    // rounds back to 300.
    QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), dpi);
    // 25 mm at 150 dpi is only 148 pixels, so the bars are squeezed. Reading nothing is allowed
    // there, but never more than one code.
    if (barsKeepTheirWidth)
        QCOMPARE(ReadBarcodes(picture), QStringList{value});
    else
        QVERIFY(ReadBarcodes(picture).size() <= 1);
}

void BarcodePicturesTest::loaderKeepsOnlyTheLastCode_data()
{
    QTest::addColumn<int>("reportType");
    QTest::newRow("name tag") << 2;
    QTest::newRow("any other type") << 0;
}

void BarcodePicturesTest::loaderKeepsOnlyTheLastCode()
{
    QFETCH(int, reportType);
    const QString path = UserDataFolder() + QStringLiteral("/Barcode1.bmp");
    // Removed first, so the read below proves this run wrote the file.
    QFile::remove(path);
    frmBarcodeLoader loader;

    loader.SaveToBMP(QStringLiteral("0000000101"), reportType);
    loader.SaveToBMP(QStringLiteral("0000000202"), reportType);

    const QImage written(path);
    QVERIFY(!written.isNull());
    // Only the second code is in the file: each save overwrites it.
    QCOMPARE(ReadBarcodes(written), QStringList{QStringLiteral("0000000202")});
    QCOMPARE(loader.windowTitle(), QStringLiteral("Form1"));
    // The loader draws without ever being shown.
    QVERIFY(!loader.isVisible());
}

void BarcodePicturesTest::loaderRefusesACodeItCannotDraw()
{
    const QString path = UserDataFolder() + QStringLiteral("/Barcode1.bmp");
    frmBarcodeLoader loader;
    loader.SaveToBMP(QStringLiteral("0000000303"), 2);

    // An empty code throws, and the file still holds the code saved before it.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, loader.SaveToBMP(QString(), 2));

    QCOMPARE(ReadBarcodes(QImage(path)), QStringList{QStringLiteral("0000000303")});
}

} // namespace tst_barcodepictures

KORVIS_TEST_MAIN(tst_barcodepictures::BarcodePicturesTest)
#include "tst_barcodepictures.moc"
