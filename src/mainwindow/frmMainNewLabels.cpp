// The printed papers of the highlighted admission: its data sheet, and its patient label and
// wristband.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/ProgramFolders.h"
#include "core/Session.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/components/clsAdmission.h"
#include "platform/ui/Prompt.h"
#include "reports/frmBarcodePrint.h"
#include "reports/modDataSheet.h"

#include <QLabel>

namespace {

// Column 1 of the patient list, headed Adm.#, holds the admission number that goes on the label.
constexpr int LabelIDNumColumn = 1;
// Column 10, headed Hosp.#, holds the hospital number.
constexpr int LabelHospNumColumn = 10;

} // namespace

void frmMainNew::wireLabelCommands()
{
    wireCommand(QStringLiteral("mnuAdmissionDataSheet"), [this] { mnuAdmissionDataSheet_Click(); });
    wireCommand(QStringLiteral("mnuWristBand"), [this] { mnuWristBand_Click(); });
    wireCommand(QStringLiteral("mnuWristBandLong"), [this] { mnuWristBandLong_Click(); });
}

void frmMainNew::mnuAdmissionDataSheet_Click()
{
    if (!ValidateSelectedPatient())
        return;
    const SelectedAdmissionHold hold;
    // Yes prints the sheet in mode S and No shows it in mode P. Cancel does neither, but the
    // barcode picture below is still saved.
    const int answer = MsgBox(QStringLiteral("Select [YES] to print or [No] to view Patient's Data Sheet."), vbYesNoCancel);
    const QString idNum = session().Admission->IDNumber;
    // The picture is kept for whatever else reads it; the printed papers draw their own.
    SaveBarcodeBitmap(idNum, UserDataFolder() + QStringLiteral("/Barcode.bmp"));
    if (answer == vbYes)
        PrintDataSheet(idNum, session().SelectedAgeText, dataSheetPrintMode(QStringLiteral("S")));
    else if (answer == vbNo)
        PrintDataSheet(idNum, session().SelectedAgeText, dataSheetPrintMode(QStringLiteral("P")));
}

void frmMainNew::mnuWristBand_Click()
{
    // The short band stores both numbers in handOver before the label form is shown.
    handOver().CurrentIDNum = selectedCell(LabelIDNumColumn);
    handOver().CurrentHospNum = selectedCell(LabelHospNumColumn);
    // The size letter is s here and l for the long band.
    handOver().WristbandSize = QStringLiteral("s");
    frmBarcodePrint& label = FormBase::shared<frmBarcodePrint>();
    label.Show(false);
    label.lblHospnum->setText(handOver().CurrentHospNum);
    label.lblIDnum->setText(handOver().CurrentIDNum);
    label.PrintBarcode();
}

void frmMainNew::mnuWristBandLong_Click()
{
    // The long band sets only the size in handOver; its numbers reach the form through the labels
    // alone, written before Show.
    handOver().WristbandSize = QStringLiteral("l");
    frmBarcodePrint& label = FormBase::shared<frmBarcodePrint>();
    label.lblHospnum->setText(selectedCell(LabelHospNumColumn));
    label.lblIDnum->setText(selectedCell(LabelIDNumColumn));
    label.Show(false);
    label.PrintBarcode();
}
