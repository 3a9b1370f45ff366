// The stored records the admission form reads back before it saves an edited admission, to
// find what the clerk changed: the patient master record and the admission, one row each, with
// the columns named as the form reads them.

#include "platform/sql/Procedures.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/Suite.h"

#include <utility>

namespace {

using Procedures::argTrimmed;

using NamedColumns = QList<std::pair<const char*, const char*>>;

// The select list of a row: each expression under the name the form reads.
QString selectList(const NamedColumns& columns)
{
    QStringList items;
    for (const auto& [expression, name] : columns)
        items << QLatin1String(expression) + QStringLiteral(" AS ") + QLatin1String(name);
    return items.join(QStringLiteral(", "));
}

// The result under the names as the form spells them, whatever the engine did to the aliases.
QStringList names(const NamedColumns& columns)
{
    QStringList list;
    for (const auto& [expression, name] : columns)
        list << QLatin1String(name);
    return list;
}

const NamedColumns& masterColumns()
{
    static const NamedColumns columns{
        {"m.FirstName", "FirstName"},
        {"m.MiddleName", "MiddleName"},
        {"m.LastName", "LastName"},
        {"m.Title", "Title"},
        {"m.BirthDate", "BirthDate"},
        {"m.Sex", "Sex"},
        {"m.FileNum", "FileNum"},
        {"m.BirthPlace", "BirthPlace"},
        {"m.CivilStatus", "CivilStatus"},
        {"m.TelNum", "TelNum"},
        {"m.HouseStreet", "HouseStreet"},
        {"m.Barangay", "Barangay"},
        {"m.ZipCode", "zipcode"},
        {"m.BarangayCaptain", "barangaycaptain"},
        {"m.Occupation", "Occupation"},
        {"m2.NationalityID", "NationalityID"},
        {"m2.ReligionID", "ReligionID"},
        {"m.CellNum", "CellNum"},
        {"m.EmailAddress", "EmailAddress"},
        {"m2.Spouse", "Spouse"},
        {"m2.SpouseEmpName", "SpouseEmpName"},
        {"m2.SpousePosition", "SpousePosition"},
        {"m2.SpouseAddress", "SpouseAddress"},
        {"m2.SpouseTelNum", "SpouseTelNum"},
        {"m2.Father", "Father"},
        {"m2.FatherAddress", "FatherAddress"},
        {"m2.FatherOccupation", "FatherOccupation"},
        {"m2.FatherTelNum", "FatherTelNum"},
        {"m2.FatherEmployer", "FatherEmployer"},
        {"m2.Mother", "Mother"},
        {"m2.MotherOccupation", "MotherOccupation"},
        {"m2.MotherAddress", "MotherAddress"},
        {"m2.MotherTelNum", "MotherTelNum"},
        {"m2.MotherEmployer", "MotherEmployer"},
        {"m2.Employer", "Employer"},
        {"m2.EmployerPosition", "EmployerPosition"},
        {"m2.EmployerAddress", "EmployerAddress"},
        {"m2.EmployerTelNum", "EmployerTelNum"},
        {"m2.ContactName", "ContactName"},
        {"m2.ContactAddress", "ContactAddress"},
        {"m2.ContactRelation", "ContactRelation"},
        {"m2.ContactTelNum", "ContactTelNum"},
        {"m.SSSGSISNum", "SSSGSISNum"},
        {"m.GSISNum", "GSISNum"},
        {"m.SSSNum", "SSSNum"},
        {"m.SeniorCitizenID", "SeniorCitizenID"},
        {"m.Allergy1", "Allergy1"},
        {"m.Allergy2", "Allergy2"},
        {"m.Allergy3", "Allergy3"},
        {"m.Allergy4", "Allergy4"},
        {"m.Allergy5", "Allergy5"},
        {"m2.PatientFindUs", "PatientFindUs"},
        {"m2.PatientFindUsOtherRemarks", "PatientFindUsOtherRemarks"},
        // The seafarer class of the patient.
        {"m.PatientType", "patientclass"},
    };
    return columns;
}

// The truth values of an admission, which the change check reads as "True" and "False".
const QStringList& truthColumns()
{
    static const QStringList columns{
        QStringLiteral("isWellBaby"), QStringLiteral("isOutBorn"),       QStringLiteral("isCaesarianDelivery"),
        QStringLiteral("VIP"),        QStringLiteral("WithTransferFee"), QStringLiteral("WithDrOrder"),
        QStringLiteral("DTR"),        QStringLiteral("WithAdmissionKit"), QStringLiteral("OkeyPH"),
        QStringLiteral("Transient"),  QStringLiteral("Confidential")};
    return columns;
}

const NamedColumns& admissionColumns()
{
    static const NamedColumns columns{
        {"p.SMSnotification", "SMSnotification"},
        {"i.InformantName", "InformantName"},
        {"i.InformantAddress", "InformantAddress"},
        {"i.InformantOccupation", "InformantOccupation"},
        {"i.InformantRelation", "InformantRelation"},
        {"i.InformantTelNum", "InformantTelNum"},
        {"g.GuarantorName", "GuarantorName"},
        {"g.GuarantorAddress", "GuarantorAddress"},
        {"g.GuarantorEmployer", "GuarantorEmployer"},
        {"g.GuarantorOccupation", "GuarantorOccupation"},
        {"g.GuarantorRelation", "GuarantorRelation"},
        {"g.GuarantorTelNum", "GuarantorTelNum"},
        {"p.HospPlan", "HospPlan"},
        {"p.AccountNum", "AccountNum"},
        {"p.AccountNumII", "AccountNumII"},
        {"p.Remarks", "Remarks"},
        {"p.MedicareType", "MedicareType"},
        {"p2.AdmissionTypeID", "AdmissionTypeid"},
        {"p2.PackageID", "PackageID"},
        {"p2.NoticeOfAdmID", "NoticeOfAdmId"},
        {"p.AdmDate", "AdmDate"},
        {"p.RoomID", "RoomID"},
        {"p.ServiceID", "ServiceID"},
        {"p.AttendingDr1", "attendingdr1"},
        {"p.AttendingDr2", "Attendingdr2"},
        {"p.AdmittingDr", "AdmittingDr"},
        {"p.ReferringDr", "ReferringDr"},
        {"p.ReferredFrom", "ReferredFrom"},
        {"p2.HowAdmitted", "HowAdmitted"},
        {"p.isWellBaby", "isWellBaby"},
        {"p.isOutBorn", "isOutBorn"},
        {"p.isCaesarianDelivery", "isCaesarianDelivery"},
        {"p.VIP", "VIP"},
        {"p.WithTransferFee", "WithTransferFee"},
        {"p.WithDrOrder", "WithDrOrder"},
        {"p2.DTR", "DTR"},
        {"p.WithAdmissionKit", "WithAdmissionKit"},
        {"p2.OkeyPH", "OkeyPH"},
        {"p2.Transient", "Transient"},
        {"p2.Confidential", "Confidential"},
        {"h.AdmDiagnosis", "AdmDiagnosis"},
        {"h.ChiefComplaint", "ChiefComplaint"},
        {"h.Precautions", "precautions"},
        {"h.AdmImpression", "AdmImpression"},
        {"p2.DietID", "DietID"},
        {"p2.PatientType", "PatientType"},
    };
    return columns;
}

// A bit as the old server handed it to a text: "True" or "False"; a null stays null, and a
// value that is no number is passed on as stored.
QVariant truthText(const QVariant& value)
{
    if (value.isNull())
        return value;
    bool number = false;
    const int bit = value.toString().trimmed().toInt(&number);
    if (!number)
        return value;
    return bit != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

// The patient master record of a hospital number (tbMaster with tbMaster2); no row for a
// number not on file. Argument: the hospital number.
ProcResult loadPatient(Conn& conn, const QVariantList& args)
{
    const TextMatch patient = TextMatch::equals(conn.engine(), QStringLiteral("m.HospNum"), argTrimmed(args, 0));
    const Recordset rs = conn.query(QStringLiteral("SELECT ") + selectList(masterColumns())
                                        + QStringLiteral(" FROM Patient_Data.tbMaster m "
                                                         "LEFT JOIN Patient_Data.tbMaster2 m2 ON m2.HospNum = m.HospNum WHERE ")
                                        + patient.sql + QStringLiteral(" ORDER BY m.HospNum LIMIT 1"),
                                    patient.values);
    return {Recordset(names(masterColumns()), rs.rows()), {}};
}

// The admission of an admission number and hospital number, with its extension, history,
// informant and guarantor; its truth values read "True" or "False". No row when the admission
// is not the patient's. Arguments: admission number, hospital number.
ProcResult loadInPatient(Conn& conn, const QVariantList& args)
{
    const TextMatch admission = TextMatch::equals(conn.engine(), QStringLiteral("p.IDNum"), argTrimmed(args, 0));
    const TextMatch patient = TextMatch::equals(conn.engine(), QStringLiteral("p.HospNum"), argTrimmed(args, 1));
    const Recordset rs = conn.query(QStringLiteral("SELECT ") + selectList(admissionColumns())
                                        + QStringLiteral(" FROM Patient_Data.tbPatient p "
                                                         "LEFT JOIN Patient_Data.tbPatient2 p2 ON p2.IDNum = p.IDNum "
                                                         "LEFT JOIN Patient_Data.tbPatientHistory h ON h.IDNum = p.IDNum "
                                                         "LEFT JOIN Patient_Data.tbPatientInformant i ON i.IDNum = p.IDNum "
                                                         "LEFT JOIN Patient_Data.tbPatientGuarantor g ON g.IDNum = p.IDNum WHERE ")
                                        + admission.sql + QStringLiteral(" AND ") + patient.sql
                                        + QStringLiteral(" ORDER BY p.IDNum LIMIT 1"),
                                    admission.values + patient.values);
    const QStringList columns = names(admissionColumns());
    QVector<QVariantList> rows = rs.rows();
    for (QVariantList& row : rows)
        for (const QString& truth : truthColumns())
            row[columns.indexOf(truth)] = truthText(row.at(columns.indexOf(truth)));
    return {Recordset(columns, rows), {}};
}

} // namespace

void registerChangeLogProcedures()
{
    const QString db = QStringLiteral("Patient_Data");
    Procedures::add(db, QStringLiteral("SP_Adm_LoadPatient"), loadPatient);
    Procedures::add(db, QStringLiteral("SP_Adm_LoadInPatient"), loadInPatient);
}
