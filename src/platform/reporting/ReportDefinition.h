#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

// A report that cannot be read, filled, run or written; the description says which report
// and what went wrong (for a definition: its file and line).
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

enum class ReportKind { List, Form, Cross, Text };
enum class ParamType { Text, Integer, Date, Period };

struct ReportParam
{
    QString name;
    ParamType type = ParamType::Text;
    QString defaultValue;
};

// How a value is written: as the database gives it, or as a date, time, amount or number.
enum class ValueFormat { Plain, Date, Time, DateTime, Money, Number };

struct ReportColumn
{
    QString field;
    QString heading;
    double widthMm = 20;
    Qt::Alignment alignment = Qt::AlignLeft;
    ValueFormat format = ValueFormat::Plain;
    QString nullText;
    // A name or free text longer than the column goes on over the lines under it, the row
    // growing to hold it, instead of being cut at the column's edge.
    bool wrap = false;
};

struct ReportGroup
{
    QString field;
    QString header;   // "{FIELD}" when the definition gives none
    QString footer;   // empty: no footer line
};

struct ReportTotal
{
    enum class Kind { Count, Sum, Distinct };
    Kind kind = Kind::Count;
    QString field;    // empty for a count
    QString label;
};

// A labelled value of a form.
struct ReportField
{
    QString field;
    QString label;
    ValueFormat format = ValueFormat::Plain;
    QString nullText;
    // A long value goes on over the lines under it instead of running off its line.
    bool wrap = false;
};

// A sentence with {FIELD} and {count} in it: before the rows when the definition gives it
// before its first column or field, after them otherwise. In a report of kind text each one is
// a paragraph, written for every row and wrapped to the page.
struct ReportText
{
    QString text;
    bool afterBody = false;
    // A sentence longer than the page's width goes on over the lines under it (a report of kind
    // text wraps every one).
    bool wrap = false;
};

struct ReportBarcode
{
    QString field;
    double widthMm = 0;
    double heightMm = 0;
    // In a form, the barcode stands before this field of the row (the fields listed before it).
    int beforeField = 0;
};

// A cross table: a row per value of rowField in the order the query first gives them, a column
// per value of columnField in the order of their texts, and in each cell the count of the
// query's rows or the sum of valueField; a total after each row and under each column.
struct ReportCross
{
    enum class Cell { Count, Sum };
    QString rowField;
    QString rowHeading;
    double rowWidthMm = 40;
    ValueFormat rowFormat = ValueFormat::Plain;
    QString columnField;
    double columnWidthMm = 20;
    Cell cell = Cell::Count;
    QString valueField;            // for a sum
    ValueFormat valueFormat = ValueFormat::Plain;
    QString emptyText;             // a cell no row reached
    QString totalHeading = QStringLiteral("Total");
};

struct ReportSubreport;

// One report definition file as read: what the engine fills, runs and lays out.
struct ReportDefinition
{
    QString file;
    QString name;                 // the file's name without ".rpt"
    QString title;
    ReportKind kind = ReportKind::List;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginMm = 10;
    // A label's own paper (card, wristband): no page header or foot. Empty for a report page.
    QSizeF labelSizeMm;
    QList<ReportParam> params;
    // The line under the title; none given: every parameter's value, in order (an empty one
    // prints no line).
    std::optional<QString> parameterLine;
    QString query;
    int queryLine = 0;
    QList<ReportGroup> groups;
    QList<ReportColumn> columns;
    QList<ReportTotal> totals;
    QList<ReportField> fields;
    QList<ReportText> texts;
    QList<ReportBarcode> barcodes;
    QStringList pictures;
    ReportCross cross;
    QList<ReportSubreport> subreports;
    QString basedOn;

    // Reads a definition file; refuses, naming the file and line, a file without the marker
    // line, a line it does not know, a :value the report does not give, a counting word the
    // engine cannot expand (platform/suite/CountingWords) and an unclosed block.
    // A definition "based-on" another reads that one from the same folder first.
    static ReportDefinition load(const QString& path);
    // The same for text at hand; `file` names it in the messages.
    static ReportDefinition parse(const QString& text, const QString& file);

    int paramIndex(const QString& name) const;
};

struct ReportSubreport
{
    QString name;
    bool after = true;
    std::shared_ptr<ReportDefinition> body;
};

// The values a statement may name besides the parameters: this login's sequence, the time
// of printing and the user.
const QStringList& reportBuiltInValues();

// A statement with its :names turned into '?' placeholders, and the names in the order they
// stand; a ':' inside quoted text or a quoted name, or of a '::' cast, is left alone, and a
// comment goes as a blank.
struct PositionalStatement
{
    QString sql;
    QStringList names;
    QList<qsizetype> offsets;   // where each name stood in the original text

    // The values to bind, in the order of the placeholders, each taken by its name.
    QVariantList bound(const QVariantMap& values) const;
};
PositionalStatement positionalStatement(const QString& sql);
