// The search row above the list, the grid's own events, the View menu's choice of list and the
// Go menu's way back and forth through the list history.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/modFunctions.h"
#include "mainwindow/PatientListModel.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace {

struct ViewChoice
{
    const char* item;
    // All patients and every discharge are too many to list without a search.
    bool needsSearchText;
    bool currentDischarges;
    bool roomView;
};

// Within the patient items and within the room items exactly one is checked.
const ViewChoice viewChoices[] = {
    {"mnuViewPatientAll", true, false, false},
    {"mnuViewPatientConfined", false, false, false},
    {"mnuViewPatientDischarge", true, false, false},
    {"mnuCurrentDischarges", false, true, false},
    {"mnuViewRoomAll", false, false, true},
    {"mnuViewRoomAvailable", false, false, true},
};

// A character typed into the control that has the focus, arriving after the current event as
// a typed key does.
void sendKeystroke(QWidget* control, QChar character)
{
    QCoreApplication::postEvent(control, new QKeyEvent(QEvent::KeyPress, character.unicode(), Qt::NoModifier,
                                                       QString(character)));
}

} // namespace

void frmMainNew::wireSearchRow()
{
    // Typed characters reach Form_KeyPress first: the search box's in capitals, the grid's to
    // the search box.
    setKeyPreview(true);
    // activated fires only on a user's pick, including a pick of the item already shown, so
    // cboSearch_Click compares the pick with m_searchField.
    connect(cboSearch, &QComboBox::activated, this, guard([this] { cboSearch_Click(); }));
    connect(txtSearch, &QLineEdit::textChanged, this, guard([this] { txtSearch_Change(); }));
    connect(cmdFind, &QPushButton::clicked, this, guard([this] { cmdFind_Click(); }));
    // The header passes the clicked section number, and grdPatient_Click turns it into a sort
    // order.
    connect(grdPatient->horizontalHeader(), &QHeaderView::sectionClicked, this,
            guard([this](int section) { grdPatient_Click(section); }));
    // Keeps handOver().CurrentIDNum in step with the highlighted row as it moves by keyboard or
    // mouse.
    connect(grdPatient->selectionModel(), &QItemSelectionModel::currentChanged, this,
            guard([this] { grdPatient_RowColChange(); }));
    connect(grdPatient, &QTableView::doubleClicked, this, guard([this] { grdPatient_DblClick(); }));
}

void frmMainNew::wireViewCommands()
{
    // Each view item calls chooseView with its own object name, copied into the lambda.
    for (const ViewChoice& choice : viewChoices) {
        const QString item = QLatin1String(choice.item);
        wireCommand(item, [this, item] { chooseView(item); });
    }
    // Reloads with sort code "1", the code a header click on any column but 1 or 5 also gives.
    wireCommand(QStringLiteral("mnuViewRefresh"),
                [this] { LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1")); });
    wireCommand(QStringLiteral("mnuGoBack"), [this] { mnuGoBack_Click(); });
    wireCommand(QStringLiteral("mnuGoForward"), [this] { mnuGoForward_Click(); });
}

void frmMainNew::setSearchField(const QString& field)
{
    // setCurrentText emits no activated signal, so m_searchField is set here too, and a later pick
    // of the same field counts as no change.
    cboSearch->setCurrentText(field);
    m_searchField = field;
}

// Filters events for the search box, the grid and the grid's viewport. Only a key press in the box
// or a mouse press on the viewport can return true and stop the event; focus and click events
// always pass on.
bool frmMainNew::searchRowEvent(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (watched == txtSearch) {
        if (type == QEvent::FocusIn)
            txtSearch_GotFocus();
        else if (type == QEvent::FocusOut)
            txtSearch_LostFocus();
        else if (type == QEvent::MouseButtonPress)
            txtSearch_Click();
        else if (type == QEvent::KeyPress)
            return txtSearch_KeyDown(static_cast<QKeyEvent*>(e)->key());
    } else if (watched == grdPatient) {
        if (type == QEvent::FocusIn)
            grdPatient_GotFocus();
        else if (type == QEvent::FocusOut)
            grdPatient_LostFocus();
    } else if (watched == grdPatient->viewport() && type == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(e);
        // The position is in viewport coordinates; grdPatient_MouseDown maps it to the screen.
        return grdPatient_MouseDown(mouse->button(), mouse->position().toPoint());
    }
    return false;
}

// KeyAscii is rewritten in place: the search box's handler turns it to a capital, and the grid's
// handler sets it to 0 to swallow it. A key typed anywhere else passes unchanged.
void frmMainNew::Form_KeyPress(int& KeyAscii)
{
    const QWidget* focus = focusWidget();
    if (focus == txtSearch)
        txtSearch_KeyPress(KeyAscii);
    else if (focus == grdPatient)
        grdPatient_KeyPress(KeyAscii);
}

void frmMainNew::cboSearch_Click()
{
    // Picking the field already in use leaves the Find button as it is.
    if (cboSearch->currentText() == m_searchField)
        return;
    m_searchField = cboSearch->currentText();
    // A new field only enables Find; the list is reloaded when Find runs.
    cmdFind->setEnabled(true);
}

void frmMainNew::txtSearch_Change()
{
    cmdFind->setEnabled(true);
    SearchValue = txtSearch->text();
    // Search as you type: nothing turns Auto Search off, and an emptied box lists without a filter.
    if (menuItem(QStringLiteral("mnuAutoSearch"))->isChecked())
        cmdFind_Click();
}

void frmMainNew::cmdFind_Click()
{
    // Find stays disabled until the text or the field changes again.
    cmdFind->setEnabled(false);
    SearchValue = txtSearch->text();
    LoadPatientList(QStringLiteral("ADD"), QStringLiteral("N"), QStringLiteral("1"));
}

void frmMainNew::txtSearch_Click()
{
    ShowControls();
}

void frmMainNew::txtSearch_GotFocus()
{
    // While the box has the focus, Enter presses Find.
    cmdFind->setDefault(true);
}

void frmMainNew::txtSearch_LostFocus()
{
    cmdFind->setDefault(false);
}

void frmMainNew::txtSearch_KeyPress(int& KeyAscii)
{
    KeyAscii = UpperKeyCode(KeyAscii);
}

bool frmMainNew::txtSearch_KeyDown(int key)
{
    // Only the Down arrow is taken; any other key reaches the line edit as usual.
    if (key != Qt::Key_Down)
        return false;
    // Down is consumed even with the grid hidden, so the box never acts on it.
    if (grdPatient->isVisible())
        grdPatient->setFocus();
    return true;
}

void frmMainNew::grdPatient_Click(int MouseCol)
{
    // Maps the clicked column to a sort code: column 1 gives "2", column 5 gives "3", and any
    // other column, e.g. 3, gives "1".
    const QString sortOrder = MouseCol == 1   ? QStringLiteral("2")
                              : MouseCol == 5 ? QStringLiteral("3")
                                              : QStringLiteral("1");
    LoadPatientList(QStringLiteral("ADD"), QStringLiteral("N"), sortOrder);
}

void frmMainNew::grdPatient_GotFocus()
{
    ShowGuideline(QStringLiteral("Select record you want to update or Double click or press enter on the highlighted "
                                 "record to view details..."));
}

void frmMainNew::grdPatient_LostFocus()
{
    // An empty text clears the guideline shown while the grid had the focus.
    ShowGuideline(QString());
}

void frmMainNew::grdPatient_KeyPress(int& KeyAscii)
{
    // Enter (13) opens the highlighted record as a double click does, and is swallowed.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        grdPatient_DblClick();
        return;
    }
    // The list itself takes no typing; a letter or digit starts a new search with it.
    const int typed = UpperKeyCode(KeyAscii);
    // Every other key is swallowed too, so the grid never acts on typed characters.
    KeyAscii = 0;
    // The range tests run after the upper-casing, so a typed 'a' counts as the letter 'A'.
    const bool letter = typed >= 'A' && typed <= 'Z';
    const bool digit = typed >= '0' && typed <= '9';
    if (!letter && !digit)
        return;
    txtSearch->setFocus();
    // Clearing fires txtSearch_Change with an empty box, so with Auto Search on, the list reloads
    // unfiltered before the posted key arrives.
    txtSearch->setText(QString());
    // Posted, the key arrives after the clearing, so the box ends holding just that character.
    sendKeystroke(txtSearch, QChar(typed));
}

bool frmMainNew::grdPatient_MouseDown(Qt::MouseButton Button, const QPoint& position)
{
    // Any other button goes on to the view, which selects as usual.
    if (Button != Qt::RightButton)
        return false;
    // The menu acts on the highlighted row, which the right button leaves where it is.
    const QString menu = handOver().PatientViewActive ? QStringLiteral("mnuAdmission") : QStringLiteral("mnuRoom");
    menuItem(menu)->menu()->popup(grdPatient->viewport()->mapToGlobal(position));
    // Returning true keeps the press from reaching the view.
    return true;
}

void frmMainNew::grdPatient_RowColChange()
{
    const QModelIndex current = grdPatient->currentIndex();
    // Column 1 of the list holds the ID number. With no valid current index, e.g. on an empty
    // list, the previous CurrentIDNum stays.
    if (current.isValid())
        handOver().CurrentIDNum = m_list->text(current.row(), 1).trimmed();
}

void frmMainNew::chooseView(const QString& item)
{
    // item always comes from wireViewCommands, which takes each name from viewChoices.
    const auto choice = std::find_if(std::begin(viewChoices), std::end(viewChoices),
                                     [&item](const ViewChoice& c) { return item == QLatin1String(c.item); });
    // This test runs before the checked test, so even re-choosing a checked item that needs search
    // text shows the message when the box is blank.
    if (choice->needsSearchText && TrimBlanks(txtSearch->text()).isEmpty()) {
        MsgBox(QStringLiteral("Please enter a search criteria!"), vbOKOnly | vbInformation);
        return;
    }
    if (menuItem(item)->isChecked())
        return;
    // Only items of the chosen item's group change: choosing mnuViewRoomAvailable unchecks
    // mnuViewRoomAll and leaves every patient item as it was.
    for (const ViewChoice& other : viewChoices) {
        if (other.roomView == choice->roomView)
            menuItem(QLatin1String(other.item))->setChecked(&other == &*choice);
    }
    // Only Current Discharges passes "Y".
    LoadPatientList(QStringLiteral("ADD"), choice->currentDischarges ? QStringLiteral("Y") : QStringLiteral("N"),
                    QStringLiteral("1"));
}

void frmMainNew::mnuGoBack_Click()
{
    // The first history entry is position 1, so Back does nothing there or at 0.
    if (HistoryPos <= 1)
        return;
    // The position moves before the load, so LoadPatientList reads the entry being returned to.
    --HistoryPos;
    LoadPatientList(QStringLiteral("BACK"), QStringLiteral("N"), QStringLiteral("1"));
}

void frmMainNew::mnuGoForward_Click()
{
    // Position 0 means no history yet, and ListHistory.size() is the last entry. With 3 entries,
    // position 3 does nothing and position 2 moves to 3.
    if (HistoryPos == 0 || HistoryPos >= ListHistory.size())
        return;
    ++HistoryPos;
    LoadPatientList(QStringLiteral("Forward"), QStringLiteral("N"), QStringLiteral("1"));
}
