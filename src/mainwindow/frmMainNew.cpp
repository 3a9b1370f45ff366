/*
 * Builds and runs the admission program's main window. It has a menu, a toolbar, a title strip
 * with the search row, the tree on the left and the patient grid on the right with a draggable
 * splitter between them, and a status bar. Placements are kept in twips and turned into pixels by
 * px, so settings and layout arithmetic share one unit. Form_Load reads the user's settings,
 * builds the tree and loads the list and rights, and it ends the program on any failure; a
 * one-minute timer then refreshes the list. Form_Unload stops the polls, gives back session
 * objects, records the logout and saves the placement before the connection is dropped.
 */
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/LookupHelpers.h"
#include "core/Session.h"
#include "core/Startup.h"
#include "mainwindow/PatientListModel.h"
#include "platform/Clock.h"
#include "platform/PrivateFiles.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <stdexcept>

namespace {

int px(double twips)
{
    // Rounds to the nearest pixel, so twips(px(t)) can differ from t by that rounding.
    return qRound(twips / frmMainNew::TwipsPerPixel);
}

int twips(int pixels)
{
    return pixels * frmMainNew::TwipsPerPixel;
}

// A stored setting that cannot be read as its kind, as the old program's conversions refused it.
class SettingError : public std::runtime_error
{
public:
    // Thrown by readNumber and readTruth. Form_Load catches it as a std::exception and ends the
    // program with its text.
    SettingError() : std::runtime_error("Type mismatch") {}
};

QSettings userSettings()
{
    // Made for the user alone before its first write: Qt keeps an existing file's permissions.
    createPrivateFile(QSettings(QSettings::UserScope, QCoreApplication::organizationName(), QStringLiteral("Admission")).fileName());
    // A second QSettings is built after the file is prepared; the first one only supplied the
    // path.
    return QSettings(QSettings::UserScope, QCoreApplication::organizationName(), QStringLiteral("Admission"));
}

double readNumber(const QSettings& settings, const QString& key, double fallback)
{
    if (!settings.contains(key))
        return fallback;
    bool ok = false;
    // The stored value is read as text: " 1200 " gives 1200, while "abc" throws.
    const double value = settings.value(key).toString().trimmed().toDouble(&ok);
    if (!ok)
        throw SettingError();
    return value;
}

bool readTruth(const QSettings& settings, const QString& key, bool fallback)
{
    if (!settings.contains(key))
        return fallback;
    const QString text = settings.value(key).toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        throw SettingError();
    // Besides True and False in any case, a number is accepted: "-1" is true, "0" is false, and
    // anything else throws.
    return number != 0;
}

// The system's colours with every role marked as set, so that the window's dark grey does not
// reach the strips along the edges.
QPalette systemColours()
{
    QPalette colours = QApplication::palette();
    colours.setResolveMask(~QPalette::ResolveMask(0));
    return colours;
}

void setLeft(QWidget* w, int left) { w->move(left, w->y()); }
void setTop(QWidget* w, int top) { w->move(w->x(), top); }
// Only the width is kept from going negative.
void setWidth(QWidget* w, int width) { w->resize(std::max(0, width), w->height()); }
void setHeight(QWidget* w, int height) { w->resize(w->width(), height); }

} // namespace

frmMainNew::frmMainNew()
{
    setObjectName(QStringLiteral("frmMainNew"));
    setWindowTitle(QStringLiteral("KORVIS - Admission System"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(dark);
    setAutoFillBackground(true);
    buildControls();
    // The window registers itself only after every control is built.
    setMainWindowServices(this);
}

frmMainNew::~frmMainNew()
{
    // Cleared only while this window is still the registered one.
    if (mainWindowServices() == this)
        setMainWindowServices(nullptr);
}

void frmMainNew::buildControls()
{
    menuBar = new QMenuBar(this);
    menuBar->setAutoFillBackground(true);
    menuBar->setPalette(systemColours());
    buildMenus();
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setAutoFillBackground(true);
    tbToolBar->setPalette(systemColours());
    tbToolBar->setFixedHeight(px(600));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbToolBar->setIconSize(QSize(16, 16));
    buildToolbar();

    picTitles = new QWidget(this);
    picTitles->setObjectName(QStringLiteral("picTitles"));
    picTitles->setFixedHeight(px(435));
    QPalette titles = picTitles->palette();
    titles.setColor(QPalette::Window, QColor(64, 64, 64));
    titles.setColor(QPalette::WindowText, Qt::white);
    picTitles->setPalette(titles);
    picTitles->setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("All Patients"), picTitles);
    title->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    title->setGeometry(px(60), px(90), px(2205), px(255));
    // Index 0 is the title and index 1 the search prompt. SizeControls and Form_Load address the
    // labels by these indexes.
    lblTitle.add(0, title);
    auto* prompt = new QLabel(QStringLiteral("Search by:"), picTitles);
    QFont promptFont(QStringLiteral("Arial"));
    promptFont.setPointSizeF(8.25);
    prompt->setFont(promptFont);
    prompt->setGeometry(px(2285), px(105), px(960), px(255));
    lblTitle.add(1, prompt);

    cboSearch = new QComboBox(picTitles);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #"), QStringLiteral("Admission #"),
                         QStringLiteral("Room #"), QStringLiteral("Card #")});
    cboSearch->setGeometry(px(3415), px(45), px(1320), px(330));
    txtSearch = new QLineEdit(picTitles);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(px(4735), px(45), px(3585), px(330));
    cmdFind = new QPushButton(picTitles);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdFind->setGeometry(px(8320), px(45), px(375), px(330));
    cmdFind->setEnabled(false);
    // Find is the default button only while the search box has the focus.
    cmdFind->setAutoDefault(false);

    tvTreeView = new QTreeWidget(this);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setIconSize(QSize(16, 16));
    // The lists keep the small type their widths were made for.
    QFont listFont = tvTreeView->font();
    listFont.setPointSizeF(8);
    tvTreeView->setFont(listFont);
    connect(tvTreeView, &QTreeWidget::itemClicked, this, guard([this](QTreeWidgetItem* node) { tvTreeView_NodeClick(node); }));
    // The folder of an expanded branch shows open.
    connect(tvTreeView, &QTreeWidget::itemExpanded, this, &frmMainNew::refreshNodePicture);
    connect(tvTreeView, &QTreeWidget::itemCollapsed, this, &frmMainNew::refreshNodePicture);

    imgSplitter = new QFrame(this);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SizeHorCursor);
    imgSplitter->setFixedWidth(px(150));
    // The splitter's presses, moves and releases reach eventFilter, which runs the drag.
    imgSplitter->installEventFilter(this);
    picSplitter = new QFrame(this);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette bar = picSplitter->palette();
    bar.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(bar);
    // picSplitter is the bar drawn while dragging. It stays hidden until a press on imgSplitter.
    picSplitter->hide();

    m_list = new PatientListModel(this);
    grdPatient = new QTableView(this);
    grdPatient->setObjectName(QStringLiteral("grdPatient"));
    grdPatient->setModel(m_list);
    grdPatient->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPatient->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPatient->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPatient->verticalHeader()->hide();
    grdPatient->verticalHeader()->setDefaultSectionSize(px(285));
    // Columns may be narrowed down to zero width.
    grdPatient->horizontalHeader()->setMinimumSectionSize(0);
    grdPatient->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdPatient->setWordWrap(false);
    grdPatient->setFont(listFont);
    subgrid = new QTableView(this);
    subgrid->setObjectName(QStringLiteral("subgrid"));
    subgrid->hide();

    buildStatusBar();
    wireSearchRow();

    timerRefresh = new QTimer(this);
    timerRefresh->setObjectName(QStringLiteral("timerRefresh"));
    // Only set up here; Form_Load starts it after a successful first load.
    timerRefresh->setInterval(60000);
    connect(timerRefresh, &QTimer::timeout, this, guard([this] {
        // A save of another window is under way (its message loop runs this timer): the
        // list waits for the next minute rather than read or prompt inside that transaction.
        if (session().conn && session().conn->inTransaction())
            return;
        // m_listReloadByTimer is true only during this load and is restored on return, even when
        // the load throws.
        const QScopedValueRollback byTimer(m_listReloadByTimer, true);
        LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1"));
    }));
}

void frmMainNew::buildStatusBar()
{
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);
    sbStatusBar->setAutoFillBackground(true);
    sbStatusBar->setPalette(systemColours());
    auto panel = [this](const QString& key, const QString& text, int widthTwips) {
        auto* label = new QLabel(text, sbStatusBar);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // A width of 0 leaves the panel sized by its text.
        if (widthTwips > 0)
            label->setFixedWidth(px(widthTwips));
        m_panels.insert(key, label);
        return label;
    };
    // The Status panel takes the spare width. The permanent panels line up on the right as User,
    // Date, Time and Record.
    sbStatusBar->addWidget(panel(QStringLiteral("Status"), QStringLiteral("Status"), 0), 1);
    sbStatusBar->addPermanentWidget(panel(QStringLiteral("User"), QStringLiteral("User:"), 0));
    QLabel* date = panel(QStringLiteral("Date"), {}, 0);
    QLabel* time = panel(QStringLiteral("Time"), {}, 2540);
    sbStatusBar->addPermanentWidget(date);
    sbStatusBar->addPermanentWidget(time);
    sbStatusBar->addPermanentWidget(panel(QStringLiteral("Record"), QStringLiteral("Tot Rec.:"), 2540));
    // The status bar keeps its own date and time, as the old one did.
    auto tick = [date, time] {
        const QDateTime now = Clock::workstationNow();
        date->setText(now.toString(QStringLiteral("M/d/yyyy")));
        // The time reads like "3:05 PM": the hour without padding, the minutes in two digits.
        time->setText(now.toString(QStringLiteral("h:mm AP")));
    };
    tick();
    auto* clock = new QTimer(sbStatusBar);
    clock->setInterval(1000);
    // Parented and bound to the status bar, so the clock ends with it.
    connect(clock, &QTimer::timeout, sbStatusBar, tick);
    clock->start();
}

QString frmMainNew::statusPanelText(const QString& key) const
{
    const QLabel* label = m_panels.value(key);
    // An unknown panel key gives empty text.
    return label ? label->text() : QString();
}

void frmMainNew::Form_Load()
{
    handOver().CurrentHospNum.clear();
    // Each load starts with tree key type A, history position 0, no tree code and no child window
    // marked open.
    TreeKeyType = QStringLiteral("A");
    HistoryPos = 0;
    TreeKeyCode.clear();
    ChildFormOpen = false;
    m_loadFailed = false;
    // A database failure or any other failure in these steps, including a setting of the wrong
    // kind, ends the program. The steps after the block then never run.
    try {
        setWindowTitle(programTitle());
        {
            // The preset search is the first list's own, loaded below: no search as it is typed.
            const QSignalBlocker quiet(txtSearch);
            txtSearch->setText(SearchValue);
        }
        // Settings are read before the tree and list are filled, so placement and splitter are
        // already set when they fill.
        loadSettings();
        buildTree();
        lblTitle[0].setText(StationName);
        LoadPatientList(QStringLiteral("ADD"), QStringLiteral("N"), QStringLiteral("1"));
        Proc_LoadReportSetup();
        ApplyUserRights();
        // The User panel always exists, because buildStatusBar added it.
        m_panels.value(QStringLiteral("User"))->setText(QStringLiteral("User: ") + GetClerkName(session().CurrentEmployeeCode));
    } catch (const DbError& e) {
        endProgramAfterFailedLoad(e.description());
        return;
    } catch (const std::exception& e) {
        endProgramAfterFailedLoad(QString::fromUtf8(e.what()));
        return;
    }
    setSearchField(QStringLiteral("Last Name"));
    setAllowed(menuItem(QStringLiteral("mnuRoom")), false);
    setAllowed(toolbarButton(QStringLiteral("RoomStatus")), false);
    setAllowed(menuItem(QStringLiteral("mnuViewRoom")), false);
    handOver().PatientViewActive = true;
    Form_Resize();
    timerRefresh->start();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMainNew::endProgramAfterFailedLoad(const QString& description)
{
    MsgBox(description, vbOKOnly);
    // Set before Unload, so that Form_QueryUnload and Form_Unload return at once without asking,
    // logging out or tearing down the session.
    m_loadFailed = true;
    Unload();
    QCoreApplication::exit(1);
}

void frmMainNew::loadSettings()
{
    QSettings settings = userSettings();
    settings.beginGroup(QStringLiteral("Settings"));
    // A missing Barcode setting means on.
    handOver().WithBarcode = readTruth(settings, QStringLiteral("Barcode"), true);
    menuItem(QStringLiteral("mnuWithBarcode"))->setChecked(handOver().WithBarcode);
    // Each placement is stored in twips and converted here. The defaults are 1000 twips for left
    // and top and 6500 for width and height.
    const int left = px(readNumber(settings, QStringLiteral("MainLeft"), 1000));
    move(left, y());
    const int top = px(readNumber(settings, QStringLiteral("MainTop"), 1000));
    move(x(), top);
    const int width = px(readNumber(settings, QStringLiteral("MainWidth"), 6500));
    resize(width, height());
    const int height = px(readNumber(settings, QStringLiteral("MainHeight"), 6500));
    resize(this->width(), height);
    // Read for its kind only: the window always starts with the patients.
    readNumber(settings, QStringLiteral("PatientView"), 1);
    // The stored value is kept as it was read; SizeControls clamps only its own copy.
    m_splitterBarLeft = int(readNumber(settings, QStringLiteral("MainSplitter"), 2205));
    setLeft(picSplitter, px(m_splitterBarLeft));
    double x = m_splitterBarLeft;
    SizeControls(x);
}

void frmMainNew::storeSettings()
{
    QSettings settings = userSettings();
    settings.beginGroup(QStringLiteral("Settings"));
    // A maximized window keeps the placement it is restored to.
    const QRect placement = isMaximized() ? normalGeometry() : geometry();
    // Written as text in twips, which readNumber parses back; Barcode is written as True or False
    // for readTruth.
    settings.setValue(QStringLiteral("MainLeft"), QString::number(twips(placement.x())));
    settings.setValue(QStringLiteral("MainTop"), QString::number(twips(placement.y())));
    settings.setValue(QStringLiteral("MainWidth"), QString::number(twips(placement.width())));
    settings.setValue(QStringLiteral("MainHeight"), QString::number(twips(placement.height())));
    settings.setValue(QStringLiteral("Barcode"), handOver().WithBarcode ? QStringLiteral("True") : QStringLiteral("False"));
    settings.setValue(QStringLiteral("MainSplitter"), QString::number(m_splitterBarLeft));
}

void frmMainNew::Form_Activate()
{
    // Every visit to the main window switches the ER poll on again.
    if (isLoaded())
        setERPollerRunning(true);
    // The skip flag is consumed only once the window is loaded, so an activation before that
    // leaves it set. A skipped activation still restarts the ER poll above.
    if (!isLoaded() || std::exchange(m_skipNextActivation, false))
        return;
    LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1"));
}

int frmMainNew::windowWidthTwips() const
{
    return twips(width());
}

void frmMainNew::Form_Resize()
{
    // A window narrower than 3000 twips is widened first, which leaves room for SizeControls'
    // 1500-twip margins.
    if (windowWidthTwips() < 3000)
        resize(px(3000), height());
    runLayout();
    // The layout follows the splitter's current place, taken in twips.
    double x = twips(imgSplitter->x());
    SizeControls(x);
}

// The strips along the edges, which the old controls aligned by themselves.
void frmMainNew::runLayout()
{
    const int top = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), top);
    tbToolBar->setGeometry(0, top, width(), tbToolBar->height());
    // Without a visible toolbar, the titles strip sits right under the menu bar.
    const int titlesTop = top + (tbToolBar->isVisibleTo(this) ? tbToolBar->height() : 0);
    picTitles->setGeometry(0, titlesTop, width(), picTitles->height());
    const int statusHeight = sbStatusBar->sizeHint().height();
    sbStatusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void frmMainNew::SizeControls(double& x)
{
    const int windowWidth = windowWidthTwips();
    if (x < 1500)
        x = 1500;
    // Keeps the split 1500 twips from each edge. In a window 9000 twips wide, 1000 becomes 1500
    // and 8000 becomes 7500.
    if (x > windowWidth - 1500)
        x = windowWidth - 1500;
    const int clientTop = menuBar->sizeHint().height();

    setWidth(tvTreeView, px(x));
    setLeft(imgSplitter, px(x));
    setLeft(grdPatient, px(x + 80));
    // The grid takes the window width less the tree's width and 240 twips.
    setWidth(grdPatient, px(windowWidth - (twips(tvTreeView->width()) + 240)));
    setWidth(&lblTitle[0], tvTreeView->width());
    setLeft(&lblTitle[1], grdPatient->x());
    // The combo box sits 170 twips right of the prompt label; the text box and the Find button
    // follow edge to edge.
    setLeft(cboSearch, lblTitle[1].x() + px(170) + lblTitle[1].width());
    setLeft(txtSearch, cboSearch->x() + cboSearch->width());

    const bool toolbarShown = tbToolBar->isVisibleTo(this);
    const int treeTop = (toolbarShown ? tbToolBar->height() : 0) + picTitles->height();
    setTop(tvTreeView, clientTop + treeTop);
    setTop(grdPatient, tvTreeView->y());
    // picTitlesTop and the heights below are measured from the bottom of the menu bar.
    const int picTitlesTop = picTitles->y() - clientTop;
    const int innerHeight = height() - clientTop;
    const int statusHeight = sbStatusBar->isVisibleTo(this) ? sbStatusBar->height() : 0;
    const int treeHeight = innerHeight - (picTitlesTop + picTitles->height() + statusHeight);
    // Too low a window leaves the tree as it was; the rest follows the tree.
    if (treeHeight >= 0)
        setHeight(tvTreeView, treeHeight);
    setHeight(grdPatient, tvTreeView->height());
    imgSplitter->setGeometry(imgSplitter->x(), tvTreeView->y(), imgSplitter->width(), tvTreeView->height());
    // The subgrid takes exactly the grid's place, and the prompt label is aligned to it again.
    subgrid->setGeometry(px(x + 80), tvTreeView->y(), px(windowWidth - (twips(tvTreeView->width()) + 240)),
                         tvTreeView->height());
    setLeft(&lblTitle[1], subgrid->x());
    setLeft(cmdFind, txtSearch->x() + txtSearch->width());
}

void frmMainNew::HideControls()
{
    // Only these four are hidden; the splitter, toolbar and status bar stay.
    grdPatient->hide();
    tvTreeView->hide();
    lblTitle[0].hide();
    picTitles->hide();
}

void frmMainNew::ShowControls()
{
    grdPatient->show();
    tvTreeView->show();
    lblTitle[0].show();
    picTitles->show();
}

bool frmMainNew::eventFilter(QObject* watched, QEvent* e)
{
    // The search row's own handling gets the event first.
    if (searchRowEvent(watched, e))
        return true;
    if (watched == imgSplitter) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            imgSplitter_MouseDown();
            return true;
        case QEvent::MouseMove:
            // The pointer's x is relative to the splitter and is passed on in twips.
            imgSplitter_MouseMove(twips(qRound(static_cast<QMouseEvent*>(e)->position().x())));
            return true;
        case QEvent::MouseButtonRelease:
            imgSplitter_MouseUp();
            return true;
        default:
            break;
        }
    }
    return FormBase::eventFilter(watched, e);
}

void frmMainNew::imgSplitter_MouseDown()
{
    // The bar is about half as wide as the splitter and px(20) shorter. m_splitterBarLeft starts
    // at the splitter, so a click without a move keeps the layout.
    picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(), px(twips(imgSplitter->width()) / 2),
                             std::max(0, imgSplitter->height() - px(20)));
    m_splitterBarLeft = twips(imgSplitter->x());
    picSplitter->show();
    picSplitter->raise();
    SplitterMoving = true;
}

void frmMainNew::imgSplitter_MouseMove(int X)
{
    if (!SplitterMoving)
        return;
    const int windowWidth = windowWidthTwips();
    const int p = X + twips(imgSplitter->x());
    // Clamped 500 twips from each edge: in a window 9000 wide, p = 8800 gives 8500. SizeControls
    // later applies its own 1500-twip limit.
    m_splitterBarLeft = p < 500 ? 500 : p > windowWidth - 500 ? windowWidth - 500 : p;
    setLeft(picSplitter, px(m_splitterBarLeft));
}

void frmMainNew::imgSplitter_MouseUp()
{
    // Applies the dragged place, then hides the bar.
    double x = m_splitterBarLeft;
    SizeControls(x);
    picSplitter->hide();
    SplitterMoving = false;
}

void frmMainNew::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode)
    if (m_loadFailed)
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to exit?"), vbYesNo | vbQuestion) != vbYes)
        Cancel = 1;
    // The neonatal poll is restarted whatever the answer, including when the exit is cancelled.
    restartNeonatalPoll();
}

void frmMainNew::Form_Unload(int& Cancel)
{
    Q_UNUSED(Cancel)
    if (m_loadFailed)
        return;
    timerRefresh->stop();
    // The session ends: nothing is polled any more.
    tmrCheckCommunication->stop();
    tmrCommunicationPic->stop();
    stopNotificationTimers();
    // The admission and rooms the patient search holds are given back on the connection, while
    // it is still open.
    session().PatientClass = nullptr;
    session().Admission = nullptr;
    session().PatientSearch.reset();
    try {
        // Records the logout with the employee code and the log sequence. A database failure is
        // only reported, and the teardown goes on.
        sessionConnection().proc(QStringLiteral("Patient_Data..SP_Adm_UserLogin_Update"),
                             {session().CurrentEmployeeCode, QString::number(session().LogSequence)});
    } catch (const DbError& e) {
        // The clerk is leaving either way; say that the logout was not recorded.
        MsgBox(e.description(), vbOKOnly | vbExclamation);
    }
    // A minimized window's placement is not saved.
    if (!isMinimized())
        storeSettings();
    session().CodeSearch.reset();
    // The connection goes with the current user.
    session().CurrentUser.reset();
    // The connection is dropped last, after every step that uses it.
    session().conn = nullptr;
}
