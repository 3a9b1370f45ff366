/*
 * Shows the mothers currently confined on service "16", using the pick-list base class's search
 * box, grid and buttons under this window's own names. Typing narrows the list through LoadRows. A
 * run of digits matches the start of the admission number; any other text matches the start of the
 * last name, with an apostrophe also matching a stored backquote. Picking a row stores its
 * admission number in strMotherIDNum. Form_Load clears that field first, and closing without a
 * pick only warns.
 */
#include "admission/entry/frmMotherList.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

// The only service whose open admissions LoadRows lists.
const QString ObstetricsService = QStringLiteral("16");
const QString NoMotherChosen = QStringLiteral("You need to select Mother for the new born child.");
const QString SearchHint = QStringLiteral("Enter LastName or Admission Number");

QFrame* newBar(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setGeometry(geometry);
    return bar;
}

// Two of these captions are drawn 30 twips apart in different palette colours, Dark and
// HighlightedText, so that one shows as a shadow of the other.
QLabel* newSearchCaption(QWidget* parent, const char* name, const QRect& geometry, QPalette::ColorRole colour)
{
    auto* label = new QLabel(QStringLiteral("Search :"), parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(makeFont(QStringLiteral("Arial"), 9.75, true));
    setForeColor(label, QApplication::palette().color(colour));
    return label;
}

bool onlyDigits(const QString& text)
{
    // An empty text passes std::all_of, but LoadRows only calls filterMatch with a non-empty
    // filter.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Digits look for the admission number, anything else for the last name. Names are kept with a
// backquote where the patient's name has an apostrophe, a few with the apostrophe itself: a typed
// apostrophe finds either spelling.
TextMatch filterMatch(Engine engine, const QString& text)
{
    if (onlyDigits(text))
        return TextMatch::beginsWith(engine, QStringLiteral("A.IDNum"), text);
    const QString lastName = QStringLiteral("B.LastName");
    QString stored = text;
    stored.replace(QLatin1Char('\''), QLatin1Char('`'));
    // Text without an apostrophe gives one condition. "O'NEIL" gives two, matching names beginning
    // "O'NEIL" or "O`NEIL".
    if (stored == text)
        return TextMatch::beginsWith(engine, lastName, text);
    return TextMatch::anyOf({TextMatch::beginsWith(engine, lastName, text), TextMatch::beginsWith(engine, lastName, stored)});
}

} // namespace

frmMotherList::frmMotherList()
    : Picture1(newBar(this, "Picture1", twips(0, 0, 8955, 600)))
    , Label3(newSearchCaption(Picture1, "Label3", twips(60, 150, 1200, 300), QPalette::HighlightedText))
    , Label2(newSearchCaption(Picture1, "Label2", twips(90, 165, 1200, 300), QPalette::Dark))
    , Picture2(newBar(this, "Picture2", twips(0, 600, 8955, 4680)))
    , Picture3(newBar(this, "Picture3", twips(0, 5280, 8955, 600)))
{
    setObjectName(QStringLiteral("frmMotherList"));
    setWindowTitle(QStringLiteral("Mother List"));
    // 8955 and 5880 twips divided by 15 give a fixed 597 by 392 pixels.
    setFixedSize(8955 / 15, 5880 / 15);
    // The shadow first, the caption over it.
    Label3->raise();

    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // The base class's controls are moved into this window's panels, so their geometry is measured
    // from the panel.
    txtSearch->setParent(Picture1);
    txtSearch->setGeometry(twips(1380, 135, 7395, 330));
    txtSearch->setFont(makeFont(QStringLiteral("Arial"), 9, true));

    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setParent(Picture2);
    grdList->setGeometry(twips(60, 60, 8835, 4560));
    grdList->setFont(makeFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    grdList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fitRowsToFont();
    // The first, empty caption belongs to the Blank column that LoadRows selects first.
    setColumnCaptions({QString(), QStringLiteral("Adm.# "), QStringLiteral("LastName "), QStringLiteral("FirstName "),
                       QStringLiteral("MiddleName "), QStringLiteral("Room #")});

    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setText(QStringLiteral("Select"));
    btnSelect->setParent(Picture3);
    btnSelect->setGeometry(twips(6180, 90, 1275, 420));
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setText(QStringLiteral("Exit"));
    btnExit->setParent(Picture3);
    btnExit->setGeometry(twips(7560, 90, 1275, 420));

    // The first column is blank: moving through the rows must not empty the search.
    setRowEchoesSearch(false);
    // The search is a bound value, so the clerk may type O'NEIL.
    setKeepsApostrophe(true);
    setNoRowMessage(NoMotherChosen);

    setTabOrder(txtSearch, grdList);
    setTabOrder(grdList, btnSelect);
    setTabOrder(btnSelect, btnExit);
}

void frmMotherList::Form_Load()
{
    // Emptied first, so that neither a failing list nor Exit links the mother of an earlier newborn.
    strMotherIDNum.clear();
    // An empty filter lists every confined mother.
    startShowing(QString());
    // Signals are blocked so that putting the hint in the box is not taken as typed search text.
    const QSignalBlocker quiet(txtSearch);
    txtSearch->setText(SearchHint);
}

void frmMotherList::Form_Unload(int& Cancel)
{
    // Cancel is left unchanged, so the window always closes; when Valid() answers false the clerk
    // is only warned.
    Q_UNUSED(Cancel)
    if (!Valid())
        MsgBox(NoMotherChosen, vbOKOnly | vbExclamation);
}

Recordset frmMotherList::LoadRows(const QString& filter)
{
    Conn& conn = sessionConnection();
    // The LEFT JOIN keeps an admission that has no tbMaster row, showing it with empty names.
    QString sql = QStringLiteral("SELECT '' AS Blank, A.IDNum, B.LastName, B.FirstName, B.MiddleName, A.RoomID "
                                 "FROM Patient_Data.tbPatient A "
                                 "LEFT OUTER JOIN Patient_Data.tbMaster B ON A.HospNum = B.HospNum "
                                 "WHERE A.ServiceID = ? AND A.DcrDate IS NULL");
    // Bound values are listed in placeholder order: the service code first, then whatever the name
    // or number match adds.
    QVariantList values{ObstetricsService};
    if (!filter.isEmpty()) {
        const TextMatch match = filterMatch(conn.engine(), filter);
        sql += QStringLiteral(" AND ") + match.sql;
        values += match.values;
    }
    sql += QStringLiteral(" ORDER BY B.LastName, B.FirstName, A.IDNum");
    return conn.query(sql, values);
}

void frmMotherList::rowPicked(const QStringList& row)
{
    // Column 1 is the admission number because column 0 is the blank column; a row that is too
    // short yields an empty string.
    strMotherIDNum = row.value(1);
}
