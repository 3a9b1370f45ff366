/*
 * Builds and runs the user log book: filters by user ID and by date range, a grid of sessions from
 * one search procedure, a detail frame for the picked session and a print panel. Form_Load and New
 * Search both go through resetFilters, which restores today's dates and the default user filter
 * and empties the grid. Search_Log turns the two check boxes into the procedure's arguments, and
 * listSessions fills the grid with the result. Each fill of the model is followed by Grid_Init,
 * which puts back headers and column widths. Clicking a row fills the detail frame and copies its
 * user ID into the filter box.
 */
#include "users/frmUserLog.h"

#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/TextGridModel.h"
#include "users/UserLogBook.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>

namespace {

const QString SearchUser = QStringLiteral("Patient_Data..sp_Adm_Search_User");

// Formats the picked day as MM/dd/yyyy text, the form in which the search procedure receives it.
QString dayArgument(const QDateEdit& picker)
{
    return picker.date().toString(QStringLiteral("MM/dd/yyyy"));
}

// Filter captions start white with black text, and applyFilterLook greys them while their filter
// is off.
QLabel* filterLabel(const QString& caption, const QRect& where, QWidget* parent, const char* name)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(where);
    paintBand(*label, Qt::white, Qt::black);
    return label;
}

// Every command button shares the right-hand column at 10200 twips and a 1755 by 375 size; only
// the top differs. Auto-default is off, so Enter does not press them.
QPushButton* logCommandButton(const QString& caption, int top, QWidget* parent, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setGeometry(twips(10200, top, 1755, 375));
    return button;
}

} // namespace

// The grid model is parented to the form and read by the table view, by Grid_Init and by the print
// panel's callback.
frmUserLog::frmUserLog() : m_sessions(new TextGridModel(this))
{
    setObjectName(QStringLiteral("frmUserLog"));
    setWindowTitle(QStringLiteral("UserLog"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 12255, 7590).size());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(0, 0, 12855, 675));
    paintBand(*Picture1, QColor(16, 97, 156), Qt::white);
    Label8 = new QLabel(QStringLiteral("User Logs"), Picture1);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFont(makeFont(QStringLiteral("Arial"), 14, true));
    Label8->setGeometry(twips(270, 150, 4605, 435));
    paintBand(*Label8, QColor(16, 97, 156), Qt::white);

    lblUserID = filterLabel(QStringLiteral("UserID"), twips(330, 840, 1725, 345), this, "lblUserID");
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(20);
    txtUserID->setGeometry(twips(2040, 810, 2805, 375));
    chkUserID = new QCheckBox(QStringLiteral("UserID"), this);
    chkUserID->setObjectName(QStringLiteral("chkUserID"));
    chkUserID->setGeometry(twips(5340, 810, 945, 285));
    Label9 = new QLabel(QStringLiteral("( Default Filter )"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(twips(6300, 810, 1725, 345));

    lblStartDate = filterLabel(QStringLiteral("StartDate"), twips(330, 1230, 1725, 345), this, "lblStartDate");
    StartDate = makeDatePicker(this, "StartDate", twips(2040, 1200, 2805, 375), DateDropDown::Calendar);
    chkLogDate = new QCheckBox(QStringLiteral("Log Date"), this);
    chkLogDate->setObjectName(QStringLiteral("chkLogDate"));
    chkLogDate->setGeometry(twips(5340, 1200, 1215, 285));
    lblEndDate = filterLabel(QStringLiteral("EndDate"), twips(330, 1590, 1725, 345), this, "lblEndDate");
    EndDate = makeDatePicker(this, "EndDate", twips(2040, 1590, 2805, 375), DateDropDown::Calendar);

    cmdNewSearch = logCommandButton(QStringLiteral("New Search"), 810, this, "cmdNewSearch");
    cmdSearch = logCommandButton(QStringLiteral("Search"), 1200, this, "cmdSearch");
    cmdExit = logCommandButton(QStringLiteral("Exit"), 1590, this, "cmdExit");

    gridLog = new QTableView(this);
    gridLog->setObjectName(QStringLiteral("gridLog"));
    gridLog->setModel(m_sessions);
    gridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLog->setSelectionMode(QAbstractItemView::SingleSelection);
    gridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLog->verticalHeader()->hide();
    gridLog->setGeometry(twips(300, 2250, 11685, 2145));

    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(twips(300, 4500, 11640, 2865));
    // The detail boxes are built inside Frame4 and their pointers kept, so details() can bring the
    // same set together again later.
    const SessionDetailBoxes shown = SessionDetailBoxes::build(*Frame4, "txtUserIDDetail");
    txtUserIDDetail = shown.userID;
    txtName = shown.name;
    txtLogin = shown.login;
    txtLogout = shown.logout;
    txtActivities = shown.activities;
    picPrint = new QToolButton(Frame4);
    picPrint->setObjectName(QStringLiteral("picPrint"));
    picPrint->setAutoRaise(true);
    picPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    picPrint->setIconSize(QSize(32, 32));
    // The word stands in where the desktop has no printer picture.
    picPrint->setText(QStringLiteral("Print"));
    picPrint->setToolTip(QStringLiteral("Print"));
    picPrint->setFocusPolicy(Qt::NoFocus);
    picPrint->setGeometry(twips(11040, 2340, 495, 465));
    // The callback hands the panel three things: the filter user ID, the detail user ID, and
    // column 0 of the current row, or an empty string when no row is current.
    frPrint = new UserLogPrintPanel(
        *this,
        [this] {
            const QModelIndex current = gridLog->currentIndex();
            return UserLogPrintSources{txtUserID->text(), txtUserIDDetail->text(),
                                       current.isValid() ? m_sessions->text(current.row(), 0) : QString()};
        },
        Frame4);
    frPrint->setGeometry(twips(8010, 900, 3015, 1905));

    setTabOrder(txtUserID, chkUserID);
    setTabOrder(chkUserID, StartDate);
    setTabOrder(StartDate, EndDate);
    setTabOrder(EndDate, chkLogDate);
    setTabOrder(chkLogDate, cmdSearch);

    connect(cmdNewSearch, &QPushButton::clicked, this, guard([this] { cmdNewSearch_Click(); }));
    connect(cmdSearch, &QPushButton::clicked, this, guard([this] { Search_Log(); }));
    connect(cmdExit, &QPushButton::clicked, this, guard([this] { cmdExit_Click(); }));
    connect(chkUserID, &QCheckBox::toggled, this, guard([this] { chkUserID_Click(); }));
    connect(chkLogDate, &QCheckBox::toggled, this, guard([this] { chkLogDate_Click(); }));
    connect(gridLog, &QTableView::clicked, this, guard([this] { gridLog_Click(); }));
    connect(picPrint, &QToolButton::clicked, this, guard([this] { picPrint_Click(); }));
}

void frmUserLog::Form_Load()
{
    // The window is centred on the opener's top-level window; without a parent it stays where it
    // opened.
    if (QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr)
        move(opener->geometry().center() - rect().center());
    // resetFilters must run first, because the search below reads the dates it sets.
    resetFilters();
    // Today's sessions of every user, so that the book never opens blank.
    listSessions({QStringLiteral("5"), dayArgument(*StartDate), dayArgument(*EndDate)});
    txtUserID->setFocus();
}

void frmUserLog::resetFilters()
{
    txtUserID->clear();
    StartDate->setDate(Clock::workstationToday());
    EndDate->setDate(Clock::workstationToday());
    {
        // The blockers keep the toggled handlers, which move focus, from running while the
        // defaults are set. applyFilterLook then brings the enabled states and label colours in
        // line.
        const QSignalBlocker quietUser(chkUserID);
        const QSignalBlocker quietDate(chkLogDate);
        chkUserID->setChecked(true);
        chkLogDate->setChecked(false);
    }
    applyFilterLook();
    // Emptying the model and then running Grid_Init leaves the headers with no rows.
    m_sessions->setContents({}, {});
    Grid_Init();
    Clear_Fields();
}

// A filter's controls are enabled, and its labels white, only while its box is checked.
void frmUserLog::applyFilterLook()
{
    const bool byUser = chkUserID->isChecked();
    const bool byDate = chkLogDate->isChecked();
    txtUserID->setEnabled(byUser);
    paintBand(*lblUserID, byUser ? Qt::white : filterOffGrey(), Qt::black);
    StartDate->setEnabled(byDate);
    EndDate->setEnabled(byDate);
    paintBand(*lblStartDate, byDate ? Qt::white : filterOffGrey(), Qt::black);
    paintBand(*lblEndDate, byDate ? Qt::white : filterOffGrey(), Qt::black);
}

void frmUserLog::chkUserID_Click()
{
    // This runs on every toggle; focus moves to the user ID box only when the filter was just
    // turned on.
    applyFilterLook();
    if (chkUserID->isChecked())
        txtUserID->setFocus();
}

void frmUserLog::chkLogDate_Click()
{
    applyFilterLook();
    if (chkLogDate->isChecked())
        StartDate->setFocus();
}

void frmUserLog::Grid_Init()
{
    // The header keeps the grid's rows: a model without rows gets the header alone.
    QVector<QVariantList> rows;
    // The current rows are copied out, six columns each, because setContents replaces headers and
    // rows together.
    for (int row = 0; row < m_sessions->rowCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < 6; ++column)
            values << m_sessions->text(row, column);
        rows << values;
    }
    m_sessions->setContents({QStringLiteral("LogSequence #"), QStringLiteral("UserID"), QStringLiteral("Patient Name"),
                             QStringLiteral("Log-In Date"), QStringLiteral("Log-Out Date"), QStringLiteral("Remarks")},
                            std::move(rows));
    // Widths are in twips and divided by 15 for pixels, so 1200 gives 80 and 4000 gives 266.
    const int widths[] = {1200, 1200, 2800, 2100, 2100, 4000};
    for (int column = 0; column < 6; ++column)
        gridLog->setColumnWidth(column, widths[column] / 15);
}

void frmUserLog::Search_Log()
{
    const bool byUser = chkUserID->isChecked();
    const bool byDate = chkLogDate->isChecked();
    const QString userID = txtUserID->text().trimmed();
    // The first argument picks the procedure's search from the two check boxes. Both checked sends
    // the user ID and both dates; the user filter alone sends the ID and an empty value; the date
    // filter alone sends the two dates; neither sends two empty values. A checked user filter with
    // a blank box still sends an empty ID.
    if (byUser && byDate)
        listSessions({QStringLiteral("4"), userID, dayArgument(*StartDate), dayArgument(*EndDate)});
    else if (byUser)
        listSessions({QStringLiteral("1"), userID, QString()});
    else if (byDate)
        listSessions({QStringLiteral("5"), dayArgument(*StartDate), dayArgument(*EndDate)});
    else
        listSessions({QStringLiteral("3"), QString(), QString()});
}

void frmUserLog::listSessions(const QVariantList& arguments)
{
    // An empty result returns early, so the grid keeps whatever rows it showed before.
    Recordset found = sessionConnection().proc(SearchUser, arguments);
    if (found.isEmpty())
        return;
    // The rows arrive without headers; Grid_Init adds the headers and keeps these rows.
    m_sessions->setContents({}, found.rows());
    Grid_Init();
}

void frmUserLog::Clear_Fields()
{
    // details() returns a fresh SessionDetailBoxes over the form's own five boxes, so clearing it
    // empties them.
    details().clear();
}

SessionDetailBoxes frmUserLog::details() const
{
    return {txtUserIDDetail, txtName, txtLogin, txtLogout, txtActivities};
}

void frmUserLog::gridLog_Click()
{
    Clear_Fields();
    const QModelIndex current = gridLog->currentIndex();
    // A click with no current index, or past the last row, only clears the detail boxes.
    if (!current.isValid() || current.row() >= m_sessions->rowCount())
        return;
    // The next search by user then finds this session's user.
    if (details().show(m_sessions->text(current.row(), 0)))
        txtUserID->setText(txtUserIDDetail->text());
}

void frmUserLog::picPrint_Click()
{
    // The print panel is a child of Frame4. Each click shows it and brings it above the detail
    // boxes.
    frPrint->show();
    frPrint->raise();
}

void frmUserLog::cmdNewSearch_Click()
{
    // Unlike Form_Load, no search follows, so the grid stays empty until Search is pressed.
    resetFilters();
    txtUserID->setFocus();
}

void frmUserLog::cmdExit_Click()
{
    Unload();
}
