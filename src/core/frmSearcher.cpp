/*
 * Builds the code-table pick list and runs its look-up. The caller's Query text is parsed into a
 * procedure name and quoted arguments, the search text replaces "##" inside each argument, and the
 * procedure is called on the session connection with those arguments as bound values. The pick
 * list base calls LoadRows with the filter and rowPicked with the chosen row, which keeps the
 * row's first two columns as description and code. Form_Load reads Criteria and SearchCaption, so
 * the caller must set them before the window is shown.
 */
#include "core/frmSearcher.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/FormLayout.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace {

// One parsed query: the text before the first blank is the procedure name, and the arguments
// follow in order with their quotes removed.
struct ProcedureCall
{
    QString name;
    QStringList arguments;
};

// Reads "Database..procedure 'argument', 'argument'"; '' inside quotes is one apostrophe.
ProcedureCall parseCall(const QString& query)
{
    const QString text = query.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // With no blank, the whole text is the name and there are no arguments. Example: "Db..sp
    // 'O''Neil', '##'" gives the name "Db..sp" and the arguments O'Neil and ##.
    ProcedureCall call{text.left(blank < 0 ? text.size() : blank), {}};
    qsizetype i = blank < 0 ? text.size() : blank;
    const auto skipBlanks = [&] {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        // Every argument must open with a quote. Anything else, such as an unquoted word or a
        // second comma, raises DbError naming the whole query.
        if (text.at(i) != QLatin1Char('\''))
            throw DbError(QStringLiteral("The look-up cannot read its query: %1").arg(query));
        QString argument;
        for (++i;; ++i) {
            if (i >= text.size())
                throw DbError(QStringLiteral("The look-up cannot read its query: %1").arg(query));
            if (text.at(i) == QLatin1Char('\'')) {
                // A doubled quote adds one apostrophe and stays inside the argument, and a single
                // quote closes it. Reaching the end of the text first raises DbError.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\'')) {
                    argument += QLatin1Char('\'');
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            argument += text.at(i);
        }
        call.arguments << argument;
        skipBlanks();
        // The comma between arguments is optional: blanks alone also separate two quoted
        // arguments, and a trailing comma is accepted.
        if (i < text.size() && text.at(i) == QLatin1Char(',')) {
            ++i;
            skipBlanks();
        }
    }
    return call;
}

} // namespace

frmSearcher::frmSearcher()
    : lblTitle(new QLabel(QStringLiteral("Products "), this))
    , imgTitle(new QLabel(this))
    , lblHospital(new QLabel(this))
    , fraDispWinFrame(new QGroupBox(QStringLiteral("Records List"), this))
    , lblSTitle(new QLabel(this))
    , imgHelpTip(new QLabel(this))
{
    setObjectName(QStringLiteral("frmSearcher"));
    // A sizable window whose controls stay where they are.
    resize(8265 / 15, 6285 / 15);

    lblTitle->setGeometry(twips(-120, 0, 8400, 600));
    paintBand(*lblTitle, bandBlue(), palette().color(QPalette::Base));
    lblTitle->setFont(makeFont(QStringLiteral("Arial"), 18, true));
    lblTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    imgTitle->setGeometry(twips(300, 60, 480, 480));
    imgTitle->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));

    lblHospital->setGeometry(twips(780, 330, 5850, 255));
    lblHospital->setFont(makeFont(QStringLiteral("Arial"), 9.75, true));
    lblHospital->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    txtSearchStr->setGeometry(twips(300, 660, 6405, 315));
    txtSearchStr->setFont(makeFont(QStringLiteral("Arial"), 9, true));

    fraDispWinFrame->setGeometry(twips(300, 1020, 6405, 5175));
    fraDispWinFrame->setFont(makeFont(QStringLiteral("Arial"), 9, true, true));
    // The grid is reparented into the group box, so the geometry below is relative to the frame.
    grdDispWindow->setParent(fraDispWinFrame);
    grdDispWindow->setGeometry(twips(120, 240, 6150, 4770));
    grdDispWindow->setFont(makeFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    fitRowsToFont();

    cmdSelect->setGeometry(twips(6750, 660, 1485, 375));
    cmdCancel->setGeometry(twips(6750, 1050, 1485, 375));
    cmdSelect->setFont(makeFont(QStringLiteral("Arial"), 8.25, false));
    cmdCancel->setFont(makeFont(QStringLiteral("Arial"), 8.25, false));
    cmdSelect->setFlat(true);
    cmdCancel->setFlat(true);

    lblSTitle->setGeometry(twips(5520, 6270, 2535, 705));
    lblSTitle->setFont(makeFont(QStringLiteral("Tahoma"), 18, true));
    lblSTitle->setStyleSheet(QStringLiteral("background: transparent;"));
    lblSTitle->setForegroundRole(QPalette::HighlightedText);

    imgHelpTip->setGeometry(twips(0, 6240, 465, 435));
    imgHelpTip->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));

    // Tab order runs from the grid to the search box, then to Select and Cancel.
    setTabOrder(grdDispWindow, txtSearchStr);
    setTabOrder(txtSearchStr, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);
}

Recordset frmSearcher::LoadRows(const QString& filter)
{
    // The query is parsed again on each load, so a malformed Query raises DbError here, at the
    // first filter.
    ProcedureCall call = parseCall(Query);
    for (QString& argument : call.arguments)
        argument.replace(QLatin1String("##"), filter);
    return sessionConnection().proc(call.name, QVariantList(call.arguments.begin(), call.arguments.end()));
}

void frmSearcher::rowPicked(const QStringList& row)
{
    // Column 0 is the description and column 1 the code. On a shorter row, QStringList::value
    // leaves the missing one empty.
    m_description = row.value(0);
    m_code = row.value(1);
}

void frmSearcher::Form_Load()
{
    // Criteria goes to the pick list base before the window sets its company name, captions and
    // column widths.
    startShowing(Criteria);
    lblHospital->setText(session().CompanyName);
    setWindowTitle(SearchCaption);
    lblSTitle->setText(SearchCaption);
    QFont header = grdDispWindow->horizontalHeader()->font();
    header.setBold(true);
    grdDispWindow->horizontalHeader()->setFont(header);
    grdDispWindow->verticalHeader()->setFixedWidth(200 / 15);
    grdDispWindow->setColumnWidth(0, 4150 / 15);
    grdDispWindow->setColumnWidth(1, 2000 / 15);
}
