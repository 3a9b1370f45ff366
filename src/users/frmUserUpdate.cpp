/*
 * Builds the fixed-size search form over the admissions' change log and runs its searches. Three
 * filter rows (hospital number, ID number, user ID) each pair a box with a checkbox, and a toggle
 * restyles the row and shows the two date pickers only with the user filter. Search turns the
 * checked filters into one type code and calls the search procedure through Load_Grid, which fills
 * the shared TextGridModel and has initChangeGrid put the six headers back. A current-row change
 * or a model reset then rebuilds the read-only text below from the row's Remarks column, one item
 * per line. initChangeGrid is also used by the tabbed form in frmUserUpdates.
 */
#include "users/frmUserUpdate.h"

#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/TextGridModel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextEdit>

namespace {

// Used for the three filter rows and for captions whose pointer is not kept, such as the
// default-filter note and Changes; the object name lets those be found later by name.
QLabel* rowLabel(const QString& caption, const QRect& where, QWidget* parent, const char* name)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(where);
    return label;
}

// Gives a filter box only its name and place; each caller sets its own length limit.
QLineEdit* filterBox(const QRect& where, QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(where);
    return box;
}

QCheckBox* filterCheck(const QString& caption, const QRect& where, QWidget* parent, const char* name)
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(QLatin1String(name));
    check->setGeometry(where);
    return check;
}

// Every command button shares one left edge, width and height, and only the top varies, so New
// Search, Search and Exit stack at 1470, 1860 and 2250, level with the three filter rows.
QPushButton* updateCommandButton(const QString& caption, int top, QWidget* parent, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setGeometry(twips(10890, top, 1755, 375));
    return button;
}

// Enabling and both colours follow one flag. The label band turns white or grey with black text,
// and the box's Base colour is set by hand so an unchecked filter's box shows the same grey as its
// label.
void lookOf(QLabel& label, QLineEdit& box, bool on)
{
    box.setEnabled(on);
    paintBand(label, on ? Qt::white : filterOffGrey(), Qt::black);
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, on ? QColor(Qt::white) : filterOffGrey());
    box.setPalette(palette);
}

} // namespace

// The model is parented to the form, so it is deleted with it; the grid and showChanges read it
// through m_changes.
frmUserUpdate::frmUserUpdate() : m_changes(new TextGridModel(this))
{
    setObjectName(QStringLiteral("frmUserUpdate"));
    setWindowTitle(QStringLiteral("User Update"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 8.25, false));
    setFixedSize(twips(0, 0, 12825, 7875).size());

    auto* Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(-30, 0, 12855, 675));
    paintBand(*Picture1, QColor(16, 97, 156), Qt::white);
    // Label8 is a child of the blue band, so its geometry is measured from the band's corner and
    // not the form's.
    Label8 = new QLabel(QStringLiteral("User Updates"), Picture1);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFont(makeFont(QStringLiteral("Arial"), 14, true));
    Label8->setGeometry(twips(270, 150, 4605, 435));
    paintBand(*Label8, QColor(16, 97, 156), Qt::white);

    lblHospnum = rowLabel(QStringLiteral("Hosp. Number :"), twips(150, 1470, 1455, 375), this, "lblHospnum");
    txtHospNum = filterBox(twips(1590, 1470, 2805, 375), this, "txtHospNum");
    txtHospNum->setMaxLength(10);
    // Code characters only, in capitals.
    txtHospNum->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z-]*")), txtHospNum));
    // textEdited fires only for the user's typing, never for setText, so the setText below cannot
    // re-enter this handler. setText moves the cursor to the end, which is why the position is
    // saved and restored: typing "ab-1" shows "AB-1" with the cursor where it was.
    connect(txtHospNum, &QLineEdit::textEdited, txtHospNum, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int cursor = txtHospNum->cursorPosition();
            txtHospNum->setText(text.toUpper());
            txtHospNum->setCursorPosition(cursor);
        }
    });
    // Only this checkbox is checked by resetFilters, which makes the hospital number the filter a
    // fresh form searches by.
    chkbyHospNum = filterCheck(QStringLiteral("Hospital Number"), twips(5070, 1530, 1755, 255), this, "chkbyHospNum");
    rowLabel(QStringLiteral("( Defualt Filter )"), twips(6870, 1530, 1185, 375), this, "Label1");
    lblIDnum = rowLabel(QStringLiteral("ID Number :"), twips(150, 1860, 1455, 375), this, "lblIDnum");
    txtIDNum = filterBox(twips(1590, 1860, 2805, 375), this, "txtIDNum");
    txtIDNum->setMaxLength(10);
    chkbyIDnum = filterCheck(QStringLiteral("ID Number"), twips(5070, 1920, 1755, 255), this, "chkbyIDnum");
    lblUserId = rowLabel(QStringLiteral("User ID:"), twips(150, 2250, 1425, 375), this, "lblUserId");
    txtUserID = filterBox(twips(1590, 2250, 2805, 375), this, "txtUserID");
    txtUserID->setMaxLength(20);
    chkbyUserID = filterCheck(QStringLiteral("User ID"), twips(5070, 2310, 1755, 255), this, "chkbyUserID");

    // The start and end pickers and their captions are shown only with the user ID filter;
    // applyFilterLook hides or shows all four together.
    Label5 = rowLabel(QStringLiteral("Start Date:"), twips(7560, 1860, 1185, 375), this, "Label5");
    StartDate = makeDatePicker(this, "StartDate", twips(8790, 1860, 2025, 375), DateDropDown::Calendar);
    Label6 = rowLabel(QStringLiteral("End Date:"), twips(7560, 2250, 1185, 375), this, "Label6");
    EndDate = makeDatePicker(this, "EndDate", twips(8790, 2250, 2025, 375), DateDropDown::Calendar);

    cmdNewSearch = updateCommandButton(QStringLiteral("New Search"), 1470, this, "cmdNewSearch");
    cmdSearch = updateCommandButton(QStringLiteral("Search"), 1860, this, "cmdSearch");
    Exit = updateCommandButton(QStringLiteral("Exit"), 2250, this, "Exit");

    grdLog = new QTableView(this);
    grdLog->setObjectName(QStringLiteral("grdLog"));
    // A read-only view over m_changes: whole rows, one at a time, no editing. Its current row
    // decides what showChanges prints.
    grdLog->setModel(m_changes);
    grdLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLog->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->verticalHeader()->hide();
    grdLog->setGeometry(twips(60, 2820, 12705, 2565));

    rowLabel(QStringLiteral("Changes:"), twips(60, 6240, 1185, 375), this, "Label7");
    txtChanges = new QTextEdit(this);
    txtChanges->setObjectName(QStringLiteral("txtChanges"));
    txtChanges->setReadOnly(true);
    txtChanges->setAcceptRichText(false);
    txtChanges->setGeometry(twips(30, 6630, 12765, 915));

    // The tab chain runs through the three boxes and the two dates to Search. The checkboxes and
    // the other buttons are left to the default order.
    setTabOrder(txtHospNum, txtIDNum);
    setTabOrder(txtIDNum, txtUserID);
    setTabOrder(txtUserID, StartDate);
    setTabOrder(StartDate, EndDate);
    setTabOrder(EndDate, cmdSearch);

    // The checkboxes are not exclusive: any mix can be checked, and each toggle only restyles the
    // rows. The type code is worked out later, in cmdSearch_Click.
    for (QCheckBox* check : {chkbyHospNum, chkbyIDnum, chkbyUserID})
        connect(check, &QCheckBox::toggled, this, guard([this] { applyFilterLook(); }));
    connect(cmdNewSearch, &QPushButton::clicked, this, guard([this] { cmdNewSearch_Click(); }));
    connect(cmdSearch, &QPushButton::clicked, this, guard([this] { cmdSearch_Click(); }));
    connect(Exit, &QPushButton::clicked, this, guard([this] { Exit_Click(); }));
    // Both a move of the current row and a model reset rebuild the Changes text, so the text never
    // shows a row that the grid no longer holds.
    connect(grdLog->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showChanges(); });
    connect(m_changes, &QAbstractItemModel::modelReset, this, [this] { showChanges(); });
}

void frmUserUpdate::Form_Load()
{
    // Centres the form on the primary screen's free area; with no primary screen it stays where it
    // is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    resetFilters();
    txtHospNum->setFocus();
}

// Puts the form back to its first state, with empty boxes, only the hospital number checked, an
// empty grid with headers and no change text. Form_Load and New Search both use it.
void frmUserUpdate::resetFilters()
{
    txtHospNum->clear();
    txtIDNum->clear();
    txtUserID->clear();
    {
        // The blockers hold back the toggled signals while the three states are set, so
        // applyFilterLook runs once below, after all three are in place, instead of once per
        // change.
        const QSignalBlocker quietHospNum(chkbyHospNum);
        const QSignalBlocker quietIDNum(chkbyIDnum);
        const QSignalBlocker quietUser(chkbyUserID);
        chkbyHospNum->setChecked(true);
        chkbyIDnum->setChecked(false);
        chkbyUserID->setChecked(false);
    }
    applyFilterLook();
    // The grid is emptied first, so Grid_Init has no rows to carry over and lays out the headers
    // alone.
    m_changes->setContents({}, {});
    Grid_Init();
    txtChanges->clear();
}

void frmUserUpdate::applyFilterLook()
{
    lookOf(*lblHospnum, *txtHospNum, chkbyHospNum->isChecked());
    lookOf(*lblIDnum, *txtIDNum, chkbyIDnum->isChecked());
    const bool byUser = chkbyUserID->isChecked();
    lookOf(*lblUserId, *txtUserID, byUser);
    // The days go with the user: from the first of the month to today whenever they appear.
    if (byUser && !StartDate->isVisibleTo(this)) {
        const QDate today = Clock::workstationToday();
        StartDate->setDate(QDate(today.year(), today.month(), 1));
        EndDate->setDate(today);
    }
    // The list is spelled out as QWidget* because its members are of two types (labels and date
    // pickers), which a plain braced list cannot mix.
    for (QWidget* part : std::initializer_list<QWidget*>{Label5, StartDate, Label6, EndDate})
        part->setVisible(byUser);
}

// Copies the text of the first six columns of every row, then sets the six headers over those
// rows, so a model filled by a search with no headers gets them back. A model with no rows gets
// headers alone. Any column past the sixth is dropped.
void initChangeGrid(TextGridModel& changes, QTableView& grid)
{
    QVector<QVariantList> rows;
    for (int row = 0; row < changes.rowCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < 6; ++column)
            values << changes.text(row, column);
        rows << values;
    }
    changes.setContents({QStringLiteral("Hospital #"), QStringLiteral("Admission#"), QStringLiteral("Patient Name"),
                         QStringLiteral("Transaction Date"), QStringLiteral("User Name"), QStringLiteral("Remarks")},
                        std::move(rows));
    // Each width is divided by 15 with integer division: 1200 becomes 80 and 2500 becomes 166.
    const int widths[] = {1200, 1200, 2500, 1500, 2500, 3000};
    for (int column = 0; column < 6; ++column)
        grid.setColumnWidth(column, widths[column] / 15);
}

void frmUserUpdate::Grid_Init()
{
    initChangeGrid(*m_changes, *grdLog);
}

void frmUserUpdate::Load_Grid(const QString& strStartDate, const QString& strEndDate, const QString& strUserID,
                              const QString& strHospnum, int strType, const QString& strIDNum)
{
    // All six arguments go to the procedure as text, including the type code; a filter that is not
    // checked passes an empty string.
    const Recordset found = sessionConnection().proc(
        QStringLiteral("Patient_Data..Sp_Adm_SearchUserUpdates"),
        {strStartDate, strEndDate, strUserID, strHospnum, QString::number(strType), strIDNum});
    // An empty result leaves the model as it was. Grid_Init still runs, so the rows already on
    // screen are kept under their headers.
    if (!found.isEmpty())
        m_changes->setContents({}, found.rows());
    Grid_Init();
    // Only a search that found rows selects the first one, which in turn fills the Changes text.
    if (!found.isEmpty())
        grdLog->setCurrentIndex(m_changes->index(0, 0));
}

void frmUserUpdate::cmdSearch_Click()
{
    const bool byHospNum = chkbyHospNum->isChecked();
    const bool byIDNum = chkbyIDnum->isChecked();
    const bool byUser = chkbyUserID->isChecked();
    // The type names the first filter checked; the others narrow it.
    const int type = byHospNum ? 1 : byIDNum ? 4 : byUser ? 2 : 0;
    if (type == 0)
        return;
    // Dates are sent as month/day/year text, for example 06/17 followed by the year.
    const QString day = QStringLiteral("MM/dd/yyyy");
    Load_Grid(byUser ? StartDate->date().toString(day) : QString(), byUser ? EndDate->date().toString(day) : QString(),
              byUser ? txtUserID->text().trimmed() : QString(), byHospNum ? txtHospNum->text().trimmed() : QString(),
              type, byIDNum ? txtIDNum->text().trimmed() : QString());
}

void frmUserUpdate::showChanges()
{
    const QModelIndex current = grdLog->currentIndex();
    // Column 5 is Remarks. With no current row, the text is emptied.
    txtChanges->setPlainText(current.isValid() ? changeLines(m_changes->text(current.row(), 5)) : QString());
}

QString frmUserUpdate::changeLines(const QString& remarks)
{
    // Each item follows ": " (", " for the last name) and its label begins with a blank.
    static const QRegularExpression itemStart(QStringLiteral("[:,] (?= )"));
    // The pattern matches a colon or comma plus one blank only when another blank follows.
    // "Updated:  Title from MR. to DR.:  How Admitted from X to S " splits into "Updated", "Title
    // from MR. to DR." and "How Admitted from X to S" once each piece is trimmed. A colon followed
    // by a single blank is not split.
    QStringList lines = remarks.split(itemStart);
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

void frmUserUpdate::cmdNewSearch_Click()
{
    resetFilters();
    txtHospNum->setFocus();
}

void frmUserUpdate::Exit_Click()
{
    Unload();
}
