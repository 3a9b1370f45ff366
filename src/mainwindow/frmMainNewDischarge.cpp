// The commands that end an admission: the discharge with its billing-date check, the revoke of
// an admission made in error and the revoke of today's discharge.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/LookupHelpers.h"
#include "core/RoomCheck.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/clsAccountStatus.h"
#include "platform/components/clsAdmission.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/ui/Prompt.h"
#include "rooms/frmDischarge.h"

#include <QScopedValueRollback>

namespace {

// How often the clock's hour changes from one time to the other.
qint64 clockHoursBetween(const QDateTime& from, const QDateTime& to)
{
    auto hourOf = [](const QDateTime& t) { return QDateTime(t.date(), QTime(t.time().hour(), 0)); };
    return hourOf(from).secsTo(hourOf(to)) / 3600;
}

// Billing still holds the visit's balance on the admission. An admission from a referral keeps
// its visit number whether or not the site consolidates accounts, so the number alone does not
// make the account consolidated.
bool hasOpenConsolidation(const QString& IDNum)
{
    return !sessionConnection()
                .query(QStringLiteral("SELECT IDNum FROM Billing.tbConsolidation WHERE IDNum = ? AND UnconsolidatedAt IS NULL LIMIT 1"),
                       {IDNum})
                .isEmpty();
}

QString clerkCode()
{
    return session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString();
}

// The clerk types the password again; the code cannot be changed.
bool passwordConfirmed()
{
    const QString clerk = clerkCode();
    return !clerk.isEmpty() && session().CurrentUser->ValidateUserID(clerk, false) == clerk;
}

void showApplicationError(const DbError& error, const char* handler, int line)
{
    MsgBox(error.description() + QStringLiteral("\nin Admission.frmMainNew.") + QLatin1String(handler)
               + QStringLiteral(" at line ") + QString::number(line),
           vbOKOnly | vbExclamation, QStringLiteral("Application Error"));
}

const QString SureToRevoke = QStringLiteral("Are you sure you want to revoke this admission.");

// A watcher still staying with the admission keeps it from being revoked, as from being
// discharged: once the admission is gone the watcher window cannot find him, and his bed would
// stay taken. True, after telling the clerk, when one stays.
bool refusedForWatcher(const QString& IDNum)
{
    if (!DischargeRecords::watcherStaying(sessionConnection(), IDNum))
        return false;
    MsgBox(QStringLiteral("Cannot revoke admission, Discharge first the patient's watcher!"), vbOKOnly, QStringLiteral("WARNING"));
    return true;
}

// A revoke the database refused wrote nothing: a watcher admitted at another workstation since
// the check, or the admission gone.
void tellRevokeRefused(const QString& IDNum)
{
    if (!refusedForWatcher(IDNum))
        MsgBox(QStringLiteral("Unable to revoke admission..."), vbOKOnly | vbCritical);
}

} // namespace

void frmMainNew::wireDischargeCommands()
{
    wireCommand(QStringLiteral("mnuAdmissionDischarge"), [this] { mnuAdmissionDischarge_Click(); });
    wireCommand(QStringLiteral("mnuAdmissionRevokeAdm"), [this] { mnuAdmissionRevokeAdm_Click(); });
    wireCommand(QStringLiteral("mnuAdmissionRevokeDcr"), [this] { mnuAdmissionRevokeDcr_Click(); });
}

clsAccountStatus& frmMainNew::MainAccountStatus()
{
    if (!m_mainAccountStatus)
        m_mainAccountStatus = std::make_shared<clsAccountStatus>();
    return *m_mainAccountStatus;
}

void frmMainNew::mnuAdmissionDischarge_Click()
{
    if (!ValidateSelectedPatient())
        return;
    {
        const SelectedAdmissionHold hold;
        const QScopedValueRollback childOpen(ChildFormOpen, true);
        if (siteSettings().AllowDischargewithoutBillingDate)
            FormBase::shared<frmDischarge>().Show(true);
        else
            Procedure_CheckPatientBillDate();
    }
    LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1"));
}

void frmMainNew::Procedure_CheckPatientBillDate()
{
    const QString IDNum = handOver().CurrentIDNum.trimmed();
    const Recordset rs = sessionConnection().query(
        QStringLiteral("SELECT HospNum, IDNum, BillingDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {IDNum});
    // An empty billing date is no billing date.
    if (rs.isEmpty() || !SqlDate::read(rs.value(QStringLiteral("BillingDate"))).isValid()) {
        const QString hospNum = rs.isEmpty() ? GetSelectedHospNum() : rs.textOrEmpty(QStringLiteral("HospNum"));
        MsgBox(GetCompleteName(hospNum) + QStringLiteral(" is not yet billed. Please refer to credit and collection"),
               vbOKOnly | vbCritical, QStringLiteral("DISCHARGE PATIENT"));
        return;
    }
    FormBase::shared<frmDischarge>().Show(true);
}

// The account as the revoke would find it. A consolidated account is unconsolidated for the
// reading only: the reading's transaction is rolled back, and the revoke unconsolidates again
// in its own.
frmMainNew::RevokeAccount frmMainNew::revokeAccount(const QString& IDNum, const QString& hospNum, bool consolidated)
{
    Conn& conn = sessionConnection();
    clsAccountStatus& account = MainAccountStatus();
    RevokeAccount found;
    {
        Transaction reading(conn);
        if (consolidated)
            conn.proc(QStringLiteral("Billing..sp_BILLING_UnConsolidate"), {IDNum, hospNum, clerkCode()});
        found.hasEntries = account.ComputeDebitCreditAndBalance(IDNum, true);
    }
    if (!found.hasEntries)
        return found;
    const Money balance = account.DebitWithoutPaymentAndDeposit() - account.CreditWithoutPaymentAndDeposit()
                          - (account.Deposit() + account.Payment());
    // What shows as 0.00 is clear.
    found.balanceOpen = balance.toString(2) != QLatin1String("0.00") && balance.toString(2) != QLatin1String("-0.00");
    found.paid = account.Payment() != Money() || account.Deposit() != Money();
    return found;
}

// The revoke in one transaction: the unconsolidation of a consolidated account, the copy for
// the revoke report, the revoke (through the admission object for a plain account with
// entries) and the clerk's remarks. False when the admission object or the revoke procedure
// refused; nothing is then written.
bool frmMainNew::revokeAdmission(const QString& IDNum, const QString& hospNum, const QString& remarks, bool consolidated,
                                 bool byAdmissionObject)
{
    Conn& conn = sessionConnection();
    const QString clerk = clerkCode();
    Transaction transaction(conn);
    session().Admission->ConfirmHold(IDNum);
    if (consolidated)
        conn.proc(QStringLiteral("Billing..sp_BILLING_UnConsolidate"), {IDNum, hospNum, clerk});
    conn.proc(QStringLiteral("Patient_data..sp_adm_RevokeAdmission_Report"), {IDNum});
    const bool revoked = byAdmissionObject
                             ? session().Admission->RevokeAdmission()
                             : conn.proc(QStringLiteral("Patient_Data..sp_Adm_RevokeAdmission"), {IDNum, clerk})
                                       .integer(QStringLiteral("Revoked"))
                                   == 1;
    if (!revoked)
        return false;
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbpatient_Revoke_Report SET Remarks = ? WHERE IDNum = ?"),
                 {remarks, IDNum});
    transaction.commit();
    return true;
}

void frmMainNew::mnuAdmissionRevokeAdm_Click()
{
    int line = 1;
    try {
        if (!ValidateSelectedPatient())
            return;
        const SelectedAdmissionHold hold;
        const clsAdmission& admission = *session().Admission;
        const QString IDNum = admission.IDNumber;
        const QString hospNum = admission.HospitalNumber;

        line = 3;
        RefreshServerDate();
        if (clockHoursBetween(admission.AdmissionDate, session().CurrentDate) > 24) {
            MsgBox(QStringLiteral("Revoke admission can only be done within 24 hours from admission. Please call your system "
                                  "administratror for assistance...Thank you."),
                   vbOKOnly | vbCritical);
            return;
        }
        if (refusedForWatcher(IDNum))
            return;

        line = 4;
        const QString remarks = InputBox(QStringLiteral("Please enter revoke admission remarks.")).value_or(QString()).trimmed();
        if (remarks.isEmpty()) {
            MsgBox(QStringLiteral("Please Enter Remarks"), vbOKOnly | vbCritical);
            return;
        }

        line = 5;
        const bool consolidated = !GetOPDIDNum(IDNum).trimmed().isEmpty() && hasOpenConsolidation(IDNum);
        if (consolidated) {
            line = 6;
            if (MsgBox(SureToRevoke, vbYesNo | vbQuestion) != vbYes)
                return;
            if (MsgBox(QStringLiteral("Patient has consolidated account, Do you want to continue and unconsolidate account? ."),
                       vbYesNo | vbQuestion)
                != vbYes) {
                MsgBox(QStringLiteral("Patients Account should be uncosolidated before revoking.. "), vbOKOnly | vbCritical);
                return;
            }
            const RevokeAccount account = revokeAccount(IDNum, hospNum, true);
            if (account.hasEntries && account.balanceOpen) {
                MsgBox(QStringLiteral("Patient's bill unconsolidated,Please request billing section to clear the patient's "
                                      "inpaitent bill before revoking this admission..."),
                       vbOKOnly | vbCritical);
                return;
            }
            if (account.hasEntries && account.paid) {
                MsgBox(QStringLiteral("Unable to revoke admission with payment..."), vbOKOnly | vbInformation);
                return;
            }
            if (!passwordConfirmed()) {
                MsgBox(QStringLiteral("Wrong Password"), vbOKOnly | vbCritical);
                return;
            }
            if (!revokeAdmission(IDNum, hospNum, remarks, true, false)) {
                tellRevokeRefused(IDNum);
                return;
            }
            MsgBox(QStringLiteral("Account successfully unconsolidated and revoked..."), vbOKOnly | vbInformation);
            Form_Activate();
            return;
        }

        line = 7;
        const RevokeAccount account = revokeAccount(IDNum, hospNum, false);
        if (account.hasEntries && account.balanceOpen) {
            MsgBox(QStringLiteral("Please request billing section to clear the patient's bill before revoking this admission..."),
                   vbOKOnly | vbCritical);
            return;
        }
        if (account.hasEntries && account.paid) {
            MsgBox(QStringLiteral("Unable to revoke admission with payment..."), vbOKOnly | vbInformation);
            return;
        }
        if (MsgBox(SureToRevoke, vbYesNo | vbQuestion) != vbYes)
            return;
        if (!passwordConfirmed()) {
            MsgBox(QStringLiteral("Wrong Password"), vbOKOnly | vbCritical);
            return;
        }
        if (!revokeAdmission(IDNum, hospNum, remarks, false, account.hasEntries)) {
            tellRevokeRefused(IDNum);
            return;
        }
        MsgBox(QStringLiteral("Admission successfully revoked..."), account.hasEntries ? vbOKOnly | vbInformation : vbOKOnly);
        Form_Activate();
    } catch (const RecordLock::HeldElsewhere& refusal) {
        MsgBox(refusal.description(), vbOKOnly | vbCritical);
    } catch (const DbError& error) {
        showApplicationError(error, "mnuAdmissionRevokeAdm_Click", line);
    }
}

void frmMainNew::mnuAdmissionRevokeDcr_Click()
{
    int line = 1;
    try {
        if (!ValidateSelectedPatient())
            return;
        const SelectedAdmissionHold hold;
        const clsAdmission& admission = *session().Admission;

        line = 2;
        if (!admission.DischargeDate.isValid())
            return;
        line = 3;
        // The discharge was dated by the server's clock: its today decides, whatever this
        // workstation's clock reads.
        if (admission.DischargeDate.date() != sessionConnection().serverNow().date()) {
            MsgBox(QStringLiteral("Sorry! It is not allowed to restore an admission if discharge date is not equal to the "
                                  "current date..."),
                   vbOKOnly | vbCritical);
            return;
        }
        line = 4;
        if (MsgBox(QStringLiteral("Are you sure you want to restore this admission?"), vbYesNo | vbQuestion) != vbYes)
            return;
        line = 5;
        // The patient takes a bed again: his room is checked as every placement checks a room,
        // the clerk's answers given before the save's transaction opens.
        const QString room = admission.Room.RoomID;
        // What the clerk decided here is this command's alone, as a window's is.
        RoomCheckNote roomCheck;
        if (!CheckRoomAvailability(room, QString(), roomCheck))
            return;
        QString additionalBed = roomCheck.additionalBedFlag();
        QString confinedUnder;
        for (;;) {
            bool roomFull = false;
            {
                Conn& conn = sessionConnection();
                Transaction transaction(conn);
                session().Admission->ConfirmHold(admission.IDNumber);
                const Recordset restored =
                    conn.proc(QStringLiteral("Patient_Data..sp_Adm_RevokeDischarge"), {admission.IDNumber, clerkCode(), additionalBed});
                confinedUnder = restored.textOrEmpty(QStringLiteral("ConfinedUnder"));
                roomFull = restored.integer(QStringLiteral("RoomFull")) == 1;
                if (!roomFull) {
                    if (confinedUnder.isEmpty())
                        RevokePendingReservation(conn, room, roomCheck);
                    transaction.commit();
                }
            }
            if (!roomFull)
                break;
            // Another workstation took the last bed after the check.
            if (MsgBox(QStringLiteral("Warning! The room is fully occupied, do you want an additional bed to this room?"),
                       vbYesNo | vbQuestion)
                != vbYes)
                return;
            additionalBed = QStringLiteral("1");
        }
        // Another workstation has admitted the patient again since the list was loaded.
        if (!confinedUnder.isEmpty()) {
            MsgBox(QStringLiteral("This patient is confined again under admission ") + confinedUnder
                       + QStringLiteral(". The discharge cannot be restored."),
                   vbOKOnly | vbCritical);
            return;
        }
        line = 6;
        MsgBox(QStringLiteral("Admission successfully restored..."), vbOKOnly);
        line = 7;
        Form_Activate();
    } catch (const RecordLock::HeldElsewhere& refusal) {
        MsgBox(refusal.description(), vbOKOnly | vbCritical);
    } catch (const DbError& error) {
        showApplicationError(error, "mnuAdmissionRevokeDcr_Click", line);
    }
}
