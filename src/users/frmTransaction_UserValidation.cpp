/*
 * Builds and runs the sign-in that validates a posting or a cancellation. setPostOrCancel picks
 * the mode before the window is shown. Form_Load then clears the last outcome and shows the reason
 * frame only for a cancellation. cmdOK_Click checks the user code and, for a cancellation, the
 * reason, then sends code, password and DepartmentCode to the access procedure; a returned row
 * fills the outcome fields and unloads. OK, or Enter in the password box, tries the sign-in, and
 * Escape, caught by the form through key preview, closes it unverified.
 */
#include "users/frmTransaction_UserValidation.h"

#include "core/Session.h"
#include "core/frmSearcher.h"
#include "platform/sql/Conn.h"
#include "platform/suite/PasswordHash.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

#include <stdexcept>

const QString frmTransaction_UserValidation::DepartmentCode = QStringLiteral("16");

frmTransaction_UserValidation::frmTransaction_UserValidation()
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    // No title bar, no close box.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(makeFont(QStringLiteral("Tahoma"), 8.25, false));
    setFixedSize(twips(0, 0, 4095, 4620).size());
    // Key preview lets Form_KeyPress see Escape from whichever control has focus.
    setKeyPreview(true);
    setEnterAsTab(true);

    // The four headings are laid out from this table and kept in lblHeading by index. Index 0 is
    // the title, restyled as a blue band just after the loop.
    const struct
    {
        const char* caption;
        QRect place;
    } headings[] = {
        {"Access Code Entry", twips(0, 0, 4095, 405)},
        {"Please sign in to validate user...", twips(120, 480, 3855, 255)},
        {"User Code / ID", twips(120, 840, 3855, 255)},
        {"User Password", twips(120, 1560, 3855, 255)},
    };
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(headings[i].caption), this);
        label->setGeometry(headings[i].place);
        lblHeading.add(i, label);
    }
    lblHeading[0].setFont(makeFont(QStringLiteral("Tahoma"), 9.75, true));
    lblHeading[0].setAlignment(Qt::AlignCenter);
    paintBand(lblHeading[0], bandBlue(), Qt::white);

    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(20);
    txtUserID->setFont(makeFont(QStringLiteral("Tahoma"), 12, true));
    txtUserID->setStyleSheet(QStringLiteral("color: #0000C0;"));
    txtUserID->setGeometry(twips(120, 1110, 3855, 405));

    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setGeometry(twips(120, 1830, 3855, 345));

    fraRemarks = new QGroupBox(QStringLiteral("Reason of Cancellation/Return"), this);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    fraRemarks->setGeometry(twips(120, 2280, 3855, 1665));
    fraRemarks->setFont(makeFont(QStringLiteral("Tahoma"), 8.25, true));
    fraRemarks->setStyleSheet(QStringLiteral("QGroupBox { color: #800000; }"));
    // The button beside the reason opens the remarks search and never takes Enter as the default.
    Command1 = new QPushButton(QStringLiteral("..."), fraRemarks);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));
    Command1->setAutoDefault(false);
    Command1->setGeometry(twips(3435, 240, 330, 300));
    txtRemarks = new QPlainTextEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setFont(makeFont(QStringLiteral("Tahoma"), 8.25, false));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setGeometry(twips(90, 600, 3675, 975));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(twips(2640, 4080, 1335, 420));

    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, Command1);
    setTabOrder(Command1, txtRemarks);
    setTabOrder(txtRemarks, cmdOK);

    // Enter in the password box signs in.
    setKeyPress(txtAccessCode, [this](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            cmdOK_Click();
        }
    });
    connect(cmdOK, &QPushButton::clicked, this, guard([this] { cmdOK_Click(); }));
    connect(Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));
}

void frmTransaction_UserValidation::setPostOrCancel(const QString& value)
{
    // The value is trimmed and upper-cased first, so " cancel " is stored as "CANCEL". Anything
    // else, empty included, throws and leaves the mode as it was.
    const QString kind = value.trimmed().toUpper();
    if (kind != QLatin1String("POST") && kind != QLatin1String("CANCEL"))
        throw std::invalid_argument("PostOrCancel takes \"POST\" or \"CANCEL\"");
    m_postOrCancel = kind;
}

void frmTransaction_UserValidation::Form_Load()
{
    blnUserVerifies = false;
    strUserCode_Transaction.clear();
    strUserName_Transaction.clear();
    strRemarks_Transaction.clear();
    // The mode is read here, so setPostOrCancel must be called before the window is shown.
    fraRemarks->setVisible(isCancellation());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtUserID->setFocus();
}

void frmTransaction_UserValidation::Form_KeyPress(int& KeyAscii)
{
    // 27 is Escape: it is swallowed, and the window closes with blnUserVerifies false.
    if (KeyAscii == 27) {
        KeyAscii = 0;
        blnUserVerifies = false;
        Unload();
    }
}

void frmTransaction_UserValidation::cmdOK_Click()
{
    const QString userCode = txtUserID->text().trimmed();
    // A blank code is refused before the password is read or any database call is made.
    if (userCode.isEmpty()) {
        txtAccessCode->clear();
        MsgBox(QStringLiteral("Please enter your user code."), vbOKOnly | vbExclamation);
        txtUserID->setFocus();
        return;
    }
    // The reason is checked before the database call, and a reason of only spaces counts as
    // missing. On this path the password box keeps its text.
    if (isCancellation() && txtRemarks->toPlainText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter the reason of the cancellation or return."), vbOKOnly | vbExclamation);
        txtRemarks->setFocus();
        return;
    }
    QString password = txtAccessCode->text();
    // From here on, the guard empties the box and wipes the copy on every return.
    const auto forget = qScopeGuard([&] {
        txtAccessCode->clear();
        PasswordHash::wipe(password);
    });
    const Recordset user = sessionConnection().proc(QStringLiteral("Patient_data..sp_Check_User_Department_Access"),
                                                    {userCode, password, DepartmentCode});
    // An empty recordset is the only refusal from the database, and the window stays open for
    // another try.
    if (user.isEmpty()) {
        txtAccessCode->clear();
        MsgBox(QStringLiteral("Invalid user code or password, or the user has no access to this department."),
               vbOKOnly | vbExclamation);
        txtAccessCode->setFocus();
        return;
    }
    blnUserVerifies = true;
    // The stored code comes from the row's EmployeeID, not from the typed text. The name falls
    // back to empty through textOrEmpty.
    strUserCode_Transaction = user.text(QStringLiteral("EmployeeID"));
    strUserName_Transaction = user.textOrEmpty(QStringLiteral("employeename"));
    // The reason is stored untrimmed and only for a cancellation, so a posting leaves it empty.
    if (isCancellation())
        strRemarks_Transaction = txtRemarks->toPlainText();
    Unload();
}

void frmTransaction_UserValidation::Command1_Click()
{
    // The shared searcher is set up again each time: caption, emptied criteria and the remarks
    // query.
    frmSearcher& searcher = FormBase::shared<frmSearcher>();
    searcher.SearchCaption = QStringLiteral("Cancellation Remarks");
    searcher.Criteria.clear();
    searcher.Query = QStringLiteral("Patient_Data..sp_Adm_SearchCancellationRemarks '##'");
    searcher.Show(true);
    // A search that ends without a valid pick leaves the reason untouched. Otherwise the picked
    // description replaces the whole text.
    if (!searcher.Valid())
        return;
    txtRemarks->setPlainText(searcher.Description());
    txtRemarks->setFocus();
}
