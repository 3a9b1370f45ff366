// The change log of an edited admission: before the save writes anything, the stored patient
// master record and admission are read back and a hundred fields compared with the form; the
// changed ones make one text, which the save writes with the admission it commits.

#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/OptionCodes.h"

#include "core/Session.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/OptionButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimeEdit>

#include <algorithm>
#include <optional>

// How an item's stored value and the form's are compared, and what the log writes for it.
enum class frmAdmitPatient::ChangeRule {
    Text,            // both texts trimmed, letter case kept
    Option,          // the code the save writes for the group ("" for none)
    Sex,             // "M" for the first button, "F" otherwise, or the stored code kept
    BirthDate,       // the calendar day against the masked birth-date box
    AdmissionTime,   // the time of day, to the second, against the time picker
    AdmissionDate,   // the calendar day against the date picker
    BirthTime,       // the birth's time of day against the birth-time picker
    WellBaby,        // a newborn's well-baby mark against its first option
    NewbornPair,     // a newborn's mark against the second option of its pair
    Flag,            // a truth value against a check box
    InvertedFlag,    // a truth value the check box shows negated
};

// One logged field. Its number is its place in the log text.
struct frmAdmitPatient::ChangeItem
{
    int number;
    bool fromMaster;   // a column of the patient master row, else of the admission row
    const char* column;
    const char* label;
    ChangeRule rule;
    QWidget* control = nullptr;
    ControlArray<QRadioButton>* options = nullptr;
    KeptOption* kept = nullptr;   // the group's codes, with a stored code none of them holds
    const char* separator = ": ";
    const char* joining = " to ";
    const char* trailer = "";
};

namespace {

constexpr bool Master = true;
constexpr bool Admission = false;

const QString DayPattern = QStringLiteral("MM/dd/yyyy");
const QString TimePattern = QStringLiteral("HH:mm:ss");

// The text a stored date and time is kept as: the day, and the time of day when it is not
// midnight. A null is the empty text; a value that is no date is kept as stored.
QString momentText(const QVariant& value)
{
    if (value.isNull())
        return {};
    const QDateTime moment = SqlDate::read(value);
    if (!moment.isValid())
        return value.toString();
    const QString day = moment.toString(DayPattern);
    return moment.time() == QTime(0, 0) ? day : day + QLatin1Char(' ') + moment.toString(TimePattern);
}

// A kept date and time read back as its day and time of day; none for the empty text or a
// value that is no date.
struct KeptMoment
{
    QDate day;
    QTime time;
};

std::optional<KeptMoment> keptMoment(const QString& kept)
{
    const QDate day = QDate::fromString(kept.left(DayPattern.size()), DayPattern);
    const QString rest = kept.mid(DayPattern.size());
    const QTime time = rest.isEmpty() ? QTime(0, 0) : QTime::fromString(rest, QLatin1Char(' ') + TimePattern);
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return KeptMoment{day, time};
}

// The kept value's day or time of day in its pattern; the empty text when it is no date.
QString keptDay(const QString& kept)
{
    const std::optional<KeptMoment> moment = keptMoment(kept);
    return moment ? moment->day.toString(DayPattern) : QString();
}

QString keptTime(const QString& kept)
{
    const std::optional<KeptMoment> moment = keptMoment(kept);
    return moment ? moment->time.toString(TimePattern) : QString();
}

// A stored truth value as text: "True" or "False", or a number (not 0 is true). None for the
// empty text of a null column or a text that is neither.
std::optional<bool> truthOf(const QString& kept)
{
    const QString text = kept.trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool number = false;
    const int value = text.toInt(&number);
    return number ? std::optional<bool>(value != 0) : std::nullopt;
}

// A check box's Value: 0 unticked, 1 ticked, 2 greyed.
int boxValue(const QWidget* control)
{
    switch (static_cast<const QCheckBox*>(control)->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        break;
    }
    return 2;
}

// The masked birth-date box trimmed; the bare mask of an empty box reads as the empty text.
QString birthDateBox(const QWidget* control)
{
    const QString shown = controlText(control).trimmed();
    return std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); }) ? shown : QString();
}

} // namespace

QList<frmAdmitPatient::ChangeItem> frmAdmitPatient::changeItems()
{
    using Rule = ChangeRule;
    return {
        // The patient.
        {1, Master, "FirstName", " FirstName from ", Rule::Text, &txtPatientName[1]},
        {2, Master, "MiddleName", " MiddleName from ", Rule::Text, &txtPatientName[2]},
        {3, Master, "LastName", " Lastname from ", Rule::Text, &txtPatientName[0], nullptr, nullptr, ", "},
        {4, Master, "Title", " Title from ", Rule::Text, txtTitle},
        {5, Master, "BirthDate", " Birthdate from ", Rule::BirthDate, txtBirthDate},
        {6, Master, "Sex", " Gender from ", Rule::Sex, nullptr, &optSex, &m_stored->sex},
        {7, Master, "FileNum", " Filenum from ", Rule::Text, txtFileNum, nullptr, nullptr, ": ", " to ", "  "},
        {8, Master, "BirthPlace", " BirthPlace from ", Rule::Text, &txtPersonal[0]},
        {9, Master, "CivilStatus", " CivilStatus from ", Rule::Text, cboCivilStatusID},
        {10, Master, "TelNum", " TelNum from ", Rule::Text, &txtPersonal[2]},
        {11, Master, "HouseStreet", " HouseStreet from ", Rule::Text, &txtPersonal[1]},
        {12, Master, "Barangay", " Barangay from ", Rule::Text, &txtPersonal[3]},
        {13, Master, "zipcode", " ZipCode from ", Rule::Text, txtZipcode},
        {14, Master, "barangaycaptain", " Barangay Captain from ", Rule::Text, &txtPersonal[9]},
        {15, Master, "Occupation", " Occupation from ", Rule::Text, &txtPersonal[5]},
        {16, Master, "NationalityID", " Nationality from ", Rule::Text, txtNationality},
        {17, Master, "ReligionID", " Religion from ", Rule::Text, txtReligion},
        {18, Master, "CellNum", " CellphoneNumber from ", Rule::Text, txtCellNumber},
        {19, Master, "EmailAddress", " EmailAddress from ", Rule::Text, txtemail},
        // Family, employer and the person to notify.
        {20, Master, "Spouse", " SpouseName from ", Rule::Text, &txtPersonal[8]},
        {21, Master, "SpouseEmpName", " SpouseEmployer from ", Rule::Text, txtSpouseEmp},
        {22, Master, "SpousePosition", " SpousePosition from ", Rule::Text, txtSpousePosition},
        {23, Master, "SpouseAddress", " Spouse Address from ", Rule::Text, txtSpouseAddress},
        {24, Master, "SpouseTelNum", " Spouse TelNum from ", Rule::Text, txtSpouseTelNum},
        {25, Master, "Father", " Father Name from ", Rule::Text, &txtFather[0]},
        {26, Master, "FatherAddress", " Father Address from ", Rule::Text, &txtFather[1]},
        {27, Master, "FatherOccupation", " Father Occupation from ", Rule::Text, txtFatherOccupation},
        {28, Master, "FatherTelNum", " Father TelNum from ", Rule::Text, &txtFather[2]},
        {29, Master, "FatherEmployer", " Father Employer from ", Rule::Text, &txtFather[3]},
        {30, Master, "Mother", " MotherName from ", Rule::Text, &txtMother[0]},
        {31, Master, "MotherOccupation", " MotherOccupation from ", Rule::Text, txtMotherOccupation},
        {32, Master, "MotherAddress", " MotherAddress from ", Rule::Text, &txtMother[1]},
        {33, Master, "MotherTelNum", " MotherTelNum from ", Rule::Text, &txtMother[2]},
        {34, Master, "MotherEmployer", " MotherEmployer from ", Rule::Text, &txtMother[3]},
        {35, Master, "Employer", " EmployerName from ", Rule::Text, &txtEmployer[0]},
        {36, Master, "EmployerPosition", " EmployerPosition from ", Rule::Text, txtEmployerPosition},
        {37, Master, "EmployerAddress", " EmployerAddress from ", Rule::Text, &txtEmployer[1]},
        {38, Master, "EmployerTelNum", " EmployerTelNum from ", Rule::Text, &txtEmployer[2]},
        {39, Master, "ContactName", " ContactName from ", Rule::Text, &txtNotify[0]},
        {40, Master, "ContactAddress", " ContactNameAddress from ", Rule::Text, &txtNotify[1]},
        {41, Master, "ContactRelation", " ContactNameRelation from ", Rule::Text, cmbNotifyRelation},
        {42, Master, "ContactTelNum", " ContactNameTelNum from ", Rule::Text, &txtNotify[2]},
        // Informant, guarantor, plan and accounts.
        {43, Admission, "InformantName", " InformantName from ", Rule::Text, &txtInformant[0]},
        {44, Admission, "InformantAddress", " InformantAddress from ", Rule::Text, &txtInformant[1]},
        {45, Admission, "InformantOccupation", " InformantOccupation from ", Rule::Text, txtInformantOccupation},
        {46, Admission, "InformantRelation", " InformantRelation from ", Rule::Text, cmbInformantRelation},
        {47, Admission, "InformantTelNum", " InformantTelNum from ", Rule::Text, &txtInformant[2]},
        {48, Admission, "GuarantorName", " GuarantorName from ", Rule::Text, &txtGuarantor[0]},
        {49, Admission, "GuarantorAddress", " GuarantorAddress from ", Rule::Text, &txtGuarantor[1]},
        {50, Admission, "GuarantorEmployer", " GuarantorEmployer from ", Rule::Text, &txtGuarantor[3]},
        {51, Admission, "GuarantorOccupation", " GuarantorPosition from ", Rule::Text, txtGuarantorPosition},
        {52, Admission, "GuarantorRelation", " GuarantorRelation from ", Rule::Text, cmbGuarantorRelation},
        {53, Admission, "GuarantorTelNum", " GuarantorTelNum from ", Rule::Text, &txtGuarantor[2]},
        {54, Admission, "HospPlan", " HospPlan from ", Rule::Option, nullptr, nullptr, &m_stored->plan},
        {55, Admission, "AccountNum", " Account from ", Rule::Text, &txtAccount[0]},
        {56, Admission, "AccountNumII", " AccountII from ", Rule::Text, &txtAccountII[0]},
        {57, Admission, "Remarks", " Account Remarks from ", Rule::Text, txtAccountRemarks},
        // Memberships, class and the admission's codes.
        {58, Master, "SSSGSISNum", " PHIC Num  from ", Rule::Text, txtPHICNum},
        {59, Master, "GSISNum", " GSIS Num  from ", Rule::Text, txtGSISNum},
        {60, Master, "SSSNum", " SSS Num  from ", Rule::Text, txtSSSNum},
        {61, Admission, "MedicareType", " MedicareType Remarks from ", Rule::Text, &txtMedicareType[0]},
        {62, Master, "patientclass", " PatientClass  from ", Rule::Text, &txtPatientClass[0]},
        {63, Admission, "AdmissionTypeid", " Admission type  from ", Rule::Text, &txtAdmissionType[0]},
        {64, Admission, "PackageID", " Package from ", Rule::Text, &txtPackage[0]},
        {65, Admission, "NoticeOfAdmId", " NoticeOfAdm from ", Rule::Text, TxtNoticeOfAdmID},
        // Admission date, room, doctors and the newborn.
        {66, Admission, "AdmDate", " AdmTime from ", Rule::AdmissionTime, txtAdmTime},
        {67, Admission, "AdmDate", " AdmDate from ", Rule::AdmissionDate, dtpAdmDate},
        {68, Admission, "RoomID", " Room ", Rule::Text, &txtRoom[0]},
        {69, Admission, "ServiceID", " Service  from ", Rule::Text, &txtService[0]},
        {70, Admission, "attendingdr1", " Doctor1 from ", Rule::Text, &txtDoctor[0]},
        {71, Admission, "Attendingdr2", " Doctor2 from ", Rule::Text, &txtDoctor[2]},
        {72, Admission, "AdmittingDr", " Doctor3 from ", Rule::Text, &txtDoctor[1]},
        {73, Admission, "ReferringDr", " Doctor4 from ", Rule::Text, &txtDoctor[3]},
        {74, Admission, "ReferredFrom", " RefferedFrom from ", Rule::Text, &txtReferredFrom[0]},
        {75, Admission, "HowAdmitted", " How Admitted from ", Rule::Option, nullptr, nullptr, &m_stored->howAdmitted},
        {76, Admission, "isWellBaby", " Well Baby from ", Rule::WellBaby, nullptr, &optWellBaby},
        {77, Admission, "isOutBorn", " InBorn from  ", Rule::NewbornPair, nullptr, &optInborn, nullptr, ": ", "  to "},
        {78, Admission, "isCaesarianDelivery", " Normal Born from ", Rule::NewbornPair, nullptr, &optNormal},
        {79, Master, "BirthDate", " BirthTime from ", Rule::BirthTime, BirthTime},
        // The admission's flags and clinical notes, the senior citizen between them.
        {80, Admission, "VIP", " VIP from ", Rule::Flag, chkVIP},
        {81, Admission, "WithTransferFee", " With Transfer Fee from ", Rule::Flag, chkTransferFee},
        {82, Admission, "WithDrOrder", " With Doctor Order from ", Rule::Flag, chkWithDrOrder},
        {83, Admission, "DTR", " DTR from ", Rule::Flag, chkDTR},
        {84, Admission, "WithAdmissionKit", " WithAdmissionKit from ", Rule::Flag, chkAdmissionKit},
        {85, Admission, "OkeyPH", " Prescribed from ", Rule::InvertedFlag, chkPrescribed},
        {86, Admission, "Transient", " Transient from ", Rule::Flag, chkTransient},
        {87, Admission, "Confidential", " Confidential from ", Rule::Flag, chkConfidential},
        {88, Master, "SeniorCitizenID", " Senior Citizen ID Remarks from ", Rule::Text, txtSeniorCitizenID},
        {89, Admission, "AdmDiagnosis", " Diagnosis from ", Rule::Text, txtDiagnosis},
        {90, Admission, "ChiefComplaint", " Chief Complaint from ", Rule::Text, txtChiefComplaint},
        {91, Admission, "precautions", " Precautions from ", Rule::Text, txtPrecautions},
        {92, Admission, "AdmImpression", " Admitting Impressions from ", Rule::Text, txtImpression},
        {93, Admission, "DietID", " Diet Remarks from ", Rule::Text, txtDietID},
        // Allergies and how the patient found the hospital.
        {94, Master, "Allergy1", " Allergy 1 Remarks from ", Rule::Text, &txtAllergy[0]},
        {95, Master, "Allergy2", " Allergy 2 Remarks from ", Rule::Text, &txtAllergy[1]},
        {96, Master, "Allergy3", " Allergy 3 Remarks from ", Rule::Text, &txtAllergy[2]},
        {97, Master, "Allergy4", " Allergy 4 Remarks from ", Rule::Text, &txtAllergy[3]},
        {98, Master, "Allergy5", " Allergy 5 Remarks from ", Rule::Text, &txtAllergy[4]},
        {99, Master, "PatientFindUs", " How patient find us from ", Rule::Option, nullptr, nullptr,
         &m_stored->howFoundUs},
        {100, Master, "PatientFindUsOtherRemarks", " How patient find us Remarks from ", Rule::Text, txtHowFindUsOthers},
    };
}

// Reads the stored master record and, for an admission with a number, the stored admission,
// keeps their values and marks every item the form no longer shows as stored. A record that is
// not found leaves its items unmarked. Raises DbError when a read fails.
bool frmAdmitPatient::CheckPatientInfoChange()
{
    for (ChangeState& state : m_changes)
        state.changed = false;
    Conn& conn = sessionConnection();
    const QString hospNum = txtHospNum->text().trimmed();
    const QList<ChangeItem> items = changeItems();
    bool changed = false;
    auto readsMoment = [](ChangeRule rule) {
        return rule == ChangeRule::BirthDate || rule == ChangeRule::AdmissionTime || rule == ChangeRule::AdmissionDate
               || rule == ChangeRule::BirthTime;
    };

    auto compareRow = [&](const Recordset& row, bool master) {
        if (row.isEmpty())
            return;
        for (const ChangeItem& item : items)
            if (item.fromMaster == master) {
                const QVariant value = row.value(QLatin1String(item.column));
                m_changes[item.number - 1].kept = readsMoment(item.rule) ? momentText(value)
                                                  : value.isNull()       ? QString()
                                                                         : value.toString();
            }
        for (const ChangeItem& item : items)
            if (item.fromMaster == master && itemDiffers(item)) {
                m_changes[item.number - 1].changed = true;
                changed = true;
            }
    };

    compareRow(conn.proc(QStringLiteral("Patient_Data..SP_Adm_LoadPatient"), {hospNum}), Master);
    const QString idBox = txtIDNum->text();
    if (idBox != QLatin1String("New") && idBox != QLatin1String("NEW"))
        compareRow(conn.proc(QStringLiteral("Patient_Data..SP_Adm_LoadInPatient"), {idBox.trimmed(), hospNum}), Admission);
    return changed;
}

// The moment the save writes for a date or time item: what the pickers show, or the stored
// moment whole where they still show it as loaded, so that seconds no picker shows are no change.
QDateTime frmAdmitPatient::savedMoment(const ChangeItem& item) const
{
    return item.rule == ChangeRule::BirthTime ? typedBirth(true) : typedAdmissionDate();
}

bool frmAdmitPatient::itemDiffers(const ChangeItem& item)
{
    ChangeState& state = m_changes[item.number - 1];
    const QString& kept = state.kept;
    switch (item.rule) {
    case ChangeRule::Text:
        return kept.trimmed() != controlText(item.control).trimmed();
    case ChangeRule::Option:
        state.code = item.kept->code();
        return state.code != kept.trimmed();
    case ChangeRule::Sex:
        if (item.kept->holdsStored())
            return item.kept->storedCode() != kept.trimmed();
        return QLatin1String((*item.options)[0].isChecked() ? "M" : "F") != kept.trimmed();
    case ChangeRule::BirthDate:
        // A null or unreadable birth date counts as an empty box.
        return keptDay(kept) != birthDateBox(item.control);
    case ChangeRule::AdmissionTime:
        return keptTime(kept) != savedMoment(item).time().toString(TimePattern);
    case ChangeRule::AdmissionDate:
        return keptDay(kept) != savedMoment(item).date().toString(DayPattern);
    case ChangeRule::BirthTime:
        // Without a stored birth date there is no birth time to compare.
        return keptMoment(kept) && keptTime(kept) != savedMoment(item).time().toString(TimePattern);
    case ChangeRule::WellBaby:
        // A null mark counts as not well.
        return txtService[0].text() == NewbornService && truthOf(kept).value_or(false) != (*item.options)[0].isChecked();
    case ChangeRule::NewbornPair: {
        // A mark never set is not compared.
        const std::optional<bool> stored = truthOf(kept);
        return txtService[0].text() == NewbornService && stored && *stored != (*item.options)[1].isChecked();
    }
    case ChangeRule::Flag:
        // A null flag counts as false.
        return truthOf(kept).value_or(false) != (boxValue(item.control) != 0);
    case ChangeRule::InvertedFlag:
        return truthOf(kept).value_or(false) == (boxValue(item.control) != 0);
    }
    return false;
}

QString frmAdmitPatient::itemOldText(const ChangeItem& item) const
{
    // A stored value that is no date is written as it was read.
    const QString& kept = m_changes[item.number - 1].kept;
    switch (item.rule) {
    case ChangeRule::AdmissionTime:
    case ChangeRule::BirthTime:
        return keptMoment(kept) ? keptTime(kept) : kept;
    case ChangeRule::AdmissionDate:
        return keptMoment(kept) ? keptDay(kept) : kept;
    default:
        return kept;
    }
}

QString frmAdmitPatient::itemNewText(const ChangeItem& item) const
{
    auto selected = [&item](int index) { return (*item.options)[index].isChecked(); };
    auto truthText = [](bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); };
    switch (item.rule) {
    case ChangeRule::Text:
    case ChangeRule::BirthDate:
        return controlText(item.control);
    case ChangeRule::Option:
        return m_changes[item.number - 1].code;
    case ChangeRule::Sex:
        return selected(0) ? QStringLiteral("M") : selected(1) ? QStringLiteral("F") : QString();
    case ChangeRule::AdmissionTime:
    case ChangeRule::BirthTime:
        return savedMoment(item).time().toString(TimePattern);
    case ChangeRule::AdmissionDate:
        return savedMoment(item).date().toString(DayPattern);
    case ChangeRule::WellBaby:
        return truthText(selected(0));
    case ChangeRule::NewbornPair:
        return selected(1) ? truthText(true) : selected(0) ? truthText(false) : QString();
    case ChangeRule::Flag:
    case ChangeRule::InvertedFlag:
        return QString::number(boxValue(item.control));
    }
    return {};
}

// Builds the change-log text of the items the last check marked, in item order. The save
// writes it with the admission (StoreChangeLog).
void frmAdmitPatient::ProcUpdateLogFile()
{
    QString text = QStringLiteral("Updated");
    for (const ChangeItem& item : changeItems())
        if (m_changes[item.number - 1].changed)
            text += QLatin1String(item.separator) + QLatin1String(item.label) + itemOldText(item) + QLatin1String(item.joining)
                    + itemNewText(item) + QLatin1String(item.trailer);
    strChangeLog = text;
}

void frmAdmitPatient::StoreChangeLog()
{
    if (strChangeLog.isEmpty())
        return;
    sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_UpdateLogfile"),
                             {strHospnum.trimmed(), strIDNum.trimmed(), session().CurrentUser->EmployeeCode(),
                              strChangeLog + QStringLiteral(" ")});
}
