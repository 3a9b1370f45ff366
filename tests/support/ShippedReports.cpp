#include "ShippedReports.h"

#include "platform/reporting/CrossTable.h"
#include "platform/reporting/Report.h"

namespace ShippedReports {

QString path(const QString& name)
{
    return QStringLiteral(SHIPPED_REPORTS "/%1.rpt").arg(name);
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

} // namespace ShippedReports
