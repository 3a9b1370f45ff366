#pragma once

#include "platform/reporting/PageModel.h"
#include "platform/ui/FormBase.h"

class BarcodeControl;
class QFrame;
class QLabel;

// "Barcode - Print": a patient's hospital number, admission number and name with the barcode
// of the admission, and the patient label or wristband printed from them. The caller fills
// lblHospnum and lblIDnum and sets handOver().WristbandSize ("s" the patient label, "l" the
// wristband) before PrintBarcode; the window stays open showing the patient.
class frmBarcodePrint : public FormBase {
    Q_OBJECT
public:
    frmBarcodePrint();

    // Looks the patient and the admission up and prints the label on the first installed
    // printer whose name holds "label", else on the printer the clerk chooses (a cancelled
    // choice prints nothing). An unknown patient or admission is told and nothing prints.
    void PrintBarcode();

    // The label last laid out for printing (one page).
    const PageModel& labelPage() const { return m_label; }

    QFrame* Frame1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* lblHospnum;
    QLabel* lblIDnum;
    QLabel* lblPatName;
    BarcodeControl* BarCode;

private:
    PageModel m_label;
};

// The paper of the two labels, in millimetres: the settings "Labels/PatientLabelSize" and
// "Labels/WristbandSize" ("WIDTHxHEIGHT"), by default 2 × 1 and 11 × 1 inches.
QSizeF patientLabelSize(bool wristband);
