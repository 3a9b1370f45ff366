/*
 * Builds the parts the login log books share. SessionDetailBoxes lays out five read-only boxes in
 * a given frame and fills them from one session found by its log sequence. UserLogPrintPanel asks
 * the book for its current box texts through the sources callback at each PRINT, opens the
 * listuserlogs report with the chosen option's values and runs it, and only when that succeeds
 * closes the book and shows the viewer.
 */
#include "users/UserLogBook.h"

#include "core/Session.h"
#include "platform/reporting/Report.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace {

QRadioButton* option(const QString& caption, int top, QWidget* parent, const char* name)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Every option has the same size at the panel's left; the callers stack them by top, 300 twips
    // apart.
    button->setGeometry(twips(120, top, 2700, 285));
    return button;
}

QPushButton* panelButton(const QString& caption, int left, QWidget* parent, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    // Both buttons share one row and one size; they differ only by left.
    button->setGeometry(twips(left, 1440, 1215, 345));
    return button;
}

} // namespace

SessionDetailBoxes SessionDetailBoxes::build(QWidget& frame, const char* userIDName)
{
    const auto box = [&frame](const QRect& where, const char* name) {
        auto* shown = new QLineEdit(&frame);
        shown->setObjectName(QLatin1String(name));
        shown->setReadOnly(true);
        // The boxes take no focus, so tabbing through the book skips them.
        shown->setFocusPolicy(Qt::NoFocus);
        shown->setGeometry(where);
        return shown;
    };
    const auto caption = [&frame](const QString& text, int left, int top) {
        (new QLabel(text, &frame))->move(twips(left, top, 0, 0).topLeft());
    };
    SessionDetailBoxes boxes;
    boxes.userID = box(twips(1230, 210, 1485, 315), userIDName);
    caption(QStringLiteral("User ID"), 450, 270);
    boxes.name = box(twips(1230, 570, 3765, 315), "txtName");
    caption(QStringLiteral("User Name"), 210, 630);
    boxes.login = box(twips(6330, 210, 3645, 315), "txtLogin");
    caption(QStringLiteral("Login Date"), 5220, 240);
    boxes.logout = box(twips(6330, 570, 3645, 315), "txtLogout");
    caption(QStringLiteral("Logout Date"), 5220, 630);
    boxes.activities = new QPlainTextEdit(&frame);
    boxes.activities->setObjectName(QStringLiteral("txtActivities"));
    boxes.activities->setReadOnly(true);
    boxes.activities->setGeometry(twips(1230, 930, 8760, 1275));
    caption(QStringLiteral("Activities"), 360, 960);
    return boxes;
}

void SessionDetailBoxes::clear()
{
    userID->clear();
    name->clear();
    login->clear();
    logout->clear();
    activities->clear();
}

bool SessionDetailBoxes::show(const QString& logSequence)
{
    // The boxes are cleared first, so a sequence with no session leaves nothing of the previous
    // one shown.
    clear();
    const Recordset detail = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_Search_User"),
                                                      {QStringLiteral("2"), logSequence.trimmed(), QString()});
    if (detail.isEmpty())
        return false;
    userID->setText(detail.textOrEmpty(QStringLiteral("EmployeeID")));
    name->setText(detail.textOrEmpty(QStringLiteral("Name")));
    login->setText(detail.textOrEmpty(QStringLiteral("LoginDate")));
    logout->setText(detail.textOrEmpty(QStringLiteral("LogoutDate")));
    activities->setPlainText(detail.textOrEmpty(QStringLiteral("Remarks")));
    return true;
}

UserLogPrintPanel::UserLogPrintPanel(FormBase& book, std::function<UserLogPrintSources()> sources, QWidget* parent)
    : QFrame(parent), m_book(book), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("frPrint"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    // The title over its blue band.
    auto* Shape2 = new QLabel(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(twips(30, 30, 2625, 345));
    paintBand(*Shape2, QColor(16, 97, 156), Qt::white);
    // The title label is a child of the band and painted in the same colours, so the caption sits
    // on the band without a seam.
    auto* title = new QLabel(QStringLiteral("PRINTING OPTIONS"), Shape2);
    title->setObjectName(QStringLiteral("Label8_0"));
    title->setFont(makeFont(QStringLiteral("Arial"), 9, true));
    title->setGeometry(twips(90, 45, 2460, 255));
    paintBand(*title, QColor(16, 97, 156), Qt::white);

    optAll = option(QStringLiteral("Print All User Logs"), 480, this, "optAll");
    optUser = option(QStringLiteral("Print User Logs"), 780, this, "optUser");
    optSelect = option(QStringLiteral("Print Selected User Log"), 1080, this, "optSelect");
    cmdPrint1 = panelButton(QStringLiteral("PRINT"), 120, this, "cmdPrint1");
    cmdCancel = panelButton(QStringLiteral("CANCEL"), 1440, this, "cmdCancel");

    connect(cmdPrint1, &QPushButton::clicked, this, FormBase::guard([this] { cmdPrint1_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, FormBase::guard([this] { cmdCancel_Click(); }));
    // Hidden, no option chosen, until the book's print button shows it.
    hide();
}

void UserLogPrintPanel::cmdCancel_Click()
{
    hide();
}

void UserLogPrintPanel::cmdPrint1_Click()
{
    // The report file is chosen again at each PRINT, before any option is looked at, so
    // reportFile() changes even when nothing prints.
    m_reportFile = ReportFilePath(QStringLiteral("listuserlogs"));
    // The texts are read from the book at this moment, so edits made while the panel is open
    // count.
    const UserLogPrintSources boxes = m_sources();
    // With no option checked none of the branches runs: nothing prints and the panel stays shown.
    if (optAll->isChecked()) {
        printSessions({QStringLiteral("3"), QStringLiteral(""), QStringLiteral("")});
    } else if (optUser->isChecked()) {
        // A blank search box shows the message and then closes the whole book, not only the panel.
        if (boxes.userID.isEmpty()) {
            MsgBox(QStringLiteral("Cannot Print Your Request because the User ID is blank."), vbOKOnly,
                   QStringLiteral("Message"));
            m_book.Unload();
            return;
        }
        printSessions({QStringLiteral("1"), boxes.userID.trimmed(), QStringLiteral("")});
    } else if (optSelect->isChecked()) {
        // An empty detail User ID box means no session is shown; here only the panel hides and the
        // book stays open.
        if (boxes.detailUserID.isEmpty()) {
            MsgBox(QStringLiteral("Cannot Print Your Request because you did not choose any user."), vbOKOnly,
                   QStringLiteral("Message"));
            hide();
            return;
        }
        printSessions({QStringLiteral("2"), boxes.selectedSequence, QStringLiteral("")});
    }
}

void UserLogPrintPanel::printSessions(const QVariantList& values)
{
    std::optional<QString> failure;
    {
        // The hourglass lives only in this block, so the cursor is normal again before any error
        // message appears.
        const HourglassCursor hourglass;
        try {
            OpenReport(m_reportFile, values);
            Conn& conn = sessionConnection();
            // The report runs on the session's connection with the session's log sequence,
            // employee code and the server's present time.
            session().CurrentReport->run(conn, {session().LogSequence, session().CurrentEmployeeCode, conn.serverNow()});
        } catch (const DbError& e) {
            failure = e.description();
        } catch (const ReportError& e) {
            failure = e.description();
        }
    }
    // A failure leaves the book and the panel open, so another option can be chosen or the panel
    // cancelled.
    if (failure) {
        MsgBox(*failure + QStringLiteral("\n\nReport: listuserlogs"), vbOKOnly | vbCritical, QStringLiteral("Error"));
        return;
    }
    hide();
    // The panel hides and the book unloads before ShowReport, in that order, so the viewer opens
    // with the book already gone.
    m_book.Unload();
    ShowReport(false, QStringLiteral("User Logs"), false, false);
}
