/*
 * Runs the discharge of the session's current admission, both a new discharge and the editing of a
 * stored one. Form_Load fills the patient's details and dates and loads the stored discharge for
 * an edit. By the site's AllowShowNewResult switch, it offers result and disposition either as
 * option buttons or as lists from the tables. The option clicks keep result and disposition
 * consistent, and the kept-moment members and m_remarks let an edit save its stored values
 * wherever the clerk left them alone. Saving checks the clerk, the watcher and the entries, asks
 * for confirmation, then writes every record inside one transaction, retrying on request when the
 * discharge is refused.
 */
#include "rooms/frmDischarge.h"

#include "core/ActivityText.h"
#include "core/HandOver.h"
#include "core/LookupHelpers.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/clsAccountStatus.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/TextGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>

namespace {

// Places of the option buttons as created below: Died is the fourth result (0 is Recovered), and
// the other four name places among the dispositions, 0 being Discharged.
constexpr int Died = 3;
constexpr int Transferred = 1;
constexpr int Absconded = 2;
constexpr int AutopsiedDisposition = 3;
constexpr int AgainstAdvice = 4;
// Compared with the description texts of the result and disposition tables, not with their codes.
const QString Expired = QStringLiteral("Expired");

QLineEdit* dischargeBox(QWidget* parent, const char* name, const QRect& where, bool locked)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(where);
    edit->setReadOnly(locked);
    // A locked box is read-only and out of the tab order, so focus moves only among the boxes the
    // clerk fills in.
    if (locked)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// An option array in a frame of its own, in two columns.
void addOptions(QGroupBox* frame, ControlArray<QRadioButton>& options, const QStringList& captions, int columnWidth)
{
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions[i], frame);
        // Two columns, filled row by row: with a column width of 200, the fourth caption (i = 3)
        // sits at x 210, y 44.
        option->setGeometry(10 + (i % 2) * columnWidth, 20 + (i / 2) * 24, columnWidth - 10, 22);
        options.add(i, option);
    }
}

// The codes a group of buttons stores: "1" for the first, and so on.
QStringList optionCodes(const ControlArray<QRadioButton>& options)
{
    QStringList codes;
    // One code per button in button order, so the six result buttons give "1" to "6".
    for (int i = 1; i <= options.Count(); ++i)
        codes.append(QString::number(i));
    return codes;
}

// On a frame's title row, right of its caption: a stored code none of the frame's buttons holds.
QLabel* storedCodeLabel(QGroupBox* frame, const char* name, int left)
{
    auto* label = new QLabel(frame);
    label->setObjectName(QLatin1String(name));
    // Spans from left to 8 pixels short of the frame's right edge; it stays hidden until a stored
    // code needs naming.
    label->setGeometry(left, 0, frame->width() - left - 8, 16);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    setForeColor(label, QColor(128, 0, 0));
    label->hide();
    return label;
}

} // namespace

frmDischarge::frmDischarge()
{
    setObjectName(QStringLiteral("frmDischarge"));
    setWindowTitle(QStringLiteral("Discharge Patient"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 8, false));
    setFixedSize(856, 482);
    // Needed for Form_KeyPress below, which handles Enter and the apostrophe for the whole window.
    setKeyPreview(true);

    Picture1 = new QWidget(this);
    Picture1->setGeometry(0, 0, 856, 45);
    Picture1->setAutoFillBackground(true);
    paintBand(*Picture1, bandBlue(), Qt::white);
    Label8 = new QLabel(QStringLiteral("Discharge Patient "), Picture1);
    Label8->setFont(makeFont(QStringLiteral("Arial"), 14, true));
    Label8->setGeometry(12, 8, 400, 30);

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(4, 47, 848, 93);
    makeLabel(Frame1, "Hospital #", QRect(8, 6, 90, 18));
    txtHospNum = dischargeBox(Frame1, "txtHospNum", QRect(8, 24, 110, 22), true);
    makeLabel(Frame1, "Admission #", QRect(126, 6, 90, 18));
    txtIDNum = dischargeBox(Frame1, "txtIDNum", QRect(126, 24, 110, 22), true);
    makeLabel(Frame1, "Adm. Status", QRect(244, 6, 90, 18));
    txtAdmStatus = dischargeBox(Frame1, "txtAdmStatus", QRect(244, 24, 110, 22), true);
    txtAdmStatus->setFont(makeFont(QStringLiteral("Arial"), 8, true));
    const char* nameCaptions[] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        makeLabel(Frame1, nameCaptions[i], QRect(8 + i * 170, 48, 160, 18));
        // The three name boxes share one object name and are reached by index: 0 last, 1 first, 2
        // middle name.
        txtPatientName.add(i, dischargeBox(Frame1, "txtPatientName", QRect(8 + i * 170, 66, 160, 22), true));
    }
    makeLabel(Frame1, "Sex", QRect(520, 48, 60, 18));
    auto* sexHolder = new QWidget(Frame1);
    sexHolder->setGeometry(520, 66, 130, 22);
    optSex.add(0, new QRadioButton(QStringLiteral("Male"), sexHolder)).setGeometry(0, 0, 60, 22);
    optSex.add(1, new QRadioButton(QStringLiteral("Female"), sexHolder)).setGeometry(62, 0, 68, 22);
    // Disabling the holder disables both buttons, so the sex is shown only; writeDischargeRecords
    // reads it back.
    sexHolder->setEnabled(false);
    makeLabel(Frame1, "Birth ", QRect(660, 48, 80, 18));
    txtBirthDate = dischargeBox(Frame1, "txtBirthDate", QRect(660, 66, 90, 22), true);
    makeLabel(Frame1, "Age", QRect(760, 48, 60, 18));
    txtAge = dischargeBox(Frame1, "txtAge", QRect(760, 66, 70, 22), true);
    txtAge->setMaxLength(4);

    Frame2 = new QGroupBox(QStringLiteral("Discharge Information"), this);
    Frame2->setObjectName(QStringLiteral("Frame2(0)"));
    Frame2->setGeometry(4, 142, 848, 135);
    makeLabel(Frame2, "Admission Date", QRect(10, 22, 110, 18));
    dtpAdmDate = makeDatePicker(Frame2, "dtpAdmDate", QRect(10, 40, 110, 22), DateDropDown::None);
    makeLabel(Frame2, "Admission Time", QRect(130, 22, 110, 18));
    dtpAdmTime = makeTimePicker(Frame2, "dtpAdmTime", QRect(130, 40, 100, 22), TimeShown::ToTheMinute);
    makeLabel(Frame2, "Discharge Date", QRect(250, 22, 110, 18));
    dtpDcrDate = makeDatePicker(Frame2, "dtpDcrDate", QRect(250, 40, 110, 22), DateDropDown::None);
    makeLabel(Frame2, "Discharge Time", QRect(370, 22, 110, 18));
    dtpDcrTime = makeTimePicker(Frame2, "dtpDcrTime", QRect(370, 40, 100, 22), TimeShown::ToTheMinute);
    makeLabel(Frame2, "Attending Dr.", QRect(10, 72, 110, 18));
    txtDoctorID = dischargeBox(Frame2, "txtDoctorID", QRect(10, 90, 90, 22), false);
    cmdSearch = new QPushButton(QStringLiteral("..."), Frame2);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setGeometry(102, 90, 26, 22);
    txtDoctorName = dischargeBox(Frame2, "txtDoctorName", QRect(132, 90, 340, 22), true);
    makeLabel(Frame2, "Room", QRect(490, 72, 80, 18));
    txtRoom = dischargeBox(Frame2, "txtRoom", QRect(490, 90, 110, 22), true);

    Frame4 = new QGroupBox(QStringLiteral("Result"), this);
    Frame4->setGeometry(4, 280, 420, 96);
    addOptions(Frame4, optResults,
               {QStringLiteral("Recovered"), QStringLiteral("Improved"), QStringLiteral("Unimproved"), QStringLiteral("Died"),
                QStringLiteral("Autopsied"), QStringLiteral(" Not Autopsied")},
               200);
    lblStoredResult = storedCodeLabel(Frame4, "lblStoredResult", 80);

    FraResult = new QFrame(this);
    // Shares Frame4's rectangle; Form_Load shows one or the other by list mode.
    FraResult->setGeometry(4, 280, 420, 96);
    makeLabel(FraResult, "Result", QRect(10, 10, 80, 20));
    cmbResult = new QComboBox(FraResult);
    cmbResult->setObjectName(QStringLiteral("cmbResult"));
    cmbResult->setGeometry(100, 10, 300, 22);
    makeLabel(FraResult, "Disposition", QRect(10, 44, 80, 20));
    cmbDisposition = new QComboBox(FraResult);
    cmbDisposition->setObjectName(QStringLiteral("cmbDisposition"));
    cmbDisposition->setGeometry(100, 44, 300, 22);
    FraResult->hide();

    Frame3 = new QGroupBox(QStringLiteral("How Patient is Discharged"), this);
    Frame3->setGeometry(430, 280, 422, 96);
    addOptions(Frame3, OptMDischarge,
               {QStringLiteral("Wheel Chair"), QStringLiteral("Strecher"), QStringLiteral("Ambulatory"),
                QStringLiteral("In Arms"), QStringLiteral("With Doctor's Permission"),
                QStringLiteral("Release Againts  Advice of Doctor")},
               205);
    lblStoredHowDischarged = storedCodeLabel(Frame3, "lblStoredHowDischarged", 190);

    Frame5 = new QGroupBox(QStringLiteral("Disposition"), this);
    Frame5->setGeometry(4, 378, 420, 100);
    const QStringList dispositions{QStringLiteral("Discharged"), QStringLiteral("Transferred"), QStringLiteral("Absconded"),
                                   QStringLiteral("Autopsied"), QStringLiteral("Against Medical Advice")};
    for (int i = 0; i < dispositions.size(); ++i) {
        auto* option = new QRadioButton(dispositions[i], Frame5);
        option->setGeometry(10, 16 + i * 16, 170, 16);
        optDisposition.add(i, option);
    }
    lblStoredDisposition = storedCodeLabel(Frame5, "lblStoredDisposition", 100);
    // Lives inside Frame5 and is shown only while Transferred is the chosen disposition.
    fraTransferred = new QFrame(Frame5);
    fraTransferred->setFrameShape(QFrame::Box);
    fraTransferred->setGeometry(186, 16, 228, 78);
    txtHospID = dischargeBox(fraTransferred, "txtHospID", QRect(6, 6, 90, 22), false);
    cmdSearchHosp = new QPushButton(QStringLiteral("..."), fraTransferred);
    cmdSearchHosp->setObjectName(QStringLiteral("cmdSearchHosp"));
    cmdSearchHosp->setGeometry(98, 6, 26, 22);
    txtHospitalName = dischargeBox(fraTransferred, "txtHospitalName", QRect(6, 34, 214, 22), true);
    fraTransferred->hide();

    fraSearch = new QFrame(this);
    fraSearch->setFrameShape(QFrame::Box);
    // Floats over the result and disposition area; cmdSearchHosp_Click raises it above them when
    // shown.
    fraSearch->setGeometry(190, 300, 360, 170);
    grdHosp = new QTableView(fraSearch);
    grdHosp->setObjectName(QStringLiteral("grdHosp"));
    grdHosp->setGeometry(4, 4, 352, 162);
    grdHosp->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHosp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Parented to grdHosp, so the model goes with the grid.
    m_hospitals = new TextGridModel(grdHosp);
    grdHosp->setModel(m_hospitals);
    fraSearch->hide();

    fraDeathDate = new QFrame(this);
    // Same rectangle as Frame5: in list mode, where Frame5 is hidden, the death date takes its
    // place when cmbResult_Click shows it.
    fraDeathDate->setGeometry(4, 378, 420, 100);
    makeLabel(fraDeathDate, "Date of Death", QRect(10, 10, 110, 18));
    dtpDeathDate = makeDatePicker(fraDeathDate, "dtpDeathDate", QRect(10, 28, 110, 22), DateDropDown::None);
    makeLabel(fraDeathDate, "Time of Death", QRect(140, 10, 110, 18));
    dtpDeathTime = makeTimePicker(fraDeathDate, "dtpDeathTime", QRect(140, 28, 100, 22), TimeShown::ToTheMinute);
    fraDeathDate->hide();

    fraRemarks = new QGroupBox(QStringLiteral("Remarks"), this);
    fraRemarks->setGeometry(430, 378, 422, 64);
    txtRemarks = new QTextEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setAcceptRichText(false);
    txtRemarks->setGeometry(6, 16, 410, 42);

    chkRefuseDischarge = new QCheckBox(QStringLiteral("Refuse"), this);
    chkRefuseDischarge->setObjectName(QStringLiteral("chkRefuseDischarge"));
    // Hidden, yet its state is loaded from the stored discharge and written by
    // writeDischargeRecords.
    chkRefuseDischarge->hide();

    const char* buttons[] = {"&Save/Discharge", "E&xit"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(buttons[i]), this);
        button->setAutoDefault(false);
        button->setGeometry(640 + i * 106, 448, 100, 30);
        cmdOptions.add(i, button);
    }
    // Exit serves as the cancel button; its click asks before unloading.
    setCancelButton(&cmdOptions[1]);

    TimerDischargeTime = new QTimer(this);
    // Ticks once a second while running; Form_Load starts it only for a new discharge whose dates
    // the clerk cannot set.
    TimerDischargeTime->setInterval(1000);

    // Built here, after the buttons and their labels exist; each pairs an option array with its
    // codes and its stored-code label.
    m_result.emplace(optResults, optionCodes(optResults), lblStoredResult);
    m_disposition.emplace(optDisposition, optionCodes(optDisposition), lblStoredDisposition);
    m_howDischarged.emplace(OptMDischarge, optionCodes(OptMDischarge), lblStoredHowDischarged);

    setTabOrder(txtDoctorID, cmdSearch);
    txtDoctorID->setFocus();

    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));
    optResults.connectEach(&QRadioButton::clicked, guard([this](int Index) { optResults_Click(Index); }));
    optDisposition.connectEach(&QRadioButton::clicked, guard([this](int Index) { optDisposition_Click(Index); }));
    connect(cmbResult, &QComboBox::activated, this, guard([this] { cmbResult_Click(); }));
    connect(cmbDisposition, &QComboBox::activated, this, guard([this] { cmbDisposition_Click(); }));
    connect(cmdSearch, &QPushButton::clicked, this, guard([this] { cmdSearch_Click(); }));
    connect(cmdSearchHosp, &QPushButton::clicked, this, guard([this] { cmdSearchHosp_Click(); }));
    connect(grdHosp, &QTableView::doubleClicked, this, guard([this] { grdHosp_DblClick(); }));
    connect(TimerDischargeTime, &QTimer::timeout, this, guard([this] { TimerDischargeTime_Timer(); }));
    // Leaving the doctor box runs the lookup, and leaving the discharge date runs the range check.
    setValidator(txtDoctorID, [this] { return txtDoctorID_Validate(); });
    setValidator(dtpDcrDate, [this] { return dtpDcrDate_Validate(); });
}

void frmDischarge::clearEntries()
{
    // Form_Load calls this first, so nothing of an earlier admission or stored discharge lingers:
    // the first result and disposition (Recovered, Discharged) are chosen and all stored codes and
    // kept values forgotten.
    clearOptions(optSex);
    clearOptions(OptMDischarge);
    selectOption(optResults, 0);
    selectOption(optDisposition, 0);
    m_result->forget();
    m_disposition->forget();
    m_howDischarged->forget();
    m_resultKeptDeath = false;
    m_dispositionKeptDeath = false;
    m_remarks.forget();
    txtRemarks->clear();
    txtHospID->clear();
    txtHospitalName->clear();
    fraTransferred->hide();
    fraSearch->hide();
    m_hospitals->setContents({}, {});
    fraDeathDate->hide();
    cmbResult->clear();
    cmbDisposition->clear();
    chkRefuseDischarge->setChecked(false);
    // Both times start at midnight; the discharge time keeps it unless the timer or a stored
    // discharge sets another.
    dtpDeathTime->setTime(QTime(0, 0));
    dtpDcrTime->setTime(QTime(0, 0));
}

void frmDischarge::Form_Load()
{
    // The session's admission must be set before the window loads.
    const clsAdmission& admission = *session().Admission;
    // Both switches are read on every load, so a changed site setting applies the next time the
    // window opens.
    m_listMode = siteSettings().AllowShowNewResult;
    m_editableDates = siteSettings().AllowEditAdmissionDate;
    clearEntries();

    // An admission without a valid discharge date is still confined and gets a new discharge;
    // otherwise the stored one is edited.
    const bool confined = !admission.DischargeDate.isValid();
    setWindowTitle(confined ? QStringLiteral("Discharge Patient") : QStringLiteral("Edit Discharge"));
    // An edited discharge shows its own moment and keeps it unless the clerk changes it. A new
    // one is dated by the server's clock, the clock its checks keep to; its day and time come
    // from the clock's tick, or where the clerk sets the dates its time starts at midnight.
    m_editing = !confined;
    m_stored = confined ? DischargeRecords::StoredDischarge{}
                        : DischargeRecords::storedDischarge(sessionConnection(), admission.IDNumber);
    // Also the default day of death in showStoredEntries when none is stored.
    const QDate dischargeDay = confined ? sessionConnection().serverNow().date() : admission.DischargeDate.date();
    m_discharge.forget();
    // Only the day is set for a new discharge; the time stays at midnight until a timer tick sets
    // both.
    if (confined)
        dtpDcrDate->setDate(dischargeDay);
    else
        showKeptMoment(m_discharge, dtpDcrDate, dtpDcrTime, admission.DischargeDate);
    showKeptMoment(m_admission, dtpAdmDate, dtpAdmTime, admission.AdmissionDate);
    txtPatientName[0].setText(admission.Patient.LastName);
    txtPatientName[1].setText(admission.Patient.FirstName);
    txtPatientName[2].setText(admission.Patient.MiddleName);
    // The blank placeholder fails to parse with MM/dd/yyyy when saved, so an unknown birth date is
    // written as null.
    txtBirthDate->setText(admission.Patient.BirthDate.isValid()
                              ? admission.Patient.BirthDate.date().toString(QStringLiteral("MM/dd/yyyy"))
                              : QStringLiteral("  /  /    "));
    txtDoctorID->setText(admission.AttendingDoctor1.code);
    txtDoctorName->setText(admission.AttendingDoctor1.CompleteName);
    txtRoom->setText(admission.Room.RoomID);
    txtAge->setText(admission.age);
    // Any other value leaves both sex buttons clear.
    if (admission.Patient.Sex == QLatin1String("M"))
        selectOption(optSex, 0);
    else if (admission.Patient.Sex == QLatin1String("F"))
        selectOption(optSex, 1);
    txtHospNum->setText(admission.HospitalNumber);
    txtIDNum->setText(admission.IDNumber);
    txtAdmStatus->setText(confined ? QStringLiteral("Confined") : QStringLiteral("Discharged"));

    Frame4->setVisible(!m_listMode);
    Frame5->setVisible(!m_listMode);
    FraResult->setVisible(m_listMode);
    if (m_listMode) {
        // The lists must be filled before SelectDispositionAndResult looks the stored codes up
        // among their entries.
        LoadDisposition();
        LoadResult();
        SelectDispositionAndResult(admission.Disposition.code, admission.Condition.code);
    } else {
        // The stored choices react as the clerk's clicks would, the result first. A code no
        // button holds (a site's own result, stored while its list was on) chooses none and is
        // named beside the buttons.
        const QString resultText = storedDescription(QStringLiteral("tbAdmResult"), QStringLiteral("ResultID"),
                                                     QStringLiteral("Result"), admission.Condition.code);
        // show returns the place of the button holding the code, or a negative number when none
        // does. The disposition reacts after the result, so its rule wins: a stored Died with
        // Transferred leaves the result buttons cleared.
        if (const int result = m_result->show(admission.Condition.code, resultText); result >= 0)
            optResults_Click(result);
        const QString dispositionText =
            storedDescription(QStringLiteral("tbAdmDisposition"), QStringLiteral("DispositionID"),
                              QStringLiteral("Disposition"), admission.Disposition.code);
        if (const int disposition = m_disposition->show(admission.Disposition.code, dispositionText); disposition >= 0)
            optDisposition_Click(disposition);
        // An option-mode death is kept only when the stored text reads Expired and the stored code
        // is still held.
        m_resultKeptDeath = m_result->holdsStored() && resultText == Expired;
        m_dispositionKeptDeath = m_disposition->holdsStored() && dispositionText == Expired;
    }
    showStoredEntries(dischargeDay);
    // Without a stored time of death there is none to keep.
    if (!m_death.holds(pickedMoment(dtpDeathDate, dtpDeathTime))) {
        m_resultKeptDeath = false;
        m_dispositionKeptDeath = false;
    }

    // Pickers for both moments follow the AllowEditAdmissionDate switch.
    for (QWidget* picker : {static_cast<QWidget*>(dtpDcrDate), static_cast<QWidget*>(dtpDcrTime),
                            static_cast<QWidget*>(dtpAdmDate), static_cast<QWidget*>(dtpAdmTime)})
        picker->setEnabled(m_editableDates);
    if (m_editableDates || !confined) {
        TimerDischargeTime->stop();
    } else {
        // The first tick runs at once so the discharge time does not sit at midnight for the first
        // second.
        TimerDischargeTime_Timer();
        TimerDischargeTime->start();
    }
}

void frmDischarge::Form_Unload(int& Cancel)
{
    // Stopping here keeps the timer from writing into the pickers after the window closes.
    Q_UNUSED(Cancel)
    TimerDischargeTime->stop();
}

void frmDischarge::LoadDisposition()
{
    cmbDisposition->clear();
    // Only active entries, ordered by the number in their ID, so "10" follows "9"; each entry
    // carries its ID as item data, and no entry is chosen until the stored code or the clerk picks
    // one.
    Recordset rs = sessionConnection().query(
        QStringLiteral("SELECT COALESCE(DispositionID, '') AS DispositionID, COALESCE(Disposition, '') AS Disposition "
                       "FROM Patient_Data.tbAdmDisposition WHERE Status = 1 ORDER BY CAST(DispositionID AS INTEGER)"));
    for (; !rs.eof(); rs.MoveNext())
        cmbDisposition->addItem(rs.text(QStringLiteral("Disposition")), rs.text(QStringLiteral("DispositionID")));
    cmbDisposition->setCurrentIndex(-1);
}

void frmDischarge::LoadResult()
{
    cmbResult->clear();
    // A null ResultID becomes "0" here, where a null DispositionID becomes empty.
    Recordset rs = sessionConnection().query(
        QStringLiteral("SELECT COALESCE(ResultID, '0') AS ResultID, COALESCE(Result, '') AS Result "
                       "FROM Patient_Data.tbAdmResult WHERE Status = 1 ORDER BY CAST(ResultID AS INTEGER)"));
    for (; !rs.eof(); rs.MoveNext())
        cmbResult->addItem(rs.text(QStringLiteral("Result")), rs.text(QStringLiteral("resultid")));
    cmbResult->setCurrentIndex(-1);
}

// The entries carrying the stored codes. A code no entry offers (one the site has since taken
// off its list) stands in an entry of its own, so that a save keeps it.
void frmDischarge::SelectDispositionAndResult(const QString& disposition, const QString& result)
{
    // An empty stored code leaves the list with nothing chosen, which ValidateData refuses.
    if (!disposition.isEmpty()) {
        showStoredEntry(cmbDisposition, disposition,
                        storedDescription(QStringLiteral("tbAdmDisposition"), QStringLiteral("DispositionID"),
                                          QStringLiteral("Disposition"), disposition));
        // Each click refreshes the death frame from both lists.
        cmbDisposition_Click();
    }
    if (!result.isEmpty()) {
        showStoredEntry(cmbResult, result,
                        storedDescription(QStringLiteral("tbAdmResult"), QStringLiteral("ResultID"),
                                          QStringLiteral("Result"), result));
        cmbResult_Click();
    }
}

QString frmDischarge::storedDescription(const QString& table, const QString& idColumn, const QString& textColumn,
                                        const QString& code)
{
    // No code, no query: an empty result.
    if (code.isEmpty())
        return {};
    // The table and columns are this window's own names, never the clerk's.
    const Recordset rs = sessionConnection().query(QStringLiteral("SELECT %1 FROM Patient_Data.%2 WHERE %3 = ? LIMIT 1")
                                                       .arg(textColumn, table, idColumn),
                                                   {code});
    // For code "3" in the result table this ran SELECT Result FROM Patient_Data.tbAdmResult WHERE
    // ResultID = ? LIMIT 1; a missing row also gives an empty string, and trimming keeps padding
    // from spoiling a match with Expired.
    return rs.isEmpty() ? QString() : rs.textOrEmpty(textColumn).trimmed();
}

// After the stored result and disposition have reacted, which empty the hospital's boxes unless
// the patient was transferred: a hospital stored in list mode, where the boxes stay hidden, is
// kept all the same.
void frmDischarge::showStoredEntries(const QDate& dischargeDay)
{
    m_howDischarged->show(m_stored.howDischarged);
    txtRemarks->setPlainText(m_stored.remarks);
    // Only an edit keeps the remarks: keep pairs the stored text with what the box shows after
    // setPlainText, so an untouched box saves the stored text.
    if (editing())
        m_remarks.keep(m_stored.remarks, txtRemarks->toPlainText());
    txtHospID->setText(m_stored.hospitalID);
    txtHospitalName->setText(m_stored.hospitalName);
    chkRefuseDischarge->setChecked(m_stored.refused);
    m_death.forget();
    // A stored death is shown and kept; otherwise the pickers default to midnight on the discharge
    // day.
    if (m_stored.death.isValid())
        showKeptMoment(m_death, dtpDeathDate, dtpDeathTime, m_stored.death);
    else
        showMoment(dtpDeathDate, dtpDeathTime, QDateTime(dischargeDay, QTime(0, 0)));
}

QString frmDischarge::cmbResultID() const
{
    // Empty while nothing is chosen; otherwise the entry's ID, not its text.
    return cmbResult->currentIndex() < 0 ? QString() : cmbResult->currentData().toString();
}

QString frmDischarge::cmbDispositionID() const
{
    return cmbDisposition->currentIndex() < 0 ? QString() : cmbDisposition->currentData().toString();
}

void frmDischarge::cmbResult_Click()
{
    // The death frame shows when either list reads Expired, and hides once neither does.
    fraDeathDate->setVisible(cmbDisposition->currentText() == Expired || cmbResult->currentText() == Expired);
}

void frmDischarge::cmbDisposition_Click()
{
    // The disposition list only affects the death frame, which depends on both lists.
    cmbResult_Click();
}

void frmDischarge::optDisposition_Click(int Index)
{
    // Autopsied forces the result to Died; Transferred, Absconded or Against Medical Advice clear
    // the result buttons when Died is chosen.
    if (Index == AutopsiedDisposition)
        selectOption(optResults, Died);
    else if ((Index == Transferred || Index == Absconded || Index == AgainstAdvice) && selectedOption(optResults) == Died)
        clearOptions(optResults);
    // Tests the selected button rather than Index, so the frame also follows the selection
    // Form_Load has made; leaving Transferred empties the hospital boxes.
    if (selectedOption(optDisposition) == Transferred) {
        fraTransferred->show();
    } else {
        fraTransferred->hide();
        txtHospID->clear();
        txtHospitalName->clear();
    }
}

void frmDischarge::optResults_Click(int Index)
{
    const int disposition = selectedOption(optDisposition);
    // With Autopsied chosen, any other result is turned back to Died; choosing Died clears a
    // Transferred, Absconded or Against Medical Advice disposition.
    if (Index != Died && disposition == AutopsiedDisposition)
        selectOption(optResults, Died);
    if (Index == Died && (disposition == Transferred || disposition == Absconded || disposition == AgainstAdvice))
        clearOptions(optDisposition);
}

void frmDischarge::cmdSearch_Click()
{
    // The flag makes txtDoctorID_Validate list every doctor instead of searching the typed text;
    // focusing the box and sending Tab leaves it, which runs that validator.
    handOver().SearchButtonPressed = true;
    txtDoctorID->setFocus();
    SendTab();
}

bool frmDischarge::txtDoctorID_Validate()
{
    const SearchButtonRequest request;
    const bool buttonPressed = handOver().SearchButtonPressed;
    // The admission's doctor as the load showed him stays as stored: not respelled as the code
    // table spells him, nor questioned because the table no longer holds him.
    const QString stored = session().Admission->AttendingDoctor1.code;
    // The text is compared untrimmed; the button always goes to the listing.
    if (!buttonPressed && !stored.trimmed().isEmpty() && txtDoctorID->text() == stored)
        return true;
    const QString searchText = buttonPressed ? QString() : txtDoctorID->text();
    clsCodeSearch& search = sessionCodeSearch();
    // When SearchListing returns false both boxes stay as they were; the validator never holds the
    // focus.
    if (search.SearchListing(searchText, 1)) {
        txtDoctorID->setText(search.DoctorRecord.ResultCode);
        // The name is "Last, First" trimmed, so an empty first name leaves a trailing comma.
        txtDoctorName->setText((search.DoctorRecord.LastName + QStringLiteral(", ") + search.DoctorRecord.FirstName).trimmed());
    }
    return true;
}

// Every active hospital, whatever is typed in the code box.
void frmDischarge::cmdSearchHosp_Click()
{
    const Recordset rs = sessionConnection().query(QStringLiteral(
        "SELECT HospitalID, HospitalName FROM Build_File.tbCoHospital WHERE Status = 'A' ORDER BY HospitalName, HospitalID"));
    // An empty table shows no list and gives no message.
    if (rs.isEmpty())
        return;
    m_hospitals->setContents(rs.columns(), rs.rows());
    fraSearch->show();
    fraSearch->raise();
    // Column 0, the hospital ID, is hidden; grdHosp_DblClick still reads it from the model.
    grdHosp->setColumnHidden(0, true);
    grdHosp->setColumnWidth(1, 333);
}

void frmDischarge::grdHosp_DblClick()
{
    const int row = grdHosp->currentIndex().row();
    // currentIndex() is invalid, row -1, when nothing is current.
    if (row < 0)
        return;
    // Column 0 carries the ID and column 1 the name, matching the query's select list.
    txtHospID->setText(m_hospitals->text(row, 0));
    txtHospitalName->setText(m_hospitals->text(row, 1));
    fraSearch->hide();
    m_hospitals->setContents({}, {});
}

QDateTime frmDischarge::dischargeMoment() const
{
    // toSave gives the kept stored moment while the pickers still show it, otherwise the picked
    // one; the admission and death moments work alike.
    return m_discharge.toSave(pickedMoment(dtpDcrDate, dtpDcrTime));
}

QDateTime frmDischarge::admissionMoment() const
{
    return m_admission.toSave(pickedMoment(dtpAdmDate, dtpAdmTime));
}

QDateTime frmDischarge::deathMoment() const
{
    return m_death.toSave(pickedMoment(dtpDeathDate, dtpDeathTime));
}

bool frmDischarge::recordsDeath() const
{
    // In list mode a visible death frame decides it; isHidden reads the frame's own flag, so it
    // answers the same whether or not the window is showing. In option mode only a kept stored
    // Expired counts.
    if (!fraDeathDate->isHidden())
        return true;
    return (m_resultKeptDeath && m_result->holdsStored()) || (m_dispositionKeptDeath && m_disposition->holdsStored());
}

bool frmDischarge::datesAsStored() const
{
    // Only an edit, with both moments still as the pickers first showed them.
    return editing() && m_discharge.holds(pickedMoment(dtpDcrDate, dtpDcrTime))
           && m_admission.holds(pickedMoment(dtpAdmDate, dtpAdmTime));
}

// Between the admission day and today by the server's clock, which dated a new discharge. An
// edited discharge whose dates the clerk left alone is the admission's own record, and passes.
bool frmDischarge::dischargeDateInRange() const
{
    if (datesAsStored())
        return true;
    const QDate day = dtpDcrDate->date();
    // Inclusive at both ends and by day only: a discharge on the admission day or on today passes.
    // The server clock is read on each call.
    return day >= dtpAdmDate->date() && day <= sessionConnection().serverNow().date();
}

bool frmDischarge::dtpDcrDate_Validate()
{
    if (dischargeDateInRange())
        return true;
    MsgBox(QStringLiteral("Invalid discharge date..."), vbOKOnly | vbCritical);
    return false;
}

void frmDischarge::getTime()
{
    // Transdate holds the server's date and time for the timer to show.
    Transdate = sessionConnection().serverNow();
}

void frmDischarge::TimerDischargeTime_Timer()
{
    // A tick that cannot read the server's clock, or would wait for a save, keeps the last time.
    try {
        if (sessionConnection().inTransaction())
            return;
        getTime();
    } catch (const DbError&) {
        return;
    }
    // Day and time from one reading: a window left open past midnight is dated the new day, never
    // the day it opened on at the new time, a moment that never was.
    showMoment(dtpDcrDate, dtpDcrTime, Transdate);
}

void frmDischarge::Form_KeyPress(int& KeyAscii)
{
    // Enter is consumed: on a button it clicks that button; in the hospital code box it opens the
    // hospital list and then moves on; elsewhere it moves to the next control like Tab.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
        if (focusWidget() == txtHospID)
            cmdSearchHosp_Click();
        SendTab();
    } else if (KeyAscii == '\'') {
        // An apostrophe is dropped, whichever control has the focus.
        KeyAscii = 0;
    }
}

void frmDischarge::cmdOptions_Click(int Index)
{
    // Index 0 is Save/Discharge, index 1 Exit.
    if (Index == 0) {
        saveDischarge();
        return;
    }
    // Exit asks first; No keeps the window and its entries.
    if (MsgBox(QStringLiteral("Are you sure you want to exit w/o saving the changes done?"), vbYesNo | vbQuestion) == vbYes)
        Unload();
}

bool frmDischarge::CheckWatcher()
{
    // True while the admission, by its trimmed number, still has a watcher staying.
    return DischargeRecords::watcherStaying(sessionConnection(), txtIDNum->text().trimmed());
}

bool frmDischarge::refusedForWatcher()
{
    if (!CheckWatcher())
        return false;
    MsgBox(QStringLiteral("Cannot discharged patient, Discharged first the patient's watcher!"), vbOKOnly,
           QStringLiteral("WARNING"));
    return true;
}

bool frmDischarge::ValidateData()
{
    // Checks stop at the first failure, in this order: result, disposition, how discharged, dates,
    // then the stay-date rules.
    auto refuse = [](const char* message) {
        MsgBox(QString::fromLatin1(message), vbOKOnly | vbCritical);
        return false;
    };
    // With option buttons the consistency rules can leave no result or no disposition chosen; a
    // stored code no button holds, kept so, is a choice.
    const bool noResult = m_listMode ? cmbResult->currentText().trimmed().isEmpty() : m_result->code().isEmpty();
    if (noResult)
        return refuse("Fill discharge result type");
    const bool noDisposition =
        m_listMode ? cmbDisposition->currentText().trimmed().isEmpty() : m_disposition->code().isEmpty();
    if (noDisposition)
        return refuse("Fill discharge disposition type");
    if (m_howDischarged->code().isEmpty())
        return refuse("Please choose how patient is discharge");
    // A new discharge's time starts at midnight: the same day it must still come after the admission.
    if (m_editableDates && (!dischargeDateInRange() || (!datesAsStored() && dischargeMoment() < admissionMoment())))
        return refuse("Invalid discharge date...");
    // The database's stay rules are checked whatever the date switch; the range and order checks
    // above apply only when the clerk could set the dates.
    return !stayDatesRefused();
}

bool frmDischarge::stayDatesRefused()
{
    clsAdmission& admission = *session().Admission;
    const QString IDNum = txtIDNum->text();
    // The admission moment is checked before the discharge moment, and only the first refusal is
    // shown, with the focus on its picker.
    if (const QString refusal = admission.AdmissionDateRefusal(IDNum, admissionMoment()); !refusal.isEmpty()) {
        refuseStayDate(refusal, dtpAdmDate);
        return true;
    }
    if (const QString refusal = admission.DischargeDateRefusal(IDNum, dischargeMoment()); !refusal.isEmpty()) {
        refuseStayDate(refusal, dtpDcrDate);
        return true;
    }
    return false;
}

void frmDischarge::refuseStayDate(const QString& refusal, QWidget* picker)
{
    // The message is shown in every case, whether or not the picker can take the focus.
    MsgBox(refusal, vbOKOnly | vbExclamation);
    // The clock's pickers cannot take the focus; the clerk has read which moment to keep to.
    if (m_editableDates)
        picker->setFocus();
}

void frmDischarge::UpdateRoomStatus()
{
    Conn& conn = sessionConnection();
    const QString IDNum = txtIDNum->text().trimmed();
    // Called inside the save's transaction; copies each room-status row the procedure returns, and
    // zero rows copy nothing.
    Recordset rs = conn.proc(QStringLiteral("Patient_Data..sp_Adm_LoadRoomStatus"), {IDNum});
    // The ten columns are passed in this order to sp_Adm_InsertRoomStatus, each null sent as an
    // empty string.
    const char* columns[] = {"IdNum",   "NoticeDate",   "Billed Date",   "BillUpTo Date", "Paid Date",
                             "Billing Clerk", "RoomID", "ClearingDate", "HPBSPrintDate", "PrintedBy"};
    for (; !rs.eof(); rs.MoveNext()) {
        QVariantList values;
        for (const char* column : columns) {
            const QVariant value = rs.value(QLatin1String(column));
            values.append(value.isNull() ? QVariant(QString()) : value);
        }
        conn.proc(QStringLiteral("Patient_Data..sp_Adm_InsertRoomStatus"), values);
    }
}

void frmDischarge::saveDischarge()
{
    clsCurrentUser& user = *session().CurrentUser;
    // The clerk's own code must come back from ValidateUserID unchanged and be non-empty;
    // otherwise the save stops with the generic required-fields message.
    if (user.ValidateUserID(user.EmployeeCode()) != user.EmployeeCode() || user.EmployeeCode().isEmpty()) {
        MsgBox(QStringLiteral("Please fill up the required fields"), vbOKOnly | vbCritical);
        return;
    }
    // The watcher is checked before the entries, so a patient with a watcher staying is refused
    // whatever was filled in.
    if (refusedForWatcher())
        return;
    if (!ValidateData())
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to discharge this patient?"), vbYesNo | vbQuestion) != vbYes)
        return;
    // The clerk's password was asked again by the re-check above.
    user.PasswordDeptCode = QStringLiteral("1");
    if (!user.Connected())
        return;

    // All values are read once, before the loop, so a retry saves exactly what was confirmed.
    const QString howDischarged = m_howDischarged->code();
    QString result = m_listMode ? cmbResultID().trimmed() : m_result->code();
    QString disposition = m_listMode ? cmbDispositionID().trimmed() : m_disposition->code();
    const QDateTime deathDate = deathMoment();
    QDateTime dischargeDate = dischargeMoment();
    const QDateTime admissionDate = admissionMoment();

    Conn& conn = sessionConnection();
    clsAdmission& admission = *session().Admission;
    for (;;) {
        const QString IDNum = txtIDNum->text().trimmed();
        bool discharged = false;
        // step names the write under way; writeDischargeRecords advances it, and the error message
        // reports where the save failed.
        QString step = QStringLiteral("discharge");
        try {
            // One transaction per attempt: the records are written and committed only when
            // DischargePatient reports success.
            Transaction transaction(conn);
            // A transfer saved at another station since the check above is seen here.
            admission.ConfirmStayDates(IDNum, admissionDate, dischargeDate);
            discharged = admission.DischargePatient(IDNum, dischargeDate, result, disposition, user.EmployeeCode(),
                                                    admission.Room.RoomID, txtDoctorID->text().trimmed());
            if (discharged) {
                writeDischargeRecords(step, IDNum, dischargeDate, admissionDate, deathDate, result, disposition,
                                      howDischarged);
                transaction.commit();
            }
        } catch (const RecordLock::HeldElsewhere& refusal) {
            MsgBox(refusal.description(), vbOKOnly | vbCritical);
            return;
        } catch (const Refusal& outOfOrder) {
            // A stay-date refusal shows its message, with the focus moved to the discharge date
            // where the dates are editable.
            refuseStayDate(outOfOrder.description(), dtpDcrDate);
            return;
        } catch (const DbError& error) {
            MsgBox(QStringLiteral("Unable to save the discharge (%1). Nothing was saved.\n%2").arg(step, error.description()),
                   vbOKOnly | vbCritical);
            return;
        }
        if (discharged)
            break;
        // A watcher admitted at another station since the check above keeps the patient: the
        // discharge held the admission's row and found him.
        if (refusedForWatcher())
            return;
        // Retry runs the whole transaction again with the same values; Cancel leaves the window
        // open.
        if (MsgBox(QStringLiteral("An error occured while discharging the patient..."), vbRetryCancel | vbCritical) != vbRetry)
            return;
    }
    MsgBox(QStringLiteral("Patient successfully discharged..."), vbOKOnly);
    // On success the activity is logged under the session's employee code and the window unloads.
    AccountStatus().Update_LogFile(session().CurrentEmployeeCode, ActivityText::DischargeSaved(txtIDNum->text()));
    Unload();
}

void frmDischarge::writeDischargeRecords(QString& step, const QString& IDNum, const QDateTime& dischargeDate,
                                         const QDateTime& admissionDate, const QDateTime& deathDate,
                                         const QString& result, const QString& disposition, const QString& howDischarged)
{
    Conn& conn = sessionConnection();
    // Writes run in a fixed order, each first naming itself in step: refuse flag, transfer
    // hospital, room-status copy, confirming clerk, discharge row, discharge date and, for a
    // death, the certificate.
    step = QStringLiteral("refuse-discharge flag");
    conn.proc(QStringLiteral("Patient_Data..sp_Adm_UpdateRefuseDischarge"), {IDNum, chkRefuseDischarge->isChecked() ? 1 : 0});

    step = QStringLiteral("transfer hospital");
    // The receiving hospital is dated when it is chosen: an edit that keeps it keeps its day.
    const QString hospital = txtHospID->text().trimmed();
    // Any other case, an empty code included, refreshes the session's date from the server and
    // writes that date.
    const bool hospitalKept = editing() && hospital == m_stored.hospitalID;
    if (!hospitalKept)
        RefreshServerDate();
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET HospID = ?, TransferDate = ? WHERE IDNum = ?"),
                 {hospital, SqlDate::bind(hospitalKept ? m_stored.transferDate : session().CurrentDate), IDNum});

    step = QStringLiteral("room-status copy");
    UpdateRoomStatus();

    step = QStringLiteral("confirming clerk");
    const QString confirmingClerk = session().CurrentUser->EmployeeCode();
    conn.proc(QStringLiteral("Patient_Data..sp_adm_ConfirmingUser"), {confirmingClerk, IDNum});

    step = QStringLiteral("discharge record");
    // Decides whether the discharge row carries a date of death and whether the death certificate
    // is written.
    const bool died = recordsDeath();
    const QDate birthDate = QDate::fromString(txtBirthDate->text(), QStringLiteral("MM/dd/yyyy"));
    // Nineteen values in the order of the column list below; adding a value means adding its
    // column at the same place.
    QVariantList values{txtHospNum->text(),
                        txtIDNum->text(),
                        txtAdmStatus->text(),
                        txtPatientName[0].text(),
                        txtPatientName[1].text(),
                        txtPatientName[2].text(),
                        birthDate.isValid() ? SqlDate::bind(birthDate) : QVariant(),
                        txtAge->text(),
                        selectedOption(optSex) == 0 ? QStringLiteral("M") : QStringLiteral("F"),
                        txtDoctorID->text(),
                        SqlDate::bind(dischargeDate),
                        txtRoom->text(),
                        SqlDate::bind(admissionDate),
                        result,
                        disposition,
                        howDischarged,
                        m_remarks.toSave(txtRemarks->toPlainText()),
                        confirmingClerk,
                        SqlDate::bind(conn.serverNow())};
    QString columns = QStringLiteral("hospNum, idNum, AdmStatus, LastName, FirstName, MiddleName, BirthDate, Age, Sex, "
                                     "AttendingDr1, DcrDate, RoomID, AdmDate, ResultID, DispositionID, HowDischargeID, "
                                     "Remarks, userid, SavedAt");
    if (died) {
        columns += QStringLiteral(", dateofdeath");
        values.append(SqlDate::bind(deathDate));
    }
    QStringList marks;
    // One placeholder per value: 19, or 20 with the date of death.
    for (qsizetype i = 0; i < values.size(); ++i)
        marks.append(QStringLiteral("?"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (%1) VALUES (%2)").arg(columns, marks.join(u',')),
                 values);

    step = QStringLiteral("discharge date");
    // DcrDate on the patient row is written after the discharge row, inside the same transaction.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = ?"),
                 {SqlDate::bind(dischargeDate), IDNum});

    if (died) {
        step = QStringLiteral("death certificate");
        const QString hospNum = txtHospNum->text();
        // execute's count of changed rows is 0 when the patient has no certificate row yet, and
        // only then is one inserted.
        if (conn.execute(QStringLiteral("UPDATE Patient_Data.tbMasterDeathCertificate SET DeathTime = ? WHERE HospNum = ?"),
                         {SqlDate::bind(deathDate), hospNum})
            == 0)
            conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbMasterDeathCertificate (HospNum, DeathTime) VALUES (?, ?)"),
                         {hospNum, SqlDate::bind(deathDate)});
    }
}
