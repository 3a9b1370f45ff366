/*
 * Maintains the barangay table of the build file through a searchable grid, a detail frame for the
 * current row, and Add, Edit, Save and Cancel buttons. m_mode holds the mode. View shows the
 * grid's current row; Add and Edit lock the search box and grid until Save or Cancel returns to
 * View. Each row's stored status rides on its code cell, so showing a row needs no query. Save
 * rejects a blank or taken name, writes inside a transaction, reloads the list and selects the
 * saved code.
 */
#include "core/frmBarangayBF.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <tuple>

namespace {

// Grid column indices. FixedColumn is a narrow empty leading column, and the code cell also
// carries the row's status.
enum Column { FixedColumn, NameColumn, CodeColumn };
enum Status { Active, InActive };
// The codes of the status options, in their order.
const QStringList StatusCodes{QStringLiteral("A"), QStringLiteral("I")};

const QString ViewMode = QStringLiteral("( VIEW )");
const QString AddMode = QStringLiteral("( ADD ) ");
const QString EditMode = QStringLiteral("( EDIT )");

// Every position and size on this form goes through twips(); the buttons share a height of 375 and
// a bold 9-point Arial font.
QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(twips(left, top, width, 375));
    b->setFont(makeFont(QStringLiteral("Arial"), 9, true));
    return b;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& where)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(where);
    l->setFont(makeFont(QStringLiteral("Arial"), 9, true));
    return l;
}

QLineEdit* textBox(QWidget* parent, const char* name, const QRect& where)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(where);
    box->setFont(makeFont(QStringLiteral("Arial"), 9, true));
    return box;
}

} // namespace

// layOut must run before setMode, which enables and disables the widgets it creates; the
// connections follow once every widget exists.
frmBarangayBF::frmBarangayBF()
{
    setObjectName(QStringLiteral("frmBarangayBF"));
    setWindowTitle(QStringLiteral("Barangay Build File"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 5745, 6015).size());
    layOut();
    setMode(Mode::View);

    // textEdited fires only for the clerk's own typing. The clear() calls in Form_Load and
    // cmdSave_Click therefore do not reload the list, and each of them calls LoadBarangays itself.
    connect(txtSearch, &QLineEdit::textEdited, this, guard([this] { LoadBarangays(); }));
    // In Add and Edit the frame holds the clerk's typing, which a row change must not overwrite.
    connect(Grid1, &QTableWidget::currentCellChanged, this, guard([this](int row) {
                if (m_mode == Mode::View)
                    showRow(row);
            }));
    connect(Grid1, &QTableWidget::cellDoubleClicked, this, guard([this] { cmdEdit_Click(); }));
    connect(cmdAdd, &QPushButton::clicked, this, guard([this] { cmdAdd_Click(); }));
    connect(cmdEdit, &QPushButton::clicked, this, guard([this] { cmdEdit_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, guard([this] { cmdSave_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guard([this] { cmdCancel_Click(); }));
    connect(cmdExit, &QPushButton::clicked, this, guard([this] { Unload(); }));
}

void frmBarangayBF::layOut()
{
    Label11 = label(this, QStringLiteral("&Search"), twips(120, 210, 765, 195));
    txtSearch = textBox(this, "txtSearch", twips(1020, 150, 3525, 330));
    Label11->setBuddy(txtSearch);

    lblMode = new QLabel(ViewMode, this);
    lblMode->setObjectName(QStringLiteral("lblMode"));
    lblMode->setGeometry(twips(4620, 120, 1005, 345));
    lblMode->setAlignment(Qt::AlignCenter);
    lblMode->setFont(makeFont(QStringLiteral("Verdana"), 9.75, true));
    paintBand(*lblMode, palette().color(QPalette::Active, QPalette::Highlight), Qt::white);

    Grid1 = new QTableWidget(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(twips(1020, 510, 4575, 2715));
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setTabKeyNavigation(false);
    Grid1->verticalHeader()->hide();
    Grid1->setColumnCount(3);
    Grid1->setHorizontalHeaderLabels({QString(), QStringLiteral("Barangay"), QStringLiteral("Code")});
    Grid1->setColumnWidth(FixedColumn, 15);
    Grid1->setColumnWidth(NameColumn, 3300 / 15);
    Grid1->horizontalHeader()->setStretchLastSection(true);

    Label12 = label(this, QStringLiteral("Record No."), twips(2910, 3270, 1065, 255));
    lblRecordNum = label(this, {}, twips(4080, 3270, 1575, 315));
    lblRecordNum->setObjectName(QStringLiteral("lblRecordNum"));
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(twips(4080, 3555, 1320, 30));

    frameBarangay = new QGroupBox(QStringLiteral("Barangay Information"), this);
    frameBarangay->setObjectName(QStringLiteral("frameBarangay"));
    frameBarangay->setGeometry(twips(120, 3600, 5565, 1725));
    frameBarangay->setFont(makeFont(QStringLiteral("Arial"), 11.25, true));
    Label1 = label(frameBarangay, QStringLiteral("Code"), twips(330, 480, 1245, 405));
    txtBarangayID = textBox(frameBarangay, "txtBarangayID", twips(1650, 390, 615, 345));
    // The code is the counter's, never typed.
    txtBarangayID->setReadOnly(true);
    txtBarangayID->setFocusPolicy(Qt::NoFocus);
    Label2 = label(frameBarangay, QStringLiteral("Description"), twips(330, 900, 1125, 315));
    txtBarangay = textBox(frameBarangay, "txtBarangay", twips(1650, 840, 3675, 345));
    txtBarangay->setMaxLength(50);
    Label3 = label(frameBarangay, QStringLiteral("Status"), twips(330, 1320, 1125, 315));
    auto* statusGroup = new QWidget(frameBarangay);
    statusGroup->setGeometry(twips(1680, 1320, 2655, 255));
    const QFont optionFont = makeFont(QStringLiteral("Arial"), 9.75, false);
    // Builds the two status buttons side by side and registers each one under its Status index,
    // the index that selectOption and StatusCodes use.
    for (const auto& [index, text, left] : {std::tuple{int(Active), "Active", 0}, std::tuple{int(InActive), "InActive", 1320}}) {
        auto* option = new QRadioButton(QLatin1String(text), statusGroup);
        option->setGeometry(twips(left, 0, 1335, 255));
        option->setFont(optionFont);
        optStatus.add(index, option);
    }
    selectOption(optStatus, Active);
    // On the frame's title row, right of its caption.
    lblStoredStatus = new QLabel(frameBarangay);
    lblStoredStatus->setObjectName(QStringLiteral("lblStoredStatus"));
    lblStoredStatus->setGeometry(twips(3240, 0, 2205, 255));
    lblStoredStatus->setFont(optionFont);
    lblStoredStatus->hide();
    // m_status ties the option group, its codes and the title-row label together. The form asks it
    // for code() on save, show() for a stored status and forget() on load.
    m_status.emplace(optStatus, StatusCodes, lblStoredStatus);

    cmdPrint = button(this, "cmdPrint", QStringLiteral("&Print"), 120, 5520, 900);
    cmdAdd = button(this, "cmdAdd", QStringLiteral("&Add"), 1020, 5520, 900);
    cmdEdit = button(this, "cmdEdit", QStringLiteral("&Edit"), 1920, 5520, 900);
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"), 2820, 5520, 900);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Can&cel"), 3720, 5520, 900);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 4620, 5520, 900);
    cmdRefresh = button(this, "cmdRefresh", QStringLiteral("Re&fresh"), 1140, 1320, 1215);
    // No report prints the table, and the list itself is refreshed as the clerk types.
    cmdPrint->hide();
    cmdRefresh->hide();
}

// The search box is cleared first so each load lists every barangay. View is set before loading so
// that LoadBarangays ends by showing the first row.
void frmBarangayBF::Form_Load()
{
    txtSearch->clear();
    m_status->forget();
    setMode(Mode::View);
    LoadBarangays();
    if (Grid1->rowCount() == 0)
        prompt().MsgBox(QStringLiteral("The Barangay build file has no records. Please ADD!."), vbInformation);
}

void frmBarangayBF::LoadBarangays()
{
    const QString search = txtSearch->text().trimmed();
    Recordset rs = sessionConnection().proc(QStringLiteral("build_file..sp_bui_search_Barangay"),
                                            {search, search.isEmpty() ? QStringLiteral("3") : QStringLiteral("1")});
    // Blocks currentCellChanged while the rows are rebuilt and the first cell is selected, so
    // showRow runs once at the end instead of against a half-filled grid.
    const QSignalBlocker quiet(Grid1);
    Grid1->setRowCount(rs.RecordCount());
    for (int row = 0; !rs.eof(); rs.MoveNext(), ++row) {
        Grid1->setItem(row, FixedColumn, new QTableWidgetItem);
        Grid1->setItem(row, NameColumn, new QTableWidgetItem(rs.textOrEmpty(QStringLiteral("Barangay"))));
        auto* code = new QTableWidgetItem(rs.textOrEmpty(QStringLiteral("BarangayID")));
        code->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The row's status is kept as hidden data on the code cell, and showRow reads it back from
        // there.
        code->setData(Qt::UserRole, rs.textOrEmpty(QStringLiteral("Status")));
        Grid1->setItem(row, CodeColumn, code);
    }
    // With no rows, currentRow() is -1, and showRow then blanks the frame and shows "0  out of
    // 0".
    if (Grid1->rowCount() > 0)
        Grid1->setCurrentCell(0, NameColumn);
    if (m_mode == Mode::View)
        showRow(Grid1->currentRow());
}

// Rows count from 1 in the record label, so the third of ten rows shows "3  out of  10". A row
// outside the grid blanks the code and description.
void frmBarangayBF::showRow(int row)
{
    const bool listed = row >= 0 && row < Grid1->rowCount();
    lblRecordNum->setText(QString::number(listed ? row + 1 : 0) + QStringLiteral("  out of  ") + QString::number(Grid1->rowCount()));
    txtBarangayID->setText(listed ? Grid1->item(row, CodeColumn)->text() : QString());
    txtBarangay->setText(listed ? Grid1->item(row, NameColumn)->text() : QString());
    // Active unless the row stores another status.
    selectOption(optStatus, Active);
    if (listed)
        m_status->show(Grid1->item(row, CodeColumn)->data(Qt::UserRole).toString());
}

// Add and Edit unlock the description, the status, Save and Cancel, and lock search, grid, Add and
// Edit; View does the reverse. The code box stays read-only in every mode.
void frmBarangayBF::setMode(Mode mode)
{
    m_mode = mode;
    const bool entering = mode != Mode::View;
    lblMode->setText(mode == Mode::Add ? AddMode : mode == Mode::Edit ? EditMode : ViewMode);
    txtBarangay->setReadOnly(!entering);
    for (int index : {int(Active), int(InActive)})
        optStatus[index].setEnabled(entering);
    txtSearch->setEnabled(!entering);
    Grid1->setEnabled(!entering);
    cmdAdd->setEnabled(!entering);
    cmdEdit->setEnabled(!entering);
    cmdSave->setEnabled(entering);
    cmdCancel->setEnabled(entering);
}

void frmBarangayBF::cmdAdd_Click()
{
    setMode(Mode::Add);
    txtBarangayID->clear();
    txtBarangay->clear();
    selectOption(optStatus, Active);
    txtBarangay->setFocus();
}

void frmBarangayBF::cmdEdit_Click()
{
    // Ignores a click while already entering, and a click or double-click when the grid has no
    // current row.
    if (m_mode != Mode::View || Grid1->currentRow() < 0)
        return;
    showRow(Grid1->currentRow());
    setMode(Mode::Edit);
    txtBarangay->setFocus();
}

void frmBarangayBF::cmdCancel_Click()
{
    setMode(Mode::View);
    // The grid still holds the stored values, so showing the current row again discards whatever
    // was typed.
    showRow(Grid1->currentRow());
}

// In Add, any row the name search returns counts as taken. In Edit, a row with the edited record's
// own code is skipped, so a record can be saved under its unchanged name. Editing code 12 whose
// only match is code 12 gives false.
bool frmBarangayBF::nameTaken(const QString& name) const
{
    Recordset rs = sessionConnection().proc(QStringLiteral("build_file..sp_Bui_Search_Barangay"), {name, QStringLiteral("2")});
    for (; !rs.eof(); rs.MoveNext()) {
        if (m_mode == Mode::Add || rs.textOrEmpty(QStringLiteral("BarangayID")) != txtBarangayID->text())
            return true;
    }
    return false;
}

QString frmBarangayBF::saveRecord(const QString& name)
{
    Conn& conn = sessionConnection();
    const QString status = m_status->code();
    // The status is read before the transaction. The new number, the insert or update and the
    // commit all happen inside it. A DbError before commit() skips the commit and propagates to
    // cmdSave_Click.
    Transaction transaction(conn);
    QString code = txtBarangayID->text();
    if (m_mode == Mode::Add) {
        // In Add, the code comes from the counter procedure's lastnumber column, and it is
        // returned so the caller can find the new row.
        code = conn.proc(QStringLiteral("build_file..sp_Bui_Find_Nationality_Last_Number"), {QStringLiteral("5")})
                   .text(QStringLiteral("lastnumber"));
        conn.callProc(QStringLiteral("build_file..sp_Bui_Insert_Barangay"), {code, name, status});
    } else {
        conn.callProc(QStringLiteral("build_file..sp_Bui_Update_Barangay_Details"), {code, name, status});
    }
    transaction.commit();
    return code;
}

void frmBarangayBF::cmdSave_Click()
{
    if (m_mode == Mode::View)
        return;
    // The checks run in order: blank name, then taken name. Each failure keeps the clerk in the
    // entry mode with focus on the description.
    const QString name = txtBarangay->text().trimmed();
    if (name.isEmpty()) {
        prompt().MsgBox(QStringLiteral("Barangay field must not be left blank."), vbExclamation);
        txtBarangay->setFocus();
        return;
    }
    if (nameTaken(name)) {
        prompt().MsgBox(QStringLiteral("There is already another Barangay with exactly the same name. Please choose another name."),
                        vbExclamation);
        txtBarangay->setFocus();
        return;
    }
    const bool adding = m_mode == Mode::Add;
    QString code;
    // A failed save shows its message and leaves the mode and the fields as they were, so the
    // clerk can click Save again.
    try {
        code = saveRecord(name);
    } catch (const DbError&) {
        prompt().MsgBox(adding ? QStringLiteral("An error has occured while appending the Barangay's record. Please click on SAVE again.")
                               : QStringLiteral("An error has occured while updating the Barangay's record. Please click on SAVE again."),
                        vbCritical);
        return;
    }
    prompt().MsgBox(adding ? QStringLiteral("Barangay Information was registered in the build file.")
                           : QStringLiteral("Barangay information was updated in the build file."),
                    vbInformation);
    setMode(Mode::View);
    txtSearch->clear();
    LoadBarangays();
    // Selects the row of the saved code outside the signal blocker, so currentCellChanged shows
    // that row in the frame. If the code is not listed, the first row stays current.
    for (int row = 0; row < Grid1->rowCount(); ++row) {
        if (Grid1->item(row, CodeColumn)->text() == code) {
            Grid1->setCurrentCell(row, NameColumn);
            break;
        }
    }
}
