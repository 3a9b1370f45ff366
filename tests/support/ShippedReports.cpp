#include "ShippedReports.h"

#include "platform/reporting/CrossTable.h"
#include "platform/reporting/Report.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace ShippedReports {

QString path(const QString& name)
{
    return QStringLiteral(SHIPPED_REPORTS "/%1.rpt").arg(name);
}

QStringList names()
{
    QStringList result;
    for (const QString& file : QDir(QStringLiteral(SHIPPED_REPORTS)).entryList({QStringLiteral("*.rpt")}, QDir::Files))
        result.append(file.chopped(4));
    result.sort();
    return result;
}

QString shown(const ReportDefinition& def, const QString& field, const QVariant& value)
{
    for (const ReportColumn& c : def.columns)
        if (c.field == field)
            return value.isNull() ? c.nullText : formatReportValue(value, c.format);
    for (const ReportField& f : def.fields)
        if (f.field == field)
            return value.isNull() ? f.nullText : formatReportValue(value, f.format);
    return formatReportValue(value, ValueFormat::Plain);
}

QStringList figures(const Report& report, const QStringList& fields)
{
    QStringList lines;
    if (report.definition().kind == ReportKind::Cross) {
        for (const QStringList& cells : CrossTable(report.definition().cross, report.rows()).lines())
            lines.append(cells.join(QStringLiteral(" | ")));
        return lines;
    }
    const Recordset& rows = report.rows();
    for (const QVariantList& row : rows.rows()) {
        QStringList cells;
        for (const QString& field : fields) {
            const int column = rows.columnIndex(field);
            cells.append(column < 0 ? QStringLiteral("<no %1>").arg(field) : shown(report.definition(), field, row.at(column)));
        }
        lines.append(cells.join(QStringLiteral(" | ")));
    }
    return lines;
}

namespace {

// A text the pages wrapped, put back together from its lines: a line broken after a word's
// hyphen goes on without a blank.
QString joined(const QString& text, const QString& nextLine)
{
    if (text.isEmpty())
        return nextLine;
    const bool afterHyphen = text.size() > 1 && text.endsWith(QLatin1Char('-')) && text.at(text.size() - 2).isLetter();
    return text + (afterHyphen ? QString() : QStringLiteral(" ")) + nextLine;
}

} // namespace

QList<QStringList> crossOnPaper(const Report& report)
{
    const ReportCross& cross = report.definition().cross;
    QStringList columns;              // every page's columns, in order, the totals' last
    QStringList rows;                 // the row headings in the order printed
    QHash<QString, QHash<QString, QString>> cells;   // row heading (or the totals line's) → column → cell
    const QString totalsLine = QStringLiteral("\n") + cross.totalHeading;
    for (int page = 0; page < report.pages().pageCount(); ++page) {
        // The page's body runs (the body font; the page's header and foot are in others) that
        // the paper holds, by line.
        const double paperWidth = report.pages().layout.fullRect(QPageLayout::Millimeter).width();
        std::map<long, QList<const PageText*>> lines;
        for (const PageText& run : report.pages().pages.at(page).texts)
            if (run.pointSize == 9 && run.rect.right() <= paperWidth)
                lines[std::lround(run.rect.top() * 2)].append(&run);
        for (auto& [top, runs] : lines)
            std::sort(runs.begin(), runs.end(), [](const PageText* a, const PageText* b) { return a->rect.left() < b->rect.left(); });
        // The table begins at the line that starts with the row heading, in bold.
        auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.second.first()->bold && l.second.first()->text == cross.rowHeading;
        });
        if (line == lines.end())
            continue;
        // The column headings: the bold runs at each column's place, over as many lines as they take.
        const double rowLeft = line->second.first()->rect.left();
        std::map<long, QString> headings;   // a column's left (tenths of a millimetre) → its heading
        for (; line != lines.end() && line->second.first()->bold && line->second.first()->text != cross.totalHeading; ++line)
            for (const PageText* run : line->second)
                if (run->rect.left() > rowLeft + 0.05) {
                    QString& heading = headings[std::lround(run->rect.left() * 10)];
                    heading = joined(heading, run->text);
                }
        for (const auto& [left, heading] : headings)
            if (!columns.contains(heading))
                columns.append(heading);
        // The rows, to the totals line (or the page's foot). A row's heading may go on over the
        // lines under it, which hold nothing else.
        for (; line != lines.end(); ++line) {
            const QList<const PageText*>& runs = line->second;
            const bool totals = runs.first()->bold && runs.first()->text == cross.totalHeading;
            QString row = totals ? totalsLine : runs.first()->text;
            for (auto next = std::next(line); !totals && next != lines.end() && next->second.size() == 1 && !next->second.first()->bold;
                 line = next++)
                row = joined(row, next->second.first()->text);
            if (!totals && !rows.contains(row))
                rows.append(row);
            for (const PageText* run : runs) {
                const auto at = headings.find(std::lround(run->rect.left() * 10));
                if (at != headings.end())
                    cells[row][at->second] = run->text;
            }
            if (totals)
                break;
        }
    }
    // The totals column ends the table, however the pages ordered their columns.
    if (columns.removeAll(cross.totalHeading) > 0)
        columns.append(cross.totalHeading);
    QList<QStringList> table{QStringList{cross.rowHeading} + columns};
    for (const QString& row : rows + QStringList{totalsLine}) {
        QStringList line{row == totalsLine ? cross.totalHeading : row};
        for (const QString& column : columns)
            line.append(cells.value(row).value(column, QStringLiteral("<not printed>")));
        table.append(line);
    }
    return table;
}

QStringList pageLines(const Report& report)
{
    QStringList pages;
    for (int page = 0; page < report.pages().pageCount(); ++page)
        pages.append(report.pages().pageText(page));
    // An empty cell at a line's end leaves only the blanks between runs behind.
    QStringList lines = pages.join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

namespace {

// The width a text takes at the resolutions the pages are painted at (the layout's 10 pixels to
// the millimetre, the PDF's 300 and a printer's 600 dots an inch): whole pixel sizes make a font a
// little wider at one than at another.
double widestMm(const QString& text, double points, bool bold)
{
    double widest = 0;
    for (const double perMm : {10.0, 300 / 25.4, 600 / 25.4}) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::max(1, int(std::lround(points / 72.0 * 25.4 * perMm))));
        font.setBold(bold);
        widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(text) / perMm);
    }
    return widest;
}

// Whether a text fits a box of that width as a painter measures it, in its fixed point, where a
// text that fits the box to a hair does not.
bool fitsBox(const QString& text, double widthMm, double points, bool bold)
{
    for (const double perMm : {10.0, 300 / 25.4, 600 / 25.4}) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::max(1, int(std::lround(points / 72.0 * 25.4 * perMm))));
        font.setBold(bold);
        if (QFontMetricsF(font).elidedText(text, Qt::ElideRight, widthMm * perMm) != text)
            return false;
    }
    return true;
}

} // namespace

QStringList cutTexts(const Report& report)
{
    QStringList cut;
    const double paperRight = report.pages().layout.fullRect(QPageLayout::Millimeter).width() - report.definition().marginMm;
    for (int page = 0; page < report.pages().pageCount(); ++page) {
        for (const PageText& run : report.pages().pages.at(page).texts) {
            if (run.rect.right() > paperRight + 0.05)
                cut.append(QStringLiteral("page %1: \"%2\" ends at %3 mm, past the margin at %4 mm")
                               .arg(page + 1)
                               .arg(run.text)
                               .arg(run.rect.right(), 0, 'f', 1)
                               .arg(paperRight, 0, 'f', 1));
            if (!fitsBox(run.text, run.rect.width(), run.pointSize, run.bold))
                cut.append(QStringLiteral("page %1: \"%2\" needs %3 mm, has %4 mm")
                               .arg(page + 1)
                               .arg(run.text)
                               .arg(widestMm(run.text, run.pointSize, run.bold), 0, 'f', 2)
                               .arg(run.rect.width(), 0, 'f', 2));
            if (run.text.contains(QChar(0x2026)) || run.text.contains(QLatin1String("...")))
                cut.append(QStringLiteral("page %1: \"%2\" holds an ellipsis").arg(page + 1).arg(run.text));
        }
    }
    return cut;
}

QStringList unreadableTexts(const Report& report)
{
    constexpr double LeastPoints = 6;
    constexpr double Slack = 0.01;
    QStringList unreadable;
    for (int page = 0; page < report.pages().pageCount(); ++page) {
        // Each text's letters: its box's height, and across as wide as the text, where its
        // alignment sets it in the box.
        QList<std::pair<QRectF, const PageText*>> inked;
        for (const PageText& run : report.pages().pages.at(page).texts) {
            if (run.text.trimmed().isEmpty())
                continue;
            if (run.pointSize < LeastPoints)
                unreadable.append(QStringLiteral("page %1: \"%2\" in %3 points").arg(page + 1).arg(run.text).arg(run.pointSize));
            const double width = widestMm(run.text, run.pointSize, run.bold);
            double left = run.rect.left();
            if (run.alignment & Qt::AlignRight)
                left = run.rect.right() - width;
            else if (run.alignment & Qt::AlignHCenter)
                left = run.rect.center().x() - width / 2;
            inked.append({QRectF(left, run.rect.top(), width, run.rect.height()), &run});
        }
        std::sort(inked.begin(), inked.end(), [](const auto& a, const auto& b) { return a.first.top() < b.first.top(); });
        for (qsizetype i = 0; i < inked.size(); ++i) {
            const QRectF& ink = inked.at(i).first;
            for (qsizetype j = i + 1; j < inked.size() && inked.at(j).first.top() < ink.bottom() - Slack; ++j) {
                const QRectF& other = inked.at(j).first;
                if (other.left() < ink.right() - Slack && ink.left() < other.right() - Slack)
                    unreadable.append(QStringLiteral("page %1: \"%2\" runs into \"%3\"")
                                          .arg(page + 1)
                                          .arg(inked.at(i).second->text, inked.at(j).second->text));
            }
        }
    }
    return unreadable;
}

QStringList splitFigures(const Report& report)
{
    QHash<QString, int> inSheet;
    for (const QList<SheetCell>& line : report.spreadsheetCells())
        for (const SheetCell& cell : line)
            if (cell.kind != SheetCell::Kind::Text && !cell.text.isEmpty())
                ++inSheet[cell.text];
    // A figure stands whole in a run of its own, or after the label of a total on a line of its own.
    QHash<QString, int> onPages;
    for (const ReportPage& page : report.pages().pages) {
        for (const PageText& run : page.texts) {
            ++onPages[run.text];
            const qsizetype label = run.text.indexOf(QStringLiteral(": "));
            if (label >= 0)
                ++onPages[run.text.mid(label + 2)];
        }
    }
    QStringList split;
    for (auto it = inSheet.cbegin(); it != inSheet.cend(); ++it)
        if (onPages.value(it.key()) < it.value())
            split.append(QStringLiteral("\"%1\": %2 in the sheet, %3 whole on the pages").arg(it.key()).arg(it.value()).arg(onPages.value(it.key())));
    split.sort();
    return split;
}

namespace {

// A report's values too long for one line of their box, on a page whose body has that width (its
// own, or its main report's for a subreport), and its subreports'.
QStringList runOnValuesOn(Report& report, double bodyWidth)
{
    // The boxes as the layout gives them: a column's width less the millimetre between columns; a
    // form's value the page's width less its labels' 50 millimetres.
    constexpr double BodyPoints = 9;
    constexpr double LabelWidth = 50;
    const ReportDefinition& def = report.definition();
    QStringList runOn;
    for (const QVariantList& row : report.rows().rows()) {
        const auto check = [&](const QString& field, bool wrap, double widthMm) {
            const int column = report.rows().columnIndex(field);
            const QString text = column < 0 ? QString() : shown(def, field, row.at(column));
            if (!wrap && !fitsBox(text, widthMm, BodyPoints, false))
                runOn.append(QStringLiteral("%1.%2: \"%3\" needs %4 mm, has %5 mm")
                                 .arg(def.name, field, text)
                                 .arg(widestMm(text, BodyPoints, false), 0, 'f', 2)
                                 .arg(widthMm, 0, 'f', 2));
        };
        if (def.kind == ReportKind::List)
            for (const ReportColumn& c : def.columns)
                check(c.field, c.wrap, c.widthMm - 1);
        if (def.kind == ReportKind::Form)
            for (const ReportField& f : def.fields)
                check(f.field, f.wrap, bodyWidth - LabelWidth);
    }
    for (const ReportSubreport& sub : def.subreports)
        runOn.append(runOnValuesOn(report.subreport(sub.name), bodyWidth));
    return runOn;
}

} // namespace

QStringList runOnValues(Report& report)
{
    return runOnValuesOn(report, report.pages().layout.fullRect(QPageLayout::Millimeter).width() - 2 * report.definition().marginMm);
}

namespace {

// A text the layout prints as a figure, kept whole on one line: one piece holding a digit, or a
// date with its time of day.
bool readsAsFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("^\\S*\\d\\S*( \\d{2}:\\d{2} [AP]M)?$|^\\d{2}:\\d{2} [AP]M$"));
    return figure.match(text).hasMatch();
}

} // namespace

QStringList strayFigures(const Report& report, double clearMm)
{
    constexpr double Slack = 0.01;
    QStringList stray;
    for (int page = 0; page < report.pages().pageCount(); ++page) {
        QList<const PageText*> printed;
        for (const PageText& run : report.pages().pages.at(page).texts)
            if (!run.text.trimmed().isEmpty())
                printed.append(&run);
        for (const PageText* run : std::as_const(printed)) {
            const bool heading = run->bold && !(run->alignment & Qt::AlignRight);
            if (heading || run->alignment & Qt::AlignHCenter || !readsAsFigure(run->text))
                continue;
            const QRectF& box = run->rect;
            const auto onItsLine = [&](const PageText* other) {
                return other != run && other->rect.top() < box.bottom() - Slack && other->rect.bottom() > box.top() + Slack;
            };
            const auto wrappedWithIt = [&](const PageText* other) {
                return std::abs(other->rect.left() - box.left()) < Slack && std::abs(other->rect.right() - box.right()) < Slack
                       && (std::abs(other->rect.bottom() - box.top()) < Slack || std::abs(other->rect.top() - box.bottom()) < Slack);
            };
            if (std::any_of(printed.cbegin(), printed.cend(), onItsLine) || std::any_of(printed.cbegin(), printed.cend(), wrappedWithIt))
                continue;
            // The nearest lines above and below it, from box to box.
            std::optional<double> above;
            std::optional<double> below;
            for (const PageText* other : std::as_const(printed)) {
                if (other->rect.bottom() <= box.top() + Slack)
                    above = std::max(above.value_or(other->rect.bottom()), other->rect.bottom());
                if (other->rect.top() >= box.bottom() - Slack)
                    below = std::min(below.value_or(other->rect.top()), other->rect.top());
            }
            if (!above || !below)
                continue;
            const double fromAbove = box.top() - *above;
            const double fromBelow = *below - box.bottom();
            if (fromBelow < fromAbove + clearMm)
                stray.append(QStringLiteral("page %1: \"%2\" alone on its line, %3 mm under the line above, %4 mm over the line below")
                                 .arg(page + 1)
                                 .arg(run->text)
                                 .arg(fromAbove, 0, 'f', 1)
                                 .arg(fromBelow, 0, 'f', 1));
        }
    }
    return stray;
}

QStringList crowdedHeadings(const Report& report, double gapMm)
{
    QStringList crowded;
    for (int page = 0; page < report.pages().pageCount(); ++page) {
        std::map<long, QList<const PageText*>> lines;
        for (const PageText& run : report.pages().pages.at(page).texts)
            if (run.pointSize == 9 && run.bold)
                lines[std::lround(run.rect.top() * 2)].append(&run);
        for (auto& [top, runs] : lines) {
            if (!std::all_of(runs.cbegin(), runs.cend(), [](const PageText* run) {
                    return std::any_of(run->text.cbegin(), run->text.cend(), [](QChar c) { return c.isLetter(); });
                }))
                continue;
            std::sort(runs.begin(), runs.end(), [](const PageText* a, const PageText* b) { return a->rect.left() < b->rect.left(); });
            for (qsizetype i = 1; i < runs.size(); ++i) {
                const PageText& left = *runs.at(i - 1);
                const PageText& right = *runs.at(i);
                if (left.alignment != Qt::AlignRight || right.alignment != Qt::AlignRight)
                    continue;
                const double gap = right.rect.right() - widestMm(right.text, 9, true) - left.rect.right();
                if (gap < gapMm)
                    crowded.append(QStringLiteral("page %1: \"%2\" and \"%3\" stand %4 mm apart")
                                       .arg(page + 1)
                                       .arg(left.text, right.text)
                                       .arg(gap, 0, 'f', 2));
            }
        }
    }
    return crowded;
}

} // namespace ShippedReports
