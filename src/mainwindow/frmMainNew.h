#pragma once

#include "core/MainWindowServices.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <functional>

class PatientListModel;
class Recordset;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTableView;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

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
    void setERPollerRunning(bool running) override { m_erPollerRunning = running; }
    bool erPollerRunning() const { return m_erPollerRunning; }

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
    // True when rights and the view allow the command, whether or not its window exists yet.
    bool commandAllowed(const QAction* command) const;
    // A command comes alive once its handler is wired; until then it stays disabled whatever
    // the rights say. Each later window wires its own commands here.
    void wireCommand(const QString& command, std::function<void()> handler);
    bool isWired(const QString& command) const { return m_handlers.contains(command); }
    // New Admission: the patient master search over an empty main window.
    void mnuFileNew_Click();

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
    QString currentListKey() const;
    void applyViewToCommands();
    void reportListError(const QString& description);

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
    QHash<QString, QLabel*> m_panels;
    int m_splitterBarLeft = 2205;
    // A load error's message box hands the activation back; that return is no new visit.
    bool m_skipNextActivation = false;
    bool m_loadFailed = false;
    // Whether the ER request poller may tick; its timer respects it.
    bool m_erPollerRunning = true;
};
