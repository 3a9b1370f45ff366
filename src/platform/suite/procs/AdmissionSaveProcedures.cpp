#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/suite/DischargeRecords.h"
#include "platform/suite/Suite.h"


#include <utility>

namespace {

using Procedures::argTrimmed;

using Columns = QList<std::pair<QString, QVariant>>;

// A newborn choice: "" is no choice (NULL), any other text its number.
QVariant optionalFlag(const QVariantList& args, int n)
{
    const QString text = argTrimmed(args, n);
    return text.isEmpty() ? QVariant() : QVariant(text.toInt());
}

// Updates the row of the key, or inserts it with the key and insertOnly when there is none.
// True when the row was inserted.
bool saveRow(Conn& conn, const QString& table, const QString& keyColumn, const QString& key, const Columns& columns,
             const Columns& insertOnly = {})
{
    QStringList assignments;
    QVariantList values;
    for (const auto& [column, value] : columns) {
        assignments << column + QStringLiteral(" = ?");
        values << value;
    }
    if (conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, assignments.join(QStringLiteral(", ")), keyColumn),
                     values << key)
        > 0)
        return false;
    QStringList names{keyColumn};
    QVariantList inserted{key};
    for (const auto& [column, value] : columns + insertOnly) {
        names << column;
        inserted << value;
    }
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, names.join(QStringLiteral(", ")), QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                 inserted);
    return true;
}

// The admission date and time as the save sends it: "MM/dd/yyyy hh:mm AM", or a stored moment
// kept whole.
QDateTime admissionMoment(const QString& text)
{
    const QDateTime moment = Procedures::sentMoment(text, QStringLiteral("MM/dd/yyyy hh:mm AP"));
    if (!moment.isValid())
        throw DbError(QStringLiteral("The admission date \"%1\" is not a date.").arg(text));
    return moment;
}

QString hospNumOfAdmission(Conn& conn, const QString& idNum)
{
    const Recordset rs = conn.query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    if (rs.isEmpty())
        throw DbError(QStringLiteral("There is no admission %1.").arg(idNum));
    return rs.textOrEmpty(QStringLiteral("HospNum"));
}

// The free beds of the rooms an admission left and took.
void recountBeds(Conn& conn, const QString& roomBefore, const QString& roomNow)
{
    DischargeRecords::recountBeds(conn, roomBefore, roomNow);
}

// The admission with its extension, clinical texts, informant and guarantor: inserted for a new
// number, updated for one on file (the new/old patient code and the admitting clerk stay as the
// admission was made: the reports count admissions by that code). Arguments, in
// order: IDNum, HospNum, account, plan, medicare type, patient code, admission date and time,
// service, attending 1, attending 2, admitting, referring doctor, clerk, referred from, age,
// room, VIP, confidential, how admitted, patient class, guarantor name, address, employer and
// telephone, diagnosis, chief complaint, impression, informant name, address, relation and
// telephone, room rate, with doctor's order, remarks, additional bed. A patient coming into a
// room without an additional bed, when the room has been filled since the clerk's room check,
// raises DischargeRecords::RoomFilled.
ProcResult updatePatient(Conn& conn, const QVariantList& args)
{
    const QString idNum = argTrimmed(args, 0);
    const QString hospNum = argTrimmed(args, 1);
    if (idNum.isEmpty() || hospNum.isEmpty())
        throw DbError(QStringLiteral("An admission needs its admission and hospital numbers."));
    auto text = [&args](int n) { return Procedures::arg(args, n); };
    const Recordset before = conn.query(QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    const QString roomBefore = before.isEmpty() ? QString() : before.textOrEmpty(QStringLiteral("RoomID"));

    saveRow(conn, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), idNum,
            {{QStringLiteral("HospNum"), hospNum},
             {QStringLiteral("AccountNum"), text(2)},
             {QStringLiteral("HospPlan"), text(3)},
             {QStringLiteral("MedicareType"), text(4)},
             {QStringLiteral("AdmDate"), admissionMoment(text(6))},
             {QStringLiteral("ServiceID"), text(7)},
             {QStringLiteral("AttendingDr1"), text(8)},
             {QStringLiteral("AttendingDr2"), text(9)},
             {QStringLiteral("AdmittingDr"), text(10)},
             {QStringLiteral("ReferringDr"), text(11)},
             {QStringLiteral("ReferredFrom"), text(13)},
             {QStringLiteral("Age"), text(14)},
             {QStringLiteral("RoomID"), text(15)},
             {QStringLiteral("VIP"), Procedures::argFlag(args, 16)},
             {QStringLiteral("RoomRate"), QVariant::fromValue(Procedures::argMoney(args, 31))},
             {QStringLiteral("WithDrOrder"), Procedures::argFlag(args, 32)},
             {QStringLiteral("Remarks"), text(33)},
             {QStringLiteral("AdditionalBed"), text(34)}},
            {{QStringLiteral("PatientCode"), text(5)}, {QStringLiteral("AdmittingClerk"), text(12)}});
    saveRow(conn, QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("IDNum"), idNum,
            {{QStringLiteral("Confidential"), Procedures::argFlag(args, 17)},
             {QStringLiteral("HowAdmitted"), text(18)},
             {QStringLiteral("PatientClass"), text(19)}});
    saveRow(conn, QStringLiteral("Patient_Data.tbPatientGuarantor"), QStringLiteral("IDNum"), idNum,
            {{QStringLiteral("GuarantorName"), text(20)},
             {QStringLiteral("GuarantorAddress"), text(21)},
             {QStringLiteral("GuarantorEmployer"), text(22)},
             {QStringLiteral("GuarantorTelNum"), text(23)}});
    saveRow(conn, QStringLiteral("Patient_Data.tbPatientHistory"), QStringLiteral("IDNum"), idNum,
            {{QStringLiteral("AdmDiagnosis"), text(24)},
             {QStringLiteral("ChiefComplaint"), text(25)},
             {QStringLiteral("AdmImpression"), text(26)}});
    saveRow(conn, QStringLiteral("Patient_Data.tbPatientInformant"), QStringLiteral("IDNum"), idNum,
            {{QStringLiteral("InformantName"), text(27)},
             {QStringLiteral("InformantAddress"), text(28)},
             {QStringLiteral("InformantRelation"), text(29)},
             {QStringLiteral("InformantTelNum"), text(30)}});
    recountBeds(conn, roomBefore, text(15));
    // A patient who comes into the room in a bed of its own: a new admission, or an edit that
    // moves him. The room check was made before the save began.
    const QString room = text(15).trimmed();
    if (text(34).trimmed() != QLatin1String("1") && !room.isEmpty()
        && roomBefore.trimmed().compare(room, Qt::CaseInsensitive) != 0)
        DischargeRecords::confirmRegularBed(conn, room);
    return {};
}

// The admission's added information; the patient's own items go to the master records of the
// admission's patient. Arguments, in order: IDNum, package, admission type, clerk, senior
// citizen, admission kit, senior citizen's ID, outborn, well baby, mother's admission, transfer
// fee, caesarian delivery, notice of admission, cellphone, e-mail, spouse's employer, guarantor's
// relation, GSIS, SSS, plan, spouse's position, address and telephone, father's and mother's
// occupation, position at the employer, informant's and guarantor's occupation, account II,
// transient, DTR.
ProcResult updateAddedInfo(Conn& conn, const QVariantList& args)
{
    const QString idNum = argTrimmed(args, 0);
    const QString hospNum = hospNumOfAdmission(conn, idNum);
    auto text = [&args](int n) { return Procedures::arg(args, n); };
    auto flag = [&args](int n) { return Procedures::argFlag(args, n); };

    saveRow(conn, QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("IDNum"), idNum,
            {{QStringLiteral("PackageID"), text(1)},
             {QStringLiteral("AdmissionTypeID"), text(2)},
             {QStringLiteral("SeniorCitizen"), flag(4)},
             {QStringLiteral("NoticeOfAdmID"), text(12)},
             {QStringLiteral("Transient"), flag(29)},
             {QStringLiteral("DTR"), flag(30)}});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET WithAdmissionKit = ?, isOutBorn = ?, isWellBaby = ?, "
                                "MotherIDNum = ?, WithTransferFee = ?, isCaesarianDelivery = ?, AccountNumII = ? "
                                "WHERE IDNum = ?"),
                 {flag(5), optionalFlag(args, 7), optionalFlag(args, 8), text(9), flag(10), optionalFlag(args, 11), text(28), idNum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET SeniorCitizenID = ?, CellNum = ?, EmailAddress = ?, "
                                "GSISNum = ?, SSSNum = ? WHERE HospNum = ?"),
                 {text(6), text(13), text(14), text(17), text(18), hospNum});
    saveRow(conn, QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), hospNum,
            {{QStringLiteral("SpouseEmpName"), text(15)},
             {QStringLiteral("SpousePosition"), text(20)},
             {QStringLiteral("SpouseAddress"), text(21)},
             {QStringLiteral("SpouseTelNum"), text(22)},
             {QStringLiteral("FatherOccupation"), text(23)},
             {QStringLiteral("MotherOccupation"), text(24)},
             {QStringLiteral("EmployerPosition"), text(25)}});
    saveRow(conn, QStringLiteral("Patient_Data.tbPatientInformant"), QStringLiteral("IDNum"), idNum,
            {{QStringLiteral("InformantOccupation"), text(26)}});
    saveRow(conn, QStringLiteral("Patient_Data.tbPatientGuarantor"), QStringLiteral("IDNum"), idNum,
            {{QStringLiteral("GuarantorRelation"), text(16)}, {QStringLiteral("GuarantorOccupation"), text(27)}});
    return {};
}

// Arguments: admission number, the four choices side by side ("0101"). A number not on file
// changes nothing.
ProcResult updateSMSNotification(Conn& conn, const QVariantList& args)
{
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET SMSnotification = ? WHERE IDNum = ?"),
                 {argTrimmed(args, 1), argTrimmed(args, 0)});
    return {};
}

// Arguments: hospital number, card number.
ProcResult saveSmartCard(Conn& conn, const QVariantList& args)
{
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET CardNumber = ? WHERE HospNum = ?"),
                 {argTrimmed(args, 1), argTrimmed(args, 0)});
    return {};
}

// Moves an admission and every row kept under its number to a new number. Arguments: the new
// number, the old one.
ProcResult updateIDNum(Conn& conn, const QVariantList& args)
{
    const QString newNumber = argTrimmed(args, 0);
    const QString oldNumber = argTrimmed(args, 1);
    if (newNumber.isEmpty() || oldNumber.isEmpty())
        throw DbError(QStringLiteral("A renumbering needs the new and the old admission number."));
    static const std::pair<const char*, const char*> keyed[] = {
        {"Patient_Data.tbPatient", "IDNum"},           {"Patient_Data.tbPatient2", "IDNum"},
        {"Patient_Data.tbPatientHistory", "IDNum"},    {"Patient_Data.tbPatientInformant", "IDNum"},
        {"Patient_Data.tbPatientGuarantor", "IDNum"},  {"Patient_Data.tbAdmDoctor", "IDNum"},
        {"Patient_Data.tbAdmAdmitBabyLogs", "IDNum"},  {"Patient_Data.tbAdmUpdateLog", "IDNum"},
        {"Patient_Data.tbAdmDietRequest", "IDNum"},    {"Patient_Files.tbdbimage", "IDKEY"},
    };
    for (const auto& [table, column] : keyed)
        conn.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(column)),
                     {newNumber, oldNumber});
    return {};
}

// A diet request for the dietary department. Arguments: kind ("1" on file, "2" new), hospital
// number, admission number, diet, admission date as sent, remarks, user.
ProcResult dietaryCommunication(Conn& conn, const QVariantList& args)
{
    auto text = [&args](int n) { return Procedures::arg(args, n); };
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmDietRequest "
                                "(Kind, HospNum, IDNum, DietID, AdmDate, DietRemarks, UserID, RequestedAt) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {text(0), text(1), text(2), text(3), text(4), text(5), text(6), conn.serverNow()});
    return {};
}

// Marks the visit's admission request admitted. Arguments: the visit, the hospital number.
ProcResult updateStatusERCommunication(Conn& conn, const QVariantList& args)
{
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbER_Admitting_Communication SET RecordStatus = 'A' "
                                "WHERE OPDIDNum = ? AND HospNum = ?"),
                 {argTrimmed(args, 0), argTrimmed(args, 1)});
    return {};
}

// One newborn log row. Arguments: hospital number, admission number, tag "Y", "N" or "".
ProcResult saveAdmitBabyLogs(Conn& conn, const QVariantList& args)
{
    const QString tag = argTrimmed(args, 2);
    const QString remarks = tag == QLatin1String("Y") ? QStringLiteral("WellBaby")
                            : tag == QLatin1String("N") ? QStringLiteral("SickBaby")
                                                        : QString();
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmAdmitBabyLogs (HospNum, IDNum, Tag, Remarks, LogDate) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {argTrimmed(args, 0), argTrimmed(args, 1), tag, remarks, conn.serverNow()});
    return {};
}

// One change-log row at the server's time. Arguments: hospital number, admission number,
// employee code, text.
ProcResult updateLogfile(Conn& conn, const QVariantList& args)
{
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmUpdateLog (HospNum, IDNum, EmployeeID, TransDate, Remarks) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {argTrimmed(args, 0), argTrimmed(args, 1), Procedures::arg(args, 2), conn.serverNow(), Procedures::arg(args, 3)});
    return {};
}

} // namespace

void registerAdmissionSaveProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    Procedures::add(db, QStringLiteral("sp_Adm_UpdatePatient"), updatePatient);
    Procedures::add(db, QStringLiteral("sp_Adm_UpdateAddedInfo"), updateAddedInfo);
    Procedures::add(db, QStringLiteral("sp_adm_UpdateSMSnotification"), updateSMSNotification);
    Procedures::add(db, QStringLiteral("sp_Adm_Save_Smart_Card"), saveSmartCard);
    Procedures::add(db, QStringLiteral("sp_Adm_UpdateIDNum"), updateIDNum);
    Procedures::add(db, QStringLiteral("sp_Adm_DietaryCommunication"), dietaryCommunication);
    Procedures::add(db, QStringLiteral("sp_Adm_UpdateStatusERCommunication"), updateStatusERCommunication);
    Procedures::add(db, QStringLiteral("sp_Adm_SaveAdmitBabyLogs"), saveAdmitBabyLogs);
    Procedures::add(db, QStringLiteral("sp_Adm_UpdateLogfile"), updateLogfile);
}
