/*
 * Shows a patient's hospital number, admission number and name in a fixed-size window and prints
 * that patient's label or wristband. PrintBarcode reads the two trimmed numbers back from the
 * boxes and looks up the patient, the admission and the attending doctor's name. It then fills
 * LabelLines and hands them to layOutLabel, which builds a one-page PageModel sized by
 * patientLabelSize. That model is kept in m_label and painted straight onto the chosen printer.
 */
#include "reports/frmBarcodePrint.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Printers.h"
#include "platform/ui/Prompt.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QSettings>

namespace {

QLabel* caption(QWidget* parent, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

QLabel* box(QWidget* parent, const char* name, const QRect& place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    label->setGeometry(place);
    return label;
}

// Parses a "WIDTHxHEIGHT" setting, e.g. "50.8x25.4" gives 50.8 by 25.4. It splits only on a
// lowercase 'x', so "60X30" or "60x" fails to parse, as does a zero or negative side, and each
// such case returns the default.
QSizeF sizeSetting(const QString& key, const QSizeF& byDefault)
{
    const QStringList parts = QSettings().value(key).toString().split(QLatin1Char('x'));
    bool wide = false;
    bool high = false;
    const QSizeF size(parts.value(0).toDouble(&wide), parts.value(1).toDouble(&high));
    return wide && high && size.width() > 0 && size.height() > 0 ? size : byDefault;
}

// The label's text, already formatted; idNum goes only into the barcode, never into a text line.
struct LabelLines
{
    QString name;
    QString hospNum;
    QString birthdate;
    QString age;
    QString sex;
    QString doctor;
    QString room;
    QString idNum;
};

// The patient label: the lines in a column, the barcode below. The wristband: the lines on the
// left, the barcode on the right.
PageModel layOutLabel(const LabelLines& l, bool wristband)
{
    const QSizeF paper = patientLabelSize(wristband);
    PageModel model;
    // The page is exactly the paper with no margins; ExactMatch keeps a custom size from being
    // snapped to a standard paper size.
    model.layout = QPageLayout(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                               QMarginsF(), QPageLayout::Millimeter);
    ReportPage page;
    constexpr double margin = 1.5;
    constexpr double line = 2.8;
    // Default wristband: 279.4 / 2 = 139.7 mm of text; default patient label: 50.8 - 3 = 47.8 mm.
    const double textWidth = wristband ? paper.width() / 2 : paper.width() - 2 * margin;
    const QStringList lines{QStringLiteral("HospNum: ") + l.hospNum + QStringLiteral("   Room: ") + l.room,
                            QStringLiteral("Birthdate: ") + l.birthdate + QStringLiteral("   Age: ") + l.age
                                + QStringLiteral("   Sex: ") + l.sex,
                            QStringLiteral("Dr. Name: ") + l.doctor};
    page.texts.append({QRectF(margin, margin, textWidth, line + 0.6), l.name, Qt::AlignLeft, true, 7});
    // The name line is 3.4 mm high, so the three lines start at 4.9, 7.7 and 10.5, leaving y at
    // 13.3.
    double y = margin + line + 0.6;
    for (const QString& text : lines) {
        page.texts.append({QRectF(margin, y, textWidth, line), text, Qt::AlignLeft, false, 6});
        y += line;
    }
    // Defaults: the wristband code sits at x 149.7, 60 wide and 22.4 high; the patient label code
    // starts at y 13.8, 47.8 wide and 25.4 - 13.8 - 1.5 = 10.1 high.
    const QRectF barcode = wristband ? QRectF(paper.width() / 2 + 10, margin, 60, paper.height() - 2 * margin)
                                     : QRectF(margin, y + 0.5, paper.width() - 2 * margin, paper.height() - y - 0.5 - margin);
    page.pictures.append({barcode, BarcodeImage(l.idNum, barcode.size(), 600)});
    model.pages.append(page);
    return model;
}

} // namespace

QSizeF patientLabelSize(bool wristband)
{
    return wristband ? sizeSetting(QStringLiteral("Labels/WristbandSize"), QSizeF(279.4, 25.4))
                     : sizeSetting(QStringLiteral("Labels/PatientLabelSize"), QSizeF(50.8, 25.4));
}

frmBarcodePrint::frmBarcodePrint()
{
    setObjectName(QStringLiteral("frmBarcodePrint"));
    setWindowTitle(QStringLiteral("Barcode - Print"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setFixedSize(twips(0, 0, 12810, 1185).size());
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(0, 0, 12765, 1185));
    Frame1->setAutoFillBackground(true);
    QPalette blue = Frame1->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 128));
    blue.setColor(QPalette::WindowText, Qt::white);
    Frame1->setPalette(blue);
    // The captions are as wide as the longest of them; the boxes start after them.
    Label1 = caption(Frame1, QStringLiteral("Hospital Number :"), twips(120, 120, 1770, 285));
    Label2 = caption(Frame1, QStringLiteral("ID Number :"), twips(120, 450, 1770, 285));
    Label3 = caption(Frame1, QStringLiteral("Patient Name :"), twips(120, 780, 1770, 285));
    lblHospnum = box(Frame1, "lblHospnum", twips(1920, 90, 3375, 315));
    lblIDnum = box(Frame1, "lblIDnum", twips(1920, 420, 3375, 315));
    lblPatName = box(Frame1, "lblPatName", twips(1920, 750, 3375, 315));
    BarCode = new BarcodeControl(Frame1);
    BarCode->setObjectName(QStringLiteral("BarCode"));
    BarCode->setGeometry(twips(5820, 240, 1980, 690));
}

void frmBarcodePrint::PrintBarcode()
{
    Conn& conn = sessionConnection();
    // The trimmed box texts are the lookup keys and also the printed numbers.
    const QString hospNum = lblHospnum->text().trimmed();
    const QString idNum = lblIDnum->text().trimmed();
    const Recordset patient = conn.query(QStringLiteral("SELECT LastName, FirstName, MiddleName, Sex, BirthDate, Age, BloodType "
                                                        "FROM Patient_Data.tbMaster WHERE HospNum = ?"),
                                         {hospNum});
    // The admission is looked up only once the patient is found.
    if (patient.isEmpty()) {
        MsgBox(QStringLiteral("Patient not found."));
        return;
    }
    const Recordset admission = conn.query(QStringLiteral("SELECT RoomID, AttendingDr1 FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                                           {idNum});
    if (admission.isEmpty()) {
        MsgBox(QStringLiteral("The admission %1 was not found; no label was printed.").arg(idNum), vbOKOnly | vbExclamation);
        return;
    }
    const Recordset doctor = conn.proc(QStringLiteral("patient_data.dbo.fn_GetDrName"), {admission.value(QStringLiteral("AttendingDr1"))});
    const auto text = [&](const char* field) { return patient.textOrEmpty(QLatin1String(field)).trimmed(); };
    LabelLines lines;
    lines.name = text("LastName") + QStringLiteral(", ") + text("FirstName") + QLatin1Char(' ') + text("MiddleName");
    lines.hospNum = hospNum;
    // A null or unreadable birth date prints as an empty field.
    const QDateTime birth = SqlDate::read(patient.value(QStringLiteral("BirthDate")));
    lines.birthdate = birth.isValid() ? birth.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    lines.age = text("Age");
    lines.sex = text("Sex");
    lines.doctor = doctor.textOrEmpty(QStringLiteral("DrName"));
    lines.room = admission.textOrEmpty(QStringLiteral("RoomID")).trimmed();
    lines.idNum = idNum;
    // The window shows the patient and the barcode before printing, so they stay shown even when
    // the print is cancelled.
    lblPatName->setText(lines.name);
    BarCode->setValue(idNum);

    // The wristband is chosen only for "l" in either case; any other value, including empty, gives
    // the patient label.
    m_label = layOutLabel(lines, handOver().WristbandSize.compare(QLatin1String("l"), Qt::CaseInsensitive) == 0);
    QPrinter printer(QPrinter::HighResolution);
    // Applied before the printer is chosen so that the choice starts from the label's paper.
    printer.setPageLayout(m_label.layout);
    printer.setDocName(windowTitle());
    // A printer found by name is used with no dialog; otherwise the clerk chooses, and a cancel
    // returns with m_label already laid out but nothing printed.
    const QString labelPrinter = firstPrinterNamed(QStringLiteral("label"));
    if (!labelPrinter.isEmpty())
        installedPrinters().select(printer, labelPrinter);
    else if (!choosePrinterForJob(printer))
        return;
    // Reapplied after selection so that the label's size and zero margins are what print, whatever
    // layout the chosen printer brings.
    printer.setPageLayout(m_label.layout);
    // Coordinates count from the paper's corner, matching the millimetre positions of layOutLabel.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The label printer cannot be started.");
    // The model holds exactly one page, index 0.
    m_label.paint(painter, 0);
    painter.end();
}
