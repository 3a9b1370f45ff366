#pragma once

#include "platform/reporting/PageModel.h"
#include "platform/reporting/ReportDefinition.h"
#include "platform/sql/Recordset.h"

#include <QDateTime>
#include <QImage>
#include <QVariant>

#include <map>
#include <memory>

class Conn;
class QPrinter;

// A cell of the spreadsheet: the text the paper shows, and what the sheet keeps of it. A count,
// day, amount or rate is a number (exact), a date of a date column a moment, each shown in the
// format the paper writes it in; the rest (a code of digits among it) is its text.
struct SheetCell
{
    enum class Kind { Text, Number, Moment };
    Kind kind = Kind::Text;
    QString text;
    Money number;
    QDateTime moment;
    ValueFormat format = ValueFormat::Plain;
};

// What a report's statements may name besides its parameters, taken when it runs.
struct ReportContext
{
    int session = 0;         // :session, this login's sequence
    QString user;            // :user
    QDateTime printed;       // :printed, and the printing time in the page header
};

// One opened report: its definition, the values its parameters were given, the three
// document texts and the database its statements read. Running it fetches the rows in a
// read-only transaction and lays them out into pages; the pages are shown, printed, written
// as PDF; the rows are exported as a spreadsheet.
class Report
{
public:
    explicit Report(ReportDefinition definition);
    // Reads the definition file; ReportError when it is missing or refused.
    static std::shared_ptr<Report> open(const QString& path);

    const ReportDefinition& definition() const { return m_def; }
    QString title() const { return m_def.title; }

    // The document information: hospital name, address, user. The PDF's title, subject and
    // author, and the first lines of every page.
    QString NameText;
    QString AddressText;
    QString UserText;
    // The hospital's logo that a `picture logo` line draws; none drawn while null.
    QImage Logo;

    // The database written {db} in the statements: one of the suite's six.
    void setDatabase(const QString& database);
    const QString& database() const { return m_database; }

    // The k-th parameter, counted from 0 in the definition's order; a value not given keeps
    // the definition's default.
    int parameterCount() const { return int(m_def.params.size()); }
    void setParameterValue(int index, const QVariant& value);
    QVariant parameterValue(int index) const;

    // A subreport of this report by its name; ReportError when there is none.
    Report& subreport(const QString& name);

    // Fetches the rows through the connection, read-only, and lays them out.
    void run(Conn& conn, const ReportContext& context);
    bool hasRun() const { return m_hasRun; }
    const PageModel& pages() const { return m_pages; }
    const Recordset& rows() const { return m_rows; }

    void print(QPrinter& printer) const;
    // Both written whole, then put in place: a failure keeps any earlier file.
    void writePdf(const QString& path) const;
    void exportSpreadsheet(const QString& path) const;
    // What the spreadsheet holds, cell by cell: the header lines, the headings, the rows with
    // their group lines, the totals; every subreport where the paper lays it out.
    QList<QList<SheetCell>> spreadsheetCells() const;
    // The same as the cells' texts.
    QList<QStringList> spreadsheetRows() const;

private:
    // Each value a statement names, bound: parameters (with a date's day bounds) and built-ins.
    QVariantMap boundValues(const ReportContext& context) const;
    // Each parameter's value as given, for the texts and the parameter line.
    QVariantMap shownValues() const;
    void fetch(Conn& conn, const ReportContext& context);
    // The sheet's lines under the header: this report's and its subreports', in the paper's order.
    void appendSheetBody(QList<QList<SheetCell>>& sheet) const;
    // A list's or form's headings, rows with their group lines, and totals.
    void appendSheetRows(QList<QList<SheetCell>>& sheet) const;
    QString describe(const QString& what) const;

    ReportDefinition m_def;
    QString m_database = QStringLiteral("Patient_Data");
    std::map<int, QVariant> m_values;
    std::map<QString, std::unique_ptr<Report>> m_subreports;
    Recordset m_rows;
    QString m_parameterLine;
    QDateTime m_printed;
    PageModel m_pages;
    bool m_hasRun = false;

    friend class ReportLayout;
};

// A value as the report writes it.
QString formatReportValue(const QVariant& value, ValueFormat format);
