/*
 * Reads the first sheet of an .xlsx file by piping three of its XML parts through the unzip
 * command and turns each cell into a SpreadsheetCell keyed by row and column. The shared strings
 * and the style number formats are read first, because sheet cells refer to both by index. The
 * sheet walk starts a fresh cell at each `c` start tag, takes its value from a `v` or `t` element,
 * and stores the cell at the end tag. shown() then renders a number as its format would show it.
 */
#include "SpreadsheetFile.h"

#include "platform/sql/Money.h"

#include <QDateTime>
#include <QList>
#include <QProcess>
#include <QXmlStreamReader>

#include <cmath>
#include <stdexcept>

namespace {

QByteArray unzipped(const QString& path, const QString& part)
{
    QProcess unzip;
    // `-p` makes unzip write the part to standard output rather than to disk. A run that takes
    // longer than 30 seconds, crashes or exits non-zero throws, with unzip's error output in the
    // message.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, part});
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("unzip could not read %1 of %2: %3")
                                     .arg(part, path, QString::fromLocal8Bit(unzip.readAllStandardError()))
                                     .toStdString());
    return unzip.readAllStandardOutput();
}

QStringList sharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // Each `si` opens a new entry, and every `t` inside it is appended to that entry, so an
        // entry split into runs "ab" and "c" reads "abc". A `t` before any `si` is skipped.
        if (reader.isStartElement() && reader.name() == QLatin1String("si"))
            strings.append(QString());
        else if (reader.isStartElement() && reader.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += reader.readElementText();
    }
    return strings;
}

// The number format of each style, by the style's index: the sheet's own formats and the few
// built-in ones a number may be given.
QList<QString> styleFormats(const QByteArray& xml)
{
    // Built-in ids 1 to 4 are preset, and a `numFmt` with the same id replaces one of them. Any
    // other id that the file does not define yields an empty format, which is the general one.
    QMap<int, QString> formats{{1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}, {3, QStringLiteral("#,##0")},
                               {4, QStringLiteral("#,##0.00")}};
    QList<QString> styles;
    bool inCellStyles = false;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("numFmt"))
            formats.insert(reader.attributes().value(QLatin1String("numFmtId")).toInt(),
                           reader.attributes().value(QLatin1String("formatCode")).toString());
        else if (reader.isStartElement() && reader.name() == QLatin1String("cellXfs"))
            inCellStyles = true;
        else if (reader.isEndElement() && reader.name() == QLatin1String("cellXfs"))
            inCellStyles = false;
        else if (inCellStyles && reader.isStartElement() && reader.name() == QLatin1String("xf"))
            styles.append(formats.value(reader.attributes().value(QLatin1String("numFmtId")).toInt()));
    }
    return styles;
}

// "C12" as row 11, column 2.
std::pair<int, int> cellAt(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    // For example, "AB7": A gives 1, then B gives 1*26+2=28, so the column is 27 and the row is 6,
    // both counted from 0.
    for (; i < reference.size() && reference.at(i).isLetter(); ++i)
        column = column * 26 + (reference.at(i).toUpper().unicode() - 'A' + 1);
    return {reference.mid(i).toInt() - 1, column - 1};
}

} // namespace

QString SpreadsheetCell::shown() const
{
    if (!isNumber())
        return value;
    // A number counts as a day or moment only when its format holds "yyyy" or "hh:mm".
    if (numberFormat.contains(QLatin1String("yyyy")) || numberFormat.contains(QLatin1String("hh:mm"))) {
        // Days since the sheet's day 0, 30 December 1899 (for any day after February 1900).
        const QDateTime at = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)
                                 .addMSecs(std::llround(value.toDouble() * 24 * 60 * 60 * 1000));
        // In a Qt format "mm" means minutes, so only the "mm/dd/yyyy" date part is rewritten to
        // month "MM", leaving "hh:mm" as minutes. "AM/PM" becomes Qt's "AP".
        return at.toString(QString(numberFormat).replace(QLatin1String("mm/dd/yyyy"), QLatin1String("MM/dd/yyyy"))
                               .replace(QLatin1String("AM/PM"), QLatin1String("AP")));
    }
    // The two amount formats apply only when the value parses as Money; a value that does not
    // parse, or any other format, is returned as written.
    const std::optional<Money> amount = Money::parse(value);
    if (amount && numberFormat == QLatin1String("#,##0.00"))
        return amount->toString(2, true);
    if (amount && numberFormat == QLatin1String("0.00"))
        return amount->toString(2);
    return value;
}

SpreadsheetFile::SpreadsheetFile(const QString& path)
{
    // These two lookups are read before the sheet because its cells index into them.
    const QStringList strings = sharedStrings(unzipped(path, QStringLiteral("xl/sharedStrings.xml")));
    const QList<QString> formats = styleFormats(unzipped(path, QStringLiteral("xl/styles.xml")));
    QXmlStreamReader reader(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    std::pair<int, int> at;
    SpreadsheetCell cell;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("c")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            at = cellAt(attributes.value(QLatin1String("r")));
            cell = SpreadsheetCell();
            cell.type = attributes.value(QLatin1String("t")).toString();
            // A cell without an `s` attribute reads index 0, the first cell style's format.
            cell.numberFormat = formats.value(attributes.value(QLatin1String("s")).toInt());
        } else if (reader.isStartElement() && (reader.name() == QLatin1String("v") || reader.name() == QLatin1String("t"))) {
            cell.value = reader.readElementText();
            if (cell.type == QLatin1String("s"))
                cell.value = strings.value(cell.value.toInt());
        } else if (reader.isEndElement() && reader.name() == QLatin1String("c")) {
            // The cell is stored at its end tag, so a cell with no value is still stored, with an
            // empty value.
            m_rows[at.first][at.second] = cell;
        }
    }
    if (reader.hasError())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, reader.errorString()).toStdString());
}

int SpreadsheetFile::rowStartingWith(const QString& text) const
{
    // m_rows is ordered by row, so the lowest matching row wins. A row with no column 0 compares
    // as an empty cell.
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        if (it.value().value(0).value == text)
            return it.key();
    return -1;
}
