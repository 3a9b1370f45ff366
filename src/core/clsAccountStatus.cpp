/*
 * Totals an account's entries into the calculator's amounts, appends activity text to the
 * session's login record, and hands out the one calculator each session shares.
 * ComputeDebitCreditAndBalance reads every entry through one stored procedure and sums them in
 * locals. It copies the sums into the members only after the whole result has been read. The log
 * append reports its failures by message box, not by exception.
 */
#include "core/clsAccountStatus.h"

#include "core/Session.h"
#include "core/modFunctions.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"

// Worked example: the entries D 1000, C -300 PY, P MD 200 and P -50 give debit with fees 1200,
// credit with fees 350, payment 300 and credit without payment and deposit 50. That makes
// BalanceWithMedicalFees 850, BalanceWithoutMedicalFees 1000 - 300 = 700 and MedicalFeeTotal 200 -
// 50 = 150.
bool clsAccountStatus::ComputeDebitCreditAndBalance(const QString& AdmissionNumber, bool Inpatient)
{
    Recordset rs = sessionConnection().proc(QStringLiteral("Patient_Data..sp_transactions_with_doctor_related_entries"),
                                            {AdmissionNumber, Inpatient ? 1 : 2});
    Money creditWithMedicalFees, creditWithoutMedicalFees, debitWithMedicalFees, debitWithoutMedicalFees;
    Money medicalFeeDebit, medicalFeeCredit, payment, deposit;
    Money debitWithoutPaymentAndDeposit, creditWithoutPaymentAndDeposit;
    bool visited = false;
    for (; !rs.eof(); rs.MoveNext()) {
        visited = true;
        // Both codes are trimmed and upper-cased, so " c" and "C" mean the same side. A row whose
        // DrCr is none of C, D or P still counts as an entry but adds nothing.
        const QString drCr = TrimUpper(rs.textOrEmpty(QStringLiteral("DrCr")));
        const QString revenue = TrimUpper(rs.textOrEmpty(QStringLiteral("RevenueID")));
        // An amount that is null or no number counts as 0.
        const Money amount = rs.moneyOrZero(QStringLiteral("Amount"));
        if (drCr == QLatin1String("C")) {
            // Credits are carried as negative amounts; the totals hold them as positive.
            if (revenue == QLatin1String("PY"))
                payment -= amount;
            else if (revenue == QLatin1String("PP") || revenue == QLatin1String("DE"))
                deposit -= amount;
            else
                creditWithoutPaymentAndDeposit -= amount;
            creditWithMedicalFees -= amount;
            creditWithoutMedicalFees -= amount;
        } else if (drCr == QLatin1String("D")) {
            debitWithMedicalFees += amount;
            debitWithoutMedicalFees += amount;
            debitWithoutPaymentAndDeposit += amount;
        } else if (drCr == QLatin1String("P") && revenue == QLatin1String("MD")) {
            debitWithMedicalFees += amount;
            medicalFeeDebit += amount;
            debitWithoutPaymentAndDeposit += amount;
        } else if (drCr == QLatin1String("P")) {
            creditWithMedicalFees -= amount;
            medicalFeeCredit -= amount;
            creditWithoutPaymentAndDeposit -= amount;
        }
    }
    if (!visited)
        return false;

    m_CreditWithMedicalFees = creditWithMedicalFees;
    m_CreditWithoutMedicalFees = creditWithoutMedicalFees;
    m_DebitWithMedicalFees = debitWithMedicalFees;
    m_DebitWithoutMedicalFees = debitWithoutMedicalFees;
    m_MedicalFeeDebit = medicalFeeDebit;
    m_MedicalFeeCredit = medicalFeeCredit;
    m_Payment = payment;
    m_Deposit = deposit;
    m_DebitWithoutPaymentAndDeposit = debitWithoutPaymentAndDeposit;
    m_CreditWithoutPaymentAndDeposit = creditWithoutPaymentAndDeposit;
    m_BalanceWithMedicalFees = m_DebitWithMedicalFees - m_CreditWithMedicalFees;
    m_BalanceWithoutMedicalFees = m_DebitWithoutMedicalFees - m_CreditWithoutMedicalFees;
    m_MedicalFeeTotal = m_MedicalFeeDebit - m_MedicalFeeCredit;
    return true;
}

static void warnLogNotWritten(const QString& description)
{
    MsgBox(QStringLiteral("This activity could not be recorded in the user log.\n\n") + description, vbExclamation,
           QStringLiteral("User Log"));
}

void clsAccountStatus::Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks)
{
    try {
        Conn& conn = sessionConnection();
        try {
            // A missed log line must not cost the clerk the save it describes.
            conn.tolerate([&] {
                conn.callProc(QStringLiteral("Patient_Data..sp_Adm_UpdateLogRemarks"),
                              {strEmployeeCode, strRemarks, session().LogSequence});
            });
        } catch (const DbError& e) {
            // The warning goes to the connection's whenTransactionEnds instead of being shown
            // here. The description is copied into the lambda because e is gone by the time the
            // lambda runs.
            conn.whenTransactionEnds([description = e.description()] { warnLogNotWritten(description); });
        }
    } catch (const DbError& e) {
        // Reached when getting the session connection, or queuing the warning, raises DbError; the
        // warning is then shown at once.
        warnLogNotWritten(e.description());
    }
}

// Created on the first call and kept in the session's SharedAccountStatus, so every caller in the
// session reads the same amounts, for as long as that session value lives.
clsAccountStatus& AccountStatus()
{
    auto& shared = session().SharedAccountStatus;
    if (!shared)
        shared = std::make_unique<clsAccountStatus>();
    return *shared;
}
