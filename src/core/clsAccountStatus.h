#pragma once

#include "platform/sql/Money.h"

#include <QString>

// The account calculator: adds up an admission's account entries into debits, credits,
// payments, deposits, doctors' fees and balances, held for the caller to read after a
// successful computation. It also carries the user-activity log append.
class clsAccountStatus
{
public:
    void setCreditWithoutPaymentAndDeposit(Money value) { m_CreditWithoutPaymentAndDeposit = value; }
    Money CreditWithoutPaymentAndDeposit() const { return m_CreditWithoutPaymentAndDeposit; }
    void setDebitWithoutPaymentAndDeposit(Money value) { m_DebitWithoutPaymentAndDeposit = value; }
    Money DebitWithoutPaymentAndDeposit() const { return m_DebitWithoutPaymentAndDeposit; }
    void setDeposit(Money value) { m_Deposit = value; }
    Money Deposit() const { return m_Deposit; }
    void setPayment(Money value) { m_Payment = value; }
    Money Payment() const { return m_Payment; }

    // Reads the account of an admission (Inpatient) or a visit and sets every amount; false,
    // with the amounts left as they were, when the account has no entries. A failing
    // statement raises DbError and also leaves the amounts as they were.
    bool ComputeDebitCreditAndBalance(const QString& AdmissionNumber, bool Inpatient);

    void setBalanceWithoutMedicalFees(Money value) { m_BalanceWithoutMedicalFees = value; }
    Money BalanceWithoutMedicalFees() const { return m_BalanceWithoutMedicalFees; }
    void setMedicalFeeTotal(Money value) { m_MedicalFeeTotal = value; }
    Money MedicalFeeTotal() const { return m_MedicalFeeTotal; }
    void setMedicalFeeCredit(Money value) { m_MedicalFeeCredit = value; }
    Money MedicalFeeCredit() const { return m_MedicalFeeCredit; }
    void setMedicalFeeDebit(Money value) { m_MedicalFeeDebit = value; }
    Money MedicalFeeDebit() const { return m_MedicalFeeDebit; }
    void setBalanceWithMedicalFees(Money value) { m_BalanceWithMedicalFees = value; }
    Money BalanceWithMedicalFees() const { return m_BalanceWithMedicalFees; }
    void setDebitWithoutMedicalFees(Money value) { m_DebitWithoutMedicalFees = value; }
    Money DebitWithoutMedicalFees() const { return m_DebitWithoutMedicalFees; }
    void setDebitWithMedicalFees(Money value) { m_DebitWithMedicalFees = value; }
    Money DebitWithMedicalFees() const { return m_DebitWithMedicalFees; }
    void setCreditWithoutMedicalFees(Money value) { m_CreditWithoutMedicalFees = value; }
    Money CreditWithoutMedicalFees() const { return m_CreditWithoutMedicalFees; }
    void setCreditWithMedicalFees(Money value) { m_CreditWithMedicalFees = value; }
    Money CreditWithMedicalFees() const { return m_CreditWithMedicalFees; }
    void setIdNum(const QString& value) { m_IdNum = value; }
    QString IdNum() const { return m_IdNum; }

    // Appends an activity text to this session's own open login record (LogSequence). With
    // no open record nothing is written; a failure is shown as a failure of the log alone,
    // so the save that came before stays a success.
    void Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks);

private:
    QString m_IdNum;
    Money m_CreditWithMedicalFees;
    Money m_CreditWithoutMedicalFees;
    Money m_DebitWithMedicalFees;
    Money m_DebitWithoutMedicalFees;
    Money m_BalanceWithMedicalFees;
    Money m_BalanceWithoutMedicalFees;
    Money m_MedicalFeeDebit;
    Money m_MedicalFeeCredit;
    Money m_MedicalFeeTotal;
    Money m_Payment;
    Money m_Deposit;
    Money m_DebitWithoutPaymentAndDeposit;
    Money m_CreditWithoutPaymentAndDeposit;
};

// The session's shared instance, created on first use; every save logs through it.
clsAccountStatus& AccountStatus();
