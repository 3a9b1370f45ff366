/*
 * Searches the patient master list either by card or government number or by last name with
 * optional gender and birth date, shows the matches in a grid, and admits the picked patient or a
 * new one. Proc_ShowMainGrid chooses one of three stored procedures. showPatients reshapes their
 * rows for the grid and adds an age column. Proc_ReadmitPatient runs the checks (open OPD visit,
 * pending ER request, deceased tag, blacklist, unpaid balance) before admit. When m_returnColumn
 * is nonzero the form acts as a picker: admit writes the number to handOver() and unloads instead
 * of opening the admission form. strLastName, strHospnum, m_sex and m_birthDate seed the criteria
 * on load and are cleared on unload.
 */
#include "admission/intake/frmMasterSearch.h"

#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmBalanceCheck.h"
#include "admission/intake/frmBlocklisted.h"
#include "core/HandOver.h"
#include "core/LookupHelpers.h"
#include "core/MainWindowServices.h"
#include "core/Session.h"
#include "core/clsAccountStatus.h"
#include "core/modAdmitPatient.h"
#include "core/modFunctions.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/suite/procs/MasterSearchStatements.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/TextGridModel.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace {

// The blank first column is a narrow marker column (width 15 in buildGrid); showPatients always
// fills it with an empty string.
const QStringList nameHeader{QString(),
                             QStringLiteral("Last Name"),
                             QStringLiteral("FirstName"),
                             QStringLiteral("Middle Name"),
                             QStringLiteral("Hosp. No."),
                             QStringLiteral("Birth Date"),
                             QStringLiteral("Age"),
                             QStringLiteral("Address")};
// A search by number adds a ninth column for the account, which showPatients fills from found[6].
const QStringList numberHeader = nameHeader + QStringList{QStringLiteral("Account No.")};

const QString guideline = QStringLiteral(
    "Computer records indicate that the following patient may have been confined in this hospital. Please verify this "
    "with the patient/guardian, be certain to check the name, date of birth and address. If the patient(s) displayed "
    "does not match the current admission, press ESC or Click on the 'Close' botton to continue. If the patient appears "
    "on the list,  highlight the name and press ENTER or double click...");

// A position in this string is an option index: Male 0 gives "M" and Female 1 gives "F". Form_Load
// maps a handed sex code back the same way.
const QString sexCodes = QStringLiteral("MF");

// The grid's "mm/dd/yyyy" read back by position: a list of thousands of rows notices a parse by
// format string.
QDate gridDate(const QString& text)
{
    // Any text that is not exactly ten characters, an empty birth date included, gives an invalid
    // date, and the age cell stays blank.
    if (text.size() != 10)
        return {};
    const QStringView date(text);
    // Example: "03/15/1980" gives year mid(6,4)=1980, month left(2)=3 and day mid(3,2)=15.
    // Non-digit parts read as 0, which makes the QDate invalid.
    return QDate(date.mid(6, 4).toInt(), date.left(2).toInt(), date.mid(3, 2).toInt());
}


} // namespace

frmMasterSearch::frmMasterSearch()
    : m_patients(new TextGridModel(this))
{
    setObjectName(QStringLiteral("frmMasterSearch"));
    setWindowTitle(QStringLiteral("Master Patient Search"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 14775, 8865).size());
    setFont(makeFont(QStringLiteral("Arial"), 9, false));
    paintBand(*this, Qt::white, Qt::black);
    buildBanner();
    buildNumberSearch();
    buildNameSearch();
    buildGrid();
    buildGuideline();
    buildCommands();
    setKeyPreview(true);
    setEnterAsTab(true);
}

void frmMasterSearch::buildBanner()
{
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(0, 0, 14775, 855));
    paintBand(*Picture1, bandBlue(), Qt::white);
    // The title twice, the dark one a little to the right, as a shadow.
    Label4 = makeLabel(Picture1, QStringLiteral("Patient Search"), twips(930, 150, 6000, 600));
    Label5 = makeLabel(Picture1, QStringLiteral("Patient Search"), twips(900, 120, 6000, 600));
    const QFont title = makeFont(QStringLiteral("Tahoma"), 20, true);
    Label4->setFont(title);
    Label5->setFont(title);
    setForeColor(Label4, Qt::darkGray);
    setForeColor(Label5, palette().color(QPalette::Window));
}

void frmMasterSearch::buildCommands()
{
    const struct {
        int index;
        const char* caption;
        int top;
    } buttons[] = {{NewPatient, "New &Patient", 900}, {Search, "&Search", 1260}, {NewSearch, "&New Search", 1650},
                   {Close, "&Close", 2040}};
    for (const auto& button : buttons) {
        QPushButton& command = Command1.add(button.index, new QPushButton(QLatin1String(button.caption), this));
        command.setGeometry(twips(13290, button.top, 1410, 375));
    }
    // Each click arrives with its button's array index, so one handler serves all four buttons.
    Command1.connectEach(&QPushButton::clicked, guard([this](int Index) { Command1_Click(Index); }));
}

QFrame* frmMasterSearch::buildFrame(int index, const QRect& geometry)
{
    // Index 1 is the number frame and index 0 is the name frame, as the two builders pass them.
    QFrame& frame = fraSearcher.add(index, new QFrame(this));
    frame.setGeometry(geometry);
    paintBand(frame, Qt::white, Qt::black);
    return &frame;
}

QLineEdit* frmMasterSearch::numberBox(QWidget* parent, int maxLength)
{
    auto* box = new QLineEdit(parent);
    // Digits and hyphens only, typed, scanned or pasted.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), box));
    box->setMaxLength(maxLength);
    return box;
}

void frmMasterSearch::buildNumberSearch()
{
    QFrame* frame = buildFrame(1, twips(90, 900, 13185, 1455));
    Label2 = makeLabel(frame, QStringLiteral("SCAN"), twips(120, 30, 3600, 450));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(makeFont(QStringLiteral("Arial"), 18, true));
    QLabel* cardCaption = makeLabel(frame, QStringLiteral("HOSPITAL CARD NO."), twips(120, 480, 3600, 285));
    cardCaption->setAlignment(Qt::AlignCenter);
    // Card numbers are capped at 10 characters and the government numbers at 15.
    txtHospNum = numberBox(frame, 10);
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    txtHospNum->setGeometry(twips(240, 810, 3360, 450));
    txtHospNum->setFont(makeFont(QStringLiteral("Arial"), 14, true));
    // What a card gives away is not shown: every character as a hyphen.
    txtHospNum->setEchoMode(QLineEdit::Password);
    txtHospNum->setStyleSheet(QStringLiteral("lineedit-password-character: 45"));

    Label3 = makeLabel(frame, QStringLiteral("Search Other No. :"), twips(4200, 120, 3000, 300));
    Label3->setFont(makeFont(QStringLiteral("Arial"), 10, true));
    const struct {
        const char* caption;
        QLineEdit** box;
        const char* name;
        int left;
        int top;
    } numbers[] = {{"SSS No. :", &txtSSSNum, "txtSSSNum", 4200, 600},
                   {"GSIS No. :", &txtGSISNum, "txtGSISNum", 8400, 600},
                   {"PHIC No. :", &txtPHICNum, "txtPHICNum", 4200, 1000}};
    // The loop writes each box through its member pointer, so txtSSSNum, txtGSISNum and txtPHICNum
    // are set here. Each label sits 30 twips lower so it lines up with its box's text.
    for (const auto& number : numbers) {
        makeLabel(frame, QLatin1String(number.caption), twips(number.left, number.top + 30, 1200, 285));
        *number.box = numberBox(frame, 15);
        (*number.box)->setObjectName(QLatin1String(number.name));
        (*number.box)->setGeometry(twips(number.left + 1200, number.top, 2700, 345));
    }
}

void frmMasterSearch::buildNameSearch()
{
    QFrame* frame = buildFrame(0, twips(90, 2400, 13185, 1335));
    QLineEdit& lastName = txtName.add(0, new QLineEdit(frame));
    lastName.setGeometry(twips(1800, 200, 4500, 375));
    lastName.setMaxLength(30);
    makeLabel(frame, QStringLiteral("&Last Name :"), twips(240, 240, 1500, 285))->setBuddy(&lastName);

    makeLabel(frame, QStringLiteral("Gender :"), twips(6600, 240, 900, 285));
    // The options of one array share a parent of their own (see OptionButtons).
    auto* genders = new QWidget(frame);
    genders->setGeometry(twips(7560, 200, 2400, 375));
    // Option index 0 is Male and 1 is Female, matching the order of sexCodes.
    Option1.add(0, new QRadioButton(QStringLiteral("&Male"), genders)).setGeometry(twips(0, 30, 1080, 315));
    Option1.add(1, new QRadioButton(QStringLiteral("&Female"), genders)).setGeometry(twips(1200, 30, 1200, 315));

    txtBirthDate = makeDateBox(frame, "txtBirthDate", twips(1800, 740, 1500, 375));
    makeLabel(frame, QStringLiteral("&Date of Birth :"), twips(240, 780, 1500, 285))->setBuddy(txtBirthDate);
    makeLabel(frame, QStringLiteral("MM/DD/YYYY"), twips(3420, 800, 1400, 255));
    // Every change to the birth date recomputes the age at once, cleared or not.
    connect(txtBirthDate, &QLineEdit::textChanged, this, guard([this] { txtBirthDate_Change(); }));

    makeLabel(frame, QStringLiteral("Age"), twips(6600, 780, 900, 285));
    txtAge = new QLineEdit(frame);
    txtAge->setObjectName(QStringLiteral("txtAge"));
    txtAge->setGeometry(twips(7560, 740, 900, 375));
    // Worked out from the birth date, never typed.
    txtAge->setReadOnly(true);
    // Without focus, Tab skips the age box.
    txtAge->setFocusPolicy(Qt::NoFocus);
}

void frmMasterSearch::buildGrid()
{
    gridPatientList = new QTableView(this);
    gridPatientList->setObjectName(QStringLiteral("gridPatientList"));
    gridPatientList->setGeometry(twips(120, 3810, 14565, 3870));
    gridPatientList->setModel(m_patients);
    gridPatientList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPatientList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, because Proc_ReadmitPatient reads only the current row.
    gridPatientList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of walking through its cells.
    gridPatientList->setTabKeyNavigation(false);
    gridPatientList->verticalHeader()->hide();
    gridPatientList->verticalHeader()->setDefaultSectionSize(gridPatientList->fontMetrics().height() + 6);
    gridPatientList->horizontalHeader()->setStretchLastSection(true);
    // Enter takes the highlighted row (Form_KeyPress).
    setEnterKey(gridPatientList, EnterKey::Keep);
    // The grid starts empty under the name header. Widths are set for the first seven columns, and
    // the last column stretches to the edge.
    m_patients->setContents(nameHeader, {});
    const int widths[] = {15, 150, 150, 120, 90, 85, 40};
    for (int column = 0; column < int(std::size(widths)); ++column)
        gridPatientList->setColumnWidth(column, widths[column]);
    // A double-click admits the clicked row, the same as Enter.
    connect(gridPatientList, &QTableView::doubleClicked, this, guard([this] { Proc_ReadmitPatient(); }));
}

void frmMasterSearch::buildGuideline()
{
    Frame1 = new QGroupBox(QStringLiteral("Guideline:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(90, 7770, 14595, 1050));
    lblGuide = makeLabel(Frame1, guideline, twips(840, 240, 13600, 780));
    lblGuide->setObjectName(QStringLiteral("lblGuide"));
    lblGuide->setWordWrap(true);
}

void frmMasterSearch::Form_Load()
{
    // Ages are counted to the server's date, read once a showing.
    RefreshServerDate();
    // Everything is cleared before seeding, so criteria and rows from an earlier showing don't
    // linger.
    clearCriteria();
    txtName[0].setText(strLastName);
    txtHospNum->setText(strHospnum);
    const QString sex = m_sex.trimmed().toUpper();
    // Only a single "M" or "F", after trimming and upper-casing, selects an option; anything else
    // leaves gender unset.
    if (sex.size() == 1 && sexCodes.contains(sex))
        selectOption(Option1, int(sexCodes.indexOf(sex)));
    // A handed birth date that can't be read leaves the box empty.
    if (const std::optional<QDate> birthDate = DateOfText(m_birthDate))
        txtBirthDate->setText(birthDate->toString(QStringLiteral("MM/dd/yyyy")));
    // The clerk starts where the caller left off: at the name handed over, or at the card.
    if (strLastName.trimmed().isEmpty())
        txtHospNum->setFocus();
    else
        txtName[0].setFocus();
}

void frmMasterSearch::Form_Unload(int&)
{
    // Only a standalone search gives the main window its controls back when it closes; the picker
    // mode skips this.
    if (m_returnColumn == 0) {
        if (MainWindowServices* mainWindow = mainWindowServices())
            mainWindow->ShowControls();
    }
    // Reset so the next showing is a standalone search unless a caller sets the column again.
    m_returnColumn = 0;
    strLastName.clear();
    strFirstName.clear();
    strMiddleName.clear();
    strHospnum.clear();
    m_sex.clear();
    m_birthDate.clear();
}

void frmMasterSearch::clearCriteria()
{
    // txtAge is not listed because clearing the birth date empties it through txtBirthDate_Change.
    for (QLineEdit* box : {txtHospNum, txtSSSNum, txtGSISNum, txtPHICNum, &txtName[0], txtBirthDate})
        box->clear();
    clearOptions(Option1);
    m_patients->setContents(nameHeader, {});
}

void frmMasterSearch::Command1_Click(int Index)
{
    switch (Index) {
    case Search:
        Proc_ShowMainGrid();
        break;
    case NewSearch:
        clearCriteria();
        txtHospNum->setFocus();
        break;
    case Close:
        Unload();
        break;
    case NewPatient:
        Proc_AdmitNewRecord();
        break;
    }
}

void frmMasterSearch::Form_KeyPress(int& KeyAscii)
{
    QWidget* focus = focusWidget();
    // 27 is Escape. Setting KeyAscii to 0 consumes the key, so nothing else acts on it.
    if (KeyAscii == 27) {
        KeyAscii = 0;
        Command1_Click(Close);
    } else if (KeyAscii == '\r' && focus == gridPatientList) {
        KeyAscii = 0;
        Proc_ReadmitPatient();
    } else if (KeyAscii == '\r' && isNumberBox(focus)) {
        // A card reader ends the number with Enter.
        KeyAscii = 0;
        Proc_ShowMainGrid();
    } else if (focus == &txtName[0]) {
        // FilterNameKey may change or drop the key first; the apostrophe swap then applies to
        // whatever remains.
        FilterNameKey(KeyAscii);
        // Names are stored with a backquote where the clerk typed an apostrophe.
        if (KeyAscii == '\'')
            KeyAscii = '`';
    }
}

bool frmMasterSearch::eventFilter(QObject* watched, QEvent* e)
{
    // Down in a number box or the last-name box jumps to the first row, but only when the grid
    // holds rows.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down && isCriteriaBox(watched)
        && m_patients->rowCount() > 0) {
        gridPatientList->setFocus();
        gridPatientList->selectRow(0);
        // Returning true swallows the key, so the box does not also handle it.
        return true;
    }
    return FormBase::eventFilter(watched, e);
}

bool frmMasterSearch::isNumberBox(const QObject* object) const
{
    return object == txtHospNum || object == txtSSSNum || object == txtGSISNum || object == txtPHICNum;
}

bool frmMasterSearch::isCriteriaBox(const QObject* object) const
{
    // Of the name fields, only the last name counts.
    return isNumberBox(object) || object == &txtName[0];
}

void frmMasterSearch::txtBirthDate_Change()
{
    QDate birthDate;
    // An empty, partial or invalid birth date clears the age.
    if (typedBirthDate(&birthDate) != Typed::Date) {
        txtAge->clear();
        return;
    }
    // The age is counted to session().CurrentDate, the same date showPatients uses for the grid.
    txtAge->setText(QString::number(ComputeAge(birthDate, session().CurrentDate.date())));
}

frmMasterSearch::Typed frmMasterSearch::typedBirthDate(QDate* date) const
{
    // A mask holding only slashes and blanks counts as nothing typed: "  /  /    " gives Nothing,
    // while "13/45/2000" gives NoDate.
    if (QString(txtBirthDate->text()).remove(QLatin1Char('/')).trimmed().isEmpty())
        return Typed::Nothing;
    const std::optional<QDate> typed = DateOfText(txtBirthDate->text());
    if (!typed)
        return Typed::NoDate;
    // date may be null when only the kind of entry is wanted, as in Proc_AdmitNewRecord.
    if (date)
        *date = *typed;
    return Typed::Date;
}

bool frmMasterSearch::numberTyped() const
{
    // Any one number, even just a government number, makes the search go by number and ignore the
    // name criteria.
    for (const QLineEdit* box : {txtHospNum, txtSSSNum, txtGSISNum, txtPHICNum})
        if (!box->text().trimmed().isEmpty())
            return true;
    return false;
}

QVariantList frmMasterSearch::nameCriteria(const QString& sex, const QString& birthDate) const
{
    using namespace MasterSearchStatements;
    // Every slot up to SearchKind starts as an empty string, so unused parameters are sent as
    // empty strings, not nulls.
    QVariantList arguments(SearchKind + 1, QString());
    arguments[LastName] = TrimBlanks(txtName[0].text());
    arguments[Sex] = sex;
    arguments[BirthDate] = birthDate;
    arguments[SearchKind] = QLatin1String(ByName);
    return arguments;
}

void frmMasterSearch::Proc_ShowMainGrid()
{
    using namespace MasterSearchStatements;
    if (numberTyped()) {
        QVariantList arguments(SearchKind + 1, QString());
        arguments[CardNumber] = txtHospNum->text().trimmed();
        arguments[SSSNum] = txtSSSNum->text().trimmed();
        arguments[GSISNum] = txtGSISNum->text().trimmed();
        arguments[PHICNum] = txtPHICNum->text().trimmed();
        arguments[SearchKind] = QLatin1String(ByNumber);
        // true: these rows carry the account number in a ninth column.
        showPatients(QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearchNew"), arguments, true);
        return;
    }
    // A search by name needs a last name. Gender and birth date are optional, but leaving either
    // out asks before the broader sub-search.
    if (TrimmedLength(txtName[0].text()) == 0) {
        MsgBox(QStringLiteral("Please fill up the LastName!"), vbExclamation);
        txtName[0].setFocus();
        return;
    }
    QDate birthDate;
    const Typed typed = typedBirthDate(&birthDate);
    if (typed == Typed::NoDate) {
        MsgBox(QStringLiteral("Invalid date of birth..."), vbExclamation);
        txtBirthDate->setFocus();
        return;
    }
    const int sex = selectedOption(Option1);
    // A missing gender or birth date falls back to the search by last name alone if the clerk
    // agrees; a No does nothing.
    if (sex < 0 || typed == Typed::Nothing) {
        if (MsgBox(QStringLiteral("Incomplete criteria..Do you want to proceed on searching?"), vbYesNo | vbQuestion) == vbYes)
            Proc_PatientSubSearch();
        return;
    }
    showPatients(QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearch"),
                 nameCriteria(sexCodes.at(sex), birthDate.toString(QLatin1String(BirthDateFormat))), false);
}

void frmMasterSearch::Proc_PatientSubSearch()
{
    // Gender and birth date go as empty strings; only the last name narrows this search.
    showPatients(QStringLiteral("Patient_Data..sp_Adm_MasterPatientSubSearch"), nameCriteria({}, {}), false);
}

void frmMasterSearch::showPatients(const QString& procedure, const QVariantList& arguments, bool withAccount)
{
    const QStringList& header = withAccount ? numberHeader : nameHeader;
    Recordset rs;
    try {
        // The grid is emptied and the database error then goes on to the caller.
        rs = sessionConnection().proc(procedure, arguments);
    } catch (const DbError&) {
        // After a failed search no row of an earlier one may be taken for a match.
        m_patients->setContents(header, {});
        throw;
    }
    const QDate today = session().CurrentDate.date();
    QVector<QVariantList> rows;
    rows.reserve(rs.RecordCount());
    // The procedure's columns: last, first and middle name, hospital number, birth date, address
    // and, by number, the account.
    for (const QVariantList& found : rs.rows()) {
        // found[4] is the birth date text in mm/dd/yyyy; unless it is a readable ten-character
        // date, the age cell stays blank.
        const QDate birthDate = gridDate(found[4].toString());
        // The grid row holds the blank marker, the three names, the hospital number, the birth
        // date text, the computed age and the address.
        QVariantList row{QString(), found[0], found[1], found[2], found[3], found[4],
                         birthDate.isValid() ? QString::number(ComputeAge(birthDate, today)) : QString(), found[5]};
        if (withAccount)
            row << found[6];
        rows << row;
    }
    m_patients->setContents(header, std::move(rows));
    // Focus and the first row go to the grid, so Enter admits at once.
    if (m_patients->rowCount() > 0) {
        gridPatientList->setFocus();
        gridPatientList->selectRow(0);
    }
}

void frmMasterSearch::Proc_ReadmitPatient()
{
    const int row = gridPatientList->currentIndex().row();
    // With no current row (-1) or an index past the rows, nothing happens.
    if (row < 0 || row >= m_patients->rowCount())
        return;
    // strHospnum now holds the picked row's number, and every check below queries it.
    strHospnum = m_patients->text(row, HospNumColumn);
    m_patientName = GetCompleteName(strHospnum);
    // Any check returning true stops the admission after it has told the clerk why. The order only
    // decides which message shows first.
    if (Proc_OPDConsultation() || CheckERCommunicationRequest() || IsDeceased())
        return;
    // The blacklist warning is shown, but it does not stop the admission by itself.
    Proc_BlockListStatus();
    // This is false only when an unpaid balance was found and the clerk did not answer Yes.
    if (!Proc_ComputePatientsOldAccounts())
        return;
    if (MsgBox(QStringLiteral("Are you sure that you want to admit ") + m_patientName + QLatin1Char('?'), vbYesNo | vbQuestion)
        != vbYes)
        return;
    admit(strHospnum);
}

bool frmMasterSearch::Proc_OPDConsultation()
{
    // Other programs of the department may mark a visit not yet closed with a date of 1900 or
    // earlier; a visit with the status "R" never counts as open.
    const Recordset open = sessionConnection().query(
        QStringLiteral("SELECT DcrDate FROM Patient_Data.tbOutPatient WHERE (DcrDate IS NULL OR DcrDate <= ?) AND HospNum = ? "
                       "AND COALESCE(OPDStatus, '') <> 'R'"),
        {SqlDate::bind(QDate(1900, 1, 1)), strHospnum});
    if (open.isEmpty())
        return false;
    MsgBox(QStringLiteral("Patient has current OPD Registration. Patient is not allowed to be admitted."), vbExclamation);
    return true;
}

bool frmMasterSearch::CheckERCommunicationRequest()
{
    try {
        // Only a pending request: a revoked or admitted one is history.
        const Recordset pending = sessionConnection().query(
            QStringLiteral("SELECT HospNum FROM Patient_Data.tbER_Admitting_Communication WHERE HospNum = ? "
                           "AND COALESCE(RecordStatus, '') = ''"),
            {strHospnum});
        if (pending.isEmpty())
            return false;
        MsgBox(QStringLiteral("Confinement request for ") + m_patientName
                   + QStringLiteral(" is available. Please check ER-Admitting communication."),
               vbExclamation);
        return true;
    } catch (const DbError& e) {
        // A database error is reported and counts as true, so it stops the admission instead of
        // letting it through.
        return reportCheckFailure(e.description(), "CheckERCommunicationRequest");
    }
}

bool frmMasterSearch::IsDeceased()
{
    try {
        const Recordset died = sessionConnection().query(
            QStringLiteral("SELECT ResultID AS Tag FROM Patient_Data.tbPatient WHERE ResultID = '4' AND HospNum = ? "
                           "UNION ALL SELECT OPDStatus FROM Patient_Data.tbOutPatient WHERE OPDStatus = 'D' AND HospNum = ?"),
            {strHospnum, strHospnum});
        if (died.isEmpty())
            return false;
        MsgBox(QStringLiteral("Patient ") + m_patientName
                   + QStringLiteral(" is tagged as deceased, verify this record to Medical Records department."),
               vbExclamation);
        return true;
    } catch (const DbError& e) {
        return reportCheckFailure(e.description(), "IsDeceased");
    }
}

bool frmMasterSearch::reportCheckFailure(const QString& description, const char* procedure)
{
    MsgBox(description + QStringLiteral("\nin Admission.frmMasterSearch.") + QLatin1String(procedure) + QLatin1Char(' '),
           vbCritical, QStringLiteral("Application Error"));
    // Always true, so a caller that returns this value stops.
    return true;
}

void frmMasterSearch::Proc_BlockListStatus()
{
    const Recordset status = sessionConnection().query(
        QStringLiteral("SELECT PatientStatus FROM Patient_Data.tbMaster WHERE HospNum = ? AND COALESCE(RecordStatus, '') = ''"),
        {strHospnum});
    // The warning shows only for an active master row (blank RecordStatus) with status "B".
    if (!status.isEmpty() && status.textOrEmpty(QStringLiteral("PatientStatus")) == QLatin1String("B"))
        FormBase::shared<frmBlocklisted>().Show(true);
}

bool frmMasterSearch::Proc_ComputePatientsOldAccounts()
{
    // The newest admission and the newest visit.
    Recordset accounts = sessionConnection().query(
        QStringLiteral("SELECT IDNum, 1 AS Inpatient FROM (SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum = ? "
                       "ORDER BY AdmDate IS NULL, AdmDate DESC LIMIT 1) a "
                       "UNION ALL SELECT IDNum, 0 FROM (SELECT IDNum FROM Patient_Data.tbOutPatient WHERE HospNum = ? "
                       "ORDER BY AdmDate IS NULL, AdmDate DESC LIMIT 1) b"),
        {strHospnum, strHospnum});
    // The first account with a positive balance decides, and any later account is not checked.
    for (; !accounts.eof(); accounts.MoveNext()) {
        clsAccountStatus account;
        // A balance counts only when the computation succeeds; a failed computation is passed over
        // like no balance.
        if (account.ComputeDebitCreditAndBalance(accounts.text(QStringLiteral("IDNum")),
                                                 accounts.integer(QStringLiteral("Inpatient")) == 1)
            && account.BalanceWithMedicalFees() > Money()) {
            frmBalanceCheck& check = FormBase::shared<frmBalanceCheck>();
            check.setHospNum(strHospnum);
            check.Show(true);
            // The clerk's answer decides: Yes goes on to admit, while No or the close box stops.
            return check.Answer();
        }
    }
    // With no account, or no positive balance, the admission goes on.
    return true;
}

void frmMasterSearch::Proc_AdmitNewRecord()
{
    // The admission form the picker was opened from already holds a new patient.
    if (m_returnColumn != 0) {
        Unload();
        return;
    }
    // A new patient needs a last name, a gender and a valid birth date, checked in that order,
    // with focus sent to the first one missing.
    if (TrimmedLength(txtName[0].text()) == 0) {
        MsgBox(QStringLiteral("Please fill up the LastName!"), vbExclamation);
        txtName[0].setFocus();
        return;
    }
    if (selectedOption(Option1) < 0) {
        MsgBox(QStringLiteral("Please fill up the Gender!"), vbExclamation);
        Option1[0].setFocus();
        return;
    }
    const Typed typed = typedBirthDate();
    if (typed != Typed::Date) {
        MsgBox(typed == Typed::Nothing ? QStringLiteral("Please enter Patient's Birtdate!")
                                       : QStringLiteral("Invalid date of birth..."),
               vbExclamation);
        txtBirthDate->setFocus();
        return;
    }
    // "New" is the value openAdmissionForm looks for before copying the typed details.
    admit(QStringLiteral("New"));
}

void frmMasterSearch::admit(const QString& hospNum)
{
    if (m_returnColumn != 0) {
        // As a picker, the chosen number goes back through handOver and no admission form is
        // opened here.
        handOver().CurrentHospNum = hospNum;
        Unload();
        return;
    }
    openAdmissionForm(hospNum);
    // The admission is done or given up; its form has given the main window its list back.
    Unload();
}

void frmMasterSearch::openAdmissionForm(const QString& hospNum)
{
    // Only the literal "New" from Proc_AdmitNewRecord counts; a real hospital number never copies
    // the criteria.
    const bool newPatient = hospNum == QLatin1String("New");
    frmAdmitPatient& form = FormBase::shared<frmAdmitPatient>();
    form.handOverNewAdmission(hospNum, frmAdmitPatient::PatientSource::Named);
    // Loaded first, so that what the clerk typed here is what the form shows. A load that failed
    // has told the clerk why; showing would only try it again.
    form.Load();
    if (!form.isLoaded())
        return;
    if (newPatient) {
        // For a new patient, the last name, gender and birth date typed here are copied onto the
        // admission form's own fields.
        form.txtPatientName[0].setText(TrimBlanks(txtName[0].text()));
        selectOption(form.optSex, selectedOption(Option1));
        form.txtBirthDate->setText(txtBirthDate->text());
    }
    form.Show(true);
}
