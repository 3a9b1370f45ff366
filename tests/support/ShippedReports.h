#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Report;
struct ReportDefinition;

// Reading the shipped report definitions as the clerk sees them, for the tests that run them
// over a hospital whose figures were worked out by hand.
namespace ShippedReports {

// The path of a shipped definition, by its name without ".rpt".
QString path(const QString& name);
// Every shipped definition's name, without ".rpt", sorted.
QStringList names();
// A value as the report writes it: in its column's or field's format, a null as its null text.
QString shown(const ReportDefinition& def, const QString& field, const QVariant& value);
// The report's rows, one line each: the named fields as the report writes them, " | " between;
// a cross report's lines as its table lays them out.
QStringList figures(const Report& report, const QStringList& fields);
// A cross report's table as its pages print it: the heading line, a line per row, the totals
// line, as CrossTable::lines() gives them, put together from the columns of every page (a page
// of columns that goes on from another repeating the row headings), and a heading or a row's
// heading from the lines it was wrapped over. A cell that no page prints reads "<not printed>".
QList<QStringList> crossOnPaper(const Report& report);
// Every page's lines, trimmed.
QStringList pageLines(const Report& report);
// The texts of the pages that do not fit their boxes, measured at the resolutions the pages are
// painted at, each with its page and box width; the texts whose box runs over the page's margin,
// which the paper cuts; and any text holding an ellipsis.
QStringList cutTexts(const Report& report);
// The texts of the pages printed smaller than 6 points, which paper does not let one read for
// sure, and those whose letters run into another text's, each set in its box as its alignment sets
// it: a figure too wide for its box moved beside a value or under it, not over it.
QStringList unreadableTexts(const Report& report);
// The figures (counts, amounts, rates, sums, dates and times: what the spreadsheet keeps as numbers
// and moments, the report's and its subreports') that the pages do not print whole on one line as
// often as the sheet holds them: a figure broken over two lines, a part of it reading as a whole.
QStringList splitFigures(const Report& report);
// The values of the report's and its subreports' columns and fields not written `wrap` that are
// too long for one line of their box (and so go on over the lines under it), each with its
// column or field: a code, number, date or short name a definition sizes its column for.
QStringList runOnValues(Report& report);
// The figures (a piece without a blank holding a digit, or a date and time: a count, amount, date,
// code or age) that stand alone on a line of a page, no other text on it and no line of a text
// wrapped in its box, as one put off under its row stands, and that are not nearer the line above
// them than the line below by `clearMm` at least: a reader cannot tell such a figure's row, or
// takes it for the next row's. Centred texts (the page's header and foot) are no row's, and a bold
// one set to the left (a group's header) is a heading of the rows under it. A row of one figure
// alone, another put off under it, would read as stray too.
QStringList strayFigures(const Report& report, double clearMm);
// Headings of columns side by side, both right-aligned, whose texts on one line of the pages stand
// closer than `gapMm`, so that they read as one: the lines of bold body runs that all hold a letter.
QStringList crowdedHeadings(const Report& report, double gapMm);

} // namespace ShippedReports
