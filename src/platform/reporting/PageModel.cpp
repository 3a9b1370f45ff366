#include "platform/reporting/PageModel.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>

QString PageModel::pageText(int page) const
{
    if (page < 0 || page >= pages.size())
        return {};
    // Runs whose tops lie within half a millimetre form one line of the page.
    std::map<long, QList<const PageText*>> lines;
    for (const PageText& run : pages.at(page).texts) {
        const long key = std::lround(run.rect.top() * 2);
        lines[key].append(&run);
    }
    QStringList result;
    for (auto& [top, runs] : lines) {
        std::sort(runs.begin(), runs.end(), [](const PageText* a, const PageText* b) { return a->rect.left() < b->rect.left(); });
        QStringList parts;
        for (const PageText* run : runs)
            parts.append(run->text);
        result.append(parts.join(QStringLiteral("  ")));
    }
    return result.join(QLatin1Char('\n'));
}

void PageModel::paint(QPainter& painter, int page, double zoom) const
{
    if (page < 0 || page >= pages.size())
        return;
    const ReportPage& p = pages.at(page);
    const double perMm = painter.device()->logicalDpiX() / 25.4 * zoom;
    const auto toDevice = [perMm](const QRectF& mm) {
        return QRectF(mm.left() * perMm, mm.top() * perMm, mm.width() * perMm, mm.height() * perMm);
    };

    painter.save();
    painter.setPen(QPen(Qt::black, std::max(1.0, 0.2 * perMm)));
    for (const PageLine& line : p.lines)
        painter.drawLine(QLineF(line.line.p1() * perMm, line.line.p2() * perMm));
    for (const PagePicture& picture : p.pictures)
        painter.drawImage(toDevice(picture.rect), picture.image);
    for (const PageText& run : p.texts) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // Point sizes are of the page; the device's resolution turns them into its pixels.
        font.setPixelSize(std::max(1, int(std::lround(run.pointSize / 72.0 * 25.4 * perMm))));
        font.setBold(run.bold);
        painter.setFont(font);
        // Drawn whole, never elided: the layout gave every text a box it fits, at the resolutions
        // pages are printed at, going on over more lines where it needed them.
        painter.drawText(toDevice(run.rect), int(run.alignment | Qt::AlignVCenter) | Qt::TextSingleLine, run.text);
    }
    painter.restore();
}
