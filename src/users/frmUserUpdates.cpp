/*
 * Builds the tabbed search form over the same change log: one tab each for dates, user ID and
 * hospital number, each with its own SEARCH button. A button's handler passes only its tab's
 * value, trimmed, with a fixed type code ("3", "2" or "1"), to Load_Grid, which calls the search
 * procedure. Load_Grid fills the TextGridModel shown in the grid below the tabs and restores the
 * headers through the shared initChangeGrid. Results replace the rows only when the search finds
 * some.
 */
#include "users/frmUserUpdates.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/ui/ControlBuilders.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/TextGridModel.h"
#include "users/frmUserUpdate.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>

namespace {

// Only the label's top-left is set: twips is given zero width and height just to place it, and the
// label keeps its own size.
void updatesCaption(const QString& text, int left, int top, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(twips(left, top, 0, 0).topLeft());
}

// Used for the user ID and hospital number boxes; both callers then set a limit of 20 characters.
QLineEdit* textBox(const QRect& where, QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(where);
    return box;
}

// Each tab's SEARCH stands at the same place.
QPushButton* searchButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(QStringLiteral("SEARCH"), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setGeometry(twips(8940, 960, 2370, 375));
    return button;
}

} // namespace

// The model is parented to the form and is the grid's only source of rows.
frmUserUpdates::frmUserUpdates() : m_changes(new TextGridModel(this))
{
    setObjectName(QStringLiteral("frmUserUpdates"));
    setWindowTitle(QStringLiteral("User Updates"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 11385, 7815).size());

    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("frame1"));
    frame1->setGeometry(twips(45, 0, 11370, 7245));
    // The tab widget holds only the three search pages; the grid lives in its own frame below it,
    // so changing tabs leaves the results on screen.
    SSTab1 = new QTabWidget(frame1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips(0, 45, 11370, 1935));

    // Each page is created without a parent; addTab makes the tab widget its parent and owner.
    auto* byUpdate = new QWidget;
    updatesCaption(QStringLiteral("FROM:"), 2130, 360, byUpdate, "Label12");
    // The date boxes hold typed text, which cmdDate_Click passes trimmed and unconverted to the
    // procedure.
    txtStartDate = makeDateBox(byUpdate, "txtStartDate", twips(2925, 300, 2415, 285));
    updatesCaption(QStringLiteral("TO:"), 5400, 360, byUpdate, "Label11");
    txtEndDate = makeDateBox(byUpdate, "txtEndDate", twips(6000, 300, 2685, 285));
    cmdDate = searchButton(byUpdate, "cmdDate");
    SSTab1->addTab(byUpdate, QStringLiteral("SEARCH BY UPDATE"));

    auto* byUser = new QWidget;
    updatesCaption(QStringLiteral("USER ID :"), 2640, 405, byUser, "lbl1");
    txtSearch = textBox(twips(3780, 360, 3780, 330), byUser, "txtSearch");
    txtSearch->setMaxLength(20);
    cmdSearch = searchButton(byUser, "cmdSearch");
    SSTab1->addTab(byUser, QStringLiteral("SEARCH BY USERID"));

    auto* byHospNum = new QWidget;
    updatesCaption(QStringLiteral("HOSPITAL NO."), 2460, 405, byHospNum, "Label1");
    txtHospNum = textBox(twips(3825, 360, 3780, 330), byHospNum, "txtHospNum");
    txtHospNum->setMaxLength(20);
    cmdHospNum = searchButton(byHospNum, "cmdHospNum");
    SSTab1->addTab(byHospNum, QStringLiteral("SEARCH BY HOSP. NO."));

    auto* Frame3 = new QGroupBox(frame1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(twips(0, 2070, 11355, 4920));
    grdLog = new QTableView(Frame3);
    grdLog->setObjectName(QStringLiteral("grdLog"));
    grdLog->setModel(m_changes);
    grdLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLog->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->verticalHeader()->hide();
    grdLog->setGeometry(twips(0, 45, 11340, 4650));

    // The ampersand makes Alt+X the button's shortcut.
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    cmdExit->setGeometry(twips(9000, 7440, 2385, 375));
    updatesCaption(QStringLiteral("Record changes to patient name, admission date and admission time."), 765, 7425, this,
            "Label2");

    // Enter in the boxes moves on as Tab does; only SEARCH searches.
    setEnterAsTab(true);
    connect(cmdDate, &QPushButton::clicked, this, guard([this] { cmdDate_Click(); }));
    connect(cmdSearch, &QPushButton::clicked, this, guard([this] { cmdSearch_Click(); }));
    connect(cmdHospNum, &QPushButton::clicked, this, guard([this] { cmdHospNum_Click(); }));
    connect(cmdExit, &QPushButton::clicked, this, guard([this] { cmdExit_Click(); }));
}

void frmUserUpdates::Form_Load()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Each load starts on the date tab with empty date boxes and an empty grid that has only its
    // headers. The user ID and hospital number boxes are not cleared here.
    SSTab1->setCurrentIndex(0);
    txtStartDate->clear();
    txtEndDate->clear();
    m_changes->setContents({}, {});
    Grid_Init();
}

void frmUserUpdates::Grid_Init()
{
    initChangeGrid(*m_changes, *grdLog);
}

// Unlike the single-page form, this version sends five arguments, with the type code already as
// text, selects no row and has no change text to fill.
void frmUserUpdates::Load_Grid(const QString& strStartDate, const QString& strEndDate, const QString& strUserID,
                               const QString& strHospnum, const QString& strType)
{
    const Recordset found = sessionConnection().proc(QStringLiteral("Patient_Data..Sp_Adm_SearchUserUpdates"),
                                                     {strStartDate, strEndDate, strUserID, strHospnum, strType});
    if (!found.isEmpty())
        m_changes->setContents({}, found.rows());
    Grid_Init();
}

void frmUserUpdates::cmdDate_Click()
{
    // The dates go to the procedure exactly as typed apart from the outer blanks.
    Load_Grid(txtStartDate->text().trimmed(), txtEndDate->text().trimmed(), QString(), QString(), QStringLiteral("3"));
}

void frmUserUpdates::cmdSearch_Click()
{
    Load_Grid(QString(), QString(), txtSearch->text().trimmed(), QString(), QStringLiteral("2"));
}

void frmUserUpdates::cmdHospNum_Click()
{
    Load_Grid(QString(), QString(), QString(), txtHospNum->text().trimmed(), QStringLiteral("1"));
}

void frmUserUpdates::cmdExit_Click()
{
    Unload();
}
