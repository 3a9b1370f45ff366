/*
 * Writes the barcode picture for a given code to one fixed bitmap in the user's data folder. It
 * does this by way of a barcode control held inside a form that is never shown, and it raises an
 * error when the file cannot be written.
 */
#include "reports/frmBarcodeLoader.h"

#include "core/ProgramFolders.h"
#include "platform/barcode/BarcodeControl.h"

#include <QVBoxLayout>

#include <stdexcept>

frmBarcodeLoader::frmBarcodeLoader() : barCardNo(new BarcodeControl(this))
{
    setObjectName(QStringLiteral("frmBarcodeLoader"));
    setWindowTitle(QStringLiteral("Form1"));
    barCardNo->setObjectName(QStringLiteral("barCardNo"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(barCardNo);
}

void frmBarcodeLoader::SaveToBMP(const QString& pstrBarcode, int plngReportType)
{
    Q_UNUSED(plngReportType)
    barCardNo->setValue(pstrBarcode);
    // The file name is fixed, so each call overwrites the picture the previous call wrote.
    const QString path = UserDataFolder() + QStringLiteral("/Barcode1.bmp");
    if (!barCardNo->saveBitmap(path))
        throw std::runtime_error(QStringLiteral("The barcode of \"%1\" could not be written to %2.")
                                     .arg(pstrBarcode, path)
                                     .toStdString());
}
