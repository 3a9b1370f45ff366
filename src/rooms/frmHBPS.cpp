/*
 * Builds and runs the discharge order window for one admission. Form_Load clears the kept values
 * and sets every picker to the opening moment. It then fills the window from the stored order
 * through Check_Notice, or from the admission through loadAdmissionDefaults, and starts the
 * one-second timer. Each loaded value is kept beside what the window showed for it, so
 * Command1_Click can send the stored value back for anything the clerk left alone, writing the
 * order under the admission's hold in one transaction. Timer1_Timer closes the window once the
 * loaded status is "Y".
 */
#include "rooms/frmHBPS.h"

#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>

namespace {

// A plain-text multi-line box: pasted rich text is taken as plain text, Tab moves the focus
// instead of typing a tab, and the vertical scroll bar always shows.
QTextEdit* textBox(QWidget* parent, const char* name, const QRect& where)
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAcceptRichText(false);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setGeometry(where);
    return box;
}

// A text box's stored text, kept as stored while the box shows it as loaded.
void showKeptText(QTextEdit* box, KeptValue<QString>& kept, const QString& stored)
{
    box->setPlainText(stored);
    // The stored text is kept beside the box's own reading of it, so a later comparison is against
    // what the box really shows rather than the raw stored string.
    kept.keep(stored, box->toPlainText());
}

// The day a picker without a time holds, as the moment it stands for; none for no date.
QDateTime pickedDay(const QDateEdit* picker)
{
    // An invalid date from pickedDate (the picker showing no date) gives an invalid QDateTime; a
    // valid day gives its midnight, so two readings of an unchanged day-only picker are equal.
    const QDate day = pickedDate(picker);
    return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

// A stored day in its picker, or "no date" where the order has none; the time of day where
// there is a time picker beside it.
void showStoredDay(QDateEdit* date, QTimeEdit* time, const QDateTime& stored)
{
    // With no stored moment the picker shows no date, and any time picker beside it keeps the
    // opening time that showOpeningMoment set.
    if (!stored.isValid()) {
        showNoDate(date, Clock::workstationToday());
        return;
    }
    date->setDate(stored.date());
    if (time)
        time->setTime(stored.time());
}

} // namespace

frmHBPS::frmHBPS()
{
    setObjectName(QStringLiteral("frmHBPS"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(760, 470);
    // Key preview routes keystrokes to Form_KeyPress before the focused control, where Enter,
    // apostrophes and letter case are handled.
    setKeyPreview(true);

    fraDischarge = new QGroupBox(QStringLiteral("Discharge Information"), this);
    fraDischarge->setGeometry(8, 8, 360, 130);
    makeLabel(fraDischarge, QStringLiteral("Ordered Date"), QRect(12, 26, 110, 22));
    dtpOrder = makeDatePicker(fraDischarge, "dtpOrder", QRect(130, 24, 140, 24), DateDropDown::Calendar);
    makeLabel(fraDischarge, QStringLiteral("Ordered Time "), QRect(12, 60, 110, 22));
    dtpOrderTime = makeTimePicker(fraDischarge, "dtpOrderTime", QRect(130, 58, 140, 24), TimeShown::ToTheSecond);
    makeLabel(fraDischarge, QStringLiteral("Bill Up To"), QRect(12, 94, 110, 22));
    dtpBill = makeDatePicker(fraDischarge, "dtpBill", QRect(130, 92, 140, 24), DateDropDown::Calendar);

    fraOperation = new QGroupBox(QStringLiteral("Operation Information"), this);
    fraOperation->setGeometry(376, 8, 376, 160);
    makeLabel(fraOperation, QStringLiteral("Operation Date"), QRect(12, 26, 120, 22));
    dtpOperation = makeDatePicker(fraOperation, "dtpOperation", QRect(140, 24, 140, 24), DateDropDown::Calendar);
    makeLabel(fraOperation, QStringLiteral("Operation Time"), QRect(12, 58, 120, 22));
    dtpOperTime = makeTimePicker(fraOperation, "dtpOperTime", QRect(140, 56, 140, 24), TimeShown::ToTheSecond);
    makeLabel(fraOperation, QStringLiteral("Operation Procedure "), QRect(12, 88, 124, 22));
    txtOperation = textBox(fraOperation, "txtOperation", QRect(140, 86, 226, 64));

    fraDiagnosis = new QGroupBox(QStringLiteral("Medical Diagnosis"), this);
    fraDiagnosis->setGeometry(376, 172, 376, 110);
    txtMedDiagnosis = textBox(fraDiagnosis, "txtMedDiagnosis", QRect(10, 22, 356, 78));

    fraMedicalFees = new QGroupBox(QStringLiteral("Medical Fees"), this);
    fraMedicalFees->setGeometry(8, 144, 360, 270);
    // The run of 35 spaces sets the Amount heading apart from the doctor heading above the fees
    // box.
    lblMed = makeLabel(fraMedicalFees, QStringLiteral("Doctor' Name") + QString(35, QLatin1Char(' ')) + QStringLiteral("Amount"),
                   QRect(10, 20, 340, 20));
    lblMed->setObjectName(QStringLiteral("lblMed"));
    txtMedicalFees = textBox(fraMedicalFees, "txtMedicalFees", QRect(10, 42, 340, 218));

    fraRemarks = new QGroupBox(QStringLiteral("Remarks"), this);
    fraRemarks->setGeometry(376, 286, 376, 128);
    txtRemarks = textBox(fraRemarks, "txtRemarks", QRect(10, 22, 356, 96));

    // Left to right: Print to Billing, Save, Cancel.
    Command1.add(0, new QPushButton(QStringLiteral("Save"), this)).setGeometry(560, 426, 90, 30);
    // Print to Billing (index 1) sits leftmost but is hidden and disabled, so only Save and Cancel
    // can be clicked.
    Command1.add(1, new QPushButton(QStringLiteral("Print to Billing"), this)).setGeometry(460, 426, 96, 30);
    Command1.add(2, new QPushButton(QStringLiteral("Cancel"), this)).setGeometry(660, 426, 90, 30);
    Command1[1].setVisible(false);
    Command1[1].setEnabled(false);
    // No button becomes an automatic default, so Enter pressed in a box is not taken as a click;
    // Form_KeyPress moves the focus instead.
    for (QPushButton& button : Command1)
        button.setAutoDefault(false);
    // Every button reports its index to Command1_Click; Cancel (2) goes straight to Unload there.
    Command1.connectEach(&QPushButton::clicked, [this](int Index) { guard([this, Index] { Command1_Click(Index); })(); });

    // The focus cycle runs diagnosis, procedure, remarks, Save, Cancel, then the pickers and last
    // the fees box.
    setTabOrder(txtMedDiagnosis, txtOperation);
    setTabOrder(txtOperation, txtRemarks);
    setTabOrder(txtRemarks, &Command1[0]);
    setTabOrder(&Command1[0], &Command1[2]);
    setTabOrder(&Command1[2], dtpOrder);
    setTabOrder(dtpOrder, dtpOrderTime);
    setTabOrder(dtpOrderTime, dtpBill);
    setTabOrder(dtpBill, dtpOperation);
    setTabOrder(dtpOperation, dtpOperTime);
    setTabOrder(dtpOperTime, txtMedicalFees);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // The timer repeats every second until it is stopped; Form_Load starts it, and Timer1_Timer,
    // Command1_Click and Form_Unload stop it.
    connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1_Timer(); }));
}

void frmHBPS::showOpeningMoment()
{
    // One reading of the clock serves all five pickers, so their dates and times agree.
    const QDateTime now = Clock::workstationNow();
    for (QDateEdit* picker : {dtpOrder, dtpBill, dtpOperation})
        picker->setDate(now.date());
    for (QTimeEdit* picker : {dtpOrderTime, dtpOperTime})
        picker->setTime(now.time());
}

void frmHBPS::Form_Load()
{
    // A reopened window must not carry a previous admission's status or kept values, so they are
    // cleared before anything is loaded.
    m_recordStatus.clear();
    for (KeptValue<QDateTime>* moment : {&m_ordered, &m_billUpTo, &m_operation})
        moment->forget();
    for (KeptValue<QString>* text : {&m_diagnosis, &m_procedure, &m_medicalFees, &m_remarks})
        text->forget();
    // The opening moment is set before either loader runs; each loader overwrites only what it has
    // a value for.
    showOpeningMoment();
    if (!Check_Notice())
        loadAdmissionDefaults();
    // Started only after loading, so the first tick sees the status the order was read with.
    Timer1->start();
    txtMedDiagnosis->setFocus();
}

void frmHBPS::Form_Unload(int& Cancel)
{
    // Unloading is never refused here.
    Q_UNUSED(Cancel)
    Timer1->stop();
}

bool frmHBPS::Check_Notice()
{
    // The stored order for this admission number; an empty result means a new order, and nothing
    // in the window changes.
    const Recordset rs = sessionConnection().proc(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {AdmNum});
    if (rs.isEmpty())
        return false;
    // A date the order lacks shows as none, and stays none unless the clerk sets a day.
    const QDateTime billUpTo = SqlDate::read(rs.value(QStringLiteral("BillUpTo")));
    // Bill Up To has no time picker, so its shown value is read back as a day at midnight.
    showStoredDay(dtpBill, nullptr, billUpTo);
    // Each stored moment is kept with what the pickers show right after displaying it, so a picker
    // the clerk does not touch saves the stored moment unchanged.
    m_billUpTo.keep(billUpTo, pickedDay(dtpBill));
    const QDateTime operation = SqlDate::read(rs.value(QStringLiteral("OperationDate")));
    showStoredDay(dtpOperation, dtpOperTime, operation);
    m_operation.keep(operation, pickedMoment(dtpOperation, dtpOperTime));
    const QDateTime ordered = SqlDate::read(rs.value(QStringLiteral("OrderedDate")));
    showStoredDay(dtpOrder, dtpOrderTime, ordered);
    m_ordered.keep(ordered, pickedMoment(dtpOrder, dtpOrderTime));
    // The diagnosis and the procedure are shown as the order holds them: a save writes both.
    showKeptText(txtMedDiagnosis, m_diagnosis, rs.textOrEmpty(QStringLiteral("MedicalDiagnosis")));
    showKeptText(txtOperation, m_procedure, rs.textOrEmpty(QStringLiteral("OperationProcedure")));
    showKeptText(txtMedicalFees, m_medicalFees, rs.textOrEmpty(QStringLiteral("MedicalFees")));
    showKeptText(txtRemarks, m_remarks, rs.textOrEmpty(QStringLiteral("Remarks")));
    // Only the status is held outside a kept value; Timer1_Timer reads it.
    m_recordStatus = rs.textOrEmpty(QStringLiteral("RecordStatus"));
    return true;
}

void frmHBPS::loadAdmissionDefaults()
{
    clsAdmission* admission = session().Admission;
    QString hospNum;
    // Without an admission object, or when this admission cannot be opened, the window keeps the
    // opening moment and empty texts.
    if (!admission || !admission->OpenAdmission(AdmNum.trimmed(), hospNum))
        return;
    const QDate today = Clock::workstationToday();
    const QDateTime admitted = admission->AdmissionDate;
    if (admitted.isValid()) {
        // An admission dated after today (a clock set wrong) leaves today as the earliest day.
        const QDate earliest = std::min(admitted.date(), today);
        for (QDateEdit* picker : {dtpOrder, dtpBill, dtpOperation})
            picker->setMinimumDate(earliest);
        // Example: admitted two days ago at 14:30. No picker accepts a day before the admission
        // day, the operation date shows that day, both time pickers show 14:30, and the order and
        // bill dates then show today.
        dtpOperation->setDate(admitted.date());
        dtpOrderTime->setTime(admitted.time());
        dtpOperTime->setTime(admitted.time());
    }
    dtpOrder->setDate(today);
    dtpBill->setDate(today);
    // The admission's history prefills the diagnosis and procedure boxes as editable text.
    txtMedDiagnosis->setPlainText(admission->History.FinalDiagnosis);
    txtOperation->setPlainText(admission->History.Procedures);
}

void frmHBPS::Command1_Click(int Index)
{
    // The clerk's own command decides now: the announcement of a forwarded order cannot come
    // up over its message, nor close the window from inside it.
    Timer1->stop();
    if (Index == 0 || Index == 1) {
        // Save sends status "S" and Print to Billing "P"; every other value is built the same way
        // for both.
        const QString status = Index == 0 ? QStringLiteral("S") : QStringLiteral("P");
        // The signed-in user's employee code, or the session's employee code when no user object
        // is set.
        const QString clerk = session().CurrentUser ? session().CurrentUser->EmployeeCode() : session().CurrentEmployeeCode;
        // Positional parameters for the send procedure: admission, clerk, time of sending, ordered
        // moment, bill-up-to day, operation moment, diagnosis, procedure, fees, remarks, status.
        // Each kept value chooses between its stored value and the control's current one. The C
        // locale keeps the AM/PM markers in English.
        const QVariantList values{
            AdmNum,
            clerk,
            QLocale::c().toString(Clock::workstationNow(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
            sentMoment(m_ordered.toSave(pickedMoment(dtpOrder, dtpOrderTime)), QStringLiteral("M/d/yyyy h:mm:ss AP")),
            sentMoment(m_billUpTo.toSave(pickedDay(dtpBill)), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
            sentMoment(m_operation.toSave(pickedMoment(dtpOperation, dtpOperTime)), QStringLiteral("M/d/yyyy hh:mm:ss AP")),
            m_diagnosis.toSave(txtMedDiagnosis->toPlainText()),
            m_procedure.toSave(txtOperation->toPlainText()),
            m_medicalFees.toSave(txtMedicalFees->toPlainText()),
            m_remarks.toSave(txtRemarks->toPlainText()),
            status,
        };
        try {
            Conn& conn = sessionConnection();
            Transaction transaction(conn);
            clsAdmission* admission = session().Admission;
            // The hold check needs the admission object; without one the save stops with a
            // database error.
            if (!admission)
                throw DbError(QStringLiteral("The patient search is not connected."));
            // The hold on the admission is confirmed inside the transaction, before the order is
            // written; a hold taken elsewhere arrives as RecordLock::HeldElsewhere.
            admission->ConfirmHold(AdmNum);
            conn.proc(QStringLiteral("STATION..Nurse_SendDcrNotice"), values);
            // Commit is reached only when both the hold check and the send succeed.
            transaction.commit();
        } catch (const RecordLock::HeldElsewhere& refusal) {
            // A refused hold shows its own reason and leaves the window open with its values.
            MsgBox(refusal.description(), vbOKOnly | vbCritical);
            return;
        } catch (const DbError& error) {
            // The transaction is over before the message: the window keeps what the clerk typed.
            MsgBox(QStringLiteral("Error While Saving Discharged Notice  ") + error.description(), vbOKOnly);
            return;
        }
    }
    // Only a completed save or Cancel reaches here.
    Unload();
}

void frmHBPS::Timer1_Timer()
{
    // Any other status, the empty one included, leaves the timer ticking, and the check repeats
    // each second.
    if (m_recordStatus != QLatin1String("Y"))
        return;
    // Stopped before the message box so that no further tick repeats the announcement.
    Timer1->stop();
    MsgBox(QStringLiteral("The Patient`s Processing Sheet Has Been Forwarded To Billing..."), vbOKOnly);
    Unload();
}

void frmHBPS::Form_KeyPress(int& KeyAscii)
{
    // A focused button gets its keys unchanged.
    if (qobject_cast<QPushButton*>(focusWidget()))
        return;
    if (KeyAscii == 13) {
        // The box has its Enter (a new line in the multi-line boxes), then the focus moves on.
        SendTab();
    } else if (KeyAscii == '\'') {
        // A zero code drops the keystroke, so no apostrophe reaches a box.
        KeyAscii = 0;
    } else if (KeyAscii > 0) {
        // Every other character is uppercased before it reaches the control; for example 97 ('a')
        // becomes 65 ('A'). Zero and negative codes pass unchanged.
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
    }
}
