/*
 * Shows a report's laid-out pages on screen, with a button bar above a splitter that holds the
 * group tree and a scrolled page view. PageView paints the control's current page straight from
 * m_report at zoomFactor(). refresh() brings the page label, the button states and the view's size
 * up to date, and every change of report, page or zoom ends in it. Zoom level 1 fits the page to
 * the viewport's width, so a viewport resize at that level triggers another refresh. Print, Save
 * as PDF and Export pass the report to the printer or to a file the clerk chooses.
 */
#include "platform/reporting/ReportViewerControl.h"

#include "platform/reporting/DesktopFolder.h"

#include "platform/reporting/Report.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/Printers.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QDir>
#include <QTreeWidget>
#include <QVBoxLayout>

// One page painted at the control's zoom.
class ReportViewerControl::PageView : public QWidget
{
public:
    // Reads the control's report, page and zoom through this reference on every size and paint, so
    // it holds no state of its own.
    explicit PageView(ReportViewerControl& control) : m_control(control) {}

    QSize pageSize() const
    {
        if (!m_control.m_report)
            return {};
        const QSizeF mm = m_control.m_report->pages().layout.fullRect(QPageLayout::Millimeter).size();
        // Pixels per millimetre at the current zoom: for example, 96 dpi at 100% gives 96 / 25.4 ≈
        // 3.78, so an A4 width of 210 mm is about 793 px.
        const double perMm = logicalDpiX() / 25.4 * m_control.zoomFactor();
        return QSize(int(mm.width() * perMm), int(mm.height() * perMm));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Everything outside the page keeps the palette's mid colour, and the page itself is then
        // filled white beneath the painted content.
        painter.fillRect(rect(), palette().color(QPalette::Mid));
        if (!m_control.m_report)
            return;
        painter.fillRect(QRect(QPoint(0, 0), pageSize()), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_control.m_report->pages().paint(painter, m_control.m_page, m_control.zoomFactor());
    }

private:
    ReportViewerControl& m_control;
};

ReportViewerControl::ReportViewerControl(QWidget* parent)
    : QWidget(parent)
    , cmdPrint(new QPushButton(QStringLiteral("Print"), this))
    , cmdSavePdf(new QPushButton(QStringLiteral("Save as PDF"), this))
    , cmdExport(new QPushButton(QStringLiteral("Export"), this))
    , cmdFirst(new QPushButton(QStringLiteral("|<"), this))
    , cmdPrevious(new QPushButton(QStringLiteral("<"), this))
    , cmdNext(new QPushButton(QStringLiteral(">"), this))
    , cmdLast(new QPushButton(QStringLiteral(">|"), this))
    , lblPage(new QLabel(this))
    , cboZoom(new QComboBox(this))
    , tvwGroups(new QTreeWidget(this))
    , m_scroll(new QScrollArea(this))
    , m_view(new PageView(*this))
{
    // The item's data is the zoom level that Zoom() receives: 1 means fit to width, and any other
    // value is the percentage itself.
    cboZoom->addItem(QStringLiteral("Page Width"), 1);
    for (int percent : {50, 75, 100, 150, 200})
        cboZoom->addItem(QStringLiteral("%1%").arg(percent), percent);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrint, cmdSavePdf, cmdExport, cmdFirst, cmdPrevious, lblPage,
                                                       cmdNext, cmdLast, cboZoom})
        bar->addWidget(w);
    bar->addStretch();

    tvwGroups->setHeaderHidden(true);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    // The filter lets the fit-to-width zoom follow the viewport's width as the window or splitter
    // changes.
    m_scroll->viewport()->installEventFilter(this);
    auto* split = new QSplitter(this);
    split->addWidget(tvwGroups);
    split->addWidget(m_scroll);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    connect(cmdPrint, &QPushButton::clicked, this, FormBase::guard([this] { PrintReport(); }));
    connect(cmdSavePdf, &QPushButton::clicked, this, FormBase::guard([this] { SaveAsPdf(); }));
    connect(cmdExport, &QPushButton::clicked, this, FormBase::guard([this] { ExportReport(); }));
    // showPage clamps its argument, so Previous on the first page or Next on the last one stays on
    // that page.
    connect(cmdFirst, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(cboZoom, &QComboBox::activated, this, [this](int index) { Zoom(cboZoom->itemData(index).toInt()); });
    connect(tvwGroups, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, Qt::UserRole).toInt()); });
    connect(tvwGroups, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showPage(item->data(0, Qt::UserRole).toInt()); });
    // The tree starts hidden and disabled until the caller turns it on.
    setDisplayGroupTree(false);
    setEnableGroupTree(false);
    refresh();
}

ReportViewerControl::~ReportViewerControl() = default;

void ReportViewerControl::setReportSource(std::shared_ptr<Report> report)
{
    m_report = std::move(report);
    m_page = 0;
    fillGroupTree();
    refresh();
}

int ReportViewerControl::pageCount() const
{
    return m_report ? m_report->pages().pageCount() : 0;
}

void ReportViewerControl::Zoom(int level)
{
    // Any level of 1 or below, such as 0 or -5, becomes fit-to-width. A level with no matching
    // combo item leaves the combo's selection unchanged.
    m_zoomLevel = level <= 1 ? 1 : level;
    const int at = cboZoom->findData(m_zoomLevel);
    if (at >= 0)
        cboZoom->setCurrentIndex(at);
    refresh();
}

double ReportViewerControl::zoomFactor() const
{
    if (m_zoomLevel != 1 || !m_report)
        return m_zoomLevel / 100.0;
    // Fit the page's width to the visible area.
    const double pageMm = m_report->pages().layout.fullRect(QPageLayout::Millimeter).width();
    // The width uses the viewport less 4 pixels, and never less than 100. For example, an 800 px
    // viewport and an A4 page at 96 dpi give 796 / 793.7 ≈ 1.003.
    const double available = std::max(100, m_scroll->viewport()->width() - 4);
    return available / (pageMm * m_view->logicalDpiX() / 25.4);
}

void ReportViewerControl::setDisplayGroupTree(bool shown)
{
    tvwGroups->setVisible(shown);
}

void ReportViewerControl::setEnableGroupTree(bool enabled)
{
    tvwGroups->setEnabled(enabled);
}

bool ReportViewerControl::groupTreeShown() const
{
    return !tvwGroups->isHidden();
}

void ReportViewerControl::fillGroupTree()
{
    tvwGroups->clear();
    if (!m_report)
        return;
    // open[i] is the latest item at level i. Resizing to the group's level drops the deeper
    // entries and pads with null pointers when the level jumps. For example, the levels 0, 2 leave
    // a null at level 1, so the level-2 group goes to the top level.
    QList<QTreeWidgetItem*> open;   // the latest item of each level
    for (const PageGroup& group : m_report->pages().groups) {
        auto* item = new QTreeWidgetItem(QStringList{group.text});
        // The first page of the group, which a click or an activation passes to showPage.
        item->setData(0, Qt::UserRole, group.page);
        open.resize(group.level);
        if (group.level == 0 || open.isEmpty() || !open.value(group.level - 1))
            tvwGroups->addTopLevelItem(item);
        else
            open.at(group.level - 1)->addChild(item);
        open.append(item);
    }
}

void ReportViewerControl::ViewReport()
{
    showPage(0);
}

void ReportViewerControl::showPage(int page)
{
    // With no pages the range collapses to 0..0, so the current page is 0.
    m_page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    refresh();
}

void ReportViewerControl::refresh()
{
    const int count = pageCount();
    lblPage->setText(count > 0 ? QStringLiteral("Page %1 of %2").arg(m_page + 1).arg(count) : QString());
    cmdFirst->setEnabled(m_page > 0);
    cmdPrevious->setEnabled(m_page > 0);
    cmdNext->setEnabled(m_page + 1 < count);
    cmdLast->setEnabled(m_page + 1 < count);
    for (QPushButton* b : {cmdPrint, cmdSavePdf, cmdExport})
        b->setEnabled(m_report != nullptr);
    // pageSize() is empty when there is no report, so the view is kept at least 1×1.
    m_view->resize(m_view->pageSize().expandedTo(QSize(1, 1)));
    m_view->update();
}

bool ReportViewerControl::eventFilter(QObject* watched, QEvent* event)
{
    // Only the fit-to-width zoom depends on the viewport's width, so the percentage levels ignore
    // resizes. The event still goes on to the base filter.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoomLevel == 1)
        refresh();
    return QWidget::eventFilter(watched, event);
}

bool ReportViewerControl::PrintReport()
{
    if (!m_report)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // The printer takes the report's own page layout, so the paper size, orientation and margins
    // match the pages as they were laid out.
    printer.setPageLayout(m_report->pages().layout);
    printer.setDocName(m_report->title());
    if (!choosePrinterForJob(printer))
        return false;
    m_report->print(printer);
    return true;
}

void ReportViewerControl::SaveAsPdf()
{
    if (!m_report)
        return;
    // Offers a file on the desktop named after the definition's name, and an empty returned path
    // writes nothing.
    const QString offered = QDir(DesktopFolder()).filePath(m_report->definition().name + QStringLiteral(".pdf"));
    const QString path = prompt().chooseSaveFile(QStringLiteral("Save as PDF"), offered, QStringLiteral("PDF files (*.pdf)"));
    if (!path.isEmpty())
        m_report->writePdf(path);
}

void ReportViewerControl::ExportReport()
{
    // A handler set by a window replaces the built-in export entirely and runs even when no report
    // is set.
    if (m_exportHandler) {
        m_exportHandler();
        return;
    }
    if (!m_report)
        return;
    const QString offered = QDir(DesktopFolder()).filePath(m_report->definition().name + QStringLiteral(".xlsx"));
    const QString path = prompt().chooseSaveFile(QStringLiteral("Export Report"), offered,
                                                 QStringLiteral("Excel workbooks (*.xlsx)"));
    if (!path.isEmpty())
        m_report->exportSpreadsheet(path);
}
