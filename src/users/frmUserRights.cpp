/*
 * Lets a supervisor pick a user and edit that user's rights text through a checkable list.
 * Form_Load clears the state and loads the grantable rights from tbAdmUserSettings.
 * cmdSearch_Click lays the fmeUsers grid over the list and fills it from sp_Adm_SearchAdmUsers. A
 * double-click, or Enter, on a row picks that user, ticks the stored rights the list offers and
 * names the rest. cmdSave_Click rebuilds the text from the ticks plus the unoffered stored ids and
 * saves it through sp_Adm_SaveUserRights. m_pickedCode and m_storedRights carry the pick from the
 * double-click to the save, which clears them.
 */
#include "users/frmUserRights.h"

#include "core/Session.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/suite/RightsText.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/KeptChoice.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/TextGridModel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

namespace {

// Between a right's description and its id, so that the id lies beyond the list's width.
constexpr int IdDistance = 120;

} // namespace

frmUserRights::frmUserRights() : m_users(new TextGridModel(this))
{
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("User Rights"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Tahoma"), 8.25, false));
    setFixedSize(twips(0, 0, 6375, 6855).size());

    Label1 = new QLabel(QStringLiteral("Add/ Edit User Rights "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(makeFont(QStringLiteral("Tahoma"), 12, true));
    Label1->setGeometry(twips(120, 120, 6135, 375));

    Frame1 = new QGroupBox(QStringLiteral("1. Search User"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(120, 600, 6135, 1215));
    txtEmployeeID = new QLineEdit(Frame1);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployeeID->setMaxLength(20);
    txtEmployeeID->setGeometry(twips(240, 300, 1935, 315));
    cmdSearch = new QPushButton(QStringLiteral("..."), Frame1);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    cmdSearch->setGeometry(twips(2220, 300, 375, 315));
    txtEmployee = new QLineEdit(Frame1);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    txtEmployee->setFocusPolicy(Qt::NoFocus);
    txtEmployee->setGeometry(twips(240, 720, 5655, 315));

    Frame2 = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twips(120, 1920, 6135, 4215));
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), Frame2);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    chkSelectAll->setGeometry(twips(240, 270, 2000, 255));
    lblStoredRights = new QLabel(Frame2);
    lblStoredRights->setObjectName(QStringLiteral("lblStoredRights"));
    lblStoredRights->setGeometry(twips(2340, 270, 3555, 255));
    lblStoredRights->hide();
    lstRights = new QListWidget(Frame2);
    lstRights->setObjectName(QStringLiteral("lstRights"));
    // A fixed-pitch font keeps the blanks a set width. With eliding and the horizontal scroll bar
    // off, the id stays out of sight past the right edge while the item's text still holds it.
    lstRights->setFont(makeFont(QStringLiteral("Courier New"), 9, false));
    lstRights->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstRights->setTextElideMode(Qt::ElideNone);
    lstRights->setGeometry(twips(240, 600, 5655, 3450));

    // Lies over the rights while the clerk picks a user.
    fmeUsers = new QFrame(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    fmeUsers->setFrameShape(QFrame::Box);
    fmeUsers->setAutoFillBackground(true);
    // It has the same geometry as Frame2, so once shown and raised it covers the rights list
    // entirely.
    fmeUsers->setGeometry(Frame2->geometry());
    grdUsers = new QTableView(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setModel(m_users);
    grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    grdUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdUsers->verticalHeader()->hide();
    grdUsers->setGeometry(twips(120, 120, 5895, 3975));
    fmeUsers->hide();

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    cmdSave->setGeometry(twips(3480, 6270, 1335, 420));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    cmdClose->setGeometry(twips(4920, 6270, 1335, 420));

    setTabOrder(txtEmployeeID, cmdSearch);
    setTabOrder(cmdSearch, chkSelectAll);
    setTabOrder(chkSelectAll, lstRights);
    setTabOrder(lstRights, cmdSave);
    setTabOrder(cmdSave, cmdClose);

    setKeyPress(txtEmployeeID, [this](int& KeyAscii) {
        // Enter is consumed by setting KeyAscii to 0, and it runs the search instead of reaching
        // the box.
        if (KeyAscii == 13) {
            KeyAscii = 0;
            cmdSearch_Click();
        }
    });
    // Enter on the grid picks the current row, as a double-click does.
    setKeyPress(grdUsers, [this](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            grdUsers_DblClick();
        }
    });
    connect(cmdSearch, &QPushButton::clicked, this, guard([this] { cmdSearch_Click(); }));
    connect(grdUsers, &QTableView::doubleClicked, this, guard([this] { grdUsers_DblClick(); }));
    connect(chkSelectAll, &QCheckBox::toggled, this, guard([this] { chkSelectAll_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, guard([this] { cmdSave_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, guard([this] { cmdClose_Click(); }));
}

QString frmUserRights::rightID(const QListWidgetItem& item)
{
    // The id is the item's last two characters with blanks trimmed. For example, "Admit" plus 120
    // blanks plus "7" reads back " 7" and becomes "7", while an id of "16" reads as "16".
    return item.text().right(2).trimmed();
}

void frmUserRights::Form_Load()
{
    // Every load starts with nobody picked: no code, no stored rights, empty boxes and an empty
    // grid model.
    m_pickedCode.clear();
    m_storedRights.clear();
    txtEmployeeID->clear();
    txtEmployee->clear();
    m_users->setContents({}, {});
    fmeUsers->hide();
    {
        // Blocked so that unchecking does not run chkSelectAll_Click; the list is rebuilt unticked
        // just after anyway.
        const QSignalBlocker quiet(chkSelectAll);
        chkSelectAll->setChecked(false);
    }
    LoadRightsList();
    // The rights and Save stay disabled until a user is picked.
    Frame2->setEnabled(false);
    cmdSave->setEnabled(false);
    txtEmployeeID->setFocus();
}

// The rights in the order of their numbers, whatever order the server keeps the rows in.
void frmUserRights::LoadRightsList()
{
    lstRights->clear();
    // Sorting by length before value puts numeric ids in number order: "2" comes before "10",
    // where text order alone would give "1", "10", "2".
    const Recordset rights =
        sessionConnection().query(QStringLiteral("SELECT ItemID, Description FROM Patient_Data.tbAdmUserSettings "
                                                 "WHERE Status = 'A' ORDER BY LENGTH(ItemID), ItemID"));
    for (const QVariantList& row : rights.rows()) {
        // A null column becomes an empty string, so a row with no description still gets an item
        // that holds only blanks and its id.
        const QString description = row.at(1).isNull() ? QString() : row.at(1).toString();
        const QString id = row.at(0).isNull() ? QString() : row.at(0).toString();
        auto* item = new QListWidgetItem(description + QString(IdDistance, QLatin1Char(' ')) + id, lstRights);
        // Each item can be ticked and starts unticked; ticks come only from a pick, from Select
        // All or from the clerk.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmUserRights::cmdSearch_Click()
{
    fmeUsers->show();
    fmeUsers->raise();
    SearchUsers();
    fmeUsers->setEnabled(true);
    grdUsers->setEnabled(true);
    // The grid keeps its earlier current row when a new search refills it, or starts at row 0 when
    // none is current. Column 1, the code, is made current because column 0 is a blank spacer.
    const int row = grdUsers->currentIndex().isValid() ? grdUsers->currentIndex().row() : 0;
    if (m_users->rowCount() > 0)
        grdUsers->setCurrentIndex(m_users->index(row, 1));
    grdUsers->setFocus();
}

void frmUserRights::SearchUsers()
{
    // Sends "1" and the code box's text exactly as typed.
    const Recordset found = sessionConnection().proc(QStringLiteral("PATIENT_DATA..sp_Adm_SearchAdmUsers"),
                                                     {QStringLiteral("1"), txtEmployeeID->text()});
    // A search that finds nobody leaves the grid as it was.
    if (found.isEmpty())
        return;
    QVector<QVariantList> rows;
    rows.reserve(found.RecordCount());
    for (const QVariantList& row : found.rows())
        rows.append(QVariantList{QString()} + row.mid(0, 3));
    InitUserGrid(std::move(rows));
    grdUsers->setEnabled(true);
}

void frmUserRights::InitUserGrid(QVector<QVariantList> rows)
{
    m_users->setContents({QString(), QStringLiteral("Employee Code"), QStringLiteral("Employee Name"),
                          QStringLiteral("Position")},
                         std::move(rows));
    // Twips are divided by 15 into pixels, in whole steps: 80 gives 5, 1100 gives 73, 3000 gives
    // 200 and 2000 gives 133.
    const int widths[] = {80, 1100, 3000, 2000};
    for (int column = 0; column < 4; ++column)
        grdUsers->setColumnWidth(column, widths[column] / 15);
}

void frmUserRights::grdUsers_DblClick()
{
    const QModelIndex current = grdUsers->currentIndex();
    // Nothing to pick before a search has found a user.
    if (!current.isValid() || m_users->rowCount() == 0)
        return;
    // The code and the name come from columns 1 and 2 of the picked row.
    const QString code = m_users->text(current.row(), 1);
    txtEmployeeID->setText(code);
    txtEmployee->setText(m_users->text(current.row(), 2));
    m_pickedCode = code;
    // Only the picked user's rights are shown: nothing stays from an earlier pick or tick.
    {
        const QSignalBlocker quiet(chkSelectAll);
        chkSelectAll->setChecked(false);
    }
    // The ticks are cleared directly. The box may already have been unchecked, and then no toggled
    // signal would fire; the blocker above stops it in any case.
    setAllChecked(false);
    LoadUserRights();
    // The overlay hides only after the rights are loaded, and then the list and Save open for
    // editing.
    fmeUsers->hide();
    Frame2->setEnabled(true);
    cmdSave->setEnabled(true);
}

void frmUserRights::LoadUserRights()
{
    // The code was read from the user's own row, so it is compared as it is.
    const Recordset stored = sessionConnection().query(
        QStringLiteral("SELECT EmployeeRights FROM Patient_Data.tbAdmUserRights WHERE EmployeeID = ?"), {m_pickedCode});
    // No row for the user gives an empty rights text, so nothing is ticked and no unoffered right
    // is named.
    const QString rights = stored.isEmpty() ? QString() : stored.textOrEmpty(QStringLiteral("EmployeeRights"));
    m_storedRights = grantedRights(rights);
    // Each stored id ticks the first item that carries it. An id that no item carries ticks
    // nothing and is left to showRightsNotOffered.
    for (const QString& id : std::as_const(m_storedRights)) {
        for (int i = 0; i < lstRights->count(); ++i) {
            QListWidgetItem& item = *lstRights->item(i);
            if (rightID(item) == id) {
                item.setCheckState(Qt::Checked);
                break;
            }
        }
    }
    showRightsNotOffered();
}

void frmUserRights::showRightsNotOffered()
{
    QStringList names;
    for (const QString& id : std::as_const(m_storedRights)) {
        // Empty ids and ids the list offers are skipped; every other id costs one query for its
        // description.
        if (id.isEmpty() || offered(id))
            continue;
        const Recordset item = sessionConnection().query(
            QStringLiteral("SELECT Description FROM Patient_Data.tbAdmUserSettings WHERE ItemID = ?"), {id});
        const QString description = item.isEmpty() ? QString() : item.textOrEmpty(QStringLiteral("Description")).trimmed();
        // When the settings have no row or only a blank description, the name falls back to "code
        // " and the id, for example "code 23".
        names << (description.isEmpty() ? QStringLiteral("code ") + id : description);
    }
    lblStoredRights->setText(names.isEmpty() ? QString() : storedCodeNote(QString(), names.join(QStringLiteral(", "))));
    // The tooltip repeats the text, which may be wider than the label's fixed width.
    lblStoredRights->setToolTip(lblStoredRights->text());
    // The label is hidden when no stored id is left to name.
    lblStoredRights->setVisible(!names.isEmpty());
}

void frmUserRights::chkSelectAll_Click()
{
    setAllChecked(chkSelectAll->isChecked());
}

void frmUserRights::setAllChecked(bool checked)
{
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool frmUserRights::offered(const QString& id) const
{
    // Scans the list item by item, comparing each item's id with the one given.
    for (int i = 0; i < lstRights->count(); ++i)
        if (rightID(*lstRights->item(i)) == id)
            return true;
    return false;
}

void frmUserRights::cmdSave_Click()
{
    // Without a pick, as after a save, nothing is written.
    if (m_pickedCode.isEmpty())
        return;
    // The text is built from the ticked items in list order, then from the unoffered stored ids in
    // their stored order. Ticks on 1 and 3, with a stored 16 the list lacks, give "|1|3|16". No
    // ticks and nothing unoffered send an empty text.
    QString rights;
    for (int i = 0; i < lstRights->count(); ++i) {
        const QListWidgetItem& item = *lstRights->item(i);
        if (item.checkState() == Qt::Checked)
            rights += QLatin1Char('|') + rightID(item);
    }
    for (const QString& id : std::as_const(m_storedRights))
        if (!id.isEmpty() && !offered(id))
            rights += QLatin1Char('|') + id;
    Conn& conn = sessionConnection();
    {
        // The procedure runs in a transaction that commits only after the call returns; the third
        // argument is the signed-in user's employee code.
        Transaction transaction(conn);
        conn.proc(QStringLiteral("PATIENT_DATA..sp_Adm_SaveUserRights"),
                  {m_pickedCode, rights, session().CurrentUser->EmployeeCode()});
        transaction.commit();
    }
    // The state is cleared before showRightsNotOffered runs, so the label hides. With m_pickedCode
    // empty, a further Save writes nothing.
    m_pickedCode.clear();
    m_storedRights.clear();
    showRightsNotOffered();
    cmdSave->setEnabled(false);
    MsgBox(QStringLiteral("User Rights Updated"), vbOKOnly | vbInformation, QStringLiteral("Message"));
    // Reloading the list unticks every right, since no user is picked.
    LoadRightsList();
    txtEmployee->clear();
    txtEmployeeID->clear();
    // This one is not blocked: if the box was checked, chkSelectAll_Click runs and unticks the
    // freshly loaded list.
    chkSelectAll->setChecked(false);
    txtEmployeeID->setFocus();
}

void frmUserRights::cmdClose_Click()
{
    Unload();
}
