/*
 * Lists the newborns the nursery has registered in Station.tbNewbornRegistration, and lets the
 * clerk revoke one or admit one through the shared admission form. LoadGridRecords fills the grid
 * from a stored procedure and keeps each registration's IDNum out of sight on the baby's cell.
 * selected() reads that IDNum back, together with the mother's admission number and the baby's
 * name. Both commands first check that the registration's Status is still null or empty, because
 * other stations work the same list. Revoking sets the Status to 'R' inside a transaction, and
 * after either command the grid is listed again.
 */
#include "admission/intake/frmNicuAdmittingCommunication.h"

#include "admission/intake/OptionCodes.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

// Order of the grid's columns. These numbers index the cells in LoadGridRecords, selected() and
// columnWidths, so they must agree with the six captions and the six laid-out widths.
enum BabyListColumn { FixedColumn, BabyColumn, SexColumn, BirthColumn, MotherColumn, AdmissionColumn };

// The mother's admission: her address, nationality and religion for the baby, her spouse as the
// baby's father, and her contact person, informant and guarantor.
const QString MothersData = QStringLiteral(
    "SELECT B.HouseStreet, B.Barangay, B.ZipCode, D.Town, D.Province, "
    "C.NationalityID, G.Nationality, C.ReligionID, H.Religion, "
    "C.Spouse, C.SpouseAddress, C.SpouseTelNum, C.SpousePosition, C.SpouseEmpName, "
    "C.ContactName, C.ContactAddress, C.ContactRelation, C.ContactTelNum, "
    "E.InformantName, E.InformantAddress, E.InformantOccupation, E.InformantRelation, E.InformantTelNum, "
    "F.GuarantorName, F.GuarantorAddress, F.GuarantorEmployer, F.GuarantorOccupation, F.GuarantorRelation, F.GuarantorTelNum "
    "FROM Patient_Data.tbPatient A "
    "LEFT OUTER JOIN Patient_Data.tbMaster B ON A.HospNum = B.HospNum "
    "LEFT OUTER JOIN Patient_Data.tbMaster2 C ON B.HospNum = C.HospNum "
    "LEFT OUTER JOIN Build_File.tbCoAddress D ON B.ZipCode = D.ZipCode "
    "LEFT OUTER JOIN Patient_Data.tbPatientInformant E ON A.IDNum = E.IDNum "
    "LEFT OUTER JOIN Patient_Data.tbPatientGuarantor F ON A.IDNum = F.IDNum "
    "LEFT OUTER JOIN Build_File.tbCoNationality G ON C.NationalityID = G.NationalityID "
    "LEFT OUTER JOIN Build_File.tbCoReligion H ON C.ReligionID = H.ReligionID "
    "WHERE A.IDNum = ?");

// The columns' widths in pixels: each at least as wide as the header view asks for its heading
// (its style's size for the section, with the bold font a highlighted heading is drawn in and
// the margins), since the laid-out widths were measured in another font. What that adds comes
// off the two name columns, which have room to spare, so the list keeps its width and needs no
// scrolling sideways. The headings must be set before.
QList<int> columnWidths(const QHeaderView& header)
{
    // One laid-out width per column, in BabyListColumn order; dividing each by 15 gives pixels.
    // The loop below indexes this array by section, so the header may have at most six sections.
    const int laidOut[] = {225, 3300, 600, 2100, 3300, 1500};
    QList<int> needed;
    QList<int> widths;
    int added = 0;
    for (int column = 0; column < header.count(); ++column) {
        // The blank first column has no heading, so no size hint is asked for it and only its
        // laid-out width counts.
        const bool titled = !header.model()->headerData(column, Qt::Horizontal).toString().isEmpty();
        needed << (titled ? header.sectionSizeHint(column) : 0);
        // Example: if the Sex heading wants 48 pixels against 600 / 15 = 40, the column gets 48
        // and adds 8 to the excess. The blank column keeps 225 / 15 = 15 and adds nothing.
        widths << std::max(laidOut[column] / 15, needed.last());
        added += widths.last() - laidOut[column] / 15;
    }
    // This is integer division, so an excess of 9 takes 4 off the baby's name and 5 off the
    // mother's name, and the whole excess is taken back between the two.
    const int babyShare = added / 2;
    // Neither name column shrinks below its own heading's need. If that limit applies, the list
    // ends up wider by whatever could not be taken back.
    widths[BabyColumn] = std::max(needed.at(BabyColumn), widths.at(BabyColumn) - babyShare);
    widths[MotherColumn] = std::max(needed.at(MotherColumn), widths.at(MotherColumn) - (added - babyShare));
    return widths;
}

// A relation box takes a relation it lists, or, being editable, any other.
void setRelation(QComboBox* box, const QString& relation)
{
    // MatchFixedString compares the whole text without regard to case, so "mother" finds "Mother".
    // A box that is not editable and does not list the relation keeps its current choice.
    const int index = box->findText(relation, Qt::MatchFixedString);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setEditText(relation);
}

} // namespace

frmNicuAdmittingCommunication::frmNicuAdmittingCommunication()
    : Picture1(new QLabel(this))
    , Label1(new QLabel(QStringLiteral("New Born Babies"), Picture1))
    , gridBabies(new QTableWidget(this))
    , cmdRevoke(new QPushButton(QStringLiteral("&Revoke"), this))
    , cmdConfirm(new QPushButton(QStringLiteral("&Admit"), this))
{
    setObjectName(QStringLiteral("frmNicuAdmittingCommunication"));
    setWindowTitle(QStringLiteral("Newborn Babies"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 11235, 4365).size());

    Picture1->setGeometry(twips(0, 0, 11235, 795));
    paintBand(*Picture1, QColor(16, 97, 156), Qt::white);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(240, 210, 6000, 375));
    Label1->setFont(makeFont(QStringLiteral("Arial"), 12, true));
    paintBand(*Label1, QColor(16, 97, 156), Qt::white);

    gridBabies->setObjectName(QStringLiteral("gridBabies"));
    gridBabies->setGeometry(twips(0, 810, 11235, 3105));
    // Rows are only picked, never edited. One row is one registration, and a single one is revoked
    // or admitted at a time.
    gridBabies->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridBabies->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridBabies->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the buttons instead of moving from cell to cell.
    gridBabies->setTabKeyNavigation(false);
    gridBabies->verticalHeader()->hide();
    gridBabies->setColumnCount(6);
    const QStringList captions{QString(), QStringLiteral("Baby's Name"), QStringLiteral("Sex"),
                               QStringLiteral("Date and Time of Birth"), QStringLiteral("Mother's Name"),
                               QStringLiteral("Mother's Adm. No.")};
    gridBabies->setHorizontalHeaderLabels(captions);
    // This must come after setHorizontalHeaderLabels, because columnWidths measures the headings.
    const QList<int> widths = columnWidths(*gridBabies->horizontalHeader());
    for (int column = 0; column < gridBabies->columnCount(); ++column)
        gridBabies->setColumnWidth(column, widths.at(column));

    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdRevoke->setGeometry(twips(7290, 3930, 1965, 435));
    cmdConfirm->setObjectName(QStringLiteral("cmdConfirm"));
    cmdConfirm->setGeometry(twips(9255, 3930, 1965, 435));

    connect(cmdConfirm, &QPushButton::clicked, this, guard([this] { cmdConfirm_Click(); }));
    connect(cmdRevoke, &QPushButton::clicked, this, guard([this] { cmdRevoke_Click(); }));
    // A double-click on any cell admits the current row, just as the Admit button does.
    connect(gridBabies, &QTableWidget::cellDoubleClicked, this, guard([this] { cmdConfirm_Click(); }));
}

void frmNicuAdmittingCommunication::Form_Load()
{
    LoadGridRecords();
}

void frmNicuAdmittingCommunication::LoadGridRecords()
{
    // Each call rebuilds the whole list from the stored procedure. The row count is set first so
    // that every row's cells can be placed by index.
    Recordset rs = sessionConnection().proc(QStringLiteral("Patient_data..sp_Adm_Nicu_Admitting_Communication"));
    gridBabies->setRowCount(rs.RecordCount());
    for (int row = 0; !rs.eof(); rs.MoveNext(), ++row) {
        // The nursery may register a baby before the time of birth is written.
        const QDateTime born = SqlDate::read(rs.value(QStringLiteral("BirthDateTime")));
        const QStringList cells{QString(),
                                rs.textOrEmpty(QStringLiteral("BabyName")),
                                rs.textOrEmpty(QStringLiteral("Sex")),
                                born.isValid() ? born.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString(),
                                rs.textOrEmpty(QStringLiteral("MotherName")),
                                rs.textOrEmpty(QStringLiteral("MotherIDNum"))};
        for (int column = 0; column < cells.size(); ++column)
            gridBabies->setItem(row, column, new QTableWidgetItem(cells.at(column)));
        // The registration's IDNum is stored under Qt::UserRole on the baby's cell, where
        // selected() reads it back; no visible column shows it.
        gridBabies->item(row, BabyColumn)->setData(Qt::UserRole, rs.text(QStringLiteral("IDNum")));
    }
    // The first row is made current so that Admit or Revoke works without a click. When the list
    // is empty there is no current row, and selected() returns nullopt.
    if (gridBabies->rowCount() > 0)
        gridBabies->setCurrentCell(0, BabyColumn);
}

std::optional<frmNicuAdmittingCommunication::Registration> frmNicuAdmittingCommunication::selected() const
{
    const int row = gridBabies->currentRow();
    // currentRow() is -1 when nothing is current, for example when the list is empty.
    if (row < 0 || row >= gridBabies->rowCount())
        return std::nullopt;
    return Registration{gridBabies->item(row, BabyColumn)->data(Qt::UserRole).toString(),
                        gridBabies->item(row, AdmissionColumn)->text(), gridBabies->item(row, BabyColumn)->text()};
}

bool frmNicuAdmittingCommunication::stillPending(const Registration& baby)
{
    // A registration counts as pending only while its row exists with a Status that is null or
    // empty. An admitted or revoked registration has a Status set.
    const bool pending = !sessionConnection()
                              .query(QStringLiteral("SELECT IDNum FROM Station.tbNewbornRegistration "
                                                    "WHERE IDNum = ? AND (Status IS NULL OR Status = '')"),
                                     {baby.IDNum})
                              .isEmpty();
    if (!pending) {
        prompt().MsgBox(baby.BabyName + QStringLiteral(" has already been admitted or revoked by another station."),
                        vbInformation);
        // Listing again drops the taken baby and moves the current row back to the first one. A
        // caller that gets false must therefore not go on with this registration.
        LoadGridRecords();
    }
    return pending;
}

void frmNicuAdmittingCommunication::cmdRevoke_Click()
{
    const std::optional<Registration> baby = selected();
    if (!baby)
        return;
    // Any answer other than Yes, including closing the message box, leaves the registration
    // untouched.
    if (prompt().MsgBox(QStringLiteral("Are you sure that you want to revoke ") + baby->BabyName + QStringLiteral("?"),
                        vbYesNo | vbQuestion)
        != vbYes)
        return;
    Conn& conn = sessionConnection();
    int revoked = 0;
    {
        // Only a registration still waiting: another station may have admitted or revoked it meanwhile.
        Transaction transaction(conn);
        // The same pending test sits in the WHERE clause. If another station changes the row
        // first, this update changes no row instead of overwriting that change, and the returned
        // count shows which case happened.
        revoked = conn.execute(QStringLiteral("UPDATE Station.tbNewbornRegistration SET Status = 'R' "
                                              "WHERE IDNum = ? AND (Status IS NULL OR Status = '')"),
                               {baby->IDNum});
        transaction.commit();
    }
    // No row changed: stillPending tells the clerk why and lists the babies again; its return
    // value is not needed here.
    if (revoked == 0) {
        stillPending(*baby);
        return;
    }
    prompt().MsgBox(baby->BabyName + QStringLiteral(" revoked."), vbInformation);
    LoadGridRecords();
}

void frmNicuAdmittingCommunication::cmdConfirm_Click()
{
    const std::optional<Registration> baby = selected();
    // The pending check comes just before the form opens, so a baby that another station has
    // already taken is turned away here.
    if (!baby || !stillPending(*baby))
        return;
    openAdmissionForm(*baby);
    // The list is rebuilt once openAdmissionForm returns, whatever the admission form did.
    LoadGridRecords();
}

void frmNicuAdmittingCommunication::openAdmissionForm(const Registration& baby)
{
    Conn& conn = sessionConnection();
    // The name parts, sex and time of birth are read again by IDNum rather than taken from the
    // grid's formatted cells.
    const Recordset registration = conn.query(QStringLiteral("SELECT BabyLastName, BabyFirstName, BabyMiddleName, Sex, BirthDateTime "
                                                             "FROM Station.tbNewbornRegistration WHERE IDNum = ?"),
                                              {baby.IDNum});
    // MotherIDNum is the mother's admission number, matched against A.IDNum in MothersData. If no
    // such admission exists, the query returns no rows.
    const Recordset mother = conn.query(MothersData, {baby.MotherIDNum});
    // Every one of the mother's fields goes through this: it gives empty text when the query found
    // nothing, and trims blanks around stored values.
    auto fromMother = [&mother](const char* field) {
        return mother.isEmpty() ? QString() : mother.textOrEmpty(QLatin1String(field)).trimmed();
    };

    // As a new patient from the master search: the form starts a new admission at once.
    frmAdmitPatient& form = FormBase::shared<frmAdmitPatient>();
    form.handOverNewAdmission(QStringLiteral("New"), frmAdmitPatient::PatientSource::Named);
    form.Load();
    // A load that failed has told the clerk why. The form is left as it was, without the
    // registration: its next opener, another road maybe, would save this baby's mark.
    if (!form.isLoaded())
        return;
    // The form's save marks the registration admitted.
    form.setNewBornIDCommunication(baby.IDNum);

    form.txtPatientName[0].setText(registration.textOrEmpty(QStringLiteral("BabyLastName")).trimmed());
    form.txtPatientName[1].setText(registration.textOrEmpty(QStringLiteral("BabyFirstName")).trimmed());
    form.txtPatientName[2].setText(registration.textOrEmpty(QStringLiteral("BabyMiddleName")).trimmed());
    // Only a stored "F" chooses the second sex option; "M", a blank or any other code chooses the
    // first.
    if (registration.textOrEmpty(QStringLiteral("Sex")).trimmed() == QLatin1String("F"))
        selectOption(form.optSex, 1);
    else
        selectOption(form.optSex, 0);
    // The nursery keeps the hour of birth with the day; the save stores both from the form. A
    // birth not yet written leaves the boxes empty for the clerk.
    form.showBirth(SqlDate::read(registration.value(QStringLiteral("BirthDateTime"))), true);

    form.MotherIDNum = baby.MotherIDNum;
    form.LoadMotherInfo(form.MotherIDNum);
    form.txtService[0].setText(NewbornService);
    bool cancel = false;
    // Setting the text does not run the service box's validation, so that validation is called
    // directly for index 0 with the newborn service in place.
    form.txtService_Validate(0, cancel);

    // The baby lives where its mother does.
    form.txtPersonal[1].setText(fromMother("HouseStreet"));
    form.txtPersonal[3].setText(fromMother("Barangay"));
    const QString town = fromMother("Town");
    // A town and province are joined as "Town, Province". With no town, the box is left empty
    // rather than holding a lone comma and province.
    form.txtPersonal[4].setText(town.isEmpty() ? QString() : town + QStringLiteral(", ") + fromMother("Province"));
    form.txtZipcode->setText(fromMother("ZipCode"));
    // The ID boxes get the codes and the personal boxes get the matching names, all from the same
    // joined rows.
    form.txtNationality->setText(fromMother("NationalityID"));
    form.txtPersonal[6].setText(fromMother("Nationality"));
    form.txtReligion->setText(fromMother("ReligionID"));
    form.txtPersonal[7].setText(fromMother("Religion"));

    form.txtFather[0].setText(fromMother("Spouse"));
    form.txtFather[1].setText(fromMother("SpouseAddress"));
    form.txtFather[2].setText(fromMother("SpouseTelNum"));
    form.txtFatherOccupation->setText(fromMother("SpousePosition"));

    form.txtNotify[0].setText(fromMother("ContactName"));
    form.txtNotify[1].setText(fromMother("ContactAddress"));
    form.txtNotify[2].setText(fromMother("ContactTelNum"));
    // The contact's relation goes both into the text box and, through setRelation, into the
    // relation combo.
    form.txtNotify[3].setText(fromMother("ContactRelation"));
    setRelation(form.cmbNotifyRelation, fromMother("ContactRelation"));

    form.txtInformant[0].setText(fromMother("InformantName"));
    form.txtInformant[1].setText(fromMother("InformantAddress"));
    form.txtInformant[2].setText(fromMother("InformantTelNum"));
    form.txtInformant[3].setText(fromMother("InformantRelation"));
    setRelation(form.cmbInformantRelation, fromMother("InformantRelation"));
    form.txtInformantOccupation->setText(fromMother("InformantOccupation"));

    form.txtGuarantor[0].setText(fromMother("GuarantorName"));
    form.txtGuarantor[1].setText(fromMother("GuarantorAddress"));
    form.txtGuarantor[2].setText(fromMother("GuarantorTelNum"));
    form.txtGuarantor[3].setText(fromMother("GuarantorEmployer"));
    // The guarantor's relation goes only into the combo, because txtGuarantor[3] holds the
    // employer instead.
    setRelation(form.cmbGuarantorRelation, fromMother("GuarantorRelation"));
    form.txtGuarantorPosition->setText(fromMother("GuarantorOccupation"));

    // The form is shown only after every box has been filled.
    form.Show(true);
}
