// The main window's navigation tree and its list: what each node lists, the statements with
// their history, and how the grid shows a result.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "mainwindow/PatientListModel.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

#include <optional>

namespace {

// Each lookup names its columns Code and ItemDesc, the two names LoadTreeBranch reads. The same
// statement fills branches under different roots.
const QString stations = QStringLiteral(
    "SELECT StationID AS Code, Station AS ItemDesc FROM Build_File.tbCoStation ORDER BY Station");
const QString accomodations = QStringLiteral(
    "SELECT AccomodationID AS Code, Accomodation AS ItemDesc FROM Build_File.tbCoAccomodation ORDER BY Accomodation");
const QString services = QStringLiteral(
    "SELECT ServiceID AS Code, Service AS ItemDesc FROM Build_File.tbCoService ORDER BY Service");

// R is the Room Availability root, and E and F are its Station and Accomodation branches, as
// buildTree builds them.
bool isRoomAvailability(const QString& type)
{
    return type == QLatin1String("R") || type == QLatin1String("E") || type == QLatin1String("F");
}

// S is the Room Status root and V is its Station branch.
bool isRoomStatus(const QString& type)
{
    return type == QLatin1String("S") || type == QLatin1String("V");
}

// A, B, C and D count as patient views, and so does any letter not named above.
bool isPatientType(const QString& type)
{
    return !isRoomAvailability(type) && !isRoomStatus(type);
}

// Fourteen headings used only when a patient query returns no rows, so the grid still shows its
// columns; the first and last are blank.
const QStringList patientHeader{QString(),
                                QStringLiteral("Adm.# "),
                                QStringLiteral("Last Name "),
                                QStringLiteral("FirstName "),
                                QStringLiteral("Middle Name "),
                                QStringLiteral("Room "),
                                QStringLiteral("Birth "),
                                QStringLiteral("Sex "),
                                QStringLiteral("Adm.Date "),
                                QStringLiteral("Dcr.Date "),
                                QStringLiteral("Hosp.# "),
                                QStringLiteral("Attending Doctor "),
                                QStringLiteral("Billing Date"),
                                QString()};
// What a node shows when it is chosen: the patient picture, or an open folder for the room roots.
constexpr int SelectedPictureRole = Qt::UserRole + 1;

// A node's picture: a closed folder, an open one while expanded, and its own when it is chosen.
QIcon nodeIcon(const QStyle* look, const QTreeWidgetItem* node)
{
    // The open or closed folder is chosen from the expanded state each time the icon is built, so
    // a node's picture changes only when it is rebuilt.
    const QIcon folder = look->standardIcon(node->isExpanded() ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
    const QVariant selected = node->data(0, SelectedPictureRole);
    // Branch headings store no chosen picture and show the folder alone.
    if (!selected.isValid())
        return folder;
    const QIcon chosen = look->standardIcon(QStyle::StandardPixmap(selected.toInt()));
    QIcon icon;
    // The folder is set for Normal mode and the chosen picture for Selected mode at both sizes, so
    // the view swaps them on selection with no further code.
    for (const QSize size : {QSize(16, 16), QSize(32, 32)}) {
        icon.addPixmap(folder.pixmap(size), QIcon::Normal);
        icon.addPixmap(chosen.pixmap(size), QIcon::Selected);
    }
    return icon;
}

void showNode(const QStyle* look, QTreeWidgetItem* node, std::optional<QStyle::StandardPixmap> selectedPicture)
{
    // With no picture given, any picture stored earlier is kept and only the icon is rebuilt;
    // refreshNodePicture relies on this.
    if (selectedPicture)
        node->setData(0, SelectedPictureRole, int(*selectedPicture));
    node->setIcon(0, nodeIcon(look, node));
}

// Fourteen widths match patientHeader. The final 0 hides column 13, the flag LoadColor reads, and
// the -1 in the empty layout leaves Billing Date as it was.
const QList<int> patientWidths{200, 950, 1700, 2000, 1700, 1200, 1000, 400, 1200, 1350, 800, 2000, 1500, 0};
const QList<int> emptyPatientWidths{600, 1500, 1500, 1500, 1500, 800, 950, 400, 950, 950, 800, 1500, -1, 0};
const QList<int> roomAvailabilityWidths{200, 800, 2300, 1000, 800, 1000, 3000, 3000, 5000};
const QList<int> roomStatusWidths{800, 3000, 1200, 1200, 1200, 1200, 1200, 1500, 5000};

} // namespace

// Each root is added to m_nodes before its branches, because LoadTreeBranch finds the parent by
// key. A station with code 01 becomes B01 under Patient List and E01 under Room Availability.
void frmMainNew::buildTree()
{
    tvTreeView->clear();
    // QTreeWidget::clear deletes every item, so the key map is emptied too.
    m_nodes.clear();
    QStyle* look = style();
    auto addRoot = [&](const QString& key, const QString& text, QStyle::StandardPixmap selectedPicture) {
        auto* root = new QTreeWidgetItem(tvTreeView, {text});
        root->setData(0, Qt::UserRole, key);
        showNode(look, root, selectedPicture);
        m_nodes.insert(key, root);
    };
    addRoot(QStringLiteral("A"), QStringLiteral("Patient List"), QStyle::SP_FileIcon);
    LoadTreeBranch(tvTreeView, stations, QStringLiteral("B"), QStringLiteral("Station"), QStringLiteral("A"));
    LoadTreeBranch(tvTreeView, accomodations, QStringLiteral("C"), QStringLiteral("Accomodation"), QStringLiteral("A"));
    LoadTreeBranch(tvTreeView, services, QStringLiteral("D"), QStringLiteral("Service"), QStringLiteral("A"));
    addRoot(QStringLiteral("R"), QStringLiteral("Room Availability"), QStyle::SP_DirOpenIcon);
    LoadTreeBranch(tvTreeView, stations, QStringLiteral("E"), QStringLiteral("Station"), QStringLiteral("R"));
    LoadTreeBranch(tvTreeView, accomodations, QStringLiteral("F"), QStringLiteral("Accomodation"), QStringLiteral("R"));
    addRoot(QStringLiteral("S"), QStringLiteral("Room Status"), QStyle::SP_DirOpenIcon);
    LoadTreeBranch(tvTreeView, stations, QStringLiteral("V"), QStringLiteral("Station"), QStringLiteral("S"));
}

void frmMainNew::refreshNodePicture(QTreeWidgetItem* node)
{
    showNode(style(), node, std::nullopt);
}

void frmMainNew::LoadTreeBranch(QTreeWidget* tree, const QString& sql, const QString& keyPrefix, const QString& text,
                                const QString& parentKey)
{
    Q_UNUSED(tree)
    QTreeWidgetItem* parent = m_nodes.value(parentKey);
    // The branch heading's key is the bare prefix letter, which tvTreeView_NodeClick treats as a
    // heading.
    auto* branch = new QTreeWidgetItem(parent, {text});
    branch->setData(0, Qt::UserRole, keyPrefix);
    showNode(style(), branch, std::nullopt);
    m_nodes.insert(keyPrefix, branch);
    // On a database error the heading stays, with whatever leaves were read before the error.
    try {
        Recordset rs = sessionConnection().query(sql);
        for (; !rs.eof(); rs.MoveNext()) {
            // The code is trimmed, so a code of "ICU " under prefix C gives the key CICU.
            const QString key = keyPrefix + rs.textOrEmpty(QStringLiteral("Code")).trimmed();
            auto* leaf = new QTreeWidgetItem(branch, {rs.textOrEmpty(QStringLiteral("ItemDesc"))});
            leaf->setData(0, Qt::UserRole, key);
            showNode(style(), leaf, QStyle::SP_FileIcon);
            m_nodes.insert(key, leaf);
        }
    } catch (const DbError& e) {
        // Loaded with the window, before any save can have opened a transaction.
        MsgBox(e.description(), vbOKOnly);
    }
}

void frmMainNew::tvTreeView_NodeClick(QTreeWidgetItem* node)
{
    // The key splits into a letter and a code: B01 gives B and 01. The roots A, R and S have an
    // empty code and list without a filter.
    const QString key = node->data(0, Qt::UserRole).toString();
    const QString letter = key.left(1);
    const QString code = key.mid(1);
    const bool branchHeading = code.isEmpty() && letter != QLatin1String("A") && letter != QLatin1String("R")
                               && letter != QLatin1String("S");
    // Headings such as B or E list nothing, and clicking the node already shown does not reload
    // it.
    if (branchHeading || (letter == TreeKeyType && code == TreeKeyCode))
        return;
    TreeKeyType = letter;
    TreeKeyCode = code;
    lblTitle[0].setText(node->text(0));
    SearchValue.clear();
    // ADD records a new statement in the history. N and 1 are passed on as currentDischarges and
    // sortOrder.
    LoadPatientList(QStringLiteral("ADD"), QStringLiteral("N"), QStringLiteral("1"));
    cmdFind->setEnabled(true);
    // PatientViewActive decides which commands are allowed and which search field is offered.
    handOver().PatientViewActive = isPatientType(TreeKeyType);
    applyViewToCommands();
    setSearchField(handOver().PatientViewActive ? QStringLiteral("Last Name") : QStringLiteral("Room #"));
}

void frmMainNew::applyViewToCommands()
{
    const bool patients = handOver().PatientViewActive;
    setAllowed(menuItem(QStringLiteral("mnuAdmission")), patients);
    setAllowed(menuItem(QStringLiteral("mnuViewPatient")), patients);
    // A toolbar button needs both the patient view and the user's grant, while the menus follow
    // the view alone.
    for (const char* key : {"Edit Admission", "Print", "Discharge", "Transfer", "RevokeAdmission", "RevokeDischarge",
                            "SummaryOfRoomTransfer"}) {
        QAction* button = toolbarButton(QLatin1String(key));
        // A right the user lacks keeps its button off in every view.
        setAllowed(button, patients && m_grantedButtons.contains(QLatin1String(key)));
    }
    setAllowed(menuItem(QStringLiteral("mnuRoom")), !patients);
    setAllowed(menuItem(QStringLiteral("mnuViewRoom")), !patients);
    setAllowed(toolbarButton(QStringLiteral("RoomStatus")), !patients && m_grantedButtons.contains(QStringLiteral("RoomStatus")));
}

void frmMainNew::setStationID(const QString& code)
{
    const QString station = code.trimmed();
    // A blank code, or one the procedure does not find, leaves StationCode and StationName
    // unchanged.
    if (station.isEmpty())
        return;
    Recordset rs = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_LoadStation"), {station});
    if (rs.isEmpty())
        return;
    StationCode = station;
    StationName = rs.textOrEmpty(QStringLiteral("Station"));
}

frmMainNew::ListStatement frmMainNew::newListStatement(const QString& currentDischarges, const QString& sortOrder) const
{
    QString station, accomodation, service, roomStation;
    // E and F reuse the station and accomodation filters of B and C, and V fills its own
    // room-station argument.
    if (TreeKeyType == QLatin1String("B") || TreeKeyType == QLatin1String("E"))
        station = TreeKeyCode;
    else if (TreeKeyType == QLatin1String("C") || TreeKeyType == QLatin1String("F"))
        accomodation = TreeKeyCode;
    else if (TreeKeyType == QLatin1String("D"))
        service = TreeKeyCode;
    else if (TreeKeyType == QLatin1String("V"))
        roomStation = TreeKeyCode;

    QString lastName, hospNum, idNum, room, card;
    // The search boxes are read only while SearchValue is set. The text then comes from txtSearch
    // as it is now, not from SearchValue.
    if (!SearchValue.isEmpty()) {
        const QString field = cboSearch->currentText();
        const QString text = txtSearch->text();
        if (field == QLatin1String("Last Name"))
            lastName = text;
        else if (field == QLatin1String("Hospital #"))
            hospNum = text;
        else if (field == QLatin1String("Admission #"))
            idNum = text;
        else if (field == QLatin1String("Room #"))
            room = text;
        else if (field == QLatin1String("Card #"))
            card = text;
    }

    if (isRoomAvailability(TreeKeyType)) {
        // Y asks for all rooms when View > all rooms is checked.
        const bool allRooms = menuItem(QStringLiteral("mnuViewRoomAll"))->isChecked();
        return {QStringLiteral("Patient_Data..sp_Adm_LoadRooms"),
                {station.trimmed(), accomodation.trimmed(), room.trimmed(), allRooms ? QStringLiteral("Y") : QStringLiteral("N")}};
    }
    if (isRoomStatus(TreeKeyType))
        return {QStringLiteral("Patient_Data..sp_adm_RoomStatus"), {room, roomStation}};

    // A lists every patient and B the confined ones; C covers any other choice.
    const QString status = menuItem(QStringLiteral("mnuViewPatientAll"))->isChecked()           ? QStringLiteral("A")
                           : menuItem(QStringLiteral("mnuViewPatientConfined"))->isChecked() ? QStringLiteral("B")
                                                                                              : QStringLiteral("C");
    return {QStringLiteral("Patient_Data..sp_Adm_LoadAdmission"),
            {station.trimmed(), accomodation.trimmed(), service.trimmed(), lastName.trimmed(), hospNum.trimmed(),
             idNum.trimmed(), room.trimmed(), status, currentDischarges, card.trimmed(), sortOrder}};
}

void frmMainNew::LoadPatientList(const QString& mode, const QString& currentDischarges, const QString& sortOrder)
{
    // The minute's reload and every return to the window keep the clerk's highlighted row.
    const QString keep = mode == QLatin1String("Refresh") ? GetSelectedIDNum() : QString();
    try {
        // The arrow is back before an error is shown and before the rows are coloured.
        HourglassCursor hourglass;
        if (mode == QLatin1String("ADD")) {
            const ListStatement statement = newListStatement(currentDischarges, sortOrder);
            // Any history after the current position is dropped. With three statements and
            // HistoryPos at 2, ADD overwrites the third and HistoryPos becomes 3.
            ListHistory.resize(HistoryPos + 1);
            ListHistory[HistoryPos] = statement;
            ++HistoryPos;
        }
        // Before the first ADD, HistoryPos is 0, and this is reported through the same path as a
        // database failure.
        if (HistoryPos < 1 || HistoryPos > ListHistory.size())
            throw DbError(QStringLiteral("Subscript out of range"));
        // HistoryPos points one past the statement being shown.
        const ListStatement& statement = ListHistory[HistoryPos - 1];
        QVariantList arguments;
        for (const QString& argument : statement.arguments)
            arguments << argument;
        const Recordset rows = sessionConnection().proc(statement.procedure, arguments);
        showListResult(rows);
    } catch (const DbError& e) {
        // The list loads from the clerk's own steps and the minute's timer, which waits while
        // a transaction is open: never inside a save.
        reportListError(e.description());
        return;
    }
    // Clearing the remembered failure lets the same message show again the next time the reload
    // fails.
    m_listReloadFailure.clear();
    // LoadColor moves the current row to row 0, so the kept row is looked up after it and takes
    // its place.
    LoadColor();
    if (!keep.isEmpty()) {
        for (int row = 0; row < m_list->rowCount(); ++row) {
            // The match is made on column 1, the admission number, trimmed.
            if (m_list->text(row, 1).trimmed() == keep) {
                grdPatient->setCurrentIndex(m_list->index(row, 1));
                break;
            }
        }
    }
}

void frmMainNew::reportListError(const QString& description)
{
    // The minute's reload shows no box: the status bar tells a new failure, the next minute retries.
    if (m_listReloadByTimer) {
        // A failure that repeats every minute is written to the status bar only once.
        if (description != m_listReloadFailure)
            ShowGuideline(description);
        m_listReloadFailure = description;
        return;
    }
    MsgBox(description, vbOKOnly);
    m_skipNextActivation = true;
}

void frmMainNew::showListResult(const Recordset& rows)
{
    // The Record panel shows the total count of rows.
    QLabel* count = m_panels.value(QStringLiteral("Record"));
    // One repaint for the whole list, however long.
    grdPatient->setUpdatesEnabled(false);
    // An empty result disables the grid. Patient views get the blank headings and fixed widths,
    // while room views leave the list contents as they were.
    if (rows.isEmpty()) {
        grdPatient->setEnabled(false);
        count->setText(QStringLiteral("Tot.Rec.: 0"));
        if (isPatientType(TreeKeyType)) {
            m_list->setContents(patientHeader, {});
            setListWidths(emptyPatientWidths);
        }
    } else {
        grdPatient->setEnabled(true);
        count->setText(QStringLiteral("Tot.Rec.: ") + QString::number(rows.RecordCount()));
        m_list->setContents(rows.columns(), rows.rows());
        if (isRoomAvailability(TreeKeyType))
            setListWidths(roomAvailabilityWidths);
        else if (isRoomStatus(TreeKeyType))
            setListWidths(roomStatusWidths);
        else
            setListWidths(patientWidths);
    }
    grdPatient->setUpdatesEnabled(true);
}

// Widths in twips by column; -1 leaves a column as it is, 0 hides it.
void frmMainNew::setListWidths(const QList<int>& widths)
{
    QHeaderView* header = grdPatient->horizontalHeader();
    // Extra widths beyond the list's columns are ignored, and columns with no width are left
    // alone. If TwipsPerPixel is 15, 1500 twips gives 100 pixels.
    for (int column = 0; column < widths.size() && column < m_list->columnCount(); ++column) {
        if (widths[column] < 0)
            continue;
        // A positive width also shows a column that was hidden before.
        header->setSectionHidden(column, widths[column] == 0);
        if (widths[column] > 0)
            header->resizeSection(column, qRound(widths[column] / double(TwipsPerPixel)));
    }
}

void frmMainNew::LoadColor()
{
    grdPatient->setUpdatesEnabled(false);
    // Only patient lists with at least fourteen columns are coloured. A 1 in column 13 gives
    // Highlight, which wins over a ! in column 0, which gives Grey.
    if (isPatientType(TreeKeyType) && m_list->columnCount() > 13) {
        QVector<PatientListModel::RowColour> colours(m_list->rowCount(), PatientListModel::RowColour::Plain);
        for (int row = 0; row < m_list->rowCount(); ++row) {
            if (m_list->text(row, 13) == QLatin1String("1"))
                colours[row] = PatientListModel::RowColour::Highlight;
            else if (m_list->text(row, 0) == QLatin1String("!"))
                colours[row] = PatientListModel::RowColour::Grey;
        }
        m_list->setRowColours(std::move(colours));
    }
    // The current index moves to row 0, column 1 whenever rows exist.
    if (m_list->rowCount() > 0)
        grdPatient->setCurrentIndex(m_list->index(0, 1));
    grdPatient->setUpdatesEnabled(true);
}
