// The admission the clerk has highlighted in the list, as the commands take it over: its
// numbers and dates, the age for the data sheet, the admission opened for this station, and a
// few look-ups about it.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "core/modFunctions.h"
#include "mainwindow/PatientListModel.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsPatientClass.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/Prompt.h"

#include <QLabel>
#include <QTableView>

namespace {

// Grid columns of a patient row.
constexpr int IDNumColumn = 1;
// GetSelectedBirthDate and GetSelectedAdmDate read these cells only when the session holds no
// non-blank date of its own.
constexpr int BirthDateColumn = 6;
constexpr int AdmDateColumn = 8;
constexpr int HospNumColumn = 10;

// Thrown by ValidateSelectedPatient when the session has no admission object and by
// LoadSelectedRoom when it has no patient class, so the caller gets an error rather than a plain
// false.
DbError notConnected()
{
    return DbError(QStringLiteral("The patient search is not connected."));
}

// The one column of an admission's row that the statement names, null or no row read as empty text.
QString admissionText(const QString& select, const QString& column, const QString& IDNum)
{
    Conn& conn = sessionConnection();
    const TextMatch admission = TextMatch::equals(conn.engine(), QStringLiteral("IDNum"), IDNum);
    // The statement handed in ends in WHERE; the IDNum match and its bound values are appended,
    // and LIMIT 1 keeps at most one row.
    const Recordset rs = conn.query(select + admission.sql + QStringLiteral(" LIMIT 1"), admission.values);
    return rs.isEmpty() ? QString() : rs.textOrEmpty(column);
}

} // namespace

QString frmMainNew::GetSelectedIDNum() const
{
    // The highlighted row decides, never a number another window left in CurrentIDNum.
    const QModelIndex current = grdPatient->currentIndex();
    // Empty when the grid is disabled or no cell is current; otherwise the IDNum column of the
    // current row is read, whichever column is current.
    if (!grdPatient->isEnabled() || !current.isValid())
        return {};
    return m_list->text(current.row(), IDNumColumn).trimmed();
}

// Moves the grid's current cell to the given column of the current row before reading it, so
// afterwards currentIndex points at that column; the text comes back untrimmed, and the grid's
// enabled state is not checked here.
QString frmMainNew::selectedCell(int column)
{
    const QModelIndex current = grdPatient->currentIndex();
    if (!current.isValid())
        return {};
    grdPatient->setCurrentIndex(m_list->index(current.row(), column));
    return m_list->text(current.row(), column);
}

QString frmMainNew::selectedDate(const QString& kept, int column)
{
    if (!grdPatient->isEnabled())
        return {};
    // A non-blank kept date wins; a blank one falls back to the grid cell. ValidateSelectedPatient
    // clears both session dates first, so there the cells decide.
    return TrimBlanks(kept).isEmpty() ? selectedCell(column) : kept;
}

QString frmMainNew::GetSelectedBirthDate()
{
    return selectedDate(session().SelectedBirthDate, BirthDateColumn);
}

QString frmMainNew::GetSelectedAdmDate()
{
    return selectedDate(session().SelectedAdmDate, AdmDateColumn);
}

QString frmMainNew::GetSelectedHospNum()
{
    return grdPatient->isEnabled() ? selectedCell(HospNumColumn) : QString();
}

// Runs on every way out of the command's scope, return or exception, closing the admission
// ValidateSelectedPatient opened; a DbError is swallowed because an exception leaving a destructor
// would end the program.
SelectedAdmissionHold::~SelectedAdmissionHold()
{
    try {
        if (session().Admission)
            session().Admission->CloseAdmission();
    } catch (const DbError&) {
        // Left behind, the lock lapses after five minutes without its renewal.
    }
}

// Fills CurrentIDNum and the session's birth date, admission date and age text from the
// highlighted row, then opens the admission for this station; false with no IDNum or when another
// station holds it.
bool frmMainNew::ValidateSelectedPatient()
{
    SessionValues& s = session();
    s.SelectedBirthDate.clear();
    s.SelectedAdmDate.clear();
    QString& idNum = handOver().CurrentIDNum;
    idNum = GetSelectedIDNum();
    s.SelectedBirthDate = GetSelectedBirthDate();
    s.SelectedAdmDate = GetSelectedAdmDate();
    if (!grdPatient->isEnabled()) {
        MsgBox(QStringLiteral("No patient selected"), vbOKOnly | vbInformation);
    } else {
        FormatAgeText();
        // Whole years go by the shared age routine, which counts days rather than months.
        bool inYears = false;
        // Only a whole-year age is a bare number; a text such as 5D3M0Y, or an empty one, fails
        // toInt and is kept as it is.
        s.SelectedAgeText.toInt(&inYears);
        if (inYears)
            s.SelectedAgeText = QString::number(ComputeAge(s.SelectedBirthDate, s.SelectedAdmDate));
    }
    // Checked after the dates are filled, so even a refused call leaves the session dates
    // rewritten.
    if (TrimBlanks(idNum).isEmpty())
        return false;
    if (!s.Admission)
        throw notConnected();
    QString hospNum;
    // The HospNum that OpenAdmission fills is not used here; a refusal's message is built with the
    // station in HeldByStation.
    if (s.Admission->OpenAdmission(idNum, hospNum))
        return true;
    MsgBox(RecordLock::refusal(QStringLiteral("Unable to load admission. It may be exclusively in use by another station! "
                                              "Please try again later..."),
                               s.Admission->HeldByStation),
           vbOKOnly | vbCritical);
    return false;
}

void frmMainNew::FormatAgeText()
{
    SessionValues& s = session();
    const auto birth = DateOfText(s.SelectedBirthDate);
    // Text from the first dot on is dropped before the admission date is parsed.
    const auto admitted = DateOfText(s.SelectedAdmDate.section(QLatin1Char('.'), 0, 0));
    // An unreadable date on either side leaves the age text empty.
    if (!birth || !admitted) {
        s.SelectedAgeText.clear();
        return;
    }
    const AgeParts age = AgeInParts(*birth, *admitted);
    // Under one year the full form is used: 5 days and 3 months give 5D3M0Y, or 0Y3M5D for the two
    // client names below.
    if (age.Years != 0) {
        s.SelectedAgeText = QString::number(age.Years);
        return;
    }
    const QString& site = siteSettings().ClientName;
    const bool yearsFirst = site == QLatin1String("KEV") || site == QLatin1String("YUD");
    s.SelectedAgeText = (yearsFirst ? QStringLiteral("%3Y%2M%1D") : QStringLiteral("%1D%2M%3Y"))
                            .arg(age.Days)
                            .arg(age.Months)
                            .arg(age.Years);
}

bool frmMainNew::IsConfidentialPatient()
{
    // The highlighted IDNum is stored in CurrentIDNum as well, even when the row turns out not
    // confidential.
    QString& idNum = handOver().CurrentIDNum;
    idNum = GetSelectedIDNum();
    if (TrimBlanks(idNum).isEmpty())
        return false;
    Conn& conn = sessionConnection();
    const TextMatch admission = TextMatch::equals(conn.engine(), QStringLiteral("IDNum"), idNum);
    const Recordset rs =
        conn.query(QStringLiteral("SELECT Confidential FROM Patient_Data.tbPatient2 WHERE ") + admission.sql, admission.values);
    // An admission without its second row is no secret.
    return !rs.isEmpty() && !rs.isNull(QStringLiteral("Confidential")) && rs.flag(QStringLiteral("Confidential"));
}

bool frmMainNew::IsBlacklisted()
{
    QString& hospNum = handOver().CurrentHospNum;
    hospNum = GetSelectedHospNum();
    if (TrimBlanks(hospNum).isEmpty())
        return false;
    Conn& conn = sessionConnection();
    const TextMatch patient = TextMatch::equals(conn.engine(), QStringLiteral("HospNum"), hospNum);
    const Recordset rs =
        conn.query(QStringLiteral("SELECT PatientStatus FROM Patient_Data.tbMaster WHERE ") + patient.sql, patient.values);
    // Only the status B counts; an unknown HospNum or any other status is not blacklisted.
    return !rs.isEmpty() && rs.textOrEmpty(QStringLiteral("PatientStatus")) == QLatin1String("B");
}

bool frmMainNew::LoadSelectedRoom()
{
    // A room is taken from the same IDNum column and also stored in CurrentIDNum.
    QString& room = handOver().CurrentIDNum;
    room = GetSelectedIDNum();
    if (TrimmedLength(room) == 0)
        return false;
    if (!session().PatientClass)
        throw notConnected();
    // LoadRoom is handed a copy, so CurrentIDNum keeps the grid's text whatever LoadRoom does to
    // its argument.
    QString key = room;
    return session().PatientClass->clsRoom().LoadRoom(key);
}

QString frmMainNew::GetOPDIDNum(const QString& IDNum) const
{
    // Empty for an unknown IDNum or a null OPDIDNum.
    return admissionText(QStringLiteral("SELECT OPDIDNum FROM Patient_Data.tbPatient WHERE "), QStringLiteral("OPDIDNum"),
                         IDNum);
}

QString frmMainNew::GetServiceID(const QString& IDNum) const
{
    return admissionText(QStringLiteral("SELECT ServiceID FROM Patient_Data.tbPatient WHERE "), QStringLiteral("ServiceID"),
                         IDNum);
}

void frmMainNew::ShowGuideline(const QString& message)
{
    // The text replaces what the status panel showed; runNotificationPoll uses it for new poll
    // failures.
    m_panels.value(QStringLiteral("Status"))->setText(QStringLiteral("Guideline: ") + message);
}

bool frmMainNew::Validate_Admission()
{
    const QString hospNum = GetSelectedHospNum();
    Conn& conn = sessionConnection();
    const TextMatch patient = TextMatch::equals(conn.engine(), QStringLiteral("HospNum"), hospNum);
    const Recordset rs = conn.query(
        QStringLiteral("SELECT COUNT(IDNum) AS Discharged FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL AND ")
            + patient.sql,
        patient.values);
    // COUNT with no grouping returns one row; the result is true when any of the patient's
    // admissions has DcrDate set.
    return !rs.isEmpty() && rs.integer(QStringLiteral("Discharged")) != 0;
}
