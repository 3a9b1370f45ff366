#include "platform/reporting/Report.h"

#include "platform/barcode/BarcodeControl.h"
#include "platform/reporting/CrossTable.h"
#include "platform/sql/Conn.h"
#include "platform/sql/Money.h"
#include "platform/suite/CountingWords.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>
#include <vector>

namespace {

// The page's measures, in millimetres and points.
constexpr double LineHeight = 5;
constexpr double BodyPoints = 9;
constexpr double FooterHeight = 8;
// What a heading leaves clear before the next column, so that the headings of columns side by side
// read apart: two millimetres in its own box and the millimetre between boxes.
constexpr double HeadingGap = 3;
// The least size a figure is printed in: under it a 3 no longer reads apart from an 8 on paper.
constexpr double LeastPoints = 6;
// What a figure's line of its own under its row leaves before the next row: with the rows' own
// spacing it stands as near the next row as its own, and a reader takes it for the next row's.
constexpr double OwnLineGap = LineHeight / 2;

QDate parseReportDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* form : {"MM/dd/yyyy", "yyyy/MM/dd", "M/d/yyyy", "yyyy/M/d"}) {
        const QDate date = QDate::fromString(t, QLatin1String(form));
        if (date.isValid())
            return date;
    }
    return {};
}

// A period as the dialogs hand it: a date, "first-last" or "first,last".
bool parsePeriod(const QVariant& value, QDate* first, QDate* last)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        *first = *last = value.toDate();
        return first->isValid();
    }
    const QString text = value.toString();
    const qsizetype split = text.indexOf(QRegularExpression(QStringLiteral("[-,]")));
    if (split < 0) {
        *first = *last = parseReportDate(text);
    } else {
        *first = parseReportDate(text.left(split));
        *last = parseReportDate(text.mid(split + 1));
    }
    return first->isValid() && last->isValid();
}

// The first and last day of a date or period parameter's value; false for another type, or a
// value that is no date or a period that runs backward.
bool dayBounds(ParamType type, const QVariant& value, QDate* first, QDate* last)
{
    if (type == ParamType::Date) {
        *first = *last = value.typeId() == QMetaType::QDate ? value.toDate() : parseReportDate(value.toString());
        return first->isValid();
    }
    return type == ParamType::Period && parsePeriod(value, first, last) && *first <= *last;
}

QString fieldText(const Recordset& rows, int row, const QString& field, ValueFormat format = ValueFormat::Plain)
{
    const int column = rows.columnIndex(field);
    if (column < 0 || row < 0 || row >= rows.RecordCount())
        return {};
    return formatReportValue(rows.rows().at(row).at(column), format);
}

// "{FIELD}" from the row, "{count}" the rows counted, "{NAME}" a parameter's value; a name
// that is none of these stays as written.
QString fillText(const QString& text, const Recordset& rows, int row, int count, const QVariantMap& params = {})
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString result;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += text.mid(from, m.capturedStart() - from);
        const QString name = m.captured(1);
        if (name == QLatin1String("count"))
            result += QString::number(count);
        else if (rows.columnIndex(name) >= 0)
            result += fieldText(rows, row, name);
        else if (params.contains(name))
            result += params.value(name).toString();
        else
            result += m.captured(0);
        from = m.capturedEnd();
    }
    return result + text.mid(from);
}

// A form's value, or the field's text for a null.
QString formFieldText(const Recordset& rows, int row, const ReportField& field)
{
    const int column = rows.columnIndex(field.field);
    if (column >= 0 && row >= 0 && row < rows.RecordCount() && rows.rows().at(row).at(column).isNull())
        return field.nullText;
    return fieldText(rows, row, field.field, field.format);
}

// The pieces a line may break between: the words, and the parts of a word after each hyphen
// that stands between two letters (COMMUNITY-|ACQUIRED), never a number's or a date's. A piece
// that begins a word follows a blank.
struct LinePiece
{
    QString text;
    bool afterBlank = false;
};

QList<LinePiece> linePieces(const QString& paragraph)
{
    QList<LinePiece> pieces;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        qsizetype from = 0;
        for (qsizetype at = 1; at + 1 < word.size(); ++at) {
            if (word.at(at) == QLatin1Char('-') && word.at(at - 1).isLetter() && word.at(at + 1).isLetter()) {
                pieces.append({word.mid(from, at + 1 - from), from == 0});
                from = at + 1;
            }
        }
        pieces.append({word.mid(from), from == 0});
    }
    return pieces;
}

// The body font's measures at the resolutions the pages are painted at: the screen's layout at 10
// pixels to the millimetre, the PDF's 300 and a printer's 600 dots an inch. Whole pixel sizes make
// a font a little wider at one than another, so a text is as wide as the widest of them. Kept per
// size and weight, with the widest and the narrowest advance of each Latin-1 character: the layout
// measures every text of every row.
struct PageFont
{
    std::vector<std::pair<double, QFontMetricsF>> metrics;   // millimetre's pixels, measures
    std::array<double, 256> widestMm{};
    std::array<double, 256> narrowestMm{};
};

const PageFont& pageFont(double points, bool bold)
{
    thread_local std::map<std::pair<long, bool>, PageFont> kept;
    PageFont& font = kept[{std::lround(points * 100), bold}];
    if (font.metrics.empty()) {
        for (const double perMm : {10.0, 300 / 25.4, 600 / 25.4}) {
            QFont shown(QStringLiteral("DejaVu Sans"));
            shown.setPixelSize(std::max(1, int(std::lround(points / 72.0 * 25.4 * perMm))));
            shown.setBold(bold);
            const QFontMetricsF metrics(shown);
            for (int c = 0; c < 256; ++c) {
                const double advance = metrics.horizontalAdvance(QChar(c)) / perMm;
                font.widestMm[c] = std::max(font.widestMm[c], advance);
                font.narrowestMm[c] = font.metrics.empty() ? advance : std::min(font.narrowestMm[c], advance);
            }
            font.metrics.emplace_back(perMm, metrics);
        }
    }
    return font;
}

// The width a text takes (millimetres) at the widest of the resolutions the pages are painted at.
double widestTextMm(const QString& text, double points, bool bold)
{
    double widest = 0;
    for (const auto& [perMm, metrics] : pageFont(points, bold).metrics)
        widest = std::max(widest, metrics.horizontalAdvance(text) / perMm);
    return widest;
}

// What a box holds beyond its text: a hair, since a box's width is rounded to the painter's fixed
// point, where a text that fits it exactly would not.
constexpr double Hair = 0.05;
// What two measures (millimetres) worked out apart may differ by and still be one.
constexpr double Slack = 0.01;

bool fitsWidth(const QString& text, double widthMm, double points, bool bold)
{
    // Most texts fit their box with room to spare, or need far more than it, which the sums of
    // their characters' widest and narrowest advances show without laying the text out (a tenth of
    // a millimetre a character for what kerning might add, a quarter for what it might take away).
    const PageFont& font = pageFont(points, bold);
    double most = Hair;
    double least = Hair;
    for (const QChar c : text) {
        if (c.unicode() >= 256)
            return widestTextMm(text, points, bold) + Hair <= widthMm;
        most += font.widestMm[c.unicode()] + 0.1;
        least += font.narrowestMm[c.unicode()] - 0.25;
    }
    if (most <= widthMm)
        return true;
    if (least > widthMm)
        return false;
    return widestTextMm(text, points, bold) + Hair <= widthMm;
}

// The longest beginning of a word that fits the width, at least one character (a pair of
// surrogates kept whole): where a word wider than its line is broken.
qsizetype widestPrefix(const QString& word, double widthMm, double points, bool bold)
{
    qsizetype fits = 1;
    qsizetype over = word.size();
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        if (fitsWidth(word.left(middle), widthMm, points, bold))
            fits = middle;
        else
            over = middle;
    }
    if (fits < word.size() && word.at(fits).isLowSurrogate())
        ++fits;
    return fits;
}

// A paragraph broken into lines that fit the width (millimetres), at blanks and after a word's
// hyphens; a word wider than a whole line goes on over the lines under it at the line's width,
// broken where the most of it fits, so that no letter is lost. A text that fits stays as written;
// the blanks a text begins with (a form's label set in under its heading) begin each of its lines
// while they take less than half the width.
QStringList wrapped(const QString& paragraph, double widthMm, double points, bool bold = false)
{
    if (fitsWidth(paragraph, widthMm, points, bold))
        return {paragraph};
    qsizetype blanks = 0;
    while (blanks < paragraph.size() && paragraph.at(blanks) == QLatin1Char(' '))
        ++blanks;
    QString indent = paragraph.left(blanks);
    if (widestTextMm(indent, points, bold) > widthMm / 2)
        indent.clear();
    widthMm -= widestTextMm(indent, points, bold);
    QStringList lines;
    QString line;
    for (const LinePiece& piece : linePieces(paragraph)) {
        if (!line.isEmpty()) {
            const QString longer = line + (piece.afterBlank ? QStringLiteral(" ") : QString()) + piece.text;
            if (fitsWidth(longer, widthMm, points, bold)) {
                line = longer;
                continue;
            }
            lines.append(line);
        }
        QString rest = piece.text;
        while (rest.size() > 1 && !fitsWidth(rest, widthMm, points, bold)) {
            const qsizetype cut = widestPrefix(rest, widthMm, points, bold);
            lines.append(rest.left(cut));
            rest = rest.mid(cut);
        }
        line = rest;
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    for (QString& each : lines)
        each.prepend(indent);
    return lines;
}

// The size a figure is printed in to stand whole on one line of a box of that width: the size
// asked for where it fits, else the largest quarter of a point under it at which it does, but
// none (0) where it does not fit at the least size. The layout measures a figure once where it
// fits, as every text.
double fittingPoints(const QString& figure, double widthMm, double points, bool bold)
{
    if (fitsWidth(figure, widthMm, points, bold))
        return points;
    constexpr double Step = 0.25;
    double size = std::floor(points * widthMm / (widestTextMm(figure, points, bold) + Hair) / Step) * Step;
    while (size >= LeastPoints && !fitsWidth(figure, widthMm, size, bold))
        size -= Step;
    return size >= LeastPoints ? size : 0;
}

// Whether a value prints as a figure (a count, amount, rate, date or time) that no line break may
// divide: by its column's format, by the type the query gives its column, or by being a moment the
// query gives in a column written without a format; a null, written as its column's words for it,
// is no figure. `freeText`: the column or field is written `wrap`, for names and remarks.
bool isFigure(const QVariant& value, ValueFormat format, bool numberColumn, bool freeText)
{
    if (value.isNull())
        return false;
    if (format != ValueFormat::Plain || numberColumn)
        return true;
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return true;
    const QString text = value.toString();
    if (SqlDate::isStoredForm(text))
        return true;
    // A code held as text (an admission or hospital number, a room, a PhilHealth number) is one
    // piece holding a digit: broken, it reads as two codes. A word of letters alone still breaks,
    // and so does all free text, whatever digits it holds: an e-mail address or a remark written
    // without blanks shrunk to its box's width would be too small to read.
    const bool onePiece = std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    const bool digits = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    return !freeText && onePiece && digits;
}

// The width of the longest piece no line break divides: the least a wrapped text needs.
double longestPieceMm(const QString& text, double points, bool bold)
{
    double longest = 0;
    for (const LinePiece& piece : linePieces(text))
        longest = std::max(longest, widestTextMm(piece.text, points, bold));
    return longest;
}

// A heading's lines in a column of that width, leaving the heading gap in the column where
// `keepGap` asks for it and no word of the heading needs the column's whole width: a heading set to
// the right, so that it reads apart from the heading of the column before it ("Census at" beside
// "Patient days"). One set to the left has the gap after the text that follows its column's start.
QStringList headingLines(const QString& heading, double columnMm, bool keepGap, double points)
{
    const double roomy = columnMm - HeadingGap;
    const bool gapKept = keepGap && longestPieceMm(heading, points, true) + Hair <= roomy;
    return wrapped(heading, gapKept ? roomy : columnMm - 1, points, true);
}

// The width of a column that holds a text of this width: the text, the gap before the next column
// (of which the last millimetre is outside every text's box), and a hair.
double columnFor(double textMm, double gapMm)
{
    return textMm + gapMm + Hair;
}

QString totalLabel(const ReportTotal& total)
{
    if (!total.label.isEmpty())
        return total.label;
    return total.kind == ReportTotal::Kind::Count ? QStringLiteral("Count") : total.field;
}

SheetCell textCell(const QString& text)
{
    SheetCell cell;
    cell.text = text;
    return cell;
}

QList<SheetCell> textLine(const QStringList& texts)
{
    QList<SheetCell> line;
    for (const QString& text : texts)
        line.append(textCell(text));
    return line;
}

SheetCell numberCell(Money number, const QString& text, ValueFormat format)
{
    SheetCell cell;
    cell.kind = SheetCell::Kind::Number;
    cell.number = number;
    cell.text = text;
    cell.format = format;
    return cell;
}

// A value of the query as the sheet keeps it, decided by its column's format and by the type the
// query gives it in, never by how its text looks: in a date format a moment (one before 1900,
// which a spreadsheet has no number for, as the page writes it); in an amount's or number's
// format, or in a column the query gives as numbers, a number; a null as the column writes it.
// A code or identifier of digits is text in the database, and so stays text.
SheetCell sheetValue(const QVariant& value, ValueFormat format, bool numberColumn, const QString& nullText = {})
{
    if (value.isNull())
        return textCell(nullText);
    SheetCell cell = textCell(formatReportValue(value, format));
    switch (format) {
    case ValueFormat::Date:
    case ValueFormat::Time:
    case ValueFormat::DateTime: {
        const QDateTime at = value.typeId() == QMetaType::QDateTime ? value.toDateTime() : SqlDate::read(value);
        if (at.isValid() && at.date().year() >= 1900) {
            cell.kind = SheetCell::Kind::Moment;
            // A date column holds the day the page shows, not the hour it leaves out.
            cell.moment = format == ValueFormat::Date ? QDateTime(at.date(), QTime(0, 0)) : at;
            cell.format = format;
        }
        return cell;
    }
    case ValueFormat::Money:
    case ValueFormat::Number:
        numberColumn = true;
        break;
    case ValueFormat::Plain:
        break;
    }
    const std::optional<Money> number = numberColumn ? Money::fromVariant(value) : std::nullopt;
    return number ? numberCell(*number, cell.text, format) : cell;
}

// How a sum is written: in its column's format (money or number), else as a plain number; and,
// when no row holds a value to add, as its column writes a null, so that a figure nothing could
// be worked out for (a rate without a divisor) is not totalled as 0.
struct SumFormat
{
    ValueFormat format = ValueFormat::Plain;
    QString nullText;
};

SumFormat sumFormat(const ReportDefinition& def, const QString& field)
{
    SumFormat sum;
    for (const ReportColumn& c : def.columns) {
        if (c.field.compare(field, Qt::CaseInsensitive) != 0)
            continue;
        if (c.format == ValueFormat::Money || c.format == ValueFormat::Number)
            sum.format = c.format;
        sum.nullText = c.nullText;
    }
    return sum;
}

SheetCell totalCell(const ReportTotal& total, const Recordset& rows, const SumFormat& written)
{
    const ValueFormat format = written.format;
    if (total.kind == ReportTotal::Kind::Count)
        return numberCell(Money::fromUnits(10000LL * rows.RecordCount()), QString::number(rows.RecordCount()), ValueFormat::Plain);
    const int column = rows.columnIndex(total.field);
    if (total.kind == ReportTotal::Kind::Distinct) {
        QSet<QString> seen;
        for (const QVariantList& r : rows.rows())
            seen.insert(r.at(column).toString());
        return numberCell(Money::fromUnits(10000LL * seen.size()), QString::number(seen.size()), ValueFormat::Plain);
    }
    // Amounts are added exactly, never as doubles.
    Money sum;
    bool anyValue = false;
    for (const QVariantList& r : rows.rows()) {
        const std::optional<Money> value = Money::fromVariant(r.at(column));
        anyValue = anyValue || value.has_value();
        sum += value.value_or(Money());
    }
    if (!anyValue && !written.nullText.isEmpty())
        return textCell(written.nullText);
    if (format == ValueFormat::Plain) {
        // Counts add up to whole numbers: written without decimals.
        QString text = sum.toString(4);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return numberCell(sum, text, format);
    }
    return numberCell(sum, formatReportValue(sum.toVariant(), format), format);
}

// The totals as the page sets them out: the sums of the list's columns on one line, each under
// its column, the line labelled in the first column (when that holds no sum) with the first
// label its sums give, else "Total"; every other total (a count, a count of distinct values, a
// sum of a field the list does not show) a line of its own with its label.
struct TotalLines
{
    QString label;
    QList<std::optional<SheetCell>> sums;   // a cell per column of the list: the sum under it
    bool anySum = false;
    QList<std::pair<QString, SheetCell>> apart;
};

TotalLines totalLines(const ReportDefinition& def, const Recordset& rows)
{
    TotalLines lines;
    lines.sums.resize(def.columns.size());
    QString label;
    for (const ReportTotal& total : def.totals) {
        const SheetCell value = totalCell(total, rows, sumFormat(def, total.field));
        bool placed = false;
        for (qsizetype i = 0; i < def.columns.size(); ++i) {
            if (total.kind == ReportTotal::Kind::Sum && def.columns.at(i).field.compare(total.field, Qt::CaseInsensitive) == 0) {
                lines.sums[i] = value;
                placed = true;
            }
        }
        if (!placed)
            lines.apart.append({totalLabel(total), value});
        else if (label.isEmpty())
            label = total.label;
        lines.anySum = lines.anySum || placed;
    }
    if (lines.anySum && !lines.sums.first())
        lines.label = label.isEmpty() ? QStringLiteral("Total") : label;
    return lines;
}

} // namespace

QString formatReportValue(const QVariant& value, ValueFormat format)
{
    if (value.isNull())
        return {};
    switch (format) {
    case ValueFormat::Date:
    case ValueFormat::Time:
    case ValueFormat::DateTime: {
        const QDateTime at = value.typeId() == QMetaType::QDateTime ? value.toDateTime() : SqlDate::read(value);
        if (!at.isValid())
            return value.toString();
        if (format == ValueFormat::Date)
            return at.toString(QStringLiteral("MM/dd/yyyy"));
        if (format == ValueFormat::Time)
            return at.toString(QStringLiteral("hh:mm AP"));
        return at.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    }
    case ValueFormat::Money: {
        const std::optional<Money> amount = Money::fromVariant(value);
        if (!amount)
            return value.toString();
        // Thousands grouped, two decimals, as the billing's print-outs write amounts.
        QString text = amount->toString(2);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        const qsizetype digitsStart = text.startsWith(QLatin1Char('-')) ? 1 : 0;
        for (qsizetype at = point - 3; at > digitsStart; at -= 3)
            text.insert(at, QLatin1Char(','));
        return text;
    }
    case ValueFormat::Number: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? QString::number(number, 'f', 2) : value.toString();
    }
    case ValueFormat::Plain:
        break;
    }
    if (value.typeId() == QMetaType::QDateTime)
        return SqlDate::text(value.toDateTime());
    const QString text = value.toString();
    return SqlDate::isStoredForm(text) ? SqlDate::text(SqlDate::read(text)) : text;
}

// Lays a report that has run out into pages: a flow of bands (lines of the report), then cut
// into pages under the page header, with the column headings repeated on every page of a list.
class ReportLayout
{
public:
    explicit ReportLayout(const Report& report) : m_report(report) {}

    PageModel build();

private:
    struct Band
    {
        double height = LineHeight;
        QList<PageText> texts;
        QList<PageLine> lines;
        QList<PagePicture> pictures;
        int heading = -1;        // the headings to repeat over this band on a new page
        int groupLevel = -1;     // a group's header: its level, for the group tree
        // Kept with the band after it: a heading (a group's header, column headings, a text before
        // the rows), a group's last row, whose footer never begins a page alone, and the rows' last
        // line and the totals and texts after it, which never begin a page alone either. It goes to
        // the next page with the bands after it unless the first band that is kept with none fits
        // under it (its first line, where it is taller than a page), or they are more than a page holds.
        bool keepWithNext = false;
        bool newPage = false;    // begins a page of its own
        // The heights no page break may fall at: the tops of the lines of figures put off under
        // their row, each of which stays with the line above it.
        QList<double> joins{};
    };

    void flowReport(const Report& report);
    void flowList(const Report& report);
    void flowForm(const Report& report);
    void flowCross(const Report& report);
    // The columns [first, end) of a cross table's lines (the row headings always), each as wide as
    // `widths` gives at its index in a line; under the headings every cell is a figure, and a row's
    // heading where `figureRows` says so at the line's index.
    void flowCrossColumns(const QList<QStringList>& lines, const QList<bool>& figureRows, int first, int end,
                          const QList<double>& widths, bool newPage);
    void flowParagraphs(const Report& report);
    void flowTexts(const Report& report, bool afterBody, int row);
    void flowTotals(const Report& report);
    void flowPictures(const Report& report);
    // The row's barcodes that stand before its field at that index (after the last: the fields' count).
    void flowBarcodes(const Report& report, int row, int beforeField);
    // A text in its box at `top` of the band, on as many lines as it needs to be whole, the band
    // growing to hold them.
    static void addText(Band& band, const QRectF& box, const QString& text, Qt::Alignment alignment, bool bold,
                        double points = BodyPoints);
    // A figure (a count, amount, rate, date or time) whole on one line of its box at `top` of the
    // band: a line break would leave a part of it that reads as a whole figure and is wrong, so
    // one wider than its box is printed in the size at which it fits. One that does not fit at the
    // least size is put off, in its box, to `putOff`, for `placePutOff`.
    static void addFigure(Band& band, const QRectF& box, const QString& figure, Qt::Alignment alignment, bool bold,
                          QList<PageText>& putOff);
    // A value of a column: a figure whole on one line (or put off), words on as many lines as they need.
    static void addValue(Band& band, const QRectF& box, const QString& text, bool figure, Qt::Alignment alignment, bool bold,
                         QList<PageText>& putOff);
    // The figures put off from their boxes, each whole where nothing else is printed and tied to
    // its row. On its row's line where the cells beside its box (`cells`: the boxes of the band's
    // line, left to right) are blank, after it where it is set to the left, before it where set to
    // the right, as few of them as hold it at the least size or more, in the largest size up to
    // the body's. Else on a line of its own under the band's texts, as wide as the body, in the
    // largest size up to the body's at which it fits, at its box's right edge where it is set to
    // the right, else at its left (or as near as it fits), the band leaving a gap under its own
    // lines. One that no line holds at the least size is no figure but words.
    void placePutOff(Band& band, const QList<PageText>& putOff, const QList<QRectF>& cells) const;
    // A put-off figure on its row's line, over its box and the blank cells beside it; false where
    // they do not hold it. `putOff`: every figure put off from the row, placed or not, whose cells
    // are never blank: one gone to a line of its own leaves its cell empty on the row's line, and
    // a neighbour's figure printed there would stand under that column's heading as its value.
    static bool placeBeside(Band& band, const PageText& figure, const QList<QRectF>& cells, const QList<PageText>& putOff);
    // A column's heading at the band's top, on its heading lines.
    static void addHeading(Band& band, double left, double columnMm, const QString& heading, Qt::Alignment alignment);
    Band textBand(const QString& text, double left, bool bold = false) const;
    void checkFields(const Report& report) const;
    // The heights a band may be cut at, from its top: the bottoms of its texts and pictures that
    // cross no other and are no join, in order.
    static QList<double> cutHeights(const Band& band);
    // The height of a band's first line: its lowest cut, or all of it where it has none.
    static double firstCut(const Band& band);
    // A band cut as low as `heightMm` lets it: the part above the cut, with the cut as its height
    // (none where its first line is lower), and the rest.
    static std::pair<Band, Band> cutBand(const Band& band, double heightMm);
    // Lays the page header's texts on the page, when given one, and gives the height they take.
    double pageHeader(ReportPage* page) const;

    const Report& m_report;
    double m_left = 0;
    double m_width = 0;
    QList<Band> m_flow;
    QList<Band> m_headings;
};

void ReportLayout::addText(Band& band, const QRectF& box, const QString& text, Qt::Alignment alignment, bool bold, double points)
{
    const QStringList parts = wrapped(text, box.width(), points, bold);
    for (qsizetype part = 0; part < parts.size(); ++part)
        band.texts.append({box.translated(0, part * box.height()), parts.at(part), alignment, bold, points});
    band.height = std::max(band.height, box.top() + parts.size() * box.height());
}

void ReportLayout::addFigure(Band& band, const QRectF& box, const QString& figure, Qt::Alignment alignment, bool bold,
                             QList<PageText>& putOff)
{
    const double points = fittingPoints(figure, box.width(), BodyPoints, bold);
    if (points == 0) {
        putOff.append({box, figure, alignment, bold, BodyPoints});
        return;
    }
    band.texts.append({box, figure, alignment, bold, points});
    band.height = std::max(band.height, box.bottom());
}

void ReportLayout::addValue(Band& band, const QRectF& box, const QString& text, bool figure, Qt::Alignment alignment, bool bold,
                            QList<PageText>& putOff)
{
    if (figure)
        addFigure(band, box, text, alignment, bold, putOff);
    else
        addText(band, box, text, alignment, bold);
}

bool ReportLayout::placeBeside(Band& band, const PageText& figure, const QList<QRectF>& cells, const QList<PageText>& putOff)
{
    const auto own = std::find_if(cells.cbegin(), cells.cend(), [&](const QRectF& cell) {
        return std::abs(cell.left() - figure.rect.left()) < Slack && std::abs(cell.right() - figure.rect.right()) < Slack;
    });
    const int step = figure.alignment & Qt::AlignRight ? -1 : figure.alignment & Qt::AlignLeft ? 1 : 0;
    if (own == cells.cend() || step == 0)
        return false;
    // A cell is blank on the figure's line where no text is printed over any of it, nor is put off from it.
    const auto blank = [&](const QRectF& cell) {
        const QRectF onLine(cell.left(), figure.rect.top(), cell.width(), figure.rect.height());
        const auto over = [&](const PageText& text) {
            return !text.text.trimmed().isEmpty() && text.rect.intersects(onLine.adjusted(Slack, Slack, -Slack, -Slack));
        };
        return std::none_of(band.texts.cbegin(), band.texts.cend(), over) && std::none_of(putOff.cbegin(), putOff.cend(), over);
    };
    QRectF box = figure.rect;
    for (qsizetype next = (own - cells.cbegin()) + step; next >= 0 && next < cells.size() && blank(cells.at(next)); next += step) {
        box = box.united(QRectF(cells.at(next).left(), box.top(), cells.at(next).width(), box.height()));
        const double points = fittingPoints(figure.text, box.width(), BodyPoints, figure.bold);
        if (points > 0) {
            band.texts.append({box, figure.text, figure.alignment, figure.bold, points});
            return true;
        }
    }
    return false;
}

void ReportLayout::placePutOff(Band& band, const QList<PageText>& putOff, const QList<QRectF>& cells) const
{
    bool ownLines = false;
    for (const PageText& figure : putOff) {
        if (placeBeside(band, figure, cells, putOff))
            continue;
        ownLines = true;
        band.joins.append(band.height);
        QRectF box(m_left, band.height, m_width, LineHeight);
        const double points = fittingPoints(figure.text, box.width(), BodyPoints, figure.bold);
        if (points == 0) {
            addText(band, box, figure.text, Qt::AlignLeft, figure.bold);
            continue;
        }
        const double width = widestTextMm(figure.text, points, figure.bold) + Hair;
        const bool right = figure.alignment & Qt::AlignRight;
        if (right)
            box.setRight(std::max(figure.rect.right(), m_left + width));
        else
            box.setLeft(std::min(figure.rect.left(), m_left + m_width - width));
        band.texts.append({box, figure.text, right ? Qt::AlignRight : Qt::AlignLeft, figure.bold, points});
        band.height = box.bottom();
    }
    if (ownLines)
        band.height += OwnLineGap;
}

void ReportLayout::addHeading(Band& band, double left, double columnMm, const QString& heading, Qt::Alignment alignment)
{
    const QStringList parts = headingLines(heading, columnMm, !(alignment & Qt::AlignLeft), BodyPoints);
    for (qsizetype part = 0; part < parts.size(); ++part)
        band.texts.append({QRectF(left, part * LineHeight, columnMm - 1, LineHeight), parts.at(part), alignment, true, BodyPoints});
    band.height = std::max(band.height, parts.size() * LineHeight);
}

ReportLayout::Band ReportLayout::textBand(const QString& text, double left, bool bold) const
{
    Band band;
    addText(band, QRectF(left, 0, m_left + m_width - left, LineHeight), text, Qt::AlignLeft, bold);
    return band;
}

void ReportLayout::checkFields(const Report& report) const
{
    const ReportDefinition& def = report.definition();
    QStringList named;
    for (const ReportColumn& c : def.columns)
        named.append(c.field);
    for (const ReportGroup& g : def.groups)
        named.append(g.field);
    for (const ReportField& f : def.fields)
        named.append(f.field);
    for (const ReportBarcode& b : def.barcodes)
        named.append(b.field);
    for (const ReportTotal& t : def.totals)
        if (!t.field.isEmpty())
            named.append(t.field);
    if (def.kind == ReportKind::Cross) {
        named.append({def.cross.rowField, def.cross.columnField});
        if (def.cross.cell == ReportCross::Cell::Sum)
            named.append(def.cross.valueField);
    }
    for (const QString& field : named)
        if (report.rows().columnIndex(field) < 0)
            throw ReportError(report.describe(QStringLiteral("it lays out the field %1, which its query does not give.").arg(field)));
}

void ReportLayout::flowTexts(const Report& report, bool afterBody, int row)
{
    for (const ReportText& text : report.definition().texts) {
        if (text.afterBody != afterBody)
            continue;
        const QString filled = fillText(text.text, report.rows(), row, report.rows().RecordCount(), report.shownValues());
        for (const QString& line : wrapped(filled, m_width, BodyPoints)) {
            Band band = textBand(line, m_left);
            band.keepWithNext = !afterBody;
            m_flow.append(band);
        }
    }
}

void ReportLayout::flowList(const Report& report)
{
    const ReportDefinition& def = report.definition();
    const Recordset& rows = report.rows();

    // A heading longer than its column goes on over the lines under it rather than being cut.
    Band heading;
    double x = m_left;
    for (const ReportColumn& column : def.columns) {
        addHeading(heading, x, column.widthMm, column.heading, column.alignment);
        x += column.widthMm;
    }
    heading.lines.append({QLineF(m_left, heading.height, x, heading.height)});
    heading.height += 1;
    heading.keepWithNext = true;
    m_headings.append(heading);
    const int headingIndex = int(m_headings.size()) - 1;
    m_flow.append(heading);

    // Each column's place in the rows, and whether the query gives it as numbers: decided once for
    // all its rows, since deciding reads every row of a column the driver types as text.
    QList<int> columns;
    QList<bool> numberColumns;
    for (const ReportColumn& column : def.columns) {
        columns.append(rows.columnIndex(column.field));
        numberColumns.append(rows.isNumberColumn(columns.last()));
    }

    // Group lines: a header where a group's value changes, a footer where it ends.
    const int levels = int(def.groups.size());
    QList<int> groupStart(levels, 0);
    const auto groupKey = [&](int row, int level) { return fieldText(rows, row, def.groups.at(level).field); };
    const auto closeGroups = [&](int fromLevel, int endRow) {
        for (int level = levels - 1; level >= fromLevel; --level) {
            const QString& footer = def.groups.at(level).footer;
            if (footer.isEmpty())
                continue;
            Band band = textBand(fillText(footer, rows, endRow - 1, endRow - groupStart[level]), m_left + 4 * level, true);
            band.heading = headingIndex;
            m_flow.last().keepWithNext = true;
            m_flow.append(band);
        }
    };

    for (int row = 0; row < rows.RecordCount(); ++row) {
        int changed = levels;
        for (int level = 0; level < levels; ++level) {
            if (row == 0 || groupKey(row, level) != groupKey(row - 1, level)) {
                changed = level;
                break;
            }
        }
        if (row > 0 && changed < levels)
            closeGroups(changed, row);
        for (int level = changed; level < levels; ++level) {
            groupStart[level] = row;
            Band band = textBand(fillText(def.groups.at(level).header, rows, row, 0), m_left + 4 * level, true);
            band.heading = headingIndex;
            band.groupLevel = level;
            band.keepWithNext = true;
            m_flow.append(band);
        }
        Band line;
        line.heading = headingIndex;
        double at = m_left;
        QList<PageText> putOff;
        QList<QRectF> cells;
        for (qsizetype c = 0; c < def.columns.size(); ++c) {
            const ReportColumn& column = def.columns.at(c);
            const QVariant value = rows.rows().at(row).at(columns.at(c));
            const QString text = value.isNull() ? column.nullText : formatReportValue(value, column.format);
            cells.append(QRectF(at, 0, column.widthMm - 1, LineHeight));
            addValue(line, cells.last(), text, isFigure(value, column.format, numberColumns.at(c), column.wrap), column.alignment, false,
                     putOff);
            at += column.widthMm;
        }
        placePutOff(line, putOff, cells);
        m_flow.append(line);
    }
    if (rows.RecordCount() > 0)
        closeGroups(0, rows.RecordCount());
}

void ReportLayout::flowTotals(const Report& report)
{
    const ReportDefinition& def = report.definition();
    if (def.totals.isEmpty())
        return;
    const TotalLines totals = totalLines(def, report.rows());
    Band band;
    double x = m_left;
    QList<PageText> putOff;
    QList<QRectF> cells;
    for (qsizetype i = 0; i < def.columns.size(); ++i) {
        const double width = def.columns.at(i).widthMm;
        cells.append(QRectF(x, 1, width - 1, LineHeight));
        if (const std::optional<SheetCell>& sum = totals.sums.at(i))
            addValue(band, cells.last(), sum->text, sum->kind == SheetCell::Kind::Number, Qt::AlignRight, true, putOff);
        x += width;
    }
    band.lines.append({QLineF(m_left, 0.5, std::max(x, m_left + 40), 0.5)});
    if (!totals.label.isEmpty())
        addText(band, QRectF(m_left, 1, 60, LineHeight), totals.label, Qt::AlignLeft, true);
    band.height = std::max(band.height, LineHeight + 1);
    placePutOff(band, putOff, cells);
    // Sums that begin a page stand under their columns' headings, as the rows do.
    band.heading = int(m_headings.size()) - 1;
    if (totals.anySum || totals.apart.isEmpty())
        m_flow.append(band);
    for (const auto& [label, value] : totals.apart)
        m_flow.append(textBand(label + QStringLiteral(": ") + value.text, m_left, true));
}

// The logo heads the report, at its size on a screen of 96 dots an inch.
void ReportLayout::flowPictures(const Report& report)
{
    for (const QString& name : report.definition().pictures) {
        if (name.compare(QLatin1String("logo"), Qt::CaseInsensitive) != 0)
            throw ReportError(report.describe(QStringLiteral("it names the picture %1, which this program does not have.").arg(name)));
        if (report.Logo.isNull())
            continue;
        const QSizeF size(report.Logo.width() * 25.4 / 96, report.Logo.height() * 25.4 / 96);
        Band band;
        band.height = size.height() + 1;
        band.pictures.append({QRectF(QPointF(m_left, 0), size), report.Logo});
        m_flow.append(band);
    }
}

// Each barcode of the row's own value, drawn at print resolution.
void ReportLayout::flowBarcodes(const Report& report, int row, int beforeField)
{
    constexpr int BarcodeDotsPerInch = 600;
    for (const ReportBarcode& barcode : report.definition().barcodes) {
        if (barcode.beforeField != beforeField)
            continue;
        const QString value = fieldText(report.rows(), row, barcode.field).trimmed();
        const QImage picture = BarcodeImage(value, QSizeF(barcode.widthMm, barcode.heightMm), BarcodeDotsPerInch);
        if (picture.isNull())
            continue;
        Band band;
        band.height = barcode.heightMm + 1;
        band.pictures.append({QRectF(m_left, 0, barcode.widthMm, barcode.heightMm), picture});
        m_flow.append(band);
    }
}

void ReportLayout::flowForm(const Report& report)
{
    const ReportDefinition& def = report.definition();
    const Recordset& rows = report.rows();
    constexpr double LabelWidth = 50;
    QList<int> columns;
    QList<bool> numberColumns;
    for (const ReportField& field : def.fields) {
        columns.append(rows.columnIndex(field.field));
        numberColumns.append(rows.isNumberColumn(columns.last()));
    }
    for (int row = 0; row < rows.RecordCount(); ++row) {
        if (row > 0)
            m_flow.append(Band{LineHeight, {}, {}, {}, -1});
        for (qsizetype index = 0; index < def.fields.size(); ++index) {
            const ReportField& field = def.fields.at(index);
            flowBarcodes(report, row, int(index));
            const QStringList labels = wrapped(field.label, LabelWidth - 1, BodyPoints, true);
            const QRectF valueBox(m_left + LabelWidth, 0, m_width - LabelWidth, LineHeight);
            const QString value = formFieldText(rows, row, field);
            // A figure stands whole on the first line; words go on a line a band, so that a long
            // value may run on over a page break.
            const bool figure = isFigure(rows.rows().at(row).at(columns.at(index)), field.format, numberColumns.at(index), field.wrap);
            const QStringList values = figure ? QStringList{value} : wrapped(value, valueBox.width(), BodyPoints);
            QList<PageText> putOff;
            for (qsizetype line = 0; line < std::max(labels.size(), values.size()); ++line) {
                Band band;
                if (line < labels.size())
                    band.texts.append({QRectF(m_left, 0, LabelWidth - 1, LineHeight), labels.at(line), Qt::AlignLeft, true, BodyPoints});
                if (line < values.size() && figure)
                    addFigure(band, valueBox, value, Qt::AlignLeft, false, putOff);
                else if (line < values.size())
                    band.texts.append({valueBox, values.at(line), Qt::AlignLeft, false, BodyPoints});
                m_flow.append(band);
            }
            // A form's value has no cells beside it: the label stands before it, the page's edge after.
            if (!putOff.isEmpty()) {
                Band own;
                own.height = 0;
                placePutOff(own, putOff, {});
                // The figure's line never begins a page away from its label.
                m_flow.last().keepWithNext = true;
                m_flow.append(own);
            }
        }
        flowBarcodes(report, row, int(def.fields.size()));
    }
}

// The cross table: the row heading and a heading per column, repeated on every page; a line per
// row with its total; the totals under a rule. A column is as wide as the definition gives, or
// wider where the longest word of its heading or its widest cell needs it; the row headings'
// column too, for the longest word of a row's heading, which runs on over the lines under it. A
// table wider than the page is narrowed to the page where every text still fits its narrower
// column; otherwise the columns that do not fit go on over the following pages, each page of
// columns repeating the row headings and standing under its own totals, the rows' totals in the
// last: no column is left off paper.
void ReportLayout::flowCross(const Report& report)
{
    const ReportCross& cross = report.definition().cross;
    const CrossTable table(cross, report.rows());
    const QList<QStringList> lines = table.lines();
    const int columns = int(lines.first().size()) - 1;
    // A row's heading is a figure where the row's value is one (a day); the totals line's is words.
    const bool numberRows = report.rows().isNumberColumn(report.rows().columnIndex(cross.rowField));
    QList<bool> figureRows{false};
    for (int row = 0; row < table.rowLabels().size(); ++row)
        figureRows.append(isFigure(table.rowValue(row), cross.rowFormat, numberRows, false));
    figureRows.append(false);
    const auto isBold = [&lines](qsizetype line) { return line == 0 || line + 1 == lines.size(); };
    // A column widened for its text leaves the heading gap between the text and the next column,
    // so that headings set side by side read apart; a narrowed one leaves one millimetre.
    constexpr double WidenedGap = HeadingGap;
    constexpr double NarrowedGap = 1;
    double rowWidth = cross.rowWidthMm;
    for (qsizetype i = 0; i < lines.size(); ++i)
        rowWidth = std::max(rowWidth, columnFor(longestPieceMm(lines.at(i).first(), BodyPoints, isBold(i)), WidenedGap));
    // The row headings take at most half the page, whatever a word of theirs would need.
    rowWidth = std::min(rowWidth, m_width / 2);
    const double room = m_width - rowWidth;

    // Each column's width at its full size, and the least it narrows to: every cell whole and its
    // heading on no more lines than at its full size.
    QList<double> full{rowWidth};
    QList<double> least{rowWidth};
    for (int column = 1; column <= columns; ++column) {
        double cells = 0;
        for (qsizetype i = 1; i < lines.size(); ++i)
            cells = std::max(cells, widestTextMm(lines.at(i).at(column), BodyPoints, isBold(i)));
        const QString& heading = lines.first().at(column);
        const double word = longestPieceMm(heading, BodyPoints, true);
        const double width = std::min(room, std::max({cross.columnWidthMm, columnFor(word, WidenedGap), columnFor(cells, WidenedGap)}));
        double headingWidth = 0;
        for (const QString& part : headingLines(heading, width, true, BodyPoints))
            headingWidth = std::max(headingWidth, widestTextMm(part, BodyPoints, true));
        full.append(width);
        least.append(std::min(width, columnFor(std::max(cells, headingWidth), NarrowedGap)));
    }
    const auto sum = [](const QList<double>& widths) { return std::accumulate(widths.cbegin() + 1, widths.cend(), 0.0); };
    if (sum(full) <= room + Slack) {
        flowCrossColumns(lines, figureRows, 1, columns + 1, full, false);
        return;
    }
    if (sum(least) <= room + Slack) {
        // Narrowed to the page: the widest columns come down to one width, none below its least.
        const auto capped = [&](double cap) {
            QList<double> widths{rowWidth};
            for (int column = 1; column <= columns; ++column)
                widths.append(std::max(least.at(column), std::min(full.at(column), cap)));
            return widths;
        };
        double fits = 0;
        double over = *std::max_element(full.cbegin(), full.cend());
        for (int step = 0; step < 40; ++step) {
            const double cap = (fits + over) / 2;
            if (sum(capped(cap)) <= room)
                fits = cap;
            else
                over = cap;
        }
        flowCrossColumns(lines, figureRows, 1, columns + 1, capped(fits), false);
        return;
    }
    for (int first = 1; first <= columns;) {
        int end = first + 1;
        for (double used = full.at(first); end <= columns && used + full.at(end) <= room + Slack; ++end)
            used += full.at(end);
        flowCrossColumns(lines, figureRows, first, end, full, first > 1);
        first = end;
    }
}

void ReportLayout::flowCrossColumns(const QList<QStringList>& lines, const QList<bool>& figureRows, int first, int end,
                                    const QList<double>& widths, bool newPage)
{
    // A heading or a row's heading longer than its column goes on over the lines under it, as a
    // list's does.
    const auto band = [&](const QStringList& cells, bool figureRow, bool bold, bool headings) {
        Band line;
        double x = m_left;
        QList<PageText> putOff;
        QList<QRectF> boxes;
        for (int i = 0; i < cells.size(); ++i) {
            if (i > 0 && (i < first || i >= end))
                continue;
            const double cellWidth = widths.at(i);
            const Qt::Alignment alignment = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
            boxes.append(QRectF(x, 0, cellWidth - 1, LineHeight));
            if (headings)
                addHeading(line, x, cellWidth, cells.at(i), alignment);
            else
                addValue(line, boxes.last(), cells.at(i), i > 0 || figureRow, alignment, bold, putOff);
            x += cellWidth;
        }
        placePutOff(line, putOff, boxes);
        return std::pair{line, x};
    };
    auto [heading, right] = band(lines.first(), false, true, true);
    heading.lines.append({QLineF(m_left, heading.height, right, heading.height)});
    heading.height += 1;
    heading.keepWithNext = true;
    heading.newPage = newPage;
    m_headings.append(heading);
    const int headingIndex = int(m_headings.size()) - 1;
    m_flow.append(heading);
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        Band row = band(lines.at(i), figureRows.at(i), false, false).first;
        row.heading = headingIndex;
        m_flow.append(row);
    }
    Band totals = band(lines.last(), false, true, false).first;
    for (PageText& text : totals.texts)
        text.rect.translate(0, 1);
    totals.lines.append({QLineF(m_left, 0.5, right, 0.5)});
    totals.height += 1;
    totals.heading = headingIndex;
    m_flow.append(totals);
}

void ReportLayout::flowParagraphs(const Report& report)
{
    const Recordset& rows = report.rows();
    for (int row = 0; row < rows.RecordCount(); ++row) {
        for (const ReportText& text : report.definition().texts) {
            const QString paragraph = fillText(text.text, rows, row, rows.RecordCount(), report.shownValues());
            for (const QString& line : wrapped(paragraph, m_width, BodyPoints))
                m_flow.append(textBand(line, m_left));
            m_flow.append(Band{LineHeight / 2, {}, {}, {}, -1});
        }
    }
}

void ReportLayout::flowReport(const Report& report)
{
    const ReportDefinition& def = report.definition();
    const auto flowSubreports = [&](bool after) {
        for (const ReportSubreport& sub : def.subreports) {
            if (sub.after != after)
                continue;
            m_flow.append(Band{LineHeight / 2, {}, {}, {}, -1});
            flowReport(*report.m_subreports.at(sub.name));
        }
    };
    checkFields(report);
    flowPictures(report);
    flowSubreports(false);
    if (def.kind == ReportKind::Text) {
        flowParagraphs(report);
        flowSubreports(true);
        return;
    }
    flowTexts(report, false, 0);
    const qsizetype bodyStart = m_flow.size();
    if (def.kind == ReportKind::List)
        flowList(report);
    else if (def.kind == ReportKind::Cross)
        flowCross(report);
    else
        flowForm(report);
    const qsizetype bodyEnd = m_flow.size();
    if (def.kind == ReportKind::List)
        flowTotals(report);
    flowTexts(report, true, report.rows().RecordCount() - 1);
    // The totals and the texts after the rows never begin a page alone: the rows' last line (a
    // row, or the footer it keeps) goes to the next page with them, and they stay together.
    if (bodyEnd > bodyStart)
        for (qsizetype i = bodyEnd - 1; i + 1 < m_flow.size(); ++i)
            m_flow[i].keepWithNext = true;
    flowSubreports(true);
}

QList<double> ReportLayout::cutHeights(const Band& band)
{
    QList<std::pair<double, double>> spans;   // the tops and bottoms of its texts and pictures
    for (const PageText& text : band.texts)
        spans.append({text.rect.top(), text.rect.bottom()});
    for (const PagePicture& picture : band.pictures)
        spans.append({picture.rect.top(), picture.rect.bottom()});
    QList<double> cuts;
    for (const auto& [top, bottom] : spans) {
        const bool crossesNone = std::none_of(spans.cbegin(), spans.cend(), [bottom](const std::pair<double, double>& other) {
            return other.first < bottom - Slack && other.second > bottom + Slack;
        });
        const bool joined =
            std::any_of(band.joins.cbegin(), band.joins.cend(), [bottom](double join) { return std::abs(join - bottom) < Slack; });
        if (crossesNone && !joined)
            cuts.append(bottom);
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

double ReportLayout::firstCut(const Band& band)
{
    const QList<double> cuts = cutHeights(band);
    return cuts.isEmpty() ? band.height : cuts.first();
}

std::pair<ReportLayout::Band, ReportLayout::Band> ReportLayout::cutBand(const Band& band, double heightMm)
{
    double cut = 0;
    for (const double at : cutHeights(band))
        if (at <= heightMm + Slack)
            cut = at;
    Band head;
    head.height = cut;
    Band rest = band;
    rest.height = band.height - cut;
    rest.texts.clear();
    rest.lines.clear();
    rest.pictures.clear();
    rest.joins.clear();
    for (const double join : band.joins)
        if (join > cut + Slack)
            rest.joins.append(join - cut);
    const auto divide = [cut](const auto& items, auto& above, auto& below) {
        for (auto item : items) {
            if (item.rect.bottom() <= cut + Slack) {
                above.append(item);
            } else {
                item.rect.translate(0, -cut);
                below.append(item);
            }
        }
    };
    divide(band.texts, head.texts, rest.texts);
    divide(band.pictures, head.pictures, rest.pictures);
    for (PageLine line : band.lines) {
        if (std::max(line.line.y1(), line.line.y2()) <= cut + Slack) {
            head.lines.append(line);
        } else {
            line.line.translate(0, -cut);
            rest.lines.append(line);
        }
    }
    return {head, rest};
}

double ReportLayout::pageHeader(ReportPage* page) const
{
    const double top = m_report.definition().marginMm;
    Band header;
    const auto centred = [&](const QString& text, bool bold, double points, double height) {
        addText(header, QRectF(m_left, header.height, m_width, height), text, Qt::AlignHCenter, bold, points);
    };
    header.height = 0;
    centred(m_report.NameText, true, 12, 6);
    if (!m_report.AddressText.isEmpty())
        centred(m_report.AddressText, false, BodyPoints, LineHeight);
    centred(m_report.title(), true, 11, 6);
    if (!m_report.m_parameterLine.isEmpty())
        centred(m_report.m_parameterLine, false, BodyPoints, LineHeight);
    const double printing = header.height;
    addText(header, QRectF(m_left, printing, m_width / 2, LineHeight),
            QStringLiteral("Printed: ") + m_report.m_printed.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")), Qt::AlignLeft, false, 8);
    if (!m_report.UserText.isEmpty())
        addText(header, QRectF(m_left + m_width / 2, printing, m_width / 2, LineHeight), QStringLiteral("User: ") + m_report.UserText,
                Qt::AlignRight, false, 8);
    const double rule = header.height + 1;
    if (page) {
        for (PageText text : header.texts) {
            text.rect.translate(0, top);
            page->texts.append(text);
        }
        page->lines.append({QLineF(m_left, top + rule, m_left + m_width, top + rule)});
    }
    return rule + 2;
}

PageModel ReportLayout::build()
{
    const ReportDefinition& def = m_report.definition();
    PageModel model;
    const bool label = !def.labelSizeMm.isEmpty();
    model.layout = label ? QPageLayout(QPageSize(def.labelSizeMm, QPageSize::Millimeter, def.name, QPageSize::ExactMatch),
                                       QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter)
                         : QPageLayout(QPageSize(def.pageSize), def.orientation, QMarginsF(), QPageLayout::Millimeter);
    const QSizeF paper = model.layout.fullRect(QPageLayout::Millimeter).size();
    m_left = def.marginMm;
    m_width = paper.width() - 2 * def.marginMm;
    // A label is all body: no page header, no page foot.
    const double bodyTop = label ? def.marginMm : def.marginMm + pageHeader(nullptr) + 2;
    const double bodyBottom = paper.height() - def.marginMm - (label ? 0 : FooterHeight);

    flowReport(m_report);

    const auto place = [](ReportPage& page, const Band& band, double y) {
        for (PageText text : band.texts) {
            text.rect.translate(0, y);
            page.texts.append(text);
        }
        for (PageLine line : band.lines) {
            line.line.translate(0, y);
            page.lines.append(line);
        }
        for (PagePicture picture : band.pictures) {
            picture.rect.translate(0, y);
            page.pictures.append(picture);
        }
    };
    // The room a page holds for a band, under the headings repeated over it.
    const auto pageRoom = [&](const Band& band) {
        return bodyBottom - bodyTop - (band.heading >= 0 ? m_headings.at(band.heading).height : 0);
    };
    // What of a band must fit where it begins: the whole band, or the first line of one taller
    // than a page, which goes on over the next.
    const auto ownHeight = [&](const Band& band) { return band.height > pageRoom(band) ? firstCut(band) : band.height; };
    // What must fit where a band begins: it together with the bands it keeps, through the first band
    // kept with none; only its own where they are more than a page holds.
    const auto neededHeight = [&](qsizetype from) {
        const Band& band = m_flow.at(from);
        double height = 0;
        for (qsizetype i = from; i < m_flow.size(); ++i) {
            if (!m_flow.at(i).keepWithNext) {
                height += ownHeight(m_flow.at(i));
                break;
            }
            height += m_flow.at(i).height;
        }
        return height > pageRoom(band) ? ownHeight(band) : height;
    };
    model.pages.append(ReportPage());
    double y = bodyTop;
    // Where the page's own bands begin, under the headings repeated over them.
    double pageStart = y;
    const auto newPage = [&](int heading) {
        model.pages.append(ReportPage());
        y = bodyTop;
        if (heading >= 0) {
            place(model.pages.last(), m_headings.at(heading), y);
            y += m_headings.at(heading).height;
        }
        pageStart = y;
    };
    for (qsizetype i = 0; i < m_flow.size(); ++i) {
        Band band = m_flow.at(i);
        if ((band.newPage || y + neededHeight(i) > bodyBottom) && y > pageStart)
            newPage(band.heading);
        if (band.groupLevel >= 0) {
            QStringList header;
            for (const PageText& text : band.texts)
                header.append(text.text);
            model.groups.append({band.groupLevel, header.join(QLatin1Char(' ')), int(model.pages.size()) - 1});
        }
        // A band taller than a page (a row of many lines) goes on over the next pages, cut between
        // its lines, under the headings repeated there.
        while (y + band.height > bodyBottom) {
            auto [head, rest] = cutBand(band, bodyBottom - y);
            if (head.height > 0)
                place(model.pages.last(), head, y);
            else if (y == pageStart)
                break;   // not even its first line fits a page of its own
            newPage(band.heading);
            band = rest;
        }
        place(model.pages.last(), band, y);
        y += band.height;
    }

    const int count = label ? 0 : model.pageCount();
    for (int i = 0; i < count; ++i) {
        ReportPage& page = model.pages[i];
        pageHeader(&page);
        page.texts.append({QRectF(m_left, paper.height() - def.marginMm - LineHeight, m_width, LineHeight),
                           QStringLiteral("Page %1 of %2").arg(i + 1).arg(count), Qt::AlignHCenter, false, 8});
    }
    return model;
}

Report::Report(ReportDefinition definition) : m_def(std::move(definition))
{
    for (const ReportSubreport& sub : m_def.subreports)
        m_subreports.emplace(sub.name, std::make_unique<Report>(*sub.body));
}

std::shared_ptr<Report> Report::open(const QString& path)
{
    return std::make_shared<Report>(ReportDefinition::load(path));
}

QString Report::describe(const QString& what) const
{
    return QStringLiteral("The report %1 (%2): %3").arg(m_def.name, m_def.file, what);
}

void Report::setDatabase(const QString& database)
{
    // The name is written into the statements, so it must be one of the suite's own.
    for (const QString& known : suiteDatabases()) {
        if (known.compare(database, Qt::CaseInsensitive) == 0) {
            m_database = known;
            for (auto& [name, sub] : m_subreports)
                sub->setDatabase(known);
            return;
        }
    }
    throw ReportError(describe(QStringLiteral("\"%1\" is not a database of this system.").arg(database)));
}

void Report::setParameterValue(int index, const QVariant& value)
{
    if (index < 0 || index >= parameterCount())
        throw ReportError(describe(QStringLiteral("it has no parameter %1.").arg(index + 1)));
    m_values[index] = value;
}

QVariant Report::parameterValue(int index) const
{
    const auto it = m_values.find(index);
    if (it != m_values.end())
        return it->second;
    const QString fallback = m_def.params.value(index).defaultValue;
    // A default "{NAME}" is the value of the parameter NAME before this one, so that a report
    // given one value where another caller gives two takes the one for both.
    static const QRegularExpression reference(QStringLiteral("^\\{([A-Za-z_][A-Za-z0-9_]*)\\}$"));
    if (const QRegularExpressionMatch m = reference.match(fallback); m.hasMatch()) {
        const int earlier = m_def.paramIndex(m.captured(1));
        return earlier >= 0 && earlier < index ? parameterValue(earlier) : QVariant();
    }
    return fallback.isEmpty() ? QVariant() : QVariant(fallback);
}

Report& Report::subreport(const QString& name)
{
    const auto it = m_subreports.find(name);
    if (it == m_subreports.end())
        throw ReportError(describe(QStringLiteral("it has no subreport \"%1\".").arg(name)));
    return *it->second;
}

QVariantMap Report::shownValues() const
{
    QVariantMap values;
    for (int i = 0; i < parameterCount(); ++i) {
        const ReportParam& param = m_def.params.at(i);
        const QVariant value = parameterValue(i);
        values.insert(param.name, value.toString());
        QDate first;
        QDate last;
        if (!value.isNull() && dayBounds(param.type, value, &first, &last)) {
            values.insert(param.name + QStringLiteral("_first"), first.toString(QStringLiteral("MM/dd/yyyy")));
            values.insert(param.name + QStringLiteral("_last"), last.toString(QStringLiteral("MM/dd/yyyy")));
        }
    }
    return values;
}

QVariantMap Report::boundValues(const ReportContext& context) const
{
    QVariantMap values;
    values.insert(QStringLiteral("session"), context.session);
    values.insert(QStringLiteral("printed"), SqlDate::bind(context.printed));
    values.insert(QStringLiteral("printed_to"), SqlDate::bind(context.printed.date().addDays(1)));
    values.insert(QStringLiteral("user"), context.user);
    for (int i = 0; i < parameterCount(); ++i) {
        const ReportParam& param = m_def.params.at(i);
        const QVariant value = parameterValue(i);
        if (value.isNull())
            throw ReportError(describe(QStringLiteral("no value was given for %1.").arg(param.name)));
        switch (param.type) {
        case ParamType::Text: {
            // A text given empty is the empty text, never NULL: a query compares it with ''.
            const QString text = value.toString();
            values.insert(param.name, text.isNull() ? QStringLiteral("") : text);
            break;
        }
        case ParamType::Integer: {
            bool ok = false;
            const int number = value.toString().trimmed().toInt(&ok);
            if (!ok)
                throw ReportError(describe(QStringLiteral("\"%1\" is not a whole number for %2.").arg(value.toString(), param.name)));
            values.insert(param.name, number);
            break;
        }
        case ParamType::Date:
        case ParamType::Period: {
            QDate first;
            QDate last;
            if (!dayBounds(param.type, value, &first, &last))
                throw ReportError(describe(QStringLiteral("\"%1\" is not a %2 for %3.")
                                               .arg(value.toString(), param.type == ParamType::Date ? QStringLiteral("date") : QStringLiteral("period"), param.name)));
            values.insert(param.name, SqlDate::bind(first));
            values.insert(param.name + QStringLiteral("_from"), SqlDate::bind(first));
            values.insert(param.name + QStringLiteral("_to"), SqlDate::bind(last.addDays(1)));
            break;
        }
        }
    }
    return values;
}

void Report::fetch(Conn& conn, const ReportContext& context)
{
    const QVariantMap values = boundValues(context);
    const PositionalStatement statement =
        positionalStatement(CountingWords::expand(QString(m_def.query).replace(QStringLiteral("{db}"), m_database), conn.engine()));
    const QVariantList bound = statement.bound(values);
    m_printed = context.printed;
    QStringList shown;
    for (int i = 0; i < parameterCount(); ++i)
        shown.append(parameterValue(i).toString());
    m_parameterLine = m_def.parameterLine ? fillText(*m_def.parameterLine, Recordset(), 0, 0, shownValues())
                                          : shown.join(QStringLiteral(", "));
    try {
        m_rows = m_def.query.isEmpty() ? Recordset() : conn.query(statement.sql, bound);
    } catch (const DbError& e) {
        throw ReportError(describe(e.description()));
    }
    for (auto& [name, sub] : m_subreports) {
        // A subreport's parameter that was given nothing and has no default takes the value of
        // the main report's parameter of the same name.
        for (int i = 0; i < sub->parameterCount(); ++i) {
            const int own = m_def.paramIndex(sub->m_def.params.at(i).name);
            if (own >= 0 && !sub->m_values.count(i) && sub->m_def.params.at(i).defaultValue.isEmpty())
                sub->m_values[i] = parameterValue(own);
        }
        sub->fetch(conn, context);
    }
}

void Report::run(Conn& conn, const ReportContext& context)
{
    {
        // One read-only transaction: the rows of the report and its subreports are of one
        // moment, and a definition (a site's own copy among them) cannot change data.
        Transaction transaction(conn, TransactionMode::ReadOnly);
        fetch(conn, context);
        transaction.commit();
    }
    m_pages = ReportLayout(*this).build();
    m_hasRun = true;
}

void Report::print(QPrinter& printer) const
{
    printer.setPageLayout(m_pages.layout);
    printer.setDocName(title());
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(describe(QStringLiteral("the printer cannot be started.")));
    for (int i = 0; i < m_pages.pageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        m_pages.paint(painter, i);
    }
    painter.end();
}

void Report::writePdf(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(describe(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString())));
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(m_pages.layout);
        pdf.setResolution(300);
        pdf.setTitle(NameText);
        pdf.setCreator(QStringLiteral("KORVIS Admission"));
        // Qt's writer sets the title alone; subject and author go into the document's metadata.
        const auto escaped = [](const QString& text) { return text.toHtmlEscaped().toUtf8(); };
        pdf.setDocumentXmpMetadata(
            "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
            "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
            "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
            "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" + escaped(NameText) + "</rdf:li></rdf:Alt></dc:title>"
            "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>" + escaped(AddressText) + "</rdf:li></rdf:Alt></dc:description>"
            "<dc:creator><rdf:Seq><rdf:li>" + escaped(UserText) + "</rdf:li></rdf:Seq></dc:creator>"
            "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>");
        QPainter painter;
        if (!painter.begin(&pdf))
            throw ReportError(describe(QStringLiteral("%1 cannot be written.").arg(path)));
        for (int i = 0; i < m_pages.pageCount(); ++i) {
            if (i > 0)
                pdf.newPage();
            m_pages.paint(painter, i);
        }
        painter.end();
    }
    if (!file.commit())
        throw ReportError(describe(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString())));
}

QList<QList<SheetCell>> Report::spreadsheetCells() const
{
    QList<QList<SheetCell>> sheet;
    sheet.append({textCell(NameText)});
    if (!AddressText.isEmpty())
        sheet.append({textCell(AddressText)});
    sheet.append({textCell(title())});
    if (!m_parameterLine.isEmpty())
        sheet.append({textCell(m_parameterLine)});
    // The printing line as the page has it: the time, and the user where the opener names one.
    QList<SheetCell> printing{textCell(QStringLiteral("Printed: ") + m_printed.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")))};
    if (!UserText.isEmpty())
        printing.append(textCell(QStringLiteral("User: ") + UserText));
    sheet.append(printing);
    sheet.append(QList<SheetCell>());
    appendSheetBody(sheet);
    return sheet;
}

void Report::appendSheetBody(QList<QList<SheetCell>>& sheet) const
{
    // Each subreport where the paper lays it out, before or after this report's own lines, an
    // empty line between them as the paper leaves a gap; as the paper, without its own title.
    const auto subreports = [&](bool after) {
        for (const ReportSubreport& sub : m_def.subreports) {
            if (sub.after != after)
                continue;
            if (after)
                sheet.append(QList<SheetCell>());
            m_subreports.at(sub.name)->appendSheetBody(sheet);
            if (!after)
                sheet.append(QList<SheetCell>());
        }
    };
    subreports(false);
    const ReportDefinition& def = m_def;
    const auto texts = [&](bool afterBody, int row) {
        for (const ReportText& text : def.texts)
            if (text.afterBody == afterBody)
                sheet.append({textCell(fillText(text.text, m_rows, row, m_rows.RecordCount(), shownValues()))});
    };
    if (def.kind == ReportKind::Text) {
        for (int row = 0; row < m_rows.RecordCount(); ++row)
            for (const ReportText& text : def.texts)
                sheet.append({textCell(fillText(text.text, m_rows, row, m_rows.RecordCount(), shownValues()))});
    } else if (def.kind == ReportKind::Cross) {
        texts(false, 0);
        const ReportCross& cross = def.cross;
        const CrossTable table(cross, m_rows);
        const bool numberRows = m_rows.isNumberColumn(m_rows.columnIndex(cross.rowField));
        sheet.append(textLine(table.lines().first()));
        for (int row = 0; row < table.rowLabels().size(); ++row) {
            QList<SheetCell> line{sheetValue(table.rowValue(row), cross.rowFormat, numberRows)};
            for (int column = 0; column < table.columnLabels().size(); ++column) {
                const std::optional<Money>& cell = table.cell(row, column);
                line.append(cell ? numberCell(*cell, table.cellText(row, column), cross.valueFormat) : textCell(cross.emptyText));
            }
            line.append(numberCell(table.rowTotal(row), table.rowTotalText(row), cross.valueFormat));
            sheet.append(line);
        }
        QList<SheetCell> totals{textCell(cross.totalHeading)};
        for (int column = 0; column < table.columnLabels().size(); ++column)
            totals.append(numberCell(table.columnTotal(column), table.columnTotalText(column), cross.valueFormat));
        totals.append(numberCell(table.grandTotal(), table.grandTotalText(), cross.valueFormat));
        sheet.append(totals);
        texts(true, m_rows.RecordCount() - 1);
    } else {
        texts(false, 0);
        appendSheetRows(sheet);
        texts(true, m_rows.RecordCount() - 1);
    }
    subreports(true);
}

void Report::appendSheetRows(QList<QList<SheetCell>>& sheet) const
{
    const ReportDefinition& def = m_def;
    // Whether a column is given as numbers is decided once for all its rows: deciding reads every
    // row of a column the driver types as text.
    QList<bool> numberColumns;
    for (int column = 0; column < m_rows.columnCount(); ++column)
        numberColumns.append(m_rows.isNumberColumn(column));
    // The page's own lines, headings and rows, cell by cell: the list's columns give the cells.
    if (def.kind == ReportKind::List && !def.columns.isEmpty()) {
        QStringList headings;
        for (const ReportColumn& c : def.columns)
            headings.append(c.heading);
        sheet.append(textLine(headings));
        int groupStart = 0;
        const int levels = int(def.groups.size());
        const auto key = [&](int row) {
            QStringList parts;
            for (const ReportGroup& g : def.groups)
                parts.append(fieldText(m_rows, row, g.field));
            return parts;
        };
        for (int row = 0; row < m_rows.RecordCount(); ++row) {
            if (levels > 0 && (row == 0 || key(row) != key(row - 1))) {
                if (row > 0 && !def.groups.last().footer.isEmpty())
                    sheet.append({textCell(fillText(def.groups.last().footer, m_rows, row - 1, row - groupStart))});
                groupStart = row;
                for (const ReportGroup& g : def.groups)
                    sheet.append({textCell(fillText(g.header, m_rows, row, 0))});
            }
            QList<SheetCell> cells;
            for (const ReportColumn& c : def.columns) {
                const int column = m_rows.columnIndex(c.field);
                cells.append(sheetValue(m_rows.rows().at(row).at(column), c.format, numberColumns.value(column), c.nullText));
            }
            sheet.append(cells);
        }
        if (levels > 0 && m_rows.RecordCount() > 0 && !def.groups.last().footer.isEmpty())
            sheet.append({textCell(fillText(def.groups.last().footer, m_rows, m_rows.RecordCount() - 1, m_rows.RecordCount() - groupStart))});
    } else {
        for (int row = 0; row < m_rows.RecordCount(); ++row) {
            for (const ReportField& f : def.fields) {
                const int column = m_rows.columnIndex(f.field);
                sheet.append({textCell(f.label), sheetValue(m_rows.rows().at(row).at(column), f.format, numberColumns.value(column),
                                                            f.nullText)});
            }
        }
    }
    const TotalLines totals = totalLines(def, m_rows);
    if (totals.anySum) {
        QList<SheetCell> line;
        for (const std::optional<SheetCell>& sum : totals.sums)
            line.append(sum.value_or(SheetCell()));
        if (!totals.label.isEmpty())
            line.first() = textCell(totals.label);
        sheet.append(line);
    }
    for (const auto& [label, value] : totals.apart)
        sheet.append({textCell(label), value});
}

QList<QStringList> Report::spreadsheetRows() const
{
    QList<QStringList> rows;
    for (const QList<SheetCell>& line : spreadsheetCells()) {
        QStringList texts;
        for (const SheetCell& cell : line)
            texts.append(cell.text);
        rows.append(texts);
    }
    return rows;
}

void Report::exportSpreadsheet(const QString& path) const
{
    const QFileInfo target(path);
    // Written beside the target under a name of its own, then renamed over it: an export that
    // fails half-way leaves the earlier one whole.
    QTemporaryFile part(target.absoluteDir().filePath(QStringLiteral(".%1-XXXXXX.part").arg(target.completeBaseName())));
    if (!part.open())
        throw ReportError(describe(QStringLiteral("%1 cannot be written: %2").arg(path, part.errorString())));
    part.close();
    const QByteArray partName = QFile::encodeName(part.fileName());

    lxw_workbook* workbook = workbook_new(partName.constData());
    if (!workbook)
        throw ReportError(describe(QStringLiteral("%1 cannot be written.").arg(path)));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    // The paper's formats in the sheet's words; a plain number keeps the sheet's general one.
    std::map<ValueFormat, lxw_format*> numberFormats;
    for (const auto& [format, words] : {std::pair{ValueFormat::Money, "#,##0.00"}, std::pair{ValueFormat::Number, "0.00"},
                                        std::pair{ValueFormat::Date, "mm/dd/yyyy"}, std::pair{ValueFormat::Time, "hh:mm AM/PM"},
                                        std::pair{ValueFormat::DateTime, "mm/dd/yyyy hh:mm AM/PM"}}) {
        lxw_format* written = workbook_add_format(workbook);
        format_set_num_format(written, words);
        numberFormats.emplace(format, written);
    }
    const QList<QList<SheetCell>> rows = spreadsheetCells();
    // The header lines, above the first empty line, in bold.
    const int headingRow = int(std::find_if(rows.cbegin(), rows.cend(), [](const QList<SheetCell>& line) { return line.isEmpty(); })
                               - rows.cbegin()) + 1;
    lxw_error failure = LXW_NO_ERROR;
    for (int r = 0; r < rows.size() && failure == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < rows.at(r).size() && failure == LXW_NO_ERROR; ++c) {
            const SheetCell& cell = rows.at(r).at(c);
            const lxw_row_t row = lxw_row_t(r);
            const lxw_col_t column = lxw_col_t(c);
            lxw_format* format = numberFormats.count(cell.format) ? numberFormats.at(cell.format) : nullptr;
            switch (cell.kind) {
            case SheetCell::Kind::Number:
                // Exact to its four decimals; the sheet keeps a double, as every spreadsheet does.
                failure = worksheet_write_number(sheet, row, column, cell.number.toString(4).toDouble(), format);
                break;
            case SheetCell::Kind::Moment: {
                const QDate day = cell.moment.date();
                const QTime time = cell.moment.time();
                lxw_datetime moment{day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
                failure = worksheet_write_datetime(sheet, row, column, &moment, format);
                break;
            }
            case SheetCell::Kind::Text: {
                const QByteArray text = cell.text.toUtf8();
                failure = worksheet_write_string(sheet, row, column, text.constData(), r < headingRow ? bold : nullptr);
                break;
            }
            }
        }
    }
    const lxw_error closed = workbook_close(workbook);
    if (failure == LXW_NO_ERROR)
        failure = closed;
    if (failure != LXW_NO_ERROR)
        throw ReportError(describe(QStringLiteral("%1 cannot be written: %2").arg(path, QString::fromUtf8(lxw_strerror(failure)))));
    // Readable as any file the user saves, not private as a temporary file is made.
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(partName.toStdString()), std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error)
        throw ReportError(describe(QStringLiteral("%1 cannot be written: %2").arg(path, QString::fromStdString(error.message()))));
}
