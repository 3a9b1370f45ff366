// An admission referred from an emergency-room or out-patient visit: the visit's data copied
// into a new admission, and, when the admission is saved, the visit's unpaid balance moved to
// the admission's account and its vital signs, height and weight copied to the admission.

#include "admission/intake/frmAdmitPatient.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/sql/Money.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace {

// The visit's seafarer classification, trade, department and ship type.
const QString SeafarerVisit = QStringLiteral(
    "SELECT a.PHClass, b.PHClassification, a.TradeID, c.Trade, a.SeamanDeptOther, a.SeamanDeptID, d.Department, a.ShipType "
    "FROM Patient_Data.tbOutPatient a "
    "LEFT OUTER JOIN Build_File.tbPHClassification b ON a.PHClass = b.PHClassCode "
    "LEFT OUTER JOIN Build_File.tbCoTrade c ON a.TradeID = c.TradeID "
    "LEFT OUTER JOIN Build_File.tbCoSeamanDepartment d ON a.SeamanDeptID = d.DepartmentID "
    "WHERE a.IDNum = ?");

// The visit with its person responsible for the account, informant, clinical texts, company
// and ER doctor; a part the visit lacks comes back null.
const QString ReferringVisit = QStringLiteral(
    "SELECT a.ERNum, a.IDNum, b.GuarantorName, b.GuarantorAddress, b.GuarantorEmployer, b.GuarantorOccupation, "
    "b.GuarantorRelation, b.GuarantorTelNum, c.InformantName, c.InformantAddress, c.InformantOccupation, "
    "c.InformantRelation, c.InformantTelNum, d.Precautions, d.ChiefComplaints, e.AccountNum, e.Company, d.Findings, "
    "g.DoctorID, g.LastName AS DoctorLastName, g.FirstName AS DoctorFirstName, g.MiddleName AS DoctorMiddleName "
    "FROM Patient_Data.tbOutPatient a "
    "LEFT OUTER JOIN Patient_Data.tbPatientGuarantor b ON a.IDNum = b.IDNum "
    "LEFT OUTER JOIN Patient_Data.tbPatientInformant c ON a.IDNum = c.IDNum "
    "LEFT OUTER JOIN Patient_Data.tbOutPatientHistory d ON a.IDNum = d.IDNum "
    "LEFT OUTER JOIN Build_File.tbCoCompany e ON a.AccountNum = e.AccountNum "
    "LEFT OUTER JOIN Build_File.tbCoDoctor g ON a.DoctorID1 = g.DoctorID "
    "WHERE a.IDNum = ?");

constexpr int ERPatientType = 0;
constexpr int SelfPayPlan = 0;
constexpr int CompanyPlan = 1;

// "LAST, FIRST MIDDLE" of the ER doctor; empty when any part of the name is missing, as the
// joined name of the old statement was null then.
QString erDoctorName(const Recordset& visit)
{
    const QVariant last = visit.value(QStringLiteral("DoctorLastName"));
    const QVariant first = visit.value(QStringLiteral("DoctorFirstName"));
    const QVariant middle = visit.value(QStringLiteral("DoctorMiddleName"));
    if (last.isNull() || first.isNull() || middle.isNull())
        return {};
    return last.toString() + QStringLiteral(", ") + first.toString() + QLatin1Char(' ') + middle.toString();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The referring visit copied into a new admission

void frmAdmitPatient::LoadInfoFromER()
{
    Conn& conn = sessionConnection();
    const SiteSettings& site = siteSettings();
    if (site.SeaFarerEnabled) {
        const Recordset seafarer = conn.query(SeafarerVisit, {m_OPDIDNum});
        if (!seafarer.isEmpty())
            showColumns(seafarer, {
                {"PHClass", &txtPHClass[0]},
                {"PHClassification", &txtPHClass[1]},
                {"TradeID", &cboTrade[1]},
                {"Trade", &cboTrade[0]},
                {"SeamanDeptID", &cboDepartment[1]},
                {"Department", &cboDepartment[0]},
                {"SeamanDeptOther", &txtSeamansInfo[4]},
                {"ShipType", &txtSeamansInfo[3]},
            });
    }

    // A visit number that names no visit copies nothing.
    const Recordset visit = conn.query(ReferringVisit, {m_OPDIDNum});
    if (visit.isEmpty())
        return;
    // A visit of the emergency room makes the patient an ER patient, no longer a carried order.
    if (!visit.textOrEmpty(QStringLiteral("ERNum")).trimmed().isEmpty())
        selectOption(optPxType, ERPatientType);
    // Relations the list does not offer stay as typed text.
    showColumns(visit, {
        {"InformantName", &txtInformant[0]},
        {"InformantAddress", &txtInformant[1]},
        {"InformantOccupation", txtInformantOccupation},
        {"InformantRelation", cmbInformantRelation},
        {"InformantTelNum", &txtInformant[2]},
        {"GuarantorName", &txtGuarantor[0]},
        {"GuarantorAddress", &txtGuarantor[1]},
        {"GuarantorEmployer", &txtGuarantor[3]},
        {"GuarantorOccupation", txtGuarantorPosition},
        {"GuarantorRelation", cmbGuarantorRelation},
        {"GuarantorTelNum", &txtGuarantor[2]},
        {"Precautions", txtPrecautions},
        {"ChiefComplaints", txtChiefComplaint},
        {"Findings", txtDiagnosis},
    });

    // A visit charged to no company, or to the patient's own account, is the patient's own to
    // pay. The plan is chosen first: choosing it empties the account boxes.
    const QString& hospNum = handOver().CurrentHospNum;
    const QString account = visit.textOrEmpty(QStringLiteral("AccountNum"));
    if (account.trimmed().isEmpty() || account.trimmed() == hospNum) {
        selectOption(optHospPlan, SelfPayPlan);
        showFields({{&txtAccount[0], hospNum}, {&txtAccount[1], QStringLiteral("Personal")}});
    } else {
        selectOption(optHospPlan, CompanyPlan);
        showColumns(visit, {{"AccountNum", &txtAccount[0]}, {"Company", &txtAccount[1]}});
    }

    // At JAX the ER doctor becomes the attending doctor, without the doctor look-up.
    if (site.ClientName == QLatin1String("JAX")) {
        showFields({{&txtDoctor[0], visit.textOrEmpty(QStringLiteral("DoctorID"))}, {&txtDoctor[4], erDoctorName(visit)}});
        cmdDrType[0].setText(mnuAttendingPhys->text());
    }
}

// ---------------------------------------------------------------------------------------------
// The save's ER steps, inside its transaction: a failure raises, so the save rolls back whole

void frmAdmitPatient::ConsolidateERBill(const QString& idNum, const QString& opdIDNum)
{
    const HourglassCursor hourglass;
    Conn& conn = sessionConnection();
    // A visit billing has no row for owes nothing; a bill or payment that is null raises.
    const Recordset bill = conn.proc(QStringLiteral("Billing..sp_RURO_LoadConfinementBill_OutPatient"), {opdIDNum});
    Money balance;
    if (!bill.isEmpty())
        balance = bill.money(QStringLiteral("HospitalBill")) - bill.money(QStringLiteral("TotalPayment"));
    conn.proc(QStringLiteral("Billing..sp_BILLING_Consolidate"),
              {idNum, opdIDNum, handOver().CurrentHospNum, balance.toVariant(), session().CurrentUser->EmployeeCode()});
    m_erAccountConsolidated = true;
}

void frmAdmitPatient::tellAccountConsolidated()
{
    if (std::exchange(m_erAccountConsolidated, false))
        MsgBox(QStringLiteral("Account Successfully Consolidated."), vbInformation);
}

void frmAdmitPatient::GetVitalSignsFromOPD(const QString& idNum, const QString& opdIDNum)
{
    Conn& conn = sessionConnection();
    const Recordset visit = conn.query(QStringLiteral("SELECT A.IDNum, B.RespRate, B.PulseRate, B.Temperature, B.BP, A.Height, A.Weight "
                                                      "FROM Patient_Data.tbOutPatientHistory A "
                                                      "LEFT OUTER JOIN Station.tbNurseVitalSigns B ON A.IDNum = B.IDNum "
                                                      "WHERE A.IDNum = ?"),
                                       {opdIDNum});
    auto fromVisit = [&visit](const char* column) {
        return visit.isEmpty() ? QString() : visit.textOrEmpty(QLatin1String(column));
    };

    // A value the visit does not have leaves the admission's stored one as it is.
    const QString keepOrTake = QStringLiteral("%1 = COALESCE(NULLIF(CAST(? AS TEXT), ''), %1)");
    const QVariantList vitals{fromVisit("Temperature"), fromVisit("BP"), fromVisit("PulseRate"), fromVisit("RespRate")};
    if (conn.query(QStringLiteral("SELECT IDNum FROM Station.tbNurseVitalSigns WHERE IDNum = ?"), {idNum}).isEmpty())
        conn.execute(QStringLiteral("INSERT INTO Station.tbNurseVitalSigns (IDNum, Temperature, BP, PulseRate, RespRate) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     QVariantList{idNum} + vitals);
    else
        conn.execute(QStringLiteral("UPDATE Station.tbNurseVitalSigns SET %1, %2, %3, %4 WHERE IDNum = ?")
                         .arg(keepOrTake.arg(QStringLiteral("Temperature")), keepOrTake.arg(QStringLiteral("BP")),
                              keepOrTake.arg(QStringLiteral("PulseRate")), keepOrTake.arg(QStringLiteral("RespRate"))),
                     vitals + QVariantList{idNum});

    const QVariantList measures{fromVisit("Height"), fromVisit("Weight")};
    if (conn.query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"), {idNum}).isEmpty())
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, Height, Weight) VALUES (?, ?, ?)"),
                     QVariantList{idNum} + measures);
    else
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatientHistory SET %1, %2 WHERE IDNum = ?")
                         .arg(keepOrTake.arg(QStringLiteral("Height")), keepOrTake.arg(QStringLiteral("Weight"))),
                     measures + QVariantList{idNum});
}
