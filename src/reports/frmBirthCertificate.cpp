#include "reports/frmBirthCertificate.h"

#include "core/Session.h"
#include "core/modAdmitPatient.h"
#include "core/modFunctions.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// What separates a list entry's name from its code, so that only the name shows in the list.
const QString EntryGap(100, QLatin1Char(' '));

const char* const AdmissionInUse =
    "Unable to load admission. It may be exclusively in use by another station! Please try again later...";
const char* const PatientNotLoaded = "Unable to load the patient record of this admission. Please try again later...";

// The codes of the options, in their order.
const QStringList SexCodes{QStringLiteral("M"), QStringLiteral("F")};
const QStringList BirthTypeCodes{QStringLiteral("S"), QStringLiteral("D"), QStringLiteral("T")};

QGroupBox* frame(QWidget* parent, const char* name, const QString& title, const QRect& place)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    return box;
}

// The three frames of the certificate carry their captions in bold dark blue; the controls
// inside keep the window's own look.
void captionInBlue(QGroupBox* box)
{
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; color: rgb(0, 0, 128); }"));
}

// A note, hidden as laid out, that names a stored code none of a group's options holds.
QLabel* noteLabel(QWidget* parent, const char* name, const QRect& place)
{
    auto* note = new QLabel(parent);
    note->setObjectName(QLatin1String(name));
    note->setGeometry(place);
    note->hide();
    return note;
}

QLineEdit* textBox(QWidget* parent, const char* name, const QRect& place)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    return box;
}

QComboBox* dropDownList(QWidget* parent, const char* name, const QRect& place)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(place);
    list->setEditable(false);
    return list;
}

} // namespace

frmBirthCertificate::frmBirthCertificate()
{
    setObjectName(QStringLiteral("frmBirthCertificate"));
    setWindowTitle(QStringLiteral("Birth Certificate"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 11145, 6480).size());
    setKeyPreview(true);

    // Created in the order the clerk goes through them, which is the tab order.
    buildChild();
    buildChildInformation();
    buildMother();
    buildFather();
    buildNumbersAndCommands();

    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));
    // Exit leaves without the checks of the box the clerk was in.
    setCausesValidation(&cmdOptions[1], false);
    setValidator(txtBirthDate, [this] { return txtBirthDate_Validate(); });
    for (int index : {0, 2})
        setValidator(&txtPatientName[index], [this, index] { return txtPatientName_Validate(index); });
    for (QLineEdit& name : txtPatientName)
        setKeyPress(&name, [this](int& KeyAscii) { txtPatientName_KeyPress(KeyAscii); });
    setKeyPress(txtAge, [this](int& KeyAscii) { txtAge_KeyPress(KeyAscii); });
}

frmBirthCertificate::~frmBirthCertificate()
{
    releaseAdmission();
}

QLabel* frmBirthCertificate::caption(QWidget* parent, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    Lable1.add(Lable1.Count(), label);
    return label;
}

void frmBirthCertificate::buildChild()
{
    Frame1 = frame(this, "Frame1", QString(), twips(120, 60, 7200, 1380));
    const char* const names[] = {"Last Name", "First Name", "Middle Name"};
    for (int index = 0; index < 3; ++index) {
        const int left = 120 + index * 2340;
        caption(Frame1, QLatin1String(names[index]), twips(left, 120, 2250, 240));
        QLineEdit& name = txtPatientName.add(index, new QLineEdit(Frame1));
        name.setGeometry(twips(left, 360, 2250, 315));
        name.setMaxLength(30);
    }
    caption(Frame1, QStringLiteral("Birth "), twips(120, 780, 1300, 240));
    txtBirthDate = textBox(Frame1, "txtBirthDate", twips(120, 1000, 1300, 315));
    txtBirthDate->setInputMask(QStringLiteral("99/99/9999"));
    caption(Frame1, QStringLiteral("Age"), twips(1560, 780, 700, 240));
    txtAge = textBox(Frame1, "txtAge", twips(1560, 1000, 700, 315));
    txtAge->setMaxLength(4);
    caption(Frame1, QStringLiteral("Sex"), twips(2460, 780, 700, 240));
    // The options of one array share a parent of their own (see OptionButtons).
    auto* sexes = new QWidget(Frame1);
    sexes->setGeometry(twips(2460, 1000, 2400, 315));
    optSex.add(0, new QRadioButton(QStringLiteral("Male"), sexes)).setGeometry(twips(0, 0, 1000, 315));
    optSex.add(1, new QRadioButton(QStringLiteral("Female"), sexes)).setGeometry(twips(1100, 0, 1200, 315));
    optSex[0].setChecked(true);
    lblStoredSex = noteLabel(Frame1, "lblStoredSex", twips(4900, 1030, 2200, 255));
    m_sex.emplace(optSex, SexCodes, lblStoredSex);
}

void frmBirthCertificate::buildChildInformation()
{
    Frame13 = frame(this, "Frame13", QStringLiteral("Child Information"), twips(120, 1500, 10905, 1380));
    captionInBlue(Frame13);

    Frame14 = frame(Frame13, "Frame14", QStringLiteral("Type of Birth"), twips(120, 240, 3000, 1020));
    const char* const types[] = {"Single", "Twin", "Triplet, etc"};
    const int typeLefts[] = {120, 1020, 1800};
    const int typeWidths[] = {900, 780, 1150};
    for (int index = 0; index < 3; ++index)
        optTypeBirth.add(index, new QRadioButton(QLatin1String(types[index]), Frame14))
            .setGeometry(twips(typeLefts[index], 420, typeWidths[index], 315));
    lblStoredTypeBirth = noteLabel(Frame14, "lblStoredTypeBirth", twips(120, 740, 2760, 240));
    m_typeBirth.emplace(optTypeBirth, BirthTypeCodes, lblStoredTypeBirth);

    Frame15 = frame(Frame13, "Frame15", QStringLiteral("If Multiple Birth, Child was"), twips(3240, 240, 4800, 1020));
    const char* const places[] = {"1. First", "2. Second", "3.Other, Specify"};
    const int placeLefts[] = {120, 1140, 2280};
    const int placeWidths[] = {1000, 1100, 1500};
    for (int index = 0; index < 3; ++index)
        optMulti.add(index, new QRadioButton(QLatin1String(places[index]), Frame15))
            .setGeometry(twips(placeLefts[index], 420, placeWidths[index], 315));
    txtMultiOtherSpecify = textBox(Frame15, "txtMultiOtherSpecify", twips(3780, 400, 900, 315));

    caption(Frame13, QStringLiteral("Birth Order(first,second, third, etc)"), twips(8160, 220, 2640, 240));
    txtBirthOrder = textBox(Frame13, "txtBirthOrder", twips(8160, 440, 2600, 315));
    caption(Frame13, QStringLiteral("Weight At Birth"), twips(8160, 800, 2640, 240));
    txtWeight = textBox(Frame13, "txtWeight", twips(8160, 1020, 2600, 315));
}

void frmBirthCertificate::buildMother()
{
    Frame16 = frame(this, "Frame16", QStringLiteral("Mother"), twips(120, 2940, 6300, 3420));
    captionInBlue(Frame16);
    caption(Frame16, QStringLiteral("Maiden Name: (Last,First, Middle)"), twips(120, 240, 5000, 240));
    txtMLastName = textBox(Frame16, "txtMLastName", twips(120, 480, 1950, 315));
    txtMFirstname = textBox(Frame16, "txtMFirstname", twips(2130, 480, 1950, 315));
    txtMMiddleName = textBox(Frame16, "txtMMiddleName", twips(4140, 480, 1950, 315));
    caption(Frame16, QStringLiteral("Citizenship"), twips(120, 900, 1150, 240));
    cmbMCitizen = dropDownList(Frame16, "cmbMCitizen", twips(1320, 860, 1900, 315));
    caption(Frame16, QStringLiteral("Religion"), twips(3300, 900, 800, 240));
    cmbMReligion = dropDownList(Frame16, "cmbMReligion", twips(4140, 860, 1950, 315));
    caption(Frame16, QStringLiteral("Occupation"), twips(120, 1300, 1150, 240));
    txtMOccupation = textBox(Frame16, "txtMOccupation", twips(1320, 1260, 1900, 315));
    caption(Frame16, QStringLiteral("Age"), twips(3300, 1300, 800, 240));
    txtAgeBirth = textBox(Frame16, "txtAgeBirth", twips(4140, 1260, 700, 315));
    caption(Frame16, QStringLiteral("Total number of children born alive:"), twips(120, 1700, 3900, 240));
    txtBornAlive = textBox(Frame16, "txtBornAlive", twips(4140, 1660, 700, 315));
    caption(Frame16, QStringLiteral("No. of children still living including this birth:"), twips(120, 2100, 3900, 240));
    txtChildLiving = textBox(Frame16, "txtChildLiving", twips(4140, 2060, 700, 315));
    caption(Frame16, QStringLiteral("No. of childreb born alive but are now dead:"), twips(120, 2500, 3900, 240));
    txtAliveDead = textBox(Frame16, "txtAliveDead", twips(4140, 2460, 700, 315));
    caption(Frame16, QStringLiteral("Residence"), twips(120, 2900, 1150, 240));
    Text1 = textBox(Frame16, "Text1", twips(1320, 2860, 4770, 315));
}

void frmBirthCertificate::buildFather()
{
    Frame17 = frame(this, "Frame17", QStringLiteral("Father"), twips(6540, 2940, 4485, 3420));
    captionInBlue(Frame17);
    caption(Frame17, QStringLiteral("Fathers Name: (Last,First, Middle)"), twips(120, 240, 4200, 240));
    txtFLastName = textBox(Frame17, "txtFLastName", twips(120, 480, 1380, 315));
    txtFFirstname = textBox(Frame17, "txtFFirstname", twips(1560, 480, 1380, 315));
    txtFMiddleName = textBox(Frame17, "txtFMiddleName", twips(3000, 480, 1380, 315));
    caption(Frame17, QStringLiteral("Citizenship"), twips(120, 900, 1050, 240));
    cmdFCitizenship = dropDownList(Frame17, "cmdFCitizenship", twips(1200, 860, 3180, 315));
    caption(Frame17, QStringLiteral("Religion"), twips(120, 1300, 1050, 240));
    cmbFReligion = dropDownList(Frame17, "cmbFReligion", twips(1200, 1260, 3180, 315));
    caption(Frame17, QStringLiteral("Occupation"), twips(120, 1700, 1050, 240));
    txtFOccupation = textBox(Frame17, "txtFOccupation", twips(1200, 1660, 3180, 315));
    caption(Frame17, QStringLiteral("Age"), twips(120, 2100, 1050, 240));
    txtPAgeBirth = textBox(Frame17, "txtPAgeBirth", twips(1200, 2060, 700, 315));
}

void frmBirthCertificate::buildNumbersAndCommands()
{
    QGroupBox& numbers = Frame2.add(1, new QGroupBox(this));
    numbers.setGeometry(twips(7440, 60, 2160, 1380));
    caption(&numbers, QStringLiteral("Admission #"), twips(120, 120, 1900, 240));
    txtIDNum = textBox(&numbers, "txtIDNum", twips(120, 360, 1900, 315));
    txtIDNum->setReadOnly(true);
    caption(&numbers, QStringLiteral("Hospital #"), twips(120, 780, 1900, 240));
    txtHospNum = textBox(&numbers, "txtHospNum", twips(120, 1000, 1900, 315));
    txtHospNum->setReadOnly(true);

    cmdOptions.add(0, new QPushButton(QStringLiteral("&Save/Print"), this)).setGeometry(twips(9720, 120, 1300, 500));
    cmdOptions.add(1, new QPushButton(QStringLiteral("E&xit "), this)).setGeometry(twips(9720, 720, 1300, 500));
    // Enter on a button is the window's own business (Form_KeyPress), never a default button's.
    for (QPushButton& button : cmdOptions)
        button.setAutoDefault(false);
}

void frmBirthCertificate::Form_Load()
{
    const HourglassCursor hourglass;
    // Nothing kept of the child shown before, whatever this one has on file.
    m_sex->forget();
    m_typeBirth->forget();
    txtIDNum->setText(m_idNumber);
    LoadBirthCombo();
    bool opened = false;
    try {
        opened = OpenAdmissionRecord();
    } catch (...) {
        // A load that failed half-way holds nothing.
        releaseAdmission();
        throw;
    }
    // Without the child there is nothing to record, and the clerk has been told why: the window
    // does not open.
    if (!opened)
        Unload();
}

void frmBirthCertificate::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    releaseAdmission();
}

void frmBirthCertificate::releaseAdmission() noexcept
{
    if (!m_admission)
        return;
    try {
        m_admission->CloseAdmission();
    } catch (const std::exception&) {
        // Left behind, the lock lapses after five minutes without its renewal.
    }
    m_admission.reset();
}

bool frmBirthCertificate::OpenAdmissionRecord()
{
    releaseAdmission();
    m_admission = std::make_unique<clsAdmission>(sessionConnection());
    // A station of its own on this workstation and log-in: a main-window command of this log-in
    // that opens the same admission finds it in use, as another station's would, and cannot end
    // the window's hold by giving the admission back when it ends.
    LockOwner station = session().Admission ? session().Admission->station() : m_admission->station();
    station.workstation += QStringLiteral(" (Birth Certificate)");
    m_admission->setStation(station.workstation, station.employeeCode, station.logSequence);
    QString hospNum;
    if (!m_admission->OpenAdmission(m_idNumber, hospNum)) {
        const QString holder = m_admission->HeldByStation;
        m_admission.reset();
        MsgBox(RecordLock::refusal(QLatin1String(AdmissionInUse), holder), vbOKOnly | vbCritical);
        return false;
    }
    QString patient = m_admission->HospitalNumber;
    if (!m_admission->Patient.LoadPatient(patient)) {
        releaseAdmission();
        MsgBox(QLatin1String(PatientNotLoaded), vbOKOnly | vbCritical);
        return false;
    }
    LoadPatientData();
    return true;
}

void frmBirthCertificate::LoadPatientData()
{
    const clsPatient& patient = m_admission->Patient;
    txtHospNum->setText(patient.HospitalNumber);
    txtPatientName[0].setText(patient.LastName);
    txtPatientName[1].setText(patient.FirstName);
    txtPatientName[2].setText(patient.MiddleName);
    txtBirthDate->setText(patient.BirthDate.isNull() ? QString::fromLatin1(EmptyDateMask)
                                                     : patient.BirthDate.toString(QStringLiteral("MM/dd/yyyy")));
    // The age is typed only where the birth date is not known; otherwise leaving the date fills it.
    txtAge->setEnabled(patient.BirthDate.isNull());
    // None on the record leaves "Male", the layout's choice.
    m_sex->show(patient.Sex);
    LoadBirthCertificateInfo(txtHospNum->text());
}

void frmBirthCertificate::LoadBirthCombo()
{
    Conn& conn = sessionConnection();
    const Recordset nationalities =
        conn.query(QStringLiteral("SELECT Nationality, NationalityID FROM Build_File.tbCoNationality ORDER BY Nationality"));
    const Recordset religions =
        conn.query(QStringLiteral("SELECT Religion, ReligionID FROM Build_File.tbCoReligion ORDER BY Religion"));
    auto fill = [](QComboBox* list, Recordset rows, const char* name, const char* id) {
        list->clear();
        for (rows.MoveFirst(); !rows.eof(); rows.MoveNext())
            list->addItem(rows.textOrEmpty(QLatin1String(name)) + EntryGap + rows.textOrEmpty(QLatin1String(id)));
        // A new certificate starts with nothing chosen: what the clerk leaves is stored empty.
        list->setCurrentIndex(-1);
    };
    fill(cmbMCitizen, nationalities, "Nationality", "NationalityID");
    fill(cmdFCitizenship, nationalities, "Nationality", "NationalityID");
    fill(cmbMReligion, religions, "Religion", "ReligionID");
    fill(cmbFReligion, religions, "Religion", "ReligionID");
}

QString frmBirthCertificate::listValue(const QComboBox* list)
{
    if (list->currentIndex() < 0)
        return {};
    // The entry of a stored value the code table no longer gives is that value as stored.
    const QVariant stored = list->currentData();
    return stored.isValid() ? stored.toString() : ProperCase(list->currentText()).trimmed();
}

void frmBirthCertificate::LoadBirthCertificateInfo(const QString& strHospnum)
{
    if (strHospnum.trimmed().isEmpty())
        return;
    const Recordset rs =
        sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_SearchBirthCertificateInfo"), {strHospnum});
    if (rs.isEmpty())
        return;
    auto column = [&rs](const char* name) { return rs.textOrEmpty(QLatin1String(name)); };

    // A certificate stored without a type shows "Triplet, etc", what its save writes.
    const QString type = column("TypeOfBirth");
    if (type.isEmpty())
        selectOption(optTypeBirth, 2);
    else
        m_typeBirth->show(type);
    const QString place = column("MultiBirth");
    if (place == QLatin1String("1")) {
        selectOption(optMulti, 0);
    } else if (place == QLatin1String("2")) {
        selectOption(optMulti, 1);
    } else {
        selectOption(optMulti, 2);
        txtMultiOtherSpecify->setText(place);
    }
    // The entries are tried from the first on, and the pass stops at the stored value. A value
    // none of them gives (a code the table no longer has, a spelling of another program) stands
    // in an entry of its own, and none is left empty: a save writes back what was stored, not
    // the last entry of the list.
    auto selectListValue = [](QComboBox* list, const QString& value) {
        list->setCurrentIndex(-1);
        if (value.isEmpty())
            return;
        for (int index = 0; index < list->count(); ++index) {
            list->setCurrentIndex(index);
            if (listValue(list) == value)
                return;
        }
        list->addItem(value, value);
        list->setCurrentIndex(list->count() - 1);
    };
    showFields({{txtBirthOrder, column("BirthOrder")},
                {txtWeight, column("Weight")},
                {txtMLastName, column("MotherLastName")},
                {txtMFirstname, column("MotherFirstName")},
                {txtMMiddleName, column("MotherMiddleName")}});
    selectListValue(cmbMCitizen, column("MCitizenship"));
    selectListValue(cmbMReligion, column("MReligion"));
    showFields({{txtMOccupation, column("MOccupation")},
                {txtAgeBirth, column("MAge")},
                {txtBornAlive, column("TotalBornAlive")},
                {txtChildLiving, column("TotalBornLiving")},
                {txtAliveDead, column("TotalBornAliveButDead")},
                {txtFLastName, column("FatherLastName")},
                {txtFFirstname, column("FatherFirstName")},
                {txtFMiddleName, column("FatherMiddleName")}});
    selectListValue(cmdFCitizenship, column("FCitizenship"));
    selectListValue(cmbFReligion, column("FReligion"));
    showFields({{txtFOccupation, column("FOccupation")}, {txtPAgeBirth, column("FAge")}, {Text1, column("Residence")}});
}

QVariantList frmBirthCertificate::certificateValues() const
{
    // A new certificate left without a type is stored "T", as it always was.
    const QString type = m_typeBirth->code();
    const int place = selectedOption(optMulti);
    return {txtHospNum->text(),
            type.isEmpty() ? BirthTypeCodes.last() : type,
            place == 0 ? QStringLiteral("1") : place == 1 ? QStringLiteral("2") : txtMultiOtherSpecify->text(),
            txtBirthOrder->text(),
            txtWeight->text(),
            txtMLastName->text(),
            txtMFirstname->text(),
            txtMMiddleName->text(),
            listValue(cmbMCitizen),
            listValue(cmbMReligion),
            txtMOccupation->text(),
            txtAgeBirth->text(),
            txtBornAlive->text(),
            txtChildLiving->text(),
            txtAliveDead->text(),
            txtFLastName->text(),
            txtFFirstname->text(),
            txtFMiddleName->text(),
            listValue(cmdFCitizenship),
            listValue(cmbFReligion),
            txtFOccupation->text(),
            txtPAgeBirth->text(),
            Text1->text()};
}

// The certificate is written only while the window still holds the admission: a hold that
// lapsed and was taken over by another station refuses the save (RecordLock::HeldElsewhere,
// naming the holder) with nothing written.
bool frmBirthCertificate::UpdateBirthCertificate(const QVariantList& values)
{
    try {
        const HourglassCursor hourglass;
        if (!m_admission)
            throw DbError(QStringLiteral("The window holds no admission."));
        Conn& conn = sessionConnection();
        Transaction transaction(conn);
        m_admission->ConfirmHold(m_admission->IDNumber);
        conn.callProc(QStringLiteral("Patient_Data..sp_Adm_InsertUpdateBirthCertificate"), values);
        transaction.commit();
        return true;
    } catch (const DbError& error) {
        // Told once the transaction is over; the window keeps what the clerk typed.
        MsgBox(error.description(), vbOKOnly | vbCritical);
        return false;
    }
}

void frmBirthCertificate::cmdOptions_Click(int Index)
{
    if (Index == 1) {
        if (MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYesNo | vbQuestion) == vbYes)
            Unload();
        return;
    }
    if (!UpdateBirthCertificate(certificateValues()))
        return;
    {
        const HourglassCursor hourglass;
        OpenReport(ProgramFolderReport(QStringLiteral("ReportBirthCertificate.rpt")), {txtHospNum->text()});
    }
    Unload();
    ShowReport(false, QStringLiteral("Birth Certificate"), false, false);
}

void frmBirthCertificate::Form_KeyPress(int& KeyAscii)
{
    // On a command button Enter presses it and an apostrophe does nothing, as usual.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            button->click();
        }
        return;
    }
    if (KeyAscii == 13) {
        KeyAscii = 0;
        SendTab();
    } else if (KeyAscii == '\'') {
        KeyAscii = 0;
    }
}

void frmBirthCertificate::txtPatientName_KeyPress(int& KeyAscii)
{
    FilterNameKey(KeyAscii);
}

void frmBirthCertificate::txtAge_KeyPress(int& KeyAscii)
{
    const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
    if (!digit && KeyAscii != 46 && KeyAscii != 8)
        KeyAscii = 0;
}

bool frmBirthCertificate::txtBirthDate_Validate()
{
    txtAge->setEnabled(false);
    const QString birth = controlText(txtBirthDate);
    const QString today = Clock::workstationToday().toString(QStringLiteral("MM/dd/yyyy"));
    const bool blank = birth.trimmed().isEmpty() || birth == QLatin1String(EmptyDateMask);
    if (blank) {
        txtAge->setEnabled(true);
        return true;
    }
    if (!IsDateWithinRange(birth, QString(), today, true)) {
        MsgBox(QStringLiteral("Invalid date..."), vbOKOnly);
        return false;
    }
    txtAge->setText(QString::number(ComputeAge(birth, today)));
    return true;
}

bool frmBirthCertificate::txtPatientName_Validate(int Index)
{
    // The first name is not checked. A blank middle name passes; a blank last name keeps the
    // focus without a word. Both are asked about as a last name.
    QString name = txtPatientName[Index].text();
    return ValidateNameSpelling(name, Index == 2, true);
}
