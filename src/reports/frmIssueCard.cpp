/*
 * Finds one patient by hospital number or by a comma-separated "last, first, middle" name, shows
 * the record's details read-only, and prints an ID card for that patient. Enter in the
 * hospital-number box, or validation when leaving it, runs LookUpPatient. That method turns the
 * typed text into one hospital number: directly, through the single match of PatientsNamed, or
 * through a pick list when several match. showPatient then fills the boxes from clsPatient.
 * m_hospNum holds the number of the patient shown, and the Card button is enabled only after a
 * patient is shown. m_lookedUp keeps the text last looked up, so leaving the box does not repeat a
 * lookup.
 */
#include "reports/frmIssueCard.h"

#include "core/Session.h"
#include "core/modAdmitPatient.h"
#include "platform/Clock.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/components/clsPatient.h"
#include "platform/reporting/Report.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CompleteText.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/frmPickList.h"
#include "reports/LabelLayouts.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {

// Captions and borders use the grey; the heading band uses the blue.
const QColor LightGrey(229, 229, 229);
const QColor HeadingBlue(16, 97, 156);
// The hospital-number box while the clerk is in it.
const QColor Highlight(255, 255, 192);

// The logo as the card prints it: a strip across the top that leaves the card room for the
// patient's lines and the barcode.
constexpr int CardLogoHeightPixels = 30;

// Builds each read-only detail box. Only the hospital-number box is editable.
QLineEdit* particular(QWidget* parent, const char* name, const QRect& place)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    // What the card prints is the patient record's; the boxes only show it.
    box->setReadOnly(true);
    return box;
}

QFrame* rectangle(QWidget* parent, const char* name, const QRect& place)
{
    auto* shape = new QFrame(parent);
    shape->setObjectName(QLatin1String(name));
    shape->setGeometry(place);
    return shape;
}

// The selector names the frame's object, so only that frame gets the grey border.
void greyBorder(QFrame* shape)
{
    shape->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid rgb(229, 229, 229); }").arg(shape->objectName()));
}

} // namespace

frmIssueCard::frmIssueCard()
{
    setObjectName(QStringLiteral("frmIssueCard"));
    setWindowTitle(QString());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Fixed size, so the twip-placed controls never move.
    setFixedSize(twips(0, 0, 6300, 5565).size());
    setFont(makeFont(QStringLiteral("Tahoma"), 9.75, false));

    Shape1 = rectangle(this, "Shape1", twips(0, 0, 6315, 435));
    paintBand(*Shape1, HeadingBlue, Qt::white);
    lblHeading = new QLabel(QStringLiteral("ID Card Printing"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setGeometry(twips(120, 60, 2175, 375));
    lblHeading->setFont(makeFont(QStringLiteral("Tahoma"), 12, false));
    paintBand(*lblHeading, HeadingBlue, Qt::white);
    barIDNum = new BarcodeControl(this);
    barIDNum->setObjectName(QStringLiteral("barIDNum"));
    barIDNum->setGeometry(twips(3720, 240, 2505, 750));
    // Kept hidden; clearPatient and showPatient still set its value.
    barIDNum->hide();

    shapeInfo = rectangle(this, "shapeInfo", twips(60, 480, 6195, 3915));
    greyBorder(shapeInfo);
    label(0, QStringLiteral("Hospital No."), twips(180, 645, 1500, 240));
    Shape2 = rectangle(this, "Shape2", twips(1560, 660, 1605, 375));
    Shape2->setFrameShape(QFrame::Box);
    txtHospNum = new QLineEdit(this);
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    txtHospNum->setGeometry(twips(1515, 600, 1590, 375));
    label(1, QStringLiteral("Patient Name"), twips(180, 1125, 1500, 240));
    txtPatientName = particular(this, "txtPatientName", twips(1515, 1080, 4620, 375));
    // Both lines share the object name "Line1" and differ only by their index.
    Line1.add(0, rectangle(this, "Line1", twips(120, 1560, 6060, 15))).setFrameShape(QFrame::HLine);
    label(3, QStringLiteral("Birth Date"), twips(180, 1770, 1005, 240));
    txtBirthDate = particular(this, "txtBirthDate", twips(1515, 1680, 1365, 375));
    label(4, QStringLiteral("Age"), twips(3000, 1770, 420, 240));
    txtAge = particular(this, "txtAge", twips(3450, 1680, 510, 375));
    label(5, QStringLiteral("Sex"), twips(4125, 1770, 510, 240));
    txtSex = particular(this, "txtSex", twips(4530, 1680, 465, 375));
    label(9, QStringLiteral("B.T."), twips(5220, 1770, 420, 240));
    txtBloodType = particular(this, "txtBloodType", twips(5670, 1680, 465, 375));
    label(2, QStringLiteral("House/Stree#"), twips(180, 2145, 1230, 240));
    // The three address boxes share one name: index 0 is house and street, 1 is barangay, 2 is
    // town and province.
    txtAddress.add(0, particular(this, "txtAddress", twips(1515, 2100, 4635, 375)));
    label(6, QStringLiteral("Barangay"), twips(180, 2565, 1230, 240));
    txtAddress.add(1, particular(this, "txtAddress", twips(1515, 2520, 4635, 375)));
    label(7, QStringLiteral("Town/Province"), twips(180, 2985, 1290, 240));
    txtAddress.add(2, particular(this, "txtAddress", twips(1515, 2940, 4635, 375)));
    label(8, QStringLiteral("Telephone #"), twips(180, 3450, 1245, 240));
    txtTelnum = particular(this, "txtTelnum", twips(1515, 3360, 1365, 375));
    label(10, QStringLiteral("Contact Person"), twips(180, 3870, 1305, 360));
    txtPersontonotify = particular(this, "txtPersontonotify", twips(1515, 3780, 4635, 375));
    Line1.add(1, rectangle(this, "Line1", twips(120, 4260, 6060, 15))).setFrameShape(QFrame::HLine);

    Shape3 = rectangle(this, "Shape3", twips(0, 4440, 6315, 555));
    greyBorder(Shape3);
    Label3 = new QLabel(QStringLiteral("Guideline: Enter hospital # or type in the name of the patient (Lastname, FirstName, "
                                       "MiddleName) then press enter to continue..."),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(twips(60, 4500, 6105, 435));
    Label3->setFont(makeFont(QStringLiteral("Tahoma"), 8.25, false));
    Label3->setWordWrap(true);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setGeometry(twips(0, 4995, 6300, 570));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // imlToolbarIcons: the images keyed "Print" and "Exit".
    btnCard = Toolbar1->addAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Print ID Card"));
    btnCard->setObjectName(QStringLiteral("Card"));
    btnExit = Toolbar1->addAction(QIcon::fromTheme(QStringLiteral("application-exit")), QStringLiteral("Exit Printing"));
    btnExit->setObjectName(QStringLiteral("Exit"));
    // The key strings match the actions' object names and are what Toolbar1_ButtonClick tests.
    connect(btnCard, &QAction::triggered, this, guard([this] { Toolbar1_ButtonClick(QStringLiteral("Card")); }));
    connect(btnExit, &QAction::triggered, this, guard([this] { Toolbar1_ButtonClick(QStringLiteral("Exit")); }));

    setKeyPress(txtHospNum, [this](int& KeyAscii) { txtHospNum_KeyPress(KeyAscii); });
    // The validator always returns true, so it never keeps focus in the box.
    setValidator(txtHospNum, [this] { return txtHospNum_Validate(); });
}

QLabel* frmIssueCard::label(int index, const QString& text, const QRect& place)
{
    QLabel& caption = Label1.add(index, new QLabel(text, this));
    caption.setGeometry(place);
    paintBand(caption, LightGrey, Qt::black);
    return &caption;
}

void frmIssueCard::Form_Load()
{
    txtHospNum->clear();
    // Clearing m_lookedUp together with the box means leaving the empty box starts no lookup.
    m_lookedUp.clear();
    clearPatient();
    txtHospNum->setFocus();
}

void frmIssueCard::clearPatient()
{
    m_hospNum.clear();
    for (QLineEdit* box : {txtPatientName, txtBirthDate, txtAge, txtSex, txtBloodType, &txtAddress[0], &txtAddress[1],
                           &txtAddress[2], txtTelnum, txtPersontonotify})
        box->clear();
    barIDNum->setValue(QString());
    // Printing stays off until showPatient has found a patient.
    btnCard->setEnabled(false);
}

bool frmIssueCard::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtHospNum && e->type() == QEvent::FocusIn)
        txtHospNum_GotFocus();
    else if (watched == txtHospNum && e->type() == QEvent::FocusOut)
        txtHospNum_LostFocus();
    // Never consumes the event, so FormBase's own handling still runs after the colour change.
    return FormBase::eventFilter(watched, e);
}

void frmIssueCard::txtHospNum_GotFocus()
{
    QPalette palette = txtHospNum->palette();
    palette.setColor(QPalette::Base, Highlight);
    txtHospNum->setPalette(palette);
}

void frmIssueCard::txtHospNum_LostFocus()
{
    // A default QPalette returns the box to the application's colours.
    txtHospNum->setPalette(QPalette());
}

void frmIssueCard::txtHospNum_KeyPress(int& KeyAscii)
{
    // Enter is used up and starts the lookup.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        LookUpPatient();
        return;
    }
    // Lower-case letters are raised: 'm' (109) minus 32 becomes 'M' (77). This also applies to
    // names.
    if (KeyAscii >= 'a' && KeyAscii <= 'z')
        KeyAscii -= 'a' - 'A';
}

bool frmIssueCard::txtHospNum_Validate()
{
    // Compares the untrimmed text. Example: Enter on 1234 sets m_lookedUp to "1234", so leaving
    // the box next sees the same text and does no second lookup.
    if (txtHospNum->text() != m_lookedUp)
        LookUpPatient();
    return true;
}

Recordset frmIssueCard::PatientsNamed(const QString& typedName)
{
    QString last, first, middle;
    // SplitPatientName fills the three parts; empty parts are left out of the search.
    SplitPatientName(typedName, last, first, middle);
    Conn& conn = sessionConnection();
    QList<TextMatch> parts;
    if (!last.isEmpty())
        parts << TextMatch::beginsWith(conn.engine(), QStringLiteral("LastName"), last);
    if (!first.isEmpty())
        parts << TextMatch::beginsWith(conn.engine(), QStringLiteral("FirstName"), first);
    if (!middle.isEmpty())
        parts << TextMatch::beginsWith(conn.engine(), QStringLiteral("MiddleName"), middle);
    // The order matters: LookUpPatient and the pick list read the hospital number from column 1.
    const QStringList columns{QStringLiteral("Patient Name"), QStringLiteral("Hospital #"), QStringLiteral("Birth Date")};
    // A name without any part is nobody's.
    if (parts.isEmpty())
        return Recordset(columns, {});
    QStringList where;
    QVariantList values;
    for (const TextMatch& part : parts) {
        where << part.sql;
        values << part.values;
    }
    // Only the TextMatch fragments go into the SQL text; the typed parts are bound as values.
    // HospNum comes last in the order, so patients with the same name keep a fixed order.
    Recordset rs = conn.query(QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, BirthDate FROM Patient_Data.tbMaster "
                                             "WHERE %1 ORDER BY LastName, FirstName, MiddleName, HospNum")
                                  .arg(where.join(QStringLiteral(" AND "))),
                              values);
    QVector<QVariantList> rows;
    for (; !rs.eof(); rs.MoveNext()) {
        auto text = [&rs](const char* column) { return rs.textOrEmpty(QLatin1String(column)); };
        // A null birth date shows as blank instead of failing the conversion.
        const QString born = rs.isNull(QStringLiteral("BirthDate"))
                                 ? QString()
                                 : rs.date(QStringLiteral("BirthDate")).toString(QStringLiteral("MM/dd/yyyy"));
        rows.append({CompleteText::name(text("LastName"), text("FirstName"), text("MiddleName")), text("HospNum"), born});
    }
    return Recordset(columns, rows);
}

void frmIssueCard::LookUpPatient()
{
    const QString typed = txtHospNum->text().trimmed();
    // Recorded before anything can fail, so a failed lookup is not repeated on validation while
    // the text is unchanged.
    m_lookedUp = txtHospNum->text();
    // The earlier patient is cleared first, so a failed lookup leaves nothing to print.
    clearPatient();
    if (typed.isEmpty())
        return;
    QString hospNum;
    // Text with no comma is taken as a hospital number, for example 12345; "LAST, FIRST" is
    // searched by name.
    if (!typed.contains(QLatin1Char(','))) {
        hospNum = typed;
    } else {
        const Recordset found = PatientsNamed(typed);
        // With no match, hospNum stays empty and the clerk is told the patient was not found.
        if (found.RecordCount() == 1) {
            hospNum = found.value(1).toString();
        } else if (found.RecordCount() > 1) {
            frmPickList list(this);
            list.setObjectName(QStringLiteral("frmPatientList"));
            // Typing in the list narrows it by name, as the box did.
            if (!list.pick(QStringLiteral("Patients"), typed, [](const QString& filter) { return PatientsNamed(filter); }))
                return;
            hospNum = list.pickedRow().value(1);
        }
    }
    if (hospNum.isEmpty() || !showPatient(hospNum)) {
        MsgBox(QStringLiteral("Patient not found."), vbOKOnly | vbInformation);
        return;
    }
    // The box takes the number as the record stores it, and m_lookedUp follows it, so leaving the
    // box starts no lookup.
    txtHospNum->setText(m_hospNum);
    m_lookedUp = txtHospNum->text();
}

bool frmIssueCard::showPatient(const QString& hospNum)
{
    clsPatient patient(sessionConnection());
    // A copy is passed, because LoadPatient takes the key by non-const reference.
    QString key = hospNum;
    if (!patient.LoadPatient(key))
        return false;
    m_hospNum = patient.HospitalNumber;
    txtPatientName->setText(CompleteText::name(patient.LastName, patient.FirstName, patient.MiddleName));
    // With no birth date, the date and age stay blank from clearPatient.
    if (!patient.BirthDate.isNull()) {
        txtBirthDate->setText(patient.BirthDate.toString(QStringLiteral("MM/dd/yyyy")));
        txtAge->setText(QString::number(ComputeAge(patient.BirthDate.date(), Clock::workstationToday())));
    }
    txtSex->setText(patient.Sex);
    txtBloodType->setText(patient.BloodType);
    txtAddress[0].setText(patient.Address.HouseStreet);
    txtAddress[1].setText(patient.Address.Barangay);
    const QString& town = patient.Address.Town;
    const QString& province = patient.Address.Province;
    // Town "A" and province "B" give "A, B"; if either is empty, the other is shown alone with no
    // comma.
    txtAddress[2].setText(town.isEmpty() || province.isEmpty() ? town + province : town + QStringLiteral(", ") + province);
    txtTelnum->setText(patient.TelNumber);
    txtPersontonotify->setText(patient.Contact.ContactName);
    // The card's barcode is the hospital number; the engine draws it on the card itself.
    barIDNum->setValue(m_hospNum);
    btnCard->setEnabled(true);
    return true;
}

void frmIssueCard::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("Exit")) {
        Unload();
        return;
    }
    if (key != QLatin1String("Card") || m_hospNum.isEmpty())
        return;
    // Nothing is opened unless the clerk answers Yes.
    if (MsgBox(QStringLiteral("Do you want to issue card?"), vbYesNo | vbQuestion) != vbYes)
        return;
    {
        // The hourglass covers only the opening of the report, not the viewer.
        const HourglassCursor hourglass;
        OpenReport(ProgramFolderReport(QStringLiteral("rptAdmissionCard.rpt")),
                   {m_hospNum, QLatin1String(IssuingSection)});
        // scaledToHeight keeps the aspect ratio: a 120×60 logo becomes 60×30.
        session().CurrentReport->Logo = HospitalLogo().scaledToHeight(CardLogoHeightPixels, Qt::SmoothTransformation);
    }
    ShowReport(false, QStringLiteral("Discount Card"), false, false);
}
