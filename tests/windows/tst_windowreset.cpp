/*
 * Checks that closing a window with Unload and opening it again with Show gives every control the
 * same state as a newly constructed window of the same class. Each test reads the ControlStates
 * lines of the reused instance after ScribbleOverControls and a reopening, and requires
 * DifferingStates against a fresh window's lines to be empty. One test covers every window class
 * listed in windowClasses, one checks that Unload fires no model, selection or header signal of a
 * grid, and one checks how a panel and a control marked LAID_OUT_WHOLE are described. A
 * MainWindowSession lives from init to cleanup and is shared by every window a test opens.
 */
#include "TestMain.h"
#include "admission/entry/frmER_Communication.h"
#include "admission/entry/frmMotherList.h"
#include "admission/entry/frmReferredFrom.h"
#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmBalanceCheck.h"
#include "admission/intake/frmBlocklisted.h"
#include "admission/intake/frmEmploymenDeployment.h"
#include "admission/intake/frmIDCardSearch.h"
#include "admission/intake/frmMasterSearch.h"
#include "admission/intake/frmNicuAdmittingCommunication.h"
#include "admission/intake/frmPatientMatch.h"
#include "admission/intake/frmRequirementSetting.h"
#include "admission/intake/frmSMS.h"
#include "core/frmBarangayBF.h"
#include "core/frmSearcher.h"
#include "core/frmWelcom.h"
#include "mainwindow/frmMainNew.h"
#include "platform/ui/frmPickList.h"
#include "reports/frmBarcodeLoader.h"
#include "reports/frmBarcodePrint.h"
#include "reports/frmBirthCertificate.h"
#include "reports/frmCRViewer.h"
#include "reports/frmCommnunication.h"
#include "reports/frmIssueCard.h"
#include "reports/frmReportDate.h"
#include "reports/frmReportMonth.h"
#include "reports/frmReportPeriod.h"
#include "reports/frmReportRange.h"
#include "reports/frmReportViewer.h"
#include "reports/frmReportYear.h"
#include "reports/frmSelectReligion.h"
#include "rooms/frmAccomodation.h"
#include "rooms/frmDischarge.h"
#include "rooms/frmDischargeInfo.h"
#include "rooms/frmHBPS.h"
#include "rooms/frmPatientInfo.h"
#include "rooms/frmPendingRoomReservation.h"
#include "rooms/frmRecommendedRooms.h"
#include "rooms/frmReservationList.h"
#include "rooms/frmRoomClean.h"
#include "rooms/frmRoomInfo.h"
#include "rooms/frmRoomReservation.h"
#include "rooms/frmRoomStatus.h"
#include "rooms/frmRoomTransfer.h"
#include "rooms/frmViewHBPS.h"
#include "rooms/frmWatcher.h"
#include "rooms/frmWatchersList.h"
#include "users/frmPasswordEntry.h"
#include "users/frmStandBy.h"
#include "users/frmSupervisorConfirmation.h"
#include "users/frmTransaction_UserValidation.h"
#include "users/frmTransferPassword.h"
#include "users/frmUserLog.h"
#include "users/frmUserLogs.h"
#include "users/frmUserRights.h"
#include "users/frmUserUpdate.h"
#include "users/frmUserUpdates.h"
#include "ControlStates.h"
#include "MainWindowSession.h"
#include "ScriptedPrompt.h"

#include "platform/ui/TextGridModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>

namespace tst_windowreset {

namespace {

// A fixed clock for the session, so the reused window and the fresh one are opened against the
// same moment.
const QDateTime Now(QDate(2024, 3, 15), QTime(9, 30));

// Every window of the program: its shared instance, and a new one made as shared() makes it.
struct WindowClass {
    // Used as the data-row tag, so a failing window is named in the test output.
    const char* name;
    // Returns the instance callers reuse; the test changes, closes and reopens this one.
    std::function<FormBase&()> shared;
    // Builds an independent instance, owned by the caller, whose first opening is the reference
    // state.
    std::function<std::unique_ptr<FormBase>()> fresh;
};

template<class T>
WindowClass windowClass(const char* name)
{
    // shared hands back FormBase::shared<T>() by reference; fresh heap-allocates a new T with its
    // default constructor and gives the caller ownership.
    return {name, [] () -> FormBase& { return FormBase::shared<T>(); }, [] { return std::unique_ptr<FormBase>(new T); }};
}

const std::vector<WindowClass>& windowClasses()
{
    // Built once, on first call; the position of each entry is the int stored in the data rows, so
    // the order must not change between the _data function and the test.
    static const std::vector<WindowClass> classes{
        windowClass<frmAccomodation>("frmAccomodation"),
        windowClass<frmAdmitPatient>("frmAdmitPatient"),
        windowClass<frmBalanceCheck>("frmBalanceCheck"),
        windowClass<frmBarangayBF>("frmBarangayBF"),
        windowClass<frmBarcodeLoader>("frmBarcodeLoader"),
        windowClass<frmBarcodePrint>("frmBarcodePrint"),
        windowClass<frmBirthCertificate>("frmBirthCertificate"),
        windowClass<frmBlocklisted>("frmBlocklisted"),
        windowClass<frmCRViewer>("frmCRViewer"),
        windowClass<frmCommnunication>("frmCommnunication"),
        windowClass<frmDischarge>("frmDischarge"),
        windowClass<frmDischargeInfo>("frmDischargeInfo"),
        windowClass<frmER_Communication>("frmER_Communication"),
        windowClass<frmEmploymenDeployment>("frmEmploymenDeployment"),
        windowClass<frmHBPS>("frmHBPS"),
        windowClass<frmIDCardSearch>("frmIDCardSearch"),
        windowClass<frmIssueCard>("frmIssueCard"),
        windowClass<frmMasterSearch>("frmMasterSearch"),
        windowClass<frmMotherList>("frmMotherList"),
        windowClass<frmNicuAdmittingCommunication>("frmNicuAdmittingCommunication"),
        windowClass<frmPasswordEntry>("frmPasswordEntry"),
        windowClass<frmPatientInfo>("frmPatientInfo"),
        windowClass<frmPatientMatch>("frmPatientMatch"),
        windowClass<frmPendingRoomReservation>("frmPendingRoomReservation"),
        windowClass<frmPickList>("frmPickList"),
        windowClass<frmRecommendedRooms>("frmRecommendedRooms"),
        windowClass<frmReferredFrom>("frmReferredFrom"),
        windowClass<frmReportDate>("frmReportDate"),
        windowClass<frmReportMonth>("frmReportMonth"),
        windowClass<frmReportPeriod>("frmReportPeriod"),
        windowClass<frmReportRange>("frmReportRange"),
        windowClass<ReportViewerWindow>("frmReportViewer"),
        windowClass<frmReportYear>("frmReportYear"),
        windowClass<frmRequirementSetting>("frmRequirementSetting"),
        windowClass<frmReservationList>("frmReservationList"),
        windowClass<frmRoomClean>("frmRoomClean"),
        windowClass<frmRoomInfo>("frmRoomInfo"),
        windowClass<frmRoomReservation>("frmRoomReservation"),
        windowClass<frmRoomStatus>("frmRoomStatus"),
        windowClass<frmRoomTransfer>("frmRoomTransfer"),
        windowClass<frmSearcher>("frmSearcher"),
        windowClass<frmSelectReligion>("frmSelectReligion"),
        windowClass<frmStandBy>("frmStandBy"),
        windowClass<frmSupervisorConfirmation>("frmSupervisorConfirmation"),
        windowClass<frmTransaction_UserValidation>("frmTransaction_UserValidation"),
        windowClass<frmTransferPassword>("frmTransferPassword"),
        windowClass<frmUserLog>("frmUserLog"),
        windowClass<frmUserLogs>("frmUserLogs"),
        windowClass<frmUserRights>("frmUserRights"),
        windowClass<frmUserUpdate>("frmUserUpdate"),
        windowClass<frmUserUpdates>("frmUserUpdates"),
        windowClass<frmViewHBPS>("frmViewHBPS"),
        windowClass<frmWatcher>("frmWatcher"),
        windowClass<frmWatchersList>("frmWatchersList"),
        windowClass<frmWelcom>("frmWelcom"),
        // The texting choices belong to one admission form.
        {"frmSMS", [] () -> FormBase& {
             // Each call of shared replaces the frmSMS held here with a new one built over the
             // shared frmAdmitPatient, so the reference returned stays valid only until the next
             // call.
             static std::unique_ptr<frmSMS> choices;
             choices = std::make_unique<frmSMS>(FormBase::shared<frmAdmitPatient>());
             return *choices;
         },
         [] { return std::unique_ptr<FormBase>(new frmSMS(FormBase::shared<frmAdmitPatient>())); }},
    };
    // Returned by reference to the static list, so repeated calls during one run give the same
    // entries and indexes.
    return classes;
}

// A panel of the program's own: its box is a control of the window like any other.
class ProgramPanel : public QFrame
{
    Q_OBJECT
public:
    // The line edit is a child of the frame, so a walk of the window's children reaches it through
    // the panel, giving the path checked in programControlsAreRecordedByTheirMark.
    explicit ProgramPanel(QWidget* parent) : QFrame(parent), txtInside(new QLineEdit(this))
    {
        // Object names appear in the state lines; the test searches for
        // "ProgramPanel:fraPanel/QLineEdit:txtInside".
        setObjectName(QStringLiteral("fraPanel"));
        txtInside->setObjectName(QStringLiteral("txtInside"));
    }
    QLineEdit* txtInside;
};

// A composite control of the program, marked as recorded whole: its box is its own part, and its
// value is what a reset puts back.
class WholeControl : public QWidget
{
    Q_OBJECT
    LAID_OUT_WHOLE
    Q_PROPERTY(QString value READ value WRITE setValue USER true)
public:
    // The line edit part is a child widget; because the class is marked LAID_OUT_WHOLE, the test
    // expects no state line below "WholeControl:ctlWhole/".
    explicit WholeControl(QWidget* parent) : QWidget(parent), part(new QLineEdit(this)) { setObjectName(QStringLiteral("ctlWhole")); }
    // The user property read reports the part's text, so value and the part always agree.
    QString value() const { return part->text(); }
    // Stores lower case: setValue("CHANGED") leaves "changed" in the part, while "laid out" is
    // stored unchanged.
    void setValue(const QString& text) { part->setText(text.toLower()); }
    QLineEdit* part;
};

// A window with a grid of every kind, each with two rows, and the two kinds of program control.
class frmGrids : public FormBase
{
    Q_OBJECT
public:
    // Builds four item views, each with two rows, plus a ProgramPanel and a WholeControl, all
    // stacked at fixed positions.
    frmGrids()
    {
        auto* model = new TextGridModel(this);
        // Three header labels and two rows; the third column is empty in both rows, so a header
        // count of 3 against two rows tells columns from rows.
        model->setContents({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Remarks")},
                           {{QStringLiteral("1"), QStringLiteral("ONE"), QString()}, {QStringLiteral("2"), QStringLiteral("TWO"), QString()}});
        grdText = new QTableView(this);
        grdText->setObjectName(QStringLiteral("grdText"));
        grdText->setModel(model);
        // Two rows by two columns; the cells are filled in the loop below.
        grdTable = new QTableWidget(2, 2, this);
        grdTable->setObjectName(QStringLiteral("grdTable"));
        grdTree = new QTreeWidget(this);
        grdTree->setObjectName(QStringLiteral("grdTree"));
        grdTree->setColumnCount(2);
        lstItems = new QListWidget(this);
        lstItems->setObjectName(QStringLiteral("lstItems"));
        // For each row, table cells read "row.column", for example "1.0", the tree gets one
        // top-level item ("1", "ROW"), and the list gets "1".
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column)
                grdTable->setItem(row, column, new QTableWidgetItem(QStringLiteral("%1.%2").arg(row).arg(column)));
            grdTree->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(row), QStringLiteral("ROW")}));
            lstItems->addItem(QString::number(row));
        }
        panel = new ProgramPanel(this);
        whole = new WholeControl(this);
        // Set before the first Show, so "laid out" is the value a reset must put back.
        whole->setValue(QStringLiteral("laid out"));
        int top = 0;
        // Six controls, each 120 high and 125 apart: tops 0, 125, ..., 625, so top ends at 750 and
        // the window is 420 by 750.
        for (QWidget* control : std::initializer_list<QWidget*>{grdText, grdTable, grdTree, lstItems, panel, whole}) {
            control->setGeometry(0, top, 400, 120);
            top += 125;
        }
        resize(420, top);
    }
    QTableView* grdText;
    QTableWidget* grdTable;
    QTreeWidget* grdTree;
    QListWidget* lstItems;
    ProgramPanel* panel;
    WholeControl* whole;
};

// Opens the window as a caller does and reads its controls; then closes it.
QStringList statesWhenOpened(FormBase& window)
{
    // Show, then processEvents so events queued by the opening are handled before the controls are
    // read.
    window.Show();
    QCoreApplication::processEvents();
    const QStringList states = ControlStates(window);
    // Unload after reading, so the window is closed again and a later Show is a real reopening.
    window.Unload();
    return states;
}

} // namespace

// Each test gets a new session in init; windows are released and the session dropped in cleanup.
class tst_WindowReset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Every right, so that no window refuses to open for the clerk's rights.
        QString rights;
        // Builds "|1|2|...|40", one entry per right number from 1 to 40.
        for (int right = 1; right <= 40; ++right)
            rights += QStringLiteral("|%1").arg(right);
        db = std::make_unique<MainWindowSession>(rights, Now);
        // If the patient search connection fails, init fails and the test function does not run.
        QVERIFY(db->connectPatientSearch());
        // A window opened without the hand-over values of its caller may say so: what it says is
        // not this test's business, only that a second opening says it as the first did.
        db->prompts().setFailureHandler([](const QString&) {});
    }
    void cleanup()
    {
        // Shared windows are released first, then the session, in that order.
        FormBase::releaseAll();
        db.reset();
    }

    void everyOpeningStartsFromTheLayout_data()
    {
        // One row per windowClasses entry, tagged with its name and carrying its index.
        QTest::addColumn<int>("window");
        for (size_t i = 0; i < windowClasses().size(); ++i)
            QTest::newRow(windowClasses()[i].name) << int(i);
    }

    // Every control changed, the window closed and opened again: each control as a window made
    // afresh shows it; the window object and its own settings stay.
    void everyOpeningStartsFromTheLayout()
    {
        QFETCH(int, window);
        const WindowClass& kind = windowClasses()[size_t(window)];
        FormBase& shared = kind.shared();
        // A dynamic property set on the shared instance before it opens; the reset must leave it
        // as "kept".
        shared.setProperty("handedOver", QStringLiteral("kept"));
        // Read before the first Show, to be compared after the reopening.
        const bool keyPreview = shared.keyPreview(), enterAsTab = shared.enterAsTab();
        shared.Show();
        QCoreApplication::processEvents();
        ScribbleOverControls(shared);
        shared.Unload();
        // The state after a change and a close, read on a second opening of the same object.
        const QStringList reopened = statesWhenOpened(shared);

        const std::unique_ptr<FormBase> fresh = kind.fresh();
        const QStringList made = statesWhenOpened(*fresh);
        const QStringList differing = DifferingStates(reopened, made);
        // On failure, prints at most the first 20 differing lines.
        QVERIFY2(differing.isEmpty(), qPrintable(differing.mid(0, 20).join(QLatin1Char('\n'))));
        QCOMPARE(shared.property("handedOver").toString(), QStringLiteral("kept"));
        QCOMPARE(shared.keyPreview(), keyPreview);
        QCOMPARE(shared.enterAsTab(), enterAsTab);
    }

    // The window's handlers of a grid's model, selection and headers run at the reset no more
    // than those of its controls; each grid still shows its model's rows as laid out.
    void resetRunsNoHandlerOfAGrid_data()
    {
        QTest::addColumn<QString>("grid");
        for (const char* grid : {"grdText", "grdTable", "grdTree", "lstItems"})
            QTest::newRow(grid) << QString::fromLatin1(grid);
    }
    void resetRunsNoHandlerOfAGrid()
    {
        QFETCH(QString, grid);
        frmGrids window;
        // Looked up by object name; all four grid kinds derive from QAbstractItemView, so the cast
        // succeeds for each row.
        auto* view = window.findChild<QAbstractItemView*>(grid);
        QVERIFY(view);
        window.Show();
        QCoreApplication::processEvents();
        // QTableView and QTableWidget have a horizontal and a vertical header, QTreeWidget has
        // one, and QListWidget has none, so for lstItems the header loops do nothing.
        const QList<QHeaderView*> headers = view->findChildren<QHeaderView*>();
        QList<int> laidOut;
        for (QHeaderView* header : headers)
            laidOut << header->sectionSize(0);
        ScribbleOverControls(window);
        // Widens section 0 by 40 after the scribble, so the reopening has a width to undo; for
        // example 100 becomes 140.
        for (QHeaderView* header : headers)
            header->resizeSection(0, header->sectionSize(0) + 40);

        // Connected only after the changes above, so the count holds only signals emitted during
        // Unload.
        int handled = 0;
        const auto count = [&handled] { ++handled; };
        QAbstractItemModel* model = view->model();
        connect(model, &QAbstractItemModel::modelReset, this, count);
        connect(model, &QAbstractItemModel::rowsInserted, this, count);
        connect(model, &QAbstractItemModel::rowsRemoved, this, count);
        connect(model, &QAbstractItemModel::dataChanged, this, count);
        connect(model, &QAbstractItemModel::layoutChanged, this, count);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, count);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, count);
        for (QHeaderView* header : headers) {
            connect(header, &QHeaderView::sectionResized, this, count);
            connect(header, &QHeaderView::sectionCountChanged, this, count);
        }
        window.Unload();
        // Any model, selection or header signal during the reset makes handled nonzero and fails
        // the row.
        QCOMPARE(handled, 0);

        window.Show();
        QCoreApplication::processEvents();
        QCOMPARE(model->rowCount(), 2);
        // The grid knows its model's rows: the last row lies where the grid says it does.
        const QModelIndex last = model->index(1, 0);
        // Checked first: indexAt on an invalid rectangle's center would not test anything.
        QVERIFY(view->visualRect(last).isValid());
        // The index found at the center of row 1's rectangle must be row 1 itself, so the view's
        // layout agrees with the model after the reset.
        QCOMPARE(view->indexAt(view->visualRect(last).center()), last);
        for (qsizetype at = 0; at < headers.size(); ++at) {
            QHeaderView* header = headers[at];
            const bool columns = header->orientation() == Qt::Horizontal;
            // Horizontal headers must count the model's columns (3 for grdText), vertical ones its
            // rows (2).
            QCOMPARE(header->count(), columns ? model->columnCount() : model->rowCount());
            if (columns)
                QCOMPARE(header->sectionSize(0), laidOut[at]);
        }
        window.Unload();
    }

    // A panel of the program is recorded control by control; a composite control marked as
    // recorded whole by its value alone, its parts left to it.
    void programControlsAreRecordedByTheirMark()
    {
        frmGrids window;
        window.Show();
        QCoreApplication::processEvents();
        ScribbleOverControls(window);
        // Typed after the scribble, so the panel's inner edit holds a known changed text.
        window.panel->txtInside->setText(QStringLiteral("TYPED"));
        // Stored as "changed" by setValue, which differs from the laid-out "laid out".
        window.whole->setValue(QStringLiteral("CHANGED"));
        window.Unload();
        const QStringList reopened = statesWhenOpened(window);

        frmGrids fresh;
        const QStringList made = statesWhenOpened(fresh);
        const QStringList differing = DifferingStates(reopened, made);
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
        // The reset reached inside the panel and cleared the text the constructor never set.
        QCOMPARE(window.panel->txtInside->text(), QString());
        // The marked control got back its value as laid out, through its user property.
        QCOMPARE(window.whole->value(), QStringLiteral("laid out"));
        // The description walks into the panel, not into the marked control.
        const auto describes = [&made](const QString& part) {
            // Matches by substring, so any line containing the path counts.
            return std::any_of(made.begin(), made.end(), [&part](const QString& line) { return line.contains(part); });
        };
        QVERIFY(describes(QStringLiteral("ProgramPanel:fraPanel/QLineEdit:txtInside")));
        QVERIFY(describes(QStringLiteral("WholeControl:ctlWhole")));
        // A trailing slash would start a child path, so no part of the marked control may be
        // described on its own.
        QVERIFY(!describes(QStringLiteral("WholeControl:ctlWhole/")));
    }

private:
    // The session every window of the current test runs under; created in init and reset in
    // cleanup.
    std::unique_ptr<MainWindowSession> db;
};

} // namespace tst_windowreset

KORVIS_TEST_MAIN(tst_windowreset::tst_WindowReset)
#include "tst_windowreset.moc"
