#pragma once

#include "platform/ui/FormBase.h"

class BarcodeControl;

// A window that is never shown: it carries a barcode control and writes its picture for the
// printed forms. Used through its shared instance or an instance of the caller's own.
class frmBarcodeLoader : public FormBase {
    Q_OBJECT
public:
    frmBarcodeLoader();

    // Draws the code and writes it as "Barcode1.bmp" in the user's data folder, replacing the
    // earlier picture. The report type is not read (the name-tag command passes 2). A code
    // that cannot be drawn or a file that cannot be written raises an error to the caller.
    void SaveToBMP(const QString& pstrBarcode, int plngReportType);

    BarcodeControl* barCardNo;
};
