/*
 * Lists the admission requests sent from the emergency room and out-patient department, and lets
 * the clerk admit or revoke one. loadRequests fills the list from a stored procedure and keeps
 * only the first row returned for each hospital number. Double-click and Admit both read the
 * selected row's hospital and OPD numbers. If that patient already has an admission without a
 * discharge date, the clerk is offered a revoke instead; otherwise the request goes to the
 * admission form and this window unloads. Revoke marks the request and, for a patient not
 * confined, reopens the visit in one transaction. Each handler counts its steps so an error
 * message names the step that failed.
 */
#include "admission/entry/frmER_Communication.h"

#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>

frmER_Communication::frmER_Communication()
    : Picture1(new QFrame(this))
    , lsvER_Communication(new QTreeWidget(this))
    , cmdRevoke(new QPushButton(QStringLiteral("&Revoke"), this))
    , cmdOK(new QPushButton(QStringLiteral("&Admit"), this))
    , cmdClose(new QPushButton(QStringLiteral("&Close"), this))
    , Image4(new QLabel(this))
    , Label1(new QLabel(QStringLiteral("List of patient, transmitted from ER and OPD. You may also select patient by "
                                       "double clicking the grid."),
                        this))
{
    setObjectName(QStringLiteral("frmER_Communication"));
    setWindowTitle(QStringLiteral("ER and Admitting Communication"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The window cannot be resized; only the width and height of the converted rectangle are used.
    setFixedSize(twips(0, 0, 13320, 5925).size());

    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(30, 0, 13275, 465));
    paintBand(*Picture1, bandBlue(), Qt::white);

    lsvER_Communication->setObjectName(QStringLiteral("lsvER_Communication"));
    lsvER_Communication->setGeometry(twips(45, 510, 11475, 4635));
    lsvER_Communication->setFont(makeFont(QStringLiteral("Trebuchet MS"), 9, false));
    lsvER_Communication->setRootIsDecorated(false);
    lsvER_Communication->setSelectionMode(QAbstractItemView::SingleSelection);
    lsvER_Communication->setSelectionBehavior(QAbstractItemView::SelectRows);
    lsvER_Communication->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lsvER_Communication->setHeaderLabels({QStringLiteral("Hosp. #"), QStringLiteral("Patient Name"), QStringLiteral("OPD #"),
                                          QStringLiteral("Request By"), QStringLiteral("Request Date")});
    // Column widths are given in twips and divided by 15, so 1440 gives 96 pixels and 3440 gives
    // 229 after integer division; the loop bound of 5 matches both this array and the five
    // headers.
    const int widths[] = {1440, 3440, 1440, 3440, 1440};
    for (int column = 0; column < 5; ++column)
        lsvER_Communication->setColumnWidth(column, widths[column] / 15);

    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdRevoke->setGeometry(twips(11550, 510, 1725, 435));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(11550, 960, 1725, 435));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twips(11550, 1410, 1725, 435));
    // With auto-default off, no button becomes the one Enter presses merely because it has focus.
    for (QPushButton* button : {cmdRevoke, cmdOK, cmdClose})
        button->setAutoDefault(false);

    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(twips(60, 5220, 600, 600));
    Image4->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(Image4->size()));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(690, 5460, 7905, 345));
    Label1->setFont(makeFont(QStringLiteral("Arial"), 8.25, false));
    paintBand(*Label1, Qt::white, Qt::black);

    // Tab goes from the list to Close, then Admit, then Revoke, which is not the top-down order
    // the buttons are drawn in.
    setTabOrder(lsvER_Communication, cmdClose);
    setTabOrder(cmdClose, cmdOK);
    setTabOrder(cmdOK, cmdRevoke);

    // The handler ignores the clicked item and reads the current one, which the double-click has
    // just made current.
    connect(lsvER_Communication, &QTreeWidget::itemDoubleClicked, this, guard([this] { lsvER_Communication_DblClick(); }));
    connect(cmdOK, &QPushButton::clicked, this, guard([this] { cmdOK_Click(); }));
    connect(cmdRevoke, &QPushButton::clicked, this, guard([this] { cmdRevoke_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, guard([this] { cmdClose_Click(); }));
}

void frmER_Communication::Form_Load()
{
    loadRequests();
}

void frmER_Communication::loadRequests()
{
    // The list is emptied first so that a reload replaces the rows instead of adding to them.
    lsvER_Communication->clear();
    try {
        Recordset rs = sessionConnection().proc(QStringLiteral("Patient_Data.dbo.Check_ER_Admitting_Communication"));
        // Duplicates are judged only by hospital number, so rows with an empty hospital number
        // also collapse into a single line.
        QSet<QString> listed;
        for (; !rs.eof(); rs.MoveNext()) {
            // A patient's first request is listed; the others wait until this one is handled.
            const QString hospNum = rs.textOrEmpty(QStringLiteral("HospNum"));
            if (listed.contains(hospNum))
                continue;
            listed.insert(hospNum);
            // A null request date leaves the cell empty; any other value is shown as
            // month/day/year, for example 03/07/2021.
            const QVariant requested = rs.value(QStringLiteral("RequestDate"));
            new QTreeWidgetItem(
                lsvER_Communication,
                {hospNum, rs.textOrEmpty(QStringLiteral("Patient_Name")), rs.textOrEmpty(QStringLiteral("OPDIdNum")),
                 rs.textOrEmpty(QStringLiteral("RequestBy")),
                 requested.isNull() ? QString() : rs.dateTime(QStringLiteral("RequestDate")).toString(QStringLiteral("MM/dd/yyyy"))});
        }
    } catch (const DbError& e) {
        // Rows added before the failure are removed, so a half-read list is never left on screen.
        lsvER_Communication->clear();
        MsgBox(e.description(), vbOKOnly | vbExclamation);
    }
    // The first line is selected, as a list view selects it.
    if (lsvER_Communication->topLevelItemCount() > 0)
        lsvER_Communication->setCurrentItem(lsvER_Communication->topLevelItem(0));
}

frmER_Communication::Request frmER_Communication::selectedRequest() const
{
    const QTreeWidgetItem* item = lsvER_Communication->currentItem();
    // A current item can exist without being selected, so both are checked. The DbError lands in
    // the caller's catch, which shows it with the step number.
    if (!item || !item->isSelected())
        throw DbError(QStringLiteral("No admission request is selected."));
    // Only the hospital and OPD numbers are carried on; the other columns are for display.
    return {item->text(HospNumColumn), item->text(OPDNumColumn)};
}

bool frmER_Communication::stillConfined(const QString& hospNum)
{
    // Any tbPatient row for this hospital number with a null DcrDate counts as confinement.
    return !sessionConnection()
                .query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL AND HospNum = ?"), {hospNum})
                .isEmpty();
}

void frmER_Communication::showFailure(const DbError& error, const char* handler, int line, const QString& title)
{
    MsgBox(error.description() + QStringLiteral("\r\nin Admission.frmER_Communication.") + QLatin1String(handler)
               + QStringLiteral(" at line ") + QString::number(line),
           vbOKOnly | vbExclamation, title);
}

void frmER_Communication::lsvER_Communication_DblClick()
{
    // The steps run 1 to 4: 1 while reading the selection, 2 while checking confinement, 3 while
    // asking, 4 while admitting. The catch reports whichever value was last set.
    int line = 1;
    try {
        const Request request = selectedRequest();
        line = 2;
        // A confined patient is never admitted here. Answering Yes hands over to cmdRevoke_Click,
        // which reads the selection again, asks its own confirmation and reports its own errors.
        if (stillConfined(request.hospNum)) {
            line = 3;
            if (MsgBox(QStringLiteral("Computer record shows that this patient is still confined in this hospital. Do you want to "
                                      "revoke this request?"),
                       vbYesNo | vbQuestion)
                == vbYes)
                cmdRevoke_Click();
            return;
        }
        line = 4;
        admit(request);
    } catch (const DbError& e) {
        showFailure(e, "lsvER_Communication_DblClick", line, QStringLiteral("Load Admission Request Error"));
    }
}

void frmER_Communication::cmdOK_Click()
{
    // Admit takes exactly the same path as a double-click, including the confinement check.
    lsvER_Communication_DblClick();
}

void frmER_Communication::admit(const Request& request)
{
    // No admission of the main list is current for a new one; the form goes by what it is
    // handed here.
    handOver().CurrentIDNum.clear();
    frmAdmitPatient& form = FormBase::shared<frmAdmitPatient>();
    form.handOverNewAdmission(request.hospNum, frmAdmitPatient::PatientSource::ERReferral, request.OPDIDNum);
    // This window is unloaded before the admission form is shown, so it is not left open behind
    // it.
    Unload();
    form.Show(true);
}

void frmER_Communication::cmdRevoke_Click()
{
    // An empty list returns silently, before selectedRequest would raise "No admission request is
    // selected.".
    if (lsvER_Communication->topLevelItemCount() == 0)
        return;
    // Numbering starts at 2 and revoke continues it through 4 to 8 by reference, so a failure
    // inside the transaction reports its own step.
    int line = 2;
    try {
        const Request request = selectedRequest();
        line = 3;
        if (MsgBox(QStringLiteral("Are you sure you want to revoke this request? Yes or No"), vbYesNo, QStringLiteral("Revoke"))
            != vbYes)
            return;
        // When the patient is confined, revoke returns false: the request is still revoked and
        // committed, but no success message appears.
        if (revoke(request, line))
            MsgBox(QStringLiteral("Request for Admission successfully revoked, and patient OPD registration is again active."),
                   vbInformation);
    } catch (const DbError& e) {
        showFailure(e, "cmdRevoke_Click", line, QStringLiteral("Revoke Request Error"));
    }
}

bool frmER_Communication::revoke(const Request& request, int& line)
{
    Conn& conn = sessionConnection();
    // If any statement throws, execution never reaches the commit, and the exception goes up to
    // cmdRevoke_Click's catch.
    Transaction transaction(conn);
    line = 4;
    // Every request row with this hospital and OPD number pair is marked 'R', so duplicates of the
    // same pair are revoked together.
    conn.execute(QStringLiteral("UPDATE Patient_Data.tbER_Admitting_Communication SET RecordStatus = 'R' "
                                "WHERE HospNum = ? AND OPDIDNum = ?"),
                 {request.hospNum, request.OPDIDNum});
    line = 5;
    // A confined patient's visit stays closed: the admission has taken it over.
    const bool reopen = !stillConfined(request.hospNum);
    if (reopen) {
        line = 6;
        // Both the out-patient record and the ER master are keyed by the request's OPD number;
        // clearing their discharge dates makes the visit active again.
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET BillingDate = NULL, DcrDate = NULL WHERE IDNum = ?"),
                     {request.OPDIDNum});
        line = 7;
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbERMaster SET DcrDate = NULL WHERE IDNum = ?"), {request.OPDIDNum});
    }
    line = 8;
    // The return value is decided before the commit, but it only reaches the caller when the
    // commit does not throw.
    transaction.commit();
    return reopen;
}

void frmER_Communication::cmdClose_Click()
{
    Unload();
}
