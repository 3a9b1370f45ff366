/*
 * Lists master-file patients who share a new patient's last name and birth day, so the clerk can
 * take one of them instead of making a duplicate record. Form_Load clears what the last showing
 * left and runs the lookup from m_lastName and m_birthDate, which must be set before the window
 * loads. Picking a row by double-click or Enter, and confirming, stores that row's hospital number
 * in m_takenHospNum and accepts the window. The Yes button instead opens a password overlay, and
 * valid credentials accept with m_takenHospNum left empty. eventFilter turns Enter in the grid and
 * in the two credential boxes into those same steps.
 */
#include "admission/intake/frmPatientMatch.h"

#include "core/Session.h"
#include "core/modAdmitPatient.h"
#include "platform/suite/PasswordHash.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace {

// Order of the grid's columns: LoadPatientMatch places cells by it and grdPatientMatch_DblClick
// reads them back by it.
enum MatchColumn { HospNumColumn, LastNameColumn, FirstNameColumn, MiddleNameColumn, BirthDateColumn, AddressColumn };

QString trimRight(QString text)
{
    // Only spaces are removed, one at a time from the end, so "Main   " becomes "Main" while
    // leading spaces and tabs stay.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// House and barangay from the master record, town, province and zip code from the address
// table; a zip code the table does not know leaves its three parts empty.
QString addressOf(const Recordset& rs)
{
    const auto part = [&rs](const char* field) { return trimRight(rs.textOrEmpty(QLatin1String(field))); };
    // The separators are added whatever the parts hold. A house "12 Elm" in barangay "Ward 3" with
    // an unknown zip code therefore reads "12 Elm Ward 3, ,   ".
    return part("HouseStreet") + QLatin1Char(' ') + part("Barangay") + QLatin1String(", ") + part("Town")
           + QLatin1String(", ") + part("Province") + QLatin1String("  ") + part("AddressZipCode");
}

bool isEnter(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    // Both the main Return key and the keypad Enter key count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmPatientMatch::frmPatientMatch()
    : grdPatientMatch(new QTableWidget(this))
    , Image2(new QLabel(this))
    , Label1(new QLabel(this))
    , cmdAdmit(new QPushButton(QStringLiteral("Yes"), this))
    , Shape1(new QFrame(this))
    , Shape2(new QFrame(this))
    , FrmPasswordConfirm(new QFrame(this))
    , Frame1(new QFrame(FrmPasswordConfirm))
    , Label4(new QLabel(Frame1))
    , Label2(new QLabel(QStringLiteral("UserName :"), FrmPasswordConfirm))
    , txtUserID(new QLineEdit(FrmPasswordConfirm))
    , Label3(new QLabel(QStringLiteral("Password :"), FrmPasswordConfirm))
    , txtAccessCode(new QLineEdit(FrmPasswordConfirm))
    , cmdConfirm(new QPushButton(QStringLiteral("Proceed as New Record"), FrmPasswordConfirm))
    , Command2(new QPushButton(QStringLiteral("Cancel "), FrmPasswordConfirm))
{
    setObjectName(QStringLiteral("frmPatientMatch"));
    setWindowTitle(QStringLiteral("Patient Information Match"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 12900, 2460).size());
    layOutList();
    layOutPasswordFrame();

    connect(grdPatientMatch, &QTableWidget::cellDoubleClicked, this,
            guard([this](int row) { grdPatientMatch_DblClick(row); }));
    connect(cmdAdmit, &QPushButton::clicked, this, guard([this] { cmdAdmit_Click(); }));
    connect(cmdConfirm, &QPushButton::clicked, this, guard([this] { cmdConfirm_Click(); }));
    connect(Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
}

void frmPatientMatch::layOutList()
{
    grdPatientMatch->setObjectName(QStringLiteral("grdPatientMatch"));
    grdPatientMatch->setGeometry(twips(0, 0, 12855, 1395));
    grdPatientMatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPatientMatch->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPatientMatch->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPatientMatch->setTabKeyNavigation(false);
    grdPatientMatch->verticalHeader()->hide();
    const QStringList columns{QStringLiteral("HOSPNUM"),    QStringLiteral("LASTNAME"),  QStringLiteral("FIRSTNAME"),
                              QStringLiteral("MIDDLENAME"), QStringLiteral("BIRTHDATE"), QStringLiteral("ADDRESS")};
    grdPatientMatch->setColumnCount(int(columns.size()));
    grdPatientMatch->setHorizontalHeaderLabels(columns);
    // Laid-out widths, each divided by 15 to give pixels; the last column, the joined address,
    // gets the most room.
    const int widths[] = {1100, 1800, 1800, 1500, 1350, 5200};
    for (int column = 0; column < grdPatientMatch->columnCount(); ++column)
        grdPatientMatch->setColumnWidth(column, widths[column] / 15);

    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(twips(60, 1560, 12780, 840));
    Image2->setGeometry(twips(180, 1680, 480, 480));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(780, 1680, 9900, 615));
    Label1->setText(QStringLiteral("Computer detects a possible match with the patient information.\n"
                                   "Do you still want to continue with the new Admission ? "));
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setGeometry(twips(10740, 1680, 1905, 555));
    cmdAdmit->setObjectName(QStringLiteral("cmdAdmit"));
    cmdAdmit->setGeometry(twips(10800, 1740, 1785, 435));
    // The button is raised above the Shape2 box drawn around it, so the box cannot cover the
    // button or take its clicks.
    cmdAdmit->raise();
}

void frmPatientMatch::layOutPasswordFrame()
{
    FrmPasswordConfirm->setObjectName(QStringLiteral("FrmPasswordConfirm"));
    FrmPasswordConfirm->setGeometry(twips(2370, 60, 8235, 1695));
    FrmPasswordConfirm->setFrameShape(QFrame::Box);
    // It covers the list while it is up.
    paintBand(*FrmPasswordConfirm, palette().color(QPalette::Window), palette().color(QPalette::WindowText));
    FrmPasswordConfirm->raise();
    // The overlay stays hidden until cmdAdmit_Click shows it.
    FrmPasswordConfirm->hide();

    Frame1->setGeometry(twips(15, 15, 8205, 705));
    paintBand(*Frame1, bandBlue(), Qt::white);
    Label4->setGeometry(twips(120, 105, 7965, 495));
    Label4->setWordWrap(true);
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    Label4->setText(QStringLiteral("To Proceed with this possible duplicate your must re-enter your password."));

    Label2->setGeometry(twips(240, 870, 1200, 315));
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setGeometry(twips(1440, 840, 3900, 315));
    txtUserID->setMaxLength(20);
    Label3->setGeometry(twips(240, 1260, 1200, 315));
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setGeometry(twips(1440, 1230, 3900, 315));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    cmdConfirm->setObjectName(QStringLiteral("cmdConfirm"));
    cmdConfirm->setGeometry(twips(5580, 840, 2145, 375));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(5580, 1230, 2145, 375));

    // Within the overlay, Tab runs from the user name to the password, then to Proceed and Cancel.
    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, cmdConfirm);
    setTabOrder(cmdConfirm, Command2);
}

void frmPatientMatch::Form_Load()
{
    // One instance serves every new patient: nothing of the last showing may carry over.
    m_takenHospNum.clear();
    // Command2_Click hides the overlay and empties the password box but leaves the user name,
    // which is cleared on the next line.
    Command2_Click();
    txtUserID->clear();
    LoadPatientMatch();
}

void frmPatientMatch::LoadPatientMatch()
{
    // The grid is emptied first, so a birth date that cannot be read shows an empty list rather
    // than the previous patient's matches.
    grdPatientMatch->setRowCount(0);
    // A birth date that is no calendar date (the empty mask, a 30th of February) has no match.
    const std::optional<QDate> born = DateOfText(m_birthDate);
    if (!born)
        return;
    // The name test's placeholders come before the two dates in the SQL, so its values are placed
    // ahead of the date bindings. For a birth date of 03/14/2020, the query asks for BirthDate >=
    // 03/14/2020 and < 03/15/2020.
    Conn& conn = sessionConnection();
    // The admission form stores a typed apostrophe as a backquote, and looks names up so.
    const TextMatch name = TextMatch::equals(conn.engine(), QStringLiteral("m.LastName"),
                                             QString(m_lastName).replace(QLatin1Char('\''), QLatin1Char('`')));
    // A newborn's birth date holds the time of birth: any time of that day matches.
    Recordset rs = conn.query(
        QStringLiteral("SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.BirthDate, m.HouseStreet, "
                       "m.Barangay, a.Town, a.Province, a.ZipCode AS AddressZipCode "
                       "FROM Patient_Data.tbMaster m LEFT OUTER JOIN Build_File.tbCoAddress a ON m.ZipCode = a.ZipCode "
                       "WHERE ")
            + name.sql + QStringLiteral(" AND m.BirthDate >= ? AND m.BirthDate < ? ORDER BY m.HospNum"),
        name.values + QVariantList{SqlDate::bind(*born), SqlDate::bind(born->addDays(1))});

    // RecordCount sizes the grid before the loop fills it by row index.
    grdPatientMatch->setRowCount(rs.RecordCount());
    for (int row = 0; !rs.eof(); rs.MoveNext(), ++row) {
        // The birth date is shown as MM/dd/yyyy, without any time of birth it carries.
        const QStringList cells{rs.text(QStringLiteral("HospNum")),
                                rs.textOrEmpty(QStringLiteral("LastName")),
                                rs.textOrEmpty(QStringLiteral("FirstName")),
                                rs.textOrEmpty(QStringLiteral("MiddleName")),
                                rs.date(QStringLiteral("BirthDate")).toString(QStringLiteral("MM/dd/yyyy")),
                                addressOf(rs)};
        for (int column = 0; column < cells.size(); ++column)
            grdPatientMatch->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    // The first match is made current so that Enter on the grid has a row to offer.
    if (grdPatientMatch->rowCount() > 0)
        grdPatientMatch->setCurrentCell(0, 0);
}

QString frmPatientMatch::cellText(int row, int column) const
{
    const QTableWidgetItem* item = grdPatientMatch->item(row, column);
    // A cell with no item reads as empty text.
    return item ? item->text() : QString();
}

void frmPatientMatch::grdPatientMatch_DblClick(int row)
{
    // Enter on an empty grid passes a currentRow() of -1, which stops here.
    if (row < 0 || row >= grdPatientMatch->rowCount())
        return;
    // The name is built as "LAST, FIRST MIDDLE" and trimmed. A first name "Ana" with no middle
    // name gives "LAST, Ana" with no trailing space.
    const QString patient = cellText(row, LastNameColumn) + QLatin1String(", ")
                            + (cellText(row, FirstNameColumn) + QLatin1Char(' ') + cellText(row, MiddleNameColumn)).trimmed();
    if (MsgBox(QStringLiteral("Are you sure that ") + patient + QStringLiteral(" is the patient you are admitting?"),
               vbYesNo | vbQuestion)
        != vbYes)
        return;
    // The number is stored only after the clerk answers Yes; a No keeps the window open with
    // nothing taken.
    m_takenHospNum = cellText(row, HospNumColumn);
    accept();
}

void frmPatientMatch::cmdAdmit_Click()
{
    // Pressing Yes alone does not accept the window; the clerk must still pass the overlay's
    // credentials.
    FrmPasswordConfirm->show();
    txtUserID->setFocus();
}

void frmPatientMatch::cmdConfirm_Click()
{
    // Out of the box before it is checked, so that no copy outlives the check.
    QString password = txtAccessCode->text();
    txtAccessCode->clear();
    clsCurrentUser* user = session().CurrentUser.get();
    // A session with no current user is refused just like wrong credentials. The user name is
    // trimmed, while the password is checked exactly as typed.
    if (!user || !user->CheckCredentials(txtUserID->text().trimmed(), password)) {
        PasswordHash::wipe(password);
        MsgBox(QStringLiteral("Unauthorized User! Please Check UserName and Password!"), vbExclamation);
        // The user name stays for another try; only the password has to be typed again.
        txtAccessCode->setFocus();
        return;
    }
    // The window is accepted with m_takenHospNum still empty, as Form_Load left it, since no
    // listed patient was taken.
    accept();
}

void frmPatientMatch::Command2_Click()
{
    txtAccessCode->clear();
    FrmPasswordConfirm->hide();
    // Focus goes back to the list, so Enter picks its current row again.
    grdPatientMatch->setFocus();
}

bool frmPatientMatch::eventFilter(QObject* watched, QEvent* e)
{
    // Enter on the list picks its current row, just as a double-click does.
    if (isEnter(e) && watched == grdPatientMatch) {
        grdPatientMatch_DblClick(grdPatientMatch->currentRow());
        return true;
    }
    // Enter in the user name box moves focus to the password box.
    if (isEnter(e) && watched == txtUserID) {
        txtAccessCode->setFocus();
        return true;
    }
    // Enter in the password box checks the credentials.
    if (isEnter(e) && watched == txtAccessCode) {
        cmdConfirm_Click();
        return true;
    }
    // Every other event, including Enter on any other widget, goes on to FormBase.
    return FormBase::eventFilter(watched, e);
}
