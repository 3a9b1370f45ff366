#include "ShippedReports.h"

#include "platform/reporting/CrossTable.h"
#include "platform/reporting/Report.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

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

QStringList cutTexts(const Report& report)
{
    // Measured at the resolutions the pages are painted at (the layout's 10 pixels to the
    // millimetre, the PDF's 300 and a printer's 600 dots an inch), the widest counting: whole
    // pixel sizes make a font a little wider at one than at another.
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
            double widthMm = 0;
            for (const double perMm : {10.0, 300 / 25.4, 600 / 25.4}) {
                QFont font(QStringLiteral("DejaVu Sans"));
                font.setPixelSize(std::max(1, int(std::lround(run.pointSize / 72.0 * 25.4 * perMm))));
                font.setBold(run.bold);
                widthMm = std::max(widthMm, QFontMetricsF(font).horizontalAdvance(run.text) / perMm);
            }
            if (widthMm > run.rect.width())
                cut.append(QStringLiteral("page %1: \"%2\" needs %3 mm, has %4 mm")
                               .arg(page + 1)
                               .arg(run.text)
                               .arg(widthMm, 0, 'f', 1)
                               .arg(run.rect.width(), 0, 'f', 1));
        }
    }
    return cut;
}

} // namespace ShippedReports
