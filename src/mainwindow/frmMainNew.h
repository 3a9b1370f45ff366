#pragma once

#include "core/MainWindowServices.h"
#include "mainwindow/NotificationPoll.h"
#include "platform/reporting/PageModel.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class Conn;
class clsAccountStatus;
class PatientListModel;
class Recordset;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPoint;
class QPushButton;
class QStatusBar;
class QTableView;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// A main-window command's hold on the admission it opened through ValidateSelectedPatient: the
// session's admission is given back when the hold goes, however the command ends.
class SelectedAdmissionHold
{
public:
    SelectedAdmissionHold() = default;
    ~SelectedAdmissionHold();
    SelectedAdmissionHold(const SelectedAdmissionHold&) = delete;
    SelectedAdmissionHold& operator=(const SelectedAdmissionHold&) = delete;
};

// The main window: an explorer with the navigation tree on the left, the patient or room
// list on the right, a title strip with the search row above them, the toolbar and the
// status bar. It stays loaded for the whole working session; closing it ends the session.
//
// Positions and widths that the old window kept in twips (1/1440 inch) are kept in twips
// here too, so the stored placement stays comparable: fifteen twips to a pixel.
class frmMainNew : public FormBase, public MainWindowServices
{
    Q_OBJECT
public:
    frmMainNew();
    ~frmMainNew() override;

    // One statement of the list history: the procedure and its arguments in order.
    struct ListStatement
    {
        QString procedure;
        QStringList arguments;
        bool operator==(const ListStatement&) const = default;
    };

    static constexpr int TwipsPerPixel = 15;

    // Controls.
    QMenuBar* menuBar = nullptr;
    QToolBar* tbToolBar = nullptr;
    // The notification buttons at the toolbar's right end; their pollers switch them.
    QAction* fbtnCommunication = nullptr;
    QAction* flbRoomClean = nullptr;
    QAction* fbtnNICUCommunication = nullptr;
    QAction* fltbtnDischargeStatus = nullptr;
    QWidget* picTitles = nullptr;
    ControlArray<QLabel> lblTitle{QStringLiteral("lblTitle")};
    QComboBox* cboSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdFind = nullptr;
    QTreeWidget* tvTreeView = nullptr;
    QFrame* imgSplitter = nullptr;
    QFrame* picSplitter = nullptr;
    QTableView* grdPatient = nullptr;
    QTableView* subgrid = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    QTimer* timerRefresh = nullptr;

    // Window state.
    QString TreeKeyType = QStringLiteral("A");
    QString TreeKeyCode;
    QString SearchValue;
    QString StationCode;
    QString StationName;
    QVector<ListStatement> ListHistory;
    qint16 HistoryPos = 0;
    bool ChildFormOpen = false;
    bool SplitterMoving = false;

    // Presets before the window loads.
    void setItemSearch(const QString& text) { SearchValue = text; }
    void setStationID(const QString& code);

    // Lays the panes out around a splitter at x twips; x comes back clamped.
    void SizeControls(double& x);
    void HideControls() override;
    void ShowControls() override;
    void setERPollerRunning(bool running) override;
    bool erPollerRunning() const { return m_erPollerRunning; }
    bool commandGranted(const QString& command) const override;

    void LoadTreeBranch(QTreeWidget* tree, const QString& sql, const QString& keyPrefix, const QString& text,
                        const QString& parentKey);
    void tvTreeView_NodeClick(QTreeWidgetItem* node);
    QTreeWidgetItem* treeNode(const QString& key) const { return m_nodes.value(key); }
    void LoadPatientList(const QString& mode, const QString& currentDischarges, const QString& sortOrder);
    void LoadColor();
    PatientListModel& listModel() const { return *m_list; }

    // Menus and toolbar.
    QAction* menuItem(const QString& name) const { return m_items.value(name); }
    QAction* toolbarButton(const QString& key) const { return m_buttons.value(key); }
    void Proc_LoadReportSetup();
    void tbToolBar_ButtonClick(const QString& key);
    // The rights (1 to 19) the clerk holds, as the clerk's rights rows give them.
    static QSet<int> heldRights(Conn& conn, const QString& employeeCode);
    // True when rights and the view allow the command, whether or not its window exists yet.
    bool commandAllowed(const QAction* command) const;
    // A command comes alive once its handler is wired; until then it stays disabled whatever
    // the rights say. Each later window wires its own commands here.
    void wireCommand(const QString& command, std::function<void()> handler);
    bool isWired(const QString& command) const { return m_handlers.contains(command); }

    // The highlighted admission (frmMainNewRows.cpp). A disabled grid is an empty list: there
    // is no highlighted row then. The command that opens it holds a SelectedAdmissionHold.
    bool ValidateSelectedPatient();
    void FormatAgeText();
    QString GetSelectedIDNum() const;
    QString GetSelectedBirthDate();
    QString GetSelectedAdmDate();
    QString GetSelectedHospNum();
    bool IsConfidentialPatient();
    bool IsBlacklisted();
    bool LoadSelectedRoom();
    QString GetOPDIDNum(const QString& IDNum) const;
    QString GetServiceID(const QString& IDNum) const;
    void ShowGuideline(const QString& message);
    bool Validate_Admission();

    QString statusPanelText(const QString& key) const;
    // Left edge of the splitter bar in twips, as "MainSplitter" keeps it.
    int splitterBarLeft() const { return m_splitterBarLeft; }

    void imgSplitter_MouseDown();
    void imgSplitter_MouseMove(int X);
    void imgSplitter_MouseUp();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Shell (frmMainNew.cpp).
    void buildControls();
    void buildStatusBar();
    void loadSettings();
    void storeSettings();
    void endProgramAfterFailedLoad(const QString& description);
    void runLayout();
    int windowWidthTwips() const;

    // Tree and list (frmMainNewList.cpp).
    void buildTree();
    void refreshNodePicture(QTreeWidgetItem* node);
    ListStatement newListStatement(const QString& currentDischarges, const QString& sortOrder) const;
    void showListResult(const Recordset& rows);
    void setListWidths(const QList<int>& twips);
    void applyViewToCommands();
    void reportListError(const QString& description);

    // Search row, grid and view commands (frmMainNewSearch.cpp).
    void wireSearchRow();
    void wireViewCommands();
    // The field both shown and remembered, as a tree click or the load sets it.
    void setSearchField(const QString& field);
    void cboSearch_Click();
    void cmdFind_Click();
    void txtSearch_Change();
    void txtSearch_Click();
    void txtSearch_GotFocus();
    void txtSearch_LostFocus();
    void txtSearch_KeyPress(int& KeyAscii);
    // True when the key was the box's to act on.
    bool txtSearch_KeyDown(int key);
    // A click on the header row: the grid's rows answer no click.
    void grdPatient_Click(int MouseCol);
    void grdPatient_GotFocus();
    void grdPatient_LostFocus();
    void grdPatient_KeyPress(int& KeyAscii);
    // True when the press was taken.
    bool grdPatient_MouseDown(Qt::MouseButton Button, const QPoint& position);
    void grdPatient_RowColChange();
    bool searchRowEvent(QObject* watched, QEvent* e);
    void chooseView(const QString& item);
    void mnuGoBack_Click();
    void mnuGoForward_Click();

    // The highlighted row's cell, its column made current first (frmMainNewRows.cpp).
    QString selectedCell(int column);
    // A date the command kept, else the highlighted row's.
    QString selectedDate(const QString& kept, int column);

    // Admission commands (frmMainNewAdmission.cpp).
    void wireAdmissionCommands();
    // New Admission: the patient master search over an empty main window.
    void mnuFileNew_Click();
    void mnuAdmissionEdit_Click();
    bool isDischarged(const QString& IDNum) const;

    // The patient inquiry and the room commands (frmMainNewRooms.cpp).
    void wireRoomCommands();
    void mnuAdmissionViewPxInfo_Click();
    void mnuRoomUpdate_Click();
    void mnuRoomViewInfo_Click();
    void mnuRecomputeRooms_Click();
    // A double-click or Enter on the list: the patient inquiry or the room's information.
    void grdPatient_DblClick();

    // The rights editor and the lock screen (frmMainNewUsers.cpp).
    void wireUserCommands();
    void mnuUserSettings_Click();
    void mnuLock_Click();

    // The login log book and the list of admission changes (frmMainNewLogs.cpp).
    void wireLogCommands();
    void mnuUserlogbook_Click();
    void mnuUserUpdates_Click();

    // The report commands and the windows they open (frmMainNewReports.cpp).
    void wireReportCommands();

    // The data sheet, the patient label and the wristband (frmMainNewLabels.cpp).
    void wireLabelCommands();
    void mnuAdmissionDataSheet_Click();
    void mnuWristBand_Click();
    void mnuWristBandLong_Click();

    // Menus, toolbar, rights and switches (frmMainNewMenus.cpp).
    void buildMenus();
    void buildToolbar();
    void wireOwnCommands();
    void runCommand(const QString& command);
    void ApplyUserRights();
    void setAllowed(QAction* command, bool allowed);
    void refreshEnabled(QAction* command);

    PatientListModel* m_list = nullptr;
    QHash<QString, QTreeWidgetItem*> m_nodes;
    QHash<QString, QAction*> m_items;
    QHash<QString, QAction*> m_buttons;
    QList<QAction*> m_flatButtons;
    QHash<QString, std::function<void()>> m_handlers;
    // Buttons whose right the user holds; a view change gives back only these.
    QSet<QString> m_grantedButtons;
    // The rights the user holds; a governed command runs only for its holder, whatever the route.
    QSet<int> m_heldRights;
    QHash<QString, QLabel*> m_panels;
    // The search field the last choice or tree click settled on; a choice of another one
    // enables Find.
    QString m_searchField;
    int m_splitterBarLeft = 2205;
    // A load error's message box hands the activation back; that return is no new visit.
    bool m_skipNextActivation = false;
    bool m_loadFailed = false;
    // Whether the ER request poller may tick; its timer respects it.
    bool m_erPollerRunning = true;

    // Discharge and revoke commands (frmMainNewDischarge.cpp).
public:
    // The account figures of the last revoke, kept while the window lives.
    clsAccountStatus& MainAccountStatus();
    // The billing-date check before the discharge window.
    void Procedure_CheckPatientBillDate();

private:
    struct RevokeAccount
    {
        bool hasEntries = false;
        bool balanceOpen = false;
        bool paid = false;
    };
    void wireDischargeCommands();
    void mnuAdmissionDischarge_Click();
    void mnuAdmissionRevokeAdm_Click();
    void mnuAdmissionRevokeDcr_Click();
    RevokeAccount revokeAccount(const QString& IDNum, const QString& hospNum, bool consolidated);
    bool revokeAdmission(const QString& IDNum, const QString& hospNum, const QString& remarks, bool consolidated,
                         bool byAdmissionObject);
    std::shared_ptr<clsAccountStatus> m_mainAccountStatus;

    // The poll of admission requests from the ER, its blinking button and the request inbox
    // (frmMainNewER.cpp).
public:
    QTimer* tmrCheckCommunication = nullptr;
    QTimer* tmrCommunicationPic = nullptr;
    // The ER poll: the button shown and blinking while requests wait, and the question whether
    // to open the inbox. View > Refresh runs it too, whether or not its timer is on.
    void tmrCheckCommunication_Timer();
    // One step of the button's animation.
    void tmrCommunicationPic_Timer();
    void fbtnCommunication_Click();
    NotificationPoll& communicationPoll();

private:
    void wireERCommunication();
    // The inbox, modal; never a second time while it or the question leading to it is up.
    void showERInbox();
    std::unique_ptr<NotificationPoll> m_communicationPoll;
    bool m_erInboxShowing = false;
    // Room transfer (frmMainNewTransfer.cpp).
public:
    // Whether a nurse station still holds an open request for the admission in CurrentIDNum,
    // and which station; each check sets both afresh.
    void CheckWithPendingRequest();
    bool PendingRequestFound = false;
    QString PendingRequestStation;

private:
    void wireTransferCommands();
    void mnuAdmissionTransfer_Click();
    // Watcher commands (frmMainNewWatchers.cpp).
private:
    void wireWatcherCommands();
    void mnuAdmitNonPatient_Click();
    void mnuDischargeNonPatient_Click();
    void openWatcherWindow(bool admit);
    // The birth certificate of the highlighted newborn (frmMainNewBirthCertificate.cpp).
    void wireBirthCertificateCommands();
    void mnuBirthCertificate_Click();
    // The name tag, smart card, room label, discharge summary and certification, the printer
    // set-up, the room status and watchers' reports, and the hidden field-requirement and
    // barangay windows (frmMainNewPrinting.cpp).
public:
    // The admission's paper printed at once ("S") or shown in the report viewer (any other).
    void PrintNameTag(const QString& pstrAdmNumber, const QString& pstrOutput);
    void PrintDischargeSummary(const QString& pstrAdmNumber, const QString& pstrOutput);
    void PrintPatientCertification(const QString& pstrAdmNumber, const QString& pstrOutput);
    // The room label last sent to the label printer.
    const PageModel& roomLabelPage() const { return m_roomLabel; }

private:
    void wirePrinting();
    // The highlighted admission's question "print or view", then its print procedure.
    void askAndPrint(const QString& document, void (frmMainNew::*print)(const QString&, const QString&));
    void mnuPrintSmartCard_Click();
    void mnuPrintLabel_Click();
    void mnuPrinterSetUp_Click();
    static void mnuRoomStatus_Click();
    static void mnuWatchersList_Click();
    PageModel m_roomLabel;
    // Room reservations (frmMainNewReservations.cpp).
    void wireReservations();
    void mnuNewReservation_Click();
    void mnuEditReservation_Click();
    void mnuCancelReservation_Click();
    void mnuPendingRoomReservation_Click();
    void showReservationList(const QString& mode);

    // The neonatal and discharge-status polls with the Clean Room button, the discharge order and
    // its lists (frmMainNewNotifications.cpp).
public:
    // The notification timers by name ("tmrNicuRevisions", "TmrImageNicuComm", ...).
    QTimer* notificationTimer(const QString& name) const { return m_notificationTimers.value(name); }
    NotificationPoll& notificationPoll(const QString& button);
    // The polls: View > Refresh runs them too, whether or not their timers are on.
    void tmrNicuRevisions_Timer();
    void timerDischargeNotice_Timer();
    // One animation step each.
    void TmrImageNicuComm_Timer();
    void timerDischargeStatus_Timer();
    void tmrRoomClean_Timer();
    void fbtnNICUCommunication_Click();
    void flbRoomClean_Click();
    void fltbtnDischargeStatus_Click();
    void mnuDischargeOrder_Click();
    void mnuListOfDischargeOrders_Click();
    void mnuDischargeOrdersBilling_Click();

private:
    void wireNotifications();
    void runNotificationPoll(const QString& button);
    // The close handler's last step, whatever the clerk answered: the neonatal poll runs again.
    void restartNeonatalPoll();
    void stopNotificationTimers();
    QHash<QString, QTimer*> m_notificationTimers;
    QHash<QString, std::shared_ptr<NotificationPoll>> m_notificationPolls;
    // Set while the minute's timer reloads the list: a failure goes to the status bar, once.
    bool m_listReloadByTimer = false;
    QString m_listReloadFailure;
};
