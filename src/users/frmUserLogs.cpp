/*
 * Runs the "User Logs Viewer" window: a two-tab search strip, a session grid filled from
 * Patient_Data..sp_Adm_Search_User, and detail boxes filled from the clicked row. Form_Load resets
 * the tabs and the boxes. Form_Activate then lists with the arguments "3" and two empty strings,
 * and fills both date boxes with today. A key in the search box searches on the box's text through
 * eventFilter and runs the type-ahead through txtSearch_KeyPress. A row click shows that session
 * and copies its user ID into the search box, where the print panel reads it.
 */
#include "users/frmUserLogs.h"

#include "core/Session.h"
#include "core/clsAccountStatus.h"
#include "core/modFunctions.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/TextGridModel.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>

namespace {

// The search box's background once it takes the focus; it stays until cmdNo_Click paints the box
// white again.
const QColor SearchBoxFocused(255, 255, 192);

// The keys that type a character the type-ahead looks for.
bool typesSearchCharacter(int KeyAscii)
{
    // Among letters only 'A' to 'Z' count, so a small letter is looked for only if the steps
    // before have made it a capital; "/" may enter the box but is never looked for.
    return (KeyAscii >= '0' && KeyAscii <= '9') || (KeyAscii >= 'A' && KeyAscii <= 'Z') || KeyAscii == '-'
           || KeyAscii == '.' || KeyAscii == ',' || KeyAscii == ' ';
}

// Only the Base role changes, the background behind the editable text; every other colour stays as
// the box's palette had it.
void paintBase(QLineEdit& box, const QColor& colour)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, colour);
    box.setPalette(palette);
}

// Only the top-left of the twips rectangle is used, so the caption keeps its own size hint.
void logsCaption(const QString& text, int left, int top, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->move(twips(left, top, 0, 0).topLeft());
}

// Each button gets a name, sits at a fixed place and does not take the default role when it gets
// the focus.
QPushButton* button(const QString& text, const QRect& where, QWidget* parent, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(where);
    return b;
}

} // namespace

UserIDTypeAhead userIDTypeAhead(const QStringList& userIDs, const QString& boxText, int KeyAscii)
{
    UserIDTypeAhead result;
    result.KeyAscii = IsKeyAllowed(DigitChars() + LetterChars() + QStringLiteral(",.-/ "), KeyAscii);
    result.KeyAscii = CheckNameSeparator(boxText, result.KeyAscii);
    // A swallowed key, Enter (13) or an empty grid moves no row, so row stays -1.
    if (result.KeyAscii == 0 || result.KeyAscii == 13 || userIDs.isEmpty())
        return result;
    QString wanted = boxText;
    // Example: the box holds "SM" and 'I' arrives, so the search looks for "SMI". A Backspace with
    // "SM" looks for "SM", and a Backspace with "S" or only blanks goes to row 0.
    if (typesSearchCharacter(result.KeyAscii)) {
        wanted += QChar(result.KeyAscii);
    } else if (TrimBlanks(boxText).size() <= 1) {
        result.row = 0;
        return result;
    }
    // The first match in grid order wins and ends the loop; no match leaves row -1.
    for (qsizetype row = 0; row < userIDs.size(); ++row) {
        if (TrimUpper(userIDs.at(row)).startsWith(wanted)) {
            result.row = int(row);
            break;
        }
    }
    return result;
}

// The model is made first and parented to the form, so gridLog can take it while the widgets are
// built.
frmUserLogs::frmUserLogs() : m_sessions(new TextGridModel(this))
{
    setObjectName(QStringLiteral("frmUserLogs"));
    setWindowTitle(QStringLiteral("User Logs Viewer"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 10695, 7770).size());

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(0, 0, 10680, 7185));
    SSTab1 = new QTabWidget(Frame1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips(0, 90, 10680, 1500));

    auto* byDate = new QWidget;
    logsCaption(QStringLiteral("FROM:"), 2130, 360, byDate);
    txtStartDate = makeDateBox(byDate, "txtStartDate", twips(2925, 300, 2415, 285));
    logsCaption(QStringLiteral("TO:"), 5400, 360, byDate);
    txtEndDate = makeDateBox(byDate, "txtEndDate", twips(6000, 300, 2685, 285));
    cmdDate = button(QStringLiteral("SEARCH"), twips(8595, 495, 2010, 345), byDate, "cmdDate");
    SSTab1->addTab(byDate, QStringLiteral("SEARCH BY LOG DATE"));

    auto* byUser = new QWidget;
    lbl1 = new QLabel(QStringLiteral("USER ID"), byUser);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->move(twips(2745, 405, 0, 0).topLeft());
    txtSearch = new QLineEdit(byUser);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMaxLength(20);
    txtSearch->setGeometry(twips(3825, 360, 3015, 330));
    cmdSearch = button(QStringLiteral("SEARCH"), twips(8595, 495, 2010, 345), byUser, "cmdSearch");
    SSTab1->addTab(byUser, QStringLiteral("SEARCH BY USER ID"));

    auto* Frame3 = new QGroupBox(Frame1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(twips(-45, 1350, 10695, 2865));
    gridLog = new QTableView(Frame3);
    gridLog->setObjectName(QStringLiteral("gridLog"));
    gridLog->setModel(m_sessions);
    gridLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLog->setSelectionMode(QAbstractItemView::SingleSelection);
    gridLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLog->verticalHeader()->hide();
    gridLog->setGeometry(twips(45, 225, 10620, 2625));

    Frame4 = new QGroupBox(Frame1);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(twips(0, 4230, 10650, 2865));
    // One helper lays out the five detail boxes inside Frame4; the form keeps each pointer, and
    // details() regroups them for clearing and showing.
    const SessionDetailBoxes shown = SessionDetailBoxes::build(*Frame4, "txtUserID");
    txtUserID = shown.userID;
    txtName = shown.name;
    txtLogin = shown.login;
    txtLogout = shown.logout;
    txtActivities = shown.activities;
    cmdClear = button(QStringLiteral("CLEAR"), twips(5445, 2295, 1500, 375), Frame4, "cmdClear");
    cmdPrint = button(QStringLiteral("PRINT"), twips(6975, 2295, 1500, 375), Frame4, "cmdPrint");
    cmdClose = button(QStringLiteral("CANCEL"), twips(8505, 2295, 1500, 375), Frame4, "cmdClose");
    // The panel asks for its sources each time it needs them: the search box, the shown user ID,
    // and column 0 of the grid's current row, or an empty string when no row is current.
    frPrint = new UserLogPrintPanel(
        *this,
        [this] {
            const QModelIndex current = gridLog->currentIndex();
            return UserLogPrintSources{txtSearch->text(), txtUserID->text(),
                                       current.isValid() ? m_sessions->text(current.row(), 0) : QString()};
        },
        Frame4);
    frPrint->setGeometry(twips(6975, 375, 2685, 1905));

    // Below the visible client area.
    auto* Picture3 = new QWidget(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(twips(3240, 8820, 6495, 255));
    cmdNo = button(QStringLiteral("CANCEL"), twips(0, 0, 1500, 255), Picture3, "cmdNo");

    auto* Label1 = new QLabel(QStringLiteral("Records employee's log-in date and time."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(twips(630, 7425, 0, 0).topLeft());

    setKeyPress(txtSearch, [this](int& KeyAscii) { txtSearch_KeyPress(KeyAscii); });
    // The focus is watched through the application's focusChanged and not through an event of the
    // box; the connection is kept so the destructor can cut it.
    m_searchFocus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == txtSearch)
            txtSearch_GotFocus();
    });
    connect(SSTab1, &QTabWidget::currentChanged, this, guard([this](int tab) { SSTab1_Click(tab); }));
    connect(cmdSearch, &QPushButton::clicked, this, guard([this] { Search_Log(); }));
    connect(gridLog, &QTableView::clicked, this, guard([this] { gridLog_Click(); }));
    connect(cmdClear, &QPushButton::clicked, this, guard([this] { cmdClear_Click(); }));
    connect(cmdPrint, &QPushButton::clicked, this, guard([this] { cmdPrint_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, guard([this] { cmdClose_Click(); }));
    connect(cmdNo, &QPushButton::clicked, this, guard([this] { cmdNo_Click(); }));
}

frmUserLogs::~frmUserLogs()
{
    // The boxes give up the focus while the window is destroyed, after this part of it is gone.
    disconnect(m_searchFocus);
}

void frmUserLogs::Form_Load()
{
    // Centres the window on the primary screen's work area. For example, an area centred at (960,
    // 520) and a form whose centre is (356, 258) move the form to (604, 262). With no primary
    // screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    {
        // Blocked so that turning to the user tab here does not run SSTab1_Click; cmdNo_Click
        // below does that tab's reset itself.
        const QSignalBlocker quiet(SSTab1);
        SSTab1->setCurrentIndex(1);
    }
    txtStartDate->clear();
    txtEndDate->clear();
    cmdNo_Click();
    // cmdNo_Click leaves the date button as it was, so it is turned off here for the user tab.
    cmdDate->setEnabled(false);
    Ini_Grid();
    Clear_Fields();
}

void frmUserLogs::Form_Activate()
{
    m_today = Clock::workstationToday().toString(QStringLiteral("MM/dd/yyyy"));
    // A new listing runs on every activation and replaces whatever an earlier search or click left
    // in the grid, unless the procedure returns no rows.
    listSessions({QStringLiteral("3"), QString(), QString()});
    txtStartDate->setText(m_today);
    txtEndDate->setText(m_today);
}

void frmUserLogs::Ini_Grid()
{
    // Three headers and no rows until the first listing. Widths are twips divided by 15, so 1500
    // gives 100 pixels.
    m_sessions->setContents({QStringLiteral("User ID"), QStringLiteral("Name"), QStringLiteral("LoginDate")}, {});
    const int widths[] = {1500, 5000, 5000};
    for (int column = 0; column < 3; ++column) {
        gridLog->setColumnHidden(column, false);
        gridLog->setColumnWidth(column, widths[column] / 15);
    }
}

void frmUserLogs::listSessions(const QVariantList& arguments)
{
    // An empty result returns before the model is touched, so the previous listing stays; any rows
    // replace the columns and the rows together.
    Recordset found = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_Search_User"), arguments);
    if (found.isEmpty())
        return;
    m_sessions->setContents(found.columns(), found.rows());
    // Only the user ID, the name and the login show.
    const int widths[] = {0, 1500, 4000, 4800, 0, 0};
    for (int column = 0; column < 6; ++column) {
        // A width of 0 hides a column, so columns 0, 4 and 5 are hidden. Column 0's text still
        // feeds gridLog_Click and the print panel.
        gridLog->setColumnHidden(column, widths[column] == 0);
        if (widths[column] > 0)
            gridLog->setColumnWidth(column, widths[column] / 15);
    }
}

void frmUserLogs::Search_Log()
{
    // Sends "1", the box's text without its outer blanks, and an empty third argument; for
    // example, "  ab12 " goes as "ab12".
    listSessions({QStringLiteral("1"), txtSearch->text().trimmed(), QString()});
}

void frmUserLogs::Clear_Fields()
{
    details().clear();
}

SessionDetailBoxes frmUserLogs::details() const
{
    return {txtUserID, txtName, txtLogin, txtLogout, txtActivities};
}

void frmUserLogs::gridLog_Click()
{
    // The boxes are emptied first, so a click on no row, or on a row that show() turns down,
    // leaves them blank.
    Clear_Fields();
    const QModelIndex current = gridLog->currentIndex();
    // The row check also covers a current index left over after the model was refilled with fewer
    // rows.
    if (!current.isValid() || current.row() >= m_sessions->rowCount())
        return;
    // "Print User Logs" then prints this session's user.
    if (details().show(m_sessions->text(current.row(), 0)))
        txtSearch->setText(txtUserID->text());
}

bool frmUserLogs::eventFilter(QObject* watched, QEvent* e)
{
    // Every key pressed down in the search box searches first, with the text as it stands
    // before the key; the key then goes its way (and may come back here once, handed on).
    if (watched == txtSearch && e->type() == QEvent::KeyPress && !m_keyDown) {
        Search_Log();
        // m_keyDown is true only while the base filter handles the key and is reset on return, so
        // a re-entry then skips the search and the next key searches again.
        const QScopedValueRollback keyDown(m_keyDown, true);
        return FormBase::eventFilter(watched, e);
    }
    return FormBase::eventFilter(watched, e);
}

void frmUserLogs::txtSearch_KeyPress(int& KeyAscii)
{
    // Column 1 is read as the user ID, and the IDs are gathered in grid order, so the row the
    // type-ahead returns is a grid row.
    QStringList userIDs;
    for (int row = 0; row < m_sessions->rowCount(); ++row)
        userIDs << m_sessions->text(row, 1);
    const UserIDTypeAhead typed = userIDTypeAhead(userIDs, txtSearch->text(), KeyAscii);
    // The key is handed back as the type-ahead left it, for example 0 so that the box drops it.
    KeyAscii = typed.KeyAscii;
    if (typed.row < 0)
        return;
    const QModelIndex first = m_sessions->index(typed.row, 0);
    gridLog->setCurrentIndex(first);
    // The found row is scrolled to the top of the view.
    gridLog->scrollTo(first, QAbstractItemView::PositionAtTop);
}

void frmUserLogs::txtSearch_GotFocus()
{
    paintBase(*txtSearch, SearchBoxFocused);
    // Focus on the search box puts the form in user-search mode: the date button off, the search
    // button on.
    cmdDate->setEnabled(false);
    cmdSearch->setEnabled(true);
}

void frmUserLogs::DateModeOn()
{
    txtSearch->setEnabled(false);
    cmdSearch->setEnabled(false);
    cmdDate->setEnabled(true);
}

void frmUserLogs::SSTab1_Click(int tab)
{
    // The date tab is the date search; back on the user tab the search box is as it opened.
    if (tab == 0)
        DateModeOn();
    else
        cmdNo_Click();
}

void frmUserLogs::cmdNo_Click()
{
    // Empties the box, paints it white and enables it and its button; the date button is left as
    // it is.
    txtSearch->clear();
    paintBase(*txtSearch, Qt::white);
    txtSearch->setEnabled(true);
    cmdSearch->setEnabled(true);
}

void frmUserLogs::cmdClear_Click()
{
    Clear_Fields();
}

void frmUserLogs::cmdPrint_Click()
{
    frPrint->show();
    frPrint->raise();
}

void frmUserLogs::cmdClose_Click()
{
    // Logs " Cancel;" against the signed-in employee's code before the form unloads.
    AccountStatus().Update_LogFile(session().CurrentEmployeeCode, QStringLiteral(" Cancel;"));
    Unload();
}
