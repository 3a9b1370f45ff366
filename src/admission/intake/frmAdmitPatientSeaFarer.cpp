// Seafarer mode of the admission form, the page "Other Information": the seaman's department
// and trade lists, the patient's seafarer master data with the union's member record (vessels,
// spouse, an employee's status and office), the register's dependents, the lapsed-membership
// mark, and the admission's own seafarer data.
//
// Every load starts by emptying what it writes, so that nothing of a patient or admission shown
// earlier in the same form stays on screen, or is saved again for the next patient. The two
// savers run inside the admission save's transaction and raise on any failure, so the save
// rolls back as a whole.

#include "admission/intake/frmAdmitPatient.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/suite/CompleteText.h"
#include "platform/ui/FieldTable.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

#include <stdexcept>

namespace {

// The date boxes' mask as an empty box reads, and the old spelling of an empty date.
const QString BlankDate = QStringLiteral("  /  /    ");
const QString UnderscoreDate = QStringLiteral("__/__/____");
const QString BoxDateFormat = QStringLiteral("MM/dd/yyyy");

const QString MemberClass = QStringLiteral("M");
const QString DependentClass = QStringLiteral("D");
const QString EmployeeClass = QStringLiteral("E");

// The member record's vessel entries, grid rows 0 to 2.
constexpr int VesselEntries = 3;
enum VesselColumn { VesselCode, VesselName, ManningAgent, Position, From, To };
enum DependentColumn { DependentHospNum, DependentName, Birthdate, Age, CivilStatus, SSSGSISNum, Relationship };
constexpr int MemberDependents = 0;
constexpr int EmployeeDependents = 1;

QString dependentCivilStatus(const QString& code)
{
    static const QHash<QString, QString> texts{{QStringLiteral("0"), QStringLiteral("SINGLE")},
                                               {QStringLiteral("1"), QStringLiteral("MARRIED")},
                                               {QStringLiteral("2"), QStringLiteral("SEPARATED")},
                                               {QStringLiteral("3"), QStringLiteral("WINDOW/ER")}};
    return texts.value(code);
}

QString dependentRelationship(const QString& code)
{
    static const QHash<QString, QString> texts{{QStringLiteral("C"), QStringLiteral("CHILD")},
                                               {QStringLiteral("S"), QStringLiteral("SPOUSE")},
                                               {QStringLiteral("P"), QStringLiteral("PARENT")},
                                               {QStringLiteral("B"), QStringLiteral("BROTHER")},
                                               {QStringLiteral("M"), QStringLiteral("SISTER")}};
    return texts.value(code);
}

// A cell's text; an empty cell is empty text, never a null.
QString cellText(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QStringLiteral("");
}

// Writes a cell; a grid shorter than the row grows to it.
void setCell(QTableWidget& grid, int row, int column, const QString& text)
{
    if (row >= grid.rowCount())
        grid.setRowCount(row + 1);
    grid.setItem(row, column, new QTableWidgetItem(text));
}

// A stored date into a date box: no date ("", "__/__/____" or the blank mask) leaves the box
// empty; any other text must fit the box's "##/##/####".
void showStoredDate(QLineEdit& box, const QString& stored)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty() || trimmed == UnderscoreDate || stored == BlankDate) {
        box.clear();
        return;
    }
    static const QRegularExpression fits(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
    if (!fits.match(stored).hasMatch())
        throw std::invalid_argument(QStringLiteral("The stored date \"%1\" does not fit the box %2. ")
                                        .arg(stored, box.objectName())
                                        .toStdString());
    box.setText(stored);
}

QString errorText(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->description();
    return QString::fromStdString(e.what());
}

// A stored code into a pair of lists, the names beside their codes: both choose the entry that
// carries it, or, for a code the table does not give, both take an entry of their own at the
// end (the name, where the table has the code in another letter case, else the code). The pair
// stays on one position, so leaving the name list keeps the code, and the save writes it back.
void showStoredPair(QComboBox& names, QComboBox& codes, const QString& code, const QString& name)
{
    showStoredEntry(&codes, code);
    showStoredEntry(&names, code, name);
}

// The names, then the codes of a code table into the two lists of a pair, entry i of one beside
// entry i of the other, each carrying its code. The lists hold the table, and the code a
// displayed admission put in them before they were filled stays shown.
void fillCodeList(QComboBox& names, QComboBox& codes, const Recordset& rs)
{
    const QString shownName = names.currentText();
    const QString shownCode = codes.currentText();
    names.clear();
    codes.clear();
    for (const QVariantList& row : rs.rows()) {
        names.addItem(row.value(1).toString(), row.value(0).toString());
        codes.addItem(row.value(0).toString(), row.value(0).toString());
    }
    showStoredPair(names, codes, shownCode, shownName);
}

// The dependents into the grid from its first row on, the grid growing with them. A missing
// name part is left out of the name; a code outside its list shows empty text.
void showDependents(QTableWidget& grid, Recordset rs)
{
    for (int row = 0; !rs.eof(); rs.MoveNext(), ++row) {
        auto text = [&rs](const char* column) { return rs.textOrEmpty(QLatin1String(column)); };
        setCell(grid, row, DependentHospNum, text("Hospnum"));
        setCell(grid, row, DependentName, CompleteText::name(text("LastName"), text("FirstName"), text("MiddleName")));
        setCell(grid, row, Birthdate, text("BirthDate"));
        setCell(grid, row, Age, text("age"));
        setCell(grid, row, CivilStatus, dependentCivilStatus(text("CivilStatus")));
        setCell(grid, row, SSSGSISNum, text("SSSGSISNum"));
        setCell(grid, row, Relationship, dependentRelationship(text("Relationship")));
    }
}

} // namespace

void frmAdmitPatient::wireSeaFarer()
{
    // The boxes take no more than their columns keep.
    txtSelvanID->setMaxLength(10);
    txtFileNo->setMaxLength(8);
    txtSeamansInfo[0].setMaxLength(20);
    txtSeamansInfo[1].setMaxLength(20);
    txtSeamansInfo[2].setMaxLength(20);
    txtSeamansInfo[3].setMaxLength(20);
    txtSeamansInfo[4].setMaxLength(50);
    txtSeamansInfo[5].setMaxLength(50);
    txtActionSlip->setMaxLength(20);
    txtEmpRemarks->setMaxLength(100);
}

void frmAdmitPatient::forgetStoredSeaFarer()
{
    m_registerSpouse.name.forget();
    m_registerSpouse.telNum.forget();
    m_registerSpouse.occupation.forget();
}

// ---------------------------------------------------------------------------------------------
// The department and trade lists

void frmAdmitPatient::LoadSeamanDepartment()
{
    fillCodeList(cboDepartment[0], cboDepartment[1],
                 sessionConnection().query(QStringLiteral("SELECT DepartmentID, Department FROM Build_File.tbCoSeamanDepartment "
                                                          "ORDER BY DepartmentID")));
}

void frmAdmitPatient::LoadTrade()
{
    fillCodeList(cboTrade[0], cboTrade[1],
                 sessionConnection().query(QStringLiteral("SELECT TradeID, Trade FROM Build_File.tbCoTrade ORDER BY TradeID")));
}

// ---------------------------------------------------------------------------------------------
// The patient's seafarer master data and member record

void frmAdmitPatient::clearSeaFarerMaster()
{
    forgetStoredSeaFarer();
    for (int index : {0, 1, 2, 5})
        txtSeamansInfo[index].clear();
    txtEmbarked->clear();
    txtDisEmbarked->clear();
    txtVessel[0].clear();
    txtVessel[1].clear();
    txtPatientClass[0].clear();
    txtPatientClass[2].clear();
    txtSelvanID->clear();
    txtFileNo->clear();
    txtSelvanID->setEnabled(false);
    txtFileNo->setEnabled(false);
    selectOption(optUnion, 1);
    selectOption(optStatus, 0);
    txtEmpRemarks->clear();
    txtOffice[0].clear();
    txtOffice[1].clear();
    grdVessels->clearContents();
    for (QTableWidget& grid : grdDependents)
        grid.clearContents();
    Frame31->setVisible(false);
}

void frmAdmitPatient::LoadSeaFarerMaster()
{
    clearSeaFarerMaster();
    try {
        Conn& conn = sessionConnection();
        // The office is the register's own code, named from its table where the table has it: a
        // code the table lacks shows, and is saved, as stored.
        const Recordset rs = conn.query(
            QStringLiteral("SELECT A.PassportNum, A.SeamansbookNum, A.EmbarkedDate, A.DisEmbarkedDate, H.VesselID, "
                           "I.VesselName, H.Rating, H.UnionMember, A.PatientType, J.Classification, A.CurrentVessel, "
                           "A.FileNum, A.CardNumber, K.Status, K.Remarks, K.Office AS OfficeCode, O.Office, "
                           "K.SpouseName, K.SpouseTelNum, K.SpouseOccupation "
                           "FROM Patient_Data.tbMaster A "
                           "LEFT JOIN Patient_Data.tbMaster2 H ON A.HospNum = H.HospNum "
                           "LEFT JOIN Build_File.tbCoPatientClass J ON A.PatientType = J.ClassCode "
                           "LEFT JOIN REGISTER.tbMember K ON A.HospNum = K.Hospnum")
                + TextFold::leftJoinOnCode(conn.engine(), "Build_File.tbCoVessel I", "I.VesselCode", "H.VesselID")
                + TextFold::leftJoinOnCode(conn.engine(), "Build_File.tbCoOffice O", "O.OfficeCode", "K.Office")
                + QStringLiteral(" WHERE A.HospNum = ? LIMIT 1"),
            {strHospnum});
        if (rs.isEmpty())
            return;
        // The spouse boxes show the patient's own record; the register's name, telephone and
        // occupation go back as stored while their boxes show what they loaded. A register
        // without one takes the box's text, as ever.
        const std::pair<KeptValue<QString>*, std::pair<const char*, const QLineEdit*>> registerSpouse[] = {
            {&m_registerSpouse.name, {"SpouseName", &txtPersonal[8]}},
            {&m_registerSpouse.telNum, {"SpouseTelNum", txtSpouseTelNum}},
            {&m_registerSpouse.occupation, {"SpouseOccupation", txtSpousePosition}},
        };
        for (const auto& [kept, column] : registerSpouse)
            if (const QString stored = rs.textOrEmpty(QLatin1String(column.first)); !stored.isEmpty())
                kept->keep(stored, column.second->text());
        showColumns(rs, {{"PassportNum", &txtSeamansInfo[1]}, {"SeamansbookNum", &txtSeamansInfo[2]}});
        showStoredDate(*txtEmbarked, rs.textOrEmpty(QStringLiteral("EmbarkedDate")));
        showStoredDate(*txtDisEmbarked, rs.textOrEmpty(QStringLiteral("DisEmbarkedDate")));
        showColumns(rs, {{"VesselID", &txtVessel[0]}, {"VesselName", &txtVessel[1]}, {"Rating", &txtSeamansInfo[0]}});
        m_stored->unionMember.show(rs.textOrEmpty(QStringLiteral("UnionMember")));
        showColumns(rs, {{"PatientType", &txtPatientClass[0]},
                         {"Classification", &txtPatientClass[2]},
                         {"CurrentVessel", &txtSeamansInfo[5]},
                         {"CardNumber", txtSelvanID},
                         {"FileNum", txtFileNo}});

        const QString patientClass = txtPatientClass[0].text();
        if (patientClass == MemberClass) {
            txtSelvanID->setEnabled(true);
            txtFileNo->setEnabled(true);
            LoadSeaFarerDependents();
        } else if (patientClass == EmployeeClass) {
            LoadSeaFarerDependents();
            // An employee the register holds no status for shows inactive, as ever.
            if (const QString status = rs.textOrEmpty(QStringLiteral("Status")); status.isEmpty())
                selectOption(optStatus, 1);
            else
                m_stored->employeeStatus.show(status);
            showColumns(rs, {{"Remarks", txtEmpRemarks}, {"OfficeCode", &txtOffice[0]}, {"Office", &txtOffice[1]}});
            txtSelvanID->setEnabled(true);
            txtFileNo->setEnabled(true);
        } else {
            // The pages follow the patient's class as the class look-up sets them; a class
            // without pages of its own leaves the first page current, as at the opening.
            switchSeafarerPages(0);
        }
        showLapsedMembership();
    } catch (const std::exception& e) {
        MsgBox(errorText(e) + QStringLiteral("Error loading of master file,Please contact the system administrator for assistance."),
               vbInformation);
    }
}

void frmAdmitPatient::showLapsedMembership()
{
    const QString disembarked = txtDisEmbarked->displayText();
    if (disembarked == BlankDate)
        return;
    const QDate ashore = QDate::fromString(disembarked, BoxDateFormat);
    if (!ashore.isValid())
        throw std::invalid_argument(QStringLiteral("The disembarked date %1 is not a date. ").arg(disembarked).toStdString());
    // Six months ashore, counted to the end of a shorter month; an admission more than a day
    // after that finds the membership lapsed.
    if (ashore.addMonths(6).daysTo(dtpAdmDate->date()) > 1)
        Frame31->setVisible(true);
}

void frmAdmitPatient::SaveSeaFarerMaster()
{
    Conn& conn = sessionConnection();

    // The vessel rows up to the first without a vessel name.
    QVariantList vessels;
    bool ended = false;
    for (int row = 0; row < VesselEntries; ++row) {
        ended = ended || cellText(*grdVessels, row, VesselName).isEmpty();
        for (int column : {VesselCode, VesselName, Position, From, To})
            vessels << (ended ? QStringLiteral("") : cellText(*grdVessels, row, column));
    }

    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET PassportNum = ?, SeamansbookNum = ?, PatientType = ?, "
                                "CurrentVessel = ?, CardNumber = ?, FileNum = ?, EmbarkedDate = ?, DisEmbarkedDate = ? "
                                "WHERE HospNum = ?"),
                 {txtSeamansInfo[1].text(), txtSeamansInfo[2].text(), txtPatientClass[0].text(), txtSeamansInfo[5].text(),
                  txtSelvanID->text(), txtFileNo->text(), txtEmbarked->displayText(), txtDisEmbarked->displayText(),
                  strHospnum});
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbMaster2 SET VesselID = ?, Rating = ?, UnionMember = ? WHERE HospNum = ?"),
                 {txtVessel[0].text(), txtSeamansInfo[0].text(), m_stored->unionMember.code(), strHospnum});

    const QString description = txtPatientClass[2].text();
    if (description == QLatin1String("Member")) {
        // A first record does not take the spouse's occupation; a later save writes it. The spouse
        // numbers the register keeps itself, which no box of the form shows, stay as stored, and
        // so do its spouse values the clerk left as the boxes loaded them.
        conn.execute(QStringLiteral("INSERT INTO REGISTER.tbMember (Hospnum, SelvanID, "
                                    "VesselCode1, VesselName1, Position1, From1, To1, "
                                    "VesselCode2, VesselName2, Position2, From2, To2, "
                                    "VesselCode3, VesselName3, Position3, From3, To3, "
                                    "SpouseName, SpouseMaidenName, SpouseSSSNum, SpouseTelNum) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', ?) "
                                    "ON CONFLICT (Hospnum) DO UPDATE SET SelvanID = excluded.SelvanID, "
                                    "VesselCode1 = excluded.VesselCode1, VesselName1 = excluded.VesselName1, "
                                    "Position1 = excluded.Position1, From1 = excluded.From1, To1 = excluded.To1, "
                                    "VesselCode2 = excluded.VesselCode2, VesselName2 = excluded.VesselName2, "
                                    "Position2 = excluded.Position2, From2 = excluded.From2, To2 = excluded.To2, "
                                    "VesselCode3 = excluded.VesselCode3, VesselName3 = excluded.VesselName3, "
                                    "Position3 = excluded.Position3, From3 = excluded.From3, To3 = excluded.To3, "
                                    "SpouseName = excluded.SpouseName, SpouseOccupation = ?, "
                                    "SpouseTelNum = excluded.SpouseTelNum"),
                     QVariantList{strHospnum, txtSelvanID->text()} + vessels
                         + QVariantList{m_registerSpouse.name.toSave(txtPersonal[8].text()),
                                       m_registerSpouse.telNum.toSave(txtSpouseTelNum->text()),
                                       m_registerSpouse.occupation.toSave(txtSpousePosition->text())});
    } else if (description == QLatin1String("Employee")) {
        conn.execute(QStringLiteral("INSERT INTO REGISTER.tbMember (Hospnum, SelvanID, Status, Remarks, Office) "
                                    "VALUES (?, ?, ?, ?, ?) "
                                    "ON CONFLICT (Hospnum) DO UPDATE SET SelvanID = excluded.SelvanID, "
                                    "Status = excluded.Status, Remarks = excluded.Remarks, Office = excluded.Office"),
                     {strHospnum, txtSelvanID->text(), m_stored->employeeStatus.code(), txtEmpRemarks->text(), txtOffice[0].text()});
    }
}

// ---------------------------------------------------------------------------------------------
// The register's vessels and dependents

void frmAdmitPatient::LoadSeaFarerDependents()
{
    try {
        Conn& conn = sessionConnection();
        const QString patientClass = txtPatientClass[0].text();
        if (patientClass == MemberClass) {
            const Recordset vessels = conn.proc(QStringLiteral("REGISTER..spReg_DisplayRecord"), {QStringLiteral("1"), strHospnum});
            if (!vessels.isEmpty()) {
                for (int row = 0; row < VesselEntries; ++row) {
                    const QString n = QString::number(row + 1);
                    const std::pair<VesselColumn, const char*> columns[] = {{VesselCode, "VesselCode"}, {VesselName, "VesselName"},
                                                                            {ManningAgent, "Agent"},    {Position, "Position"},
                                                                            {From, "From"},             {To, "To"}};
                    for (const auto& [column, name] : columns)
                        setCell(*grdVessels, row, column, vessels.textOrEmpty(QLatin1String(name) + n));
                }
            }
            switchSeafarerPages(0);
            if (txtSelvanID->text().trimmed().isEmpty())
                return;
            showDependents(grdDependents[MemberDependents],
                           conn.proc(QStringLiteral("REGISTER..spReg_SearchDependent"), {txtSelvanID->text()}));
        } else if (patientClass == EmployeeClass) {
            showDependents(grdDependents[EmployeeDependents],
                           conn.proc(QStringLiteral("REGISTER..spReg_SearchDependent"), {txtSelvanID->text()}));
            switchSeafarerPages(0);
        }
    } catch (const std::exception& e) {
        MsgBox(errorText(e) + QStringLiteral("Error loading of dependents,Please contact the system administrator for assistance."),
               vbInformation);
    }
}

// ---------------------------------------------------------------------------------------------
// The admission's seafarer data

void frmAdmitPatient::LoadSeaFarerAdmission()
{
    for (QComboBox* list : {&cboDepartment[0], &cboDepartment[1], &cboTrade[0], &cboTrade[1]}) {
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    for (QLineEdit* box : {&txtSeamansInfo[3], &txtSeamansInfo[4], &txtPHClass[0], &txtPHClass[1], txtActionSlip})
        box->clear();

    Conn& conn = sessionConnection();
    const Recordset rs = conn.query(
        QStringLiteral("SELECT A.SeamanDeptID, B.Department, A.SeamanDeptOther, A.ShipType, C.Trade, A.TradeID, "
                       "A.PHClass, D.PHClassification, A.ActionSlipNum "
                       "FROM Patient_Data.tbPatient A")
            + TextFold::leftJoinOnCode(conn.engine(), "Build_File.tbCoSeamanDepartment B", "B.DepartmentID", "A.SeamanDeptID")
            + TextFold::leftJoinOnCode(conn.engine(), "Build_File.tbCoTrade C", "C.TradeID", "A.TradeID")
            + TextFold::leftJoinOnCode(conn.engine(), "Build_File.tbPHClassification D", "D.PHClassCode", "A.PHClass")
            + QStringLiteral(" WHERE A.IDNum = ? LIMIT 1"),
        {strIDNum});
    if (rs.isEmpty())
        return;
    // The codes are the admission's own: a code the lists do not give is shown for what it is
    // and saved again as it was.
    showStoredPair(cboDepartment[0], cboDepartment[1], rs.textOrEmpty(QStringLiteral("SeamanDeptID")),
                   rs.textOrEmpty(QStringLiteral("Department")));
    showStoredPair(cboTrade[0], cboTrade[1], rs.textOrEmpty(QStringLiteral("TradeID")), rs.textOrEmpty(QStringLiteral("Trade")));
    showColumns(rs, {{"SeamanDeptOther", &txtSeamansInfo[4]},
                     {"ShipType", &txtSeamansInfo[3]},
                     {"PHClass", &txtPHClass[0]},
                     {"PHClassification", &txtPHClass[1]},
                     {"ActionSlipNum", txtActionSlip}});
}

void frmAdmitPatient::SaveAdmissionSeaFarer()
{
    sessionConnection().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET SeamanDeptID = ?, SeamanDeptOther = ?, ShipType = ?, "
                                               "TradeID = ?, PHClass = ?, ActionSlipNum = ? WHERE IDNum = ?"),
                                {cboDepartment[1].currentText(), txtSeamansInfo[4].text(), txtSeamansInfo[3].text(),
                                 cboTrade[1].currentText(), txtPHClass[0].text(), txtActionSlip->text(), strIDNum});
}
