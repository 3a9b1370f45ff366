// The admission form's code fields: a code box the clerk types into, a description box the
// look-up fills and a search button "..." beside them. The code is looked up when the focus
// leaves the box; what cannot be found keeps the focus and the typed text. A box that still
// shows the code the load put into it is left without a look-up: the stored code stays.

#include "admission/intake/frmAdmitPatient.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/Prompt.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <map>

namespace {

constexpr int AllergySlots = 5;
constexpr int AllergyNameOffset = 5;
constexpr int BarangayButton = 19;

struct FoundRow
{
    QString code;
    QString description;
};



} // namespace

// One code field: where its code and description show, how it is found and what its blank box does.
struct frmAdmitPatient::CodeField
{
    enum class BlankRule {
        EmptyDescription,   // the description goes with the code
        EmptyCode,          // the code box is cleared of its blanks; the description stays
    };
    QLineEdit* code = nullptr;
    QLineEdit* description = nullptr;
    BlankRule blank = BlankRule::EmptyDescription;
    std::function<std::optional<FoundRow>(const QString& text)> find;
    // Leaving the description box looks the code box up too (the pair of a control array).
    bool validateFromDescription = false;
    // The referral source's button looks up what is typed, not the whole list.
    bool typedTextAfterButton = false;
    // A type of stay that cannot be found is emptied, not kept.
    bool emptyWhenNotFound = false;
    void (frmAdmitPatient::*afterFound)() = nullptr;
};

clsSearch& frmAdmitPatient::lookupObject()
{
    if (!m_lookupObject)
        m_lookupObject.emplace();
    return *m_lookupObject;
}

QList<frmAdmitPatient::CodeField> frmAdmitPatient::codeFields()
{
    using Blank = CodeField::BlankRule;
    const auto listed = [](int list, std::function<FoundRow(const clsCodeSearch&)> read) {
        return [list, read](const QString& text) -> std::optional<FoundRow> {
            clsCodeSearch& search = sessionCodeSearch();
            if (!search.SearchListing(text, list))
                return std::nullopt;
            return read(search);
        };
    };
    const auto classed = [this](bool (clsSearch::*member)(const QString&)) {
        return [this, member](const QString& text) -> std::optional<FoundRow> {
            clsSearch& search = lookupObject();
            if (!(search.*member)(text))
                return std::nullopt;
            return FoundRow{search.code(), search.Description()};
        };
    };

    const auto zipCode = listed(clsCodeSearch::AddressList, [](const clsCodeSearch& s) {
        return FoundRow{s.AddressRecord.ResultCode, s.AddressRecord.Town.trimmed() + QStringLiteral(", ") + s.AddressRecord.Province};
    });
    const auto religion = listed(clsCodeSearch::ReligionList, [](const clsCodeSearch& s) {
        return FoundRow{s.ReligionRecord.ResultCode, s.ReligionRecord.Religion};
    });
    const auto nationality = listed(clsCodeSearch::NationalityList, [](const clsCodeSearch& s) {
        return FoundRow{s.NationalityRecord.ResultCode, s.NationalityRecord.Nationality};
    });
    // With barangay search on, the clerk types the barangay's code; the patient keeps its name.
    const auto barangay = [this](const QString& text) -> std::optional<FoundRow> {
        clsSearch& search = lookupObject();
        if (!search.SearchBarangay(text))
            return std::nullopt;
        return FoundRow{search.code(), GetBarangayName(search.code())};
    };

    return {
        {.code = txtZipcode, .description = &txtPersonal[4], .find = zipCode},
        {.code = txtReligion, .description = &txtPersonal[7], .find = religion},
        {.code = txtNationality, .description = &txtPersonal[6], .find = nationality,
         .afterFound = &frmAdmitPatient::applyNationalityRule},
        {.code = txtBarangay, .description = &txtPersonal[3], .find = barangay},
        {.code = &txtStayType[0], .description = &txtStayType[1], .blank = Blank::EmptyCode,
         .find = classed(&clsSearch::SearchStayType), .validateFromDescription = true, .emptyWhenNotFound = true},
        {.code = &txtAdmissionType[0], .description = &txtAdmissionType[1],
         .find = classed(&clsSearch::SearchAdmissionType), .validateFromDescription = true},
        {.code = &txtPackage[0], .description = &txtPackage[1], .find = classed(&clsSearch::SearchPackage),
         .validateFromDescription = true},
        {.code = TxtNoticeOfAdmID, .description = TxtNoticeOfAdm, .find = classed(&clsSearch::SearchNoticeOfAdm)},
        {.code = &txtPatientClass[0], .description = &txtPatientClass[2], .blank = Blank::EmptyCode,
         .find = classed(&clsSearch::SearchPatientClass), .validateFromDescription = true,
         .afterFound = &frmAdmitPatient::applyPatientClassRule},
        {.code = &txtReferredFrom[0], .description = &txtReferredFrom[1], .find = classed(&clsSearch::SearchReferredFrom),
         .validateFromDescription = true, .typedTextAfterButton = true},
        {.code = &txtMedicareType[0], .description = &txtMedicareType[1], .find = classed(&clsSearch::SearchMedicare),
         .validateFromDescription = true},
        {.code = &txtPHClass[0], .description = &txtPHClass[1], .blank = Blank::EmptyCode,
         .find = classed(&clsSearch::SearchPHCLass), .validateFromDescription = true},
        {.code = &txtVessel[0], .description = &txtVessel[1], .blank = Blank::EmptyCode,
         .find = classed(&clsSearch::SearchVesselName), .validateFromDescription = true},
    };
}

void frmAdmitPatient::wireCodeLookups()
{
    for (const CodeField& field : codeFields()) {
        const auto validate = [this, field] {
            if (field.code == txtBarangay && !siteSettings().AllowSearchBarangay)
                return true;
            return lookUpCodeField(field);
        };
        setValidator(field.code, validate);
        if (field.validateFromDescription)
            setValidator(field.description, validate);
    }
    for (int slot = 0; slot < AllergySlots; ++slot)
        setValidator(&txtAllergy[slot], [this, slot] { return txtAllergy_Validate(slot); });
    cmdSearch.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdSearch_Click(Index); }));
    connect(cmdSearcher, &QPushButton::clicked, this, guard([this] { cmdSearcher_Click(); }));
}

bool frmAdmitPatient::lookUpCodeField(const CodeField& field)
{
    const SearchButtonRequest clearFlag;
    const bool buttonPressed = handOver().SearchButtonPressed;
    if (TrimmedLength(field.code->text()) == 0 && !buttonPressed) {
        if (field.blank == CodeField::BlankRule::EmptyDescription)
            field.description->clear();
        else
            field.code->clear();
        return true;
    }
    if (!buttonPressed && showsCodeAsLoaded(*field.code))
        return true;
    const QString text = buttonPressed && !field.typedTextAfterButton ? QString() : field.code->text();
    const std::optional<FoundRow> found = field.find(text);
    if (!found) {
        if (field.emptyWhenNotFound) {
            field.code->clear();
            field.description->clear();
        }
        return false;
    }
    field.code->setText(found->code);
    field.description->setText(found->description);
    if (field.afterFound)
        (this->*field.afterFound)();
    return true;
}

QList<QLineEdit*> frmAdmitPatient::codeBoxes()
{
    QList<QLineEdit*> boxes;
    for (const CodeField& field : codeFields())
        boxes.append(field.code);
    for (QLineEdit* box : {&txtDoctor[0], &txtDoctor[1], &txtDoctor[2], &txtDoctor[3], &txtService[0], &txtAccount[0],
                           &txtAccountII[0]})
        boxes.append(box);
    for (int slot = 0; slot < AllergySlots; ++slot)
        boxes.append(&txtAllergy[slot]);
    return boxes;
}

void frmAdmitPatient::keepCodesAsLoaded()
{
    m_codesAsLoaded.clear();
    for (const QLineEdit* box : codeBoxes())
        if (TrimmedLength(box->text()) != 0)
            m_codesAsLoaded.insert(box, box->text());
}

bool frmAdmitPatient::showsCodeAsLoaded(const QLineEdit& box) const
{
    const auto stored = m_codesAsLoaded.constFind(&box);
    return stored != m_codesAsLoaded.constEnd() && box.text() == *stored;
}

// ---------------------------------------------------------------------------------------------
// The search buttons

QLineEdit* frmAdmitPatient::searchButtonBox(int Index)
{
    if (Index >= 10 && Index < 10 + AllergySlots)
        return &txtAllergy[Index - 10];
    const std::map<int, QLineEdit*> boxes{
        {0, &txtRoom[0]},          {1, txtZipcode},           {2, &txtDoctor[0]},      {3, &txtDoctor[1]},
        {4, &txtDoctor[2]},        {5, &txtDoctor[3]},        {6, txtReligion},        {7, txtNationality},
        {8, &txtService[0]},       {9, &txtAccount[0]},       {15, &txtReferredFrom[0]}, {16, &txtMedicareType[0]},
        {17, &txtAdmissionType[0]}, {18, &txtPackage[0]},     {20, TxtNoticeOfAdmID},  {21, &txtAccountII[0]},
        {22, &txtVessel[0]},       {23, &txtPHClass[0]},      {24, &txtPatientClass[0]}, {26, &txtStayType[0]},
    };
    const auto found = boxes.find(Index);
    if (found != boxes.end())
        return found->second;
    // The barangay's button looks up only where the clerk picks barangays by code; the
    // office boxes' button (25) has no look-up.
    if (Index == BarangayButton && siteSettings().AllowSearchBarangay)
        return txtBarangay;
    return nullptr;
}

void frmAdmitPatient::cmdSearch_Click(int Index)
{
    QLineEdit* box = searchButtonBox(Index);
    if (!box)
        return;
    handOver().SearchButtonPressed = true;
    box->setFocus();
    SendTab();
    // Queued behind the Tab, so the box's look-up has read the flag by then. A box without a
    // look-up of its own, or one that could not take the focus, must not hand the flag on to
    // the next code box the clerk leaves.
    QMetaObject::invokeMethod(this, [] { handOver().SearchButtonPressed = false; }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------
// Nationality and patient class

void frmAdmitPatient::applyNationalityRule()
{
    const bool foreigner = txtNationality->text() != QLatin1String("1");
    lblTypeofStay[70].setVisible(foreigner);
    txtStayType[0].setEnabled(foreigner);
    cmdSearch[26].setEnabled(foreigner);
    if (!foreigner) {
        txtStayType[1].setEnabled(false);
        txtStayType[0].clear();
        txtStayType[1].clear();
    }
}

void frmAdmitPatient::applyPatientClassRule()
{
    switchSeafarerPages(1);
}

void frmAdmitPatient::switchSeafarerPages(int currentForOtherClass)
{
    constexpr int MemberPage = 0;
    constexpr int EmployeePage = 1;
    const QString patientClass = txtPatientClass[0].text();
    const bool member = patientClass == QLatin1String("D") || patientClass == QLatin1String("M");
    const bool employee = patientClass == QLatin1String("E");
    SeaFarerTab->setTabEnabled(MemberPage, member);
    SeaFarerTab->setTabEnabled(EmployeePage, employee);
    SeaFarerTab->setCurrentIndex(member ? MemberPage : employee ? EmployeePage : currentForOtherClass);
}

// ---------------------------------------------------------------------------------------------
// Allergies

bool frmAdmitPatient::txtAllergy_Validate(int Index)
{
    const SearchButtonRequest clearFlag;
    QLineEdit& box = txtAllergy[Index];
    const bool buttonPressed = handOver().SearchButtonPressed;
    if (TrimmedLength(box.text()) == 0 && !buttonPressed) {
        compactAllergies(Index);
        return true;
    }
    if (!buttonPressed && showsCodeAsLoaded(box))
        return true;
    clsCodeSearch& search = sessionCodeSearch();
    if (!search.SearchListing(buttonPressed ? QString() : box.text(), clsCodeSearch::AllergyList))
        return false;
    const QString code = search.AllergyRecord.ResultCode;
    for (int slot = 0; slot < AllergySlots; ++slot) {
        if (slot != Index && txtAllergy[slot].text() == code) {
            MsgBox(QStringLiteral("Selected allergy is already assigned to the patient..."), vbOKOnly | vbCritical);
            return false;
        }
    }
    box.setText(code);
    txtAllergy[Index + AllergyNameOffset].setText(search.AllergyRecord.Allergy);
    return true;
}

// A blanked slot closes the gap: the later allergies move up one place and the last slot
// empties. Blanking the last slot empties its name too, so no name stays without its code. A
// stored allergy moves up with its kept code: it is still the one the load showed.
void frmAdmitPatient::compactAllergies(int Index)
{
    const int last = AllergySlots - 1;
    for (int slot = Index; slot < last; ++slot) {
        txtAllergy[slot].setText(txtAllergy[slot + 1].text());
        txtAllergy[slot + AllergyNameOffset].setText(txtAllergy[slot + 1 + AllergyNameOffset].text());
        m_codesAsLoaded.remove(&txtAllergy[slot]);
        const auto below = m_codesAsLoaded.constFind(&txtAllergy[slot + 1]);
        if (below != m_codesAsLoaded.constEnd())
            m_codesAsLoaded.insert(&txtAllergy[slot], *below);
    }
    txtAllergy[last].clear();
    txtAllergy[last + AllergyNameOffset].clear();
    m_codesAsLoaded.remove(&txtAllergy[last]);
}

// ---------------------------------------------------------------------------------------------
// Diet

void frmAdmitPatient::cmdSearcher_Click()
{
    clsCodeSearch& search = sessionCodeSearch();
    if (search.SearchListing(txtDietID->text(), clsCodeSearch::DietList)) {
        txtDietRemarks->clear();
        txtDiet->setText(search.DietRecord.Diet);
        txtDietID->setText(search.DietRecord.ResultCode);
    }
    if (!txtDietRemarks->toPlainText().isEmpty())
        return;
    Conn& conn = sessionConnection();
    const TextMatch diet = TextMatch::equals(conn.engine(), QStringLiteral("DietID"), txtDietID->text().trimmed());
    Recordset rs = conn.query(QStringLiteral("SELECT Remark FROM Build_File.tbCoDiet WHERE ") + diet.sql, diet.values);
    if (!rs.isEmpty())
        txtDietRemarks->setPlainText(rs.textOrEmpty(QStringLiteral("Remark")));
}

void frmAdmitPatient::txtDietID_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift)
    if (KeyCode == 13)
        cmdSearcher_Click();
}

// ---------------------------------------------------------------------------------------------
// Barangay

QString frmAdmitPatient::GetBarangayName(const QString& code)
{
    Recordset rs = sessionConnection().proc(QStringLiteral("Build_file..global_SearchBarangay"),
                                            {code.trimmed(), QStringLiteral("0")});
    return rs.isEmpty() ? QString() : rs.textOrEmpty(QStringLiteral("Barangay"));
}
