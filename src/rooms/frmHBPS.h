#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeptValue.h"

#include <QPushButton>

class QDateEdit;
class QGroupBox;
class QLabel;
class QTextEdit;
class QTimeEdit;
class QTimer;

// "Discharge Order": the processing sheet the admitting section hands to the nurse station and
// billing for one confined admission (AdmNum, set before the window loads). It shows the stored
// order, or the admission's defaults when there is none, and Save writes it in one transaction:
// what the clerk left as the stored order shows it is saved as stored (its moments to the
// millisecond, its texts' line ends). A date the order lacks shows as "no date" and is saved as
// none until the clerk sets a day, today's included.
// An order billing has taken over ("Y") is announced about a second after opening, and the
// window closes.
class frmHBPS : public FormBase
{
    Q_OBJECT
public:
    frmHBPS();

    // The admission number, set by the caller before the window loads.
    QString AdmNum;

    // Reads the admission's order into the window; true when there is one.
    bool Check_Notice();
    // 0 Save, 1 Print to Billing (kept hidden), 2 Cancel.
    void Command1_Click(int Index);
    void Timer1_Timer();
    // The status the order had when the window loaded; empty without an order.
    QString recordStatus() const { return m_recordStatus; }

    QGroupBox* fraDischarge = nullptr;
    QDateEdit* dtpOrder = nullptr;
    QTimeEdit* dtpOrderTime = nullptr;
    QDateEdit* dtpBill = nullptr;
    QGroupBox* fraOperation = nullptr;
    QDateEdit* dtpOperation = nullptr;
    QTimeEdit* dtpOperTime = nullptr;
    QTextEdit* txtOperation = nullptr;
    QGroupBox* fraDiagnosis = nullptr;
    QTextEdit* txtMedDiagnosis = nullptr;
    QGroupBox* fraMedicalFees = nullptr;
    QLabel* lblMed = nullptr;
    QTextEdit* txtMedicalFees = nullptr;
    QGroupBox* fraRemarks = nullptr;
    QTextEdit* txtRemarks = nullptr;
    ControlArray<QPushButton> Command1{QStringLiteral("Command1")};
    QTimer* Timer1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    // Every picker at the moment the window opens.
    void showOpeningMoment();
    // The admission's defaults for a new order: its day as the earliest date, its time of day,
    // its final diagnosis and procedures. Nothing changes when the admission cannot be opened.
    void loadAdmissionDefaults();

    QString m_recordStatus;
    KeptValue<QDateTime> m_ordered;
    KeptValue<QDateTime> m_billUpTo;
    KeptValue<QDateTime> m_operation;
    KeptValue<QString> m_diagnosis;
    KeptValue<QString> m_procedure;
    KeptValue<QString> m_medicalFees;
    KeptValue<QString> m_remarks;
};
