/*
 * Builds the read-only "Admission Field Requirements" window from one fixed table of requirements,
 * kept in the order of the save's checks. The constructor makes the tab widget, its three grids
 * and the Save button. Form_Load empties every grid, then sorts each requirement onto the grid of
 * its page. Because the grids are emptied first, each showing lists every row exactly once,
 * however often the window is shown. Save only closes the window, and nothing in the grids is
 * written anywhere.
 */
#include "admission/intake/frmRequirementSetting.h"

#include "platform/ui/FormLayout.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The text shown in the "Required" column for a field the save checks every time, with no
// condition attached.
const char* const Always = "always";

// Makes one empty three-column grid (field, when required, message) whose rows can be selected but
// not edited; Form_Load adds the rows. Stretching the last column gives the long messages whatever
// width the two fixed columns leave.
QTableWidget* grid(QWidget* parent, const char* name)
{
    auto* g = new QTableWidget(0, 3, parent);
    g->setObjectName(QLatin1String(name));
    g->setHorizontalHeaderLabels({QStringLiteral("Field"), QStringLiteral("Required"), QStringLiteral("Message")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

// The checks of the save (frmAdmitPatient::runPreSaveChecks), in their order.
const QList<frmRequirementSetting::Requirement>& frmRequirementSetting::requirements()
{
    // A function-local static, built on the first call and shared by every caller, so the returned
    // reference stays valid for the life of the program. Its const char* members point at string
    // literals, which have static storage. Form_Load appends rows in this order, so within each
    // grid the rows keep the save's order: on the Personal page, Last Name, First Name, then Civil
    // Status.
    static const QList<Requirement> rows{
        {Requirement::Personal, "Last Name", "txtPatientName(0)", Always, "Invalid patient name..."},
        {Requirement::Personal, "First Name", "txtPatientName(1)", Always, "Invalid patient name..."},
        {Requirement::Admission, "Company (account I)", "txtAccount(0)", "under the Company plan",
         "Please enter patient's company"},
        {Requirement::Admission, "Company (account I or II)", "txtAccountII(0)", "under the Insurance/HMO plan",
         "Please enter patient's company"},
        {Requirement::Admission, "Admission Date", "dtpAdmDate", "not after today, nor before the birth date or 01/01/1980",
         "Admission must not be later than the current date..."},
        {Requirement::Admission, "Room", "txtRoom(0)", Always, "Please assign a room for the patient..."},
        {Requirement::Admission, "Service", "txtService(0)", Always, "Please assign a valid service for the patient..."},
        {Requirement::Admission, "Attending Doctor", "txtDoctor(0)", Always,
         "Please assign an attending doctor for the patient..."},
        {Requirement::Personal, "Civil Status", "cboCivilStatus", Always, "Please Enter the civil status of the patient..."},
        {Requirement::Admission, "Type of Admission", "txtAdmissionType(0)", Always, "Please Enter the type of admission..."},
        {Requirement::Personal, "Whom to Notify: Name", "txtNotify(0)", Always,
         "Please fill up 'Whom to Notify In Case Of Emergency'"},
        {Requirement::Personal, "Whom to Notify: Address", "txtNotify(1)", Always,
         "Please fill up 'Whom to Notify In Case Of Emergency'"},
        {Requirement::Personal, "Whom to Notify: Relation", "cmbNotifyRelation", Always,
         "Please fill up 'Whom to Notify In Case Of Emergency'"},
        {Requirement::Diagnosis, "Admission Diagnosis", "txtDiagnosis", "at site HOQ, but for the newborn service (13)",
         "Please fill up Admission diagnosis"},
        {Requirement::Personal, "Zip Code", "txtZipcode", Always, "Please fill up the Patient zipcode."},
        {Requirement::Personal, "Senior Citizen ID", "txtSeniorCitizenID", "when Senior Citizen is ticked (the clerk may go on)",
         "Patient is Senior Citizen and ID is not entered,do you want to continue saving?"},
        {Requirement::Personal, "Type of Stay", "txtStayType(0)", "for a nationality other than 1", "Please fill up Type of Stay "},
        {Requirement::Personal, "Patient Classification", "txtPatientClass(2)", "in seafarer mode",
         "Cannot save if  Patient Classification is left blank."},
        {Requirement::Personal, "Embarked Date", "txtEmbarked", "in seafarer mode, for a Member",
         "Cannot save if  EmbarkedDate is left blank."},
        {Requirement::Admission, "PhilHealth No. or Membership Type", "txtPHICNum", "when tagged as claimant",
         "Admission is tagged as claimant,please enter philhealth number or enter membership type"},
    };
    return rows;
}

// Geometry is given through twips(); the window's size is fixed and the context-help button is
// taken off its title bar.
frmRequirementSetting::frmRequirementSetting()
{
    setObjectName(QStringLiteral("frmRequirementSetting"));
    setWindowTitle(QStringLiteral("Admission Field Requirements"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 11265, 6135).size());
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips(120, 120, 11025, 5265));
    // The tabs are added in the order of the Page enum (Personal, Admission, Diagnosis), the same
    // order Form_Load uses for its grid array.
    grdPersonalInformation = grid(SSTab1, "grdPersonalInformation");
    grdAdmInformation = grid(SSTab1, "grdAdmInformation");
    grdDiagnosis = grid(SSTab1, "grdDiagnosis");
    SSTab1->addTab(grdPersonalInformation, QStringLiteral("Personal Information"));
    SSTab1->addTab(grdAdmInformation, QStringLiteral("Admission Information"));
    SSTab1->addTab(grdDiagnosis, QStringLiteral("Diagnosis"));
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(twips(9705, 5520, 1440, 435));
    // Save runs Unload through guard() and does nothing else.
    connect(cmdSave, &QPushButton::clicked, this, guard([this] { Unload(); }));
}

void frmRequirementSetting::Form_Load()
{
    // This array is indexed by Requirement::page, so its order must stay Personal, Admission,
    // Diagnosis, as in the enum, and every page value must be one of those three.
    QTableWidget* grids[] = {grdPersonalInformation, grdAdmInformation, grdDiagnosis};
    for (QTableWidget* g : grids)
        g->setRowCount(0);
    // Each requirement becomes a new last row of its page's grid. For example, the third entry,
    // Company (account I), is an Admission entry, so it lands at row 0 of grdAdmInformation, since
    // the two entries before it are Personal.
    for (const Requirement& r : requirements()) {
        QTableWidget* g = grids[r.page];
        const int row = g->rowCount();
        g->insertRow(row);
        int column = 0;
        // Fills the three columns in header order (field, required-when, message), decoding the
        // texts as UTF-8. The control name is never shown.
        for (const char* text : {r.field, r.requiredWhen, r.message})
            g->setItem(row, column++, new QTableWidgetItem(QString::fromUtf8(text)));
    }
    // Fixed pixel widths for the first two columns; the message column takes the rest through the
    // stretched last section.
    for (QTableWidget* g : grids) {
        g->setColumnWidth(0, 200);
        g->setColumnWidth(1, 260);
    }
}
