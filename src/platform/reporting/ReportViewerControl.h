#pragma once

#include "platform/ui/LaidOutControls.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
class Report;

// The report viewer: a laid-out report's pages on screen at a zoom, with page navigation,
// the group tree where the caller asks for it, and the buttons Print (the printer chosen
// through the prompt seam), Save as PDF and Export (the report's own spreadsheet export,
// the file asked for, unless a window takes the button over). Its buttons, pages and tree are
// its own parts, which a window's reset leaves to it.
class ReportViewerControl : public QWidget
{
    Q_OBJECT
    LAID_OUT_WHOLE
public:
    explicit ReportViewerControl(QWidget* parent = nullptr);
    ~ReportViewerControl() override;

    // The report to show; it must have run.
    void setReportSource(std::shared_ptr<Report> report);
    const std::shared_ptr<Report>& reportSource() const { return m_report; }

    // 1 fits the page's width to the control; any other level is a percentage.
    void Zoom(int level);
    int zoomLevel() const { return m_zoomLevel; }

    void setDisplayGroupTree(bool shown);
    void setEnableGroupTree(bool enabled);
    bool groupTreeShown() const;

    // Shows the first page.
    void ViewReport();
    // Prints every page on the printer the clerk chooses (the choice starts from the printer set
    // up for the session); false when the choice was cancelled.
    bool PrintReport();
    // Asks for a file and writes the report as PDF there.
    void SaveAsPdf();
    // The export button: the handler a window gave, or the control's own export to a file asked for.
    void setExportHandler(std::function<void()> handler) { m_exportHandler = std::move(handler); }
    void ExportReport();

    int currentPage() const { return m_page; }
    int pageCount() const;
    void showPage(int page);

    QPushButton* cmdPrint;
    QPushButton* cmdSavePdf;
    QPushButton* cmdExport;
    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QLabel* lblPage;
    QComboBox* cboZoom;
    QTreeWidget* tvwGroups;

protected:
    // The page fitted to the width follows the visible area's width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageView;
    void refresh();
    void fillGroupTree();
    double zoomFactor() const;

    std::shared_ptr<Report> m_report;
    std::function<void()> m_exportHandler;
    QScrollArea* m_scroll;
    PageView* m_view;
    int m_page = 0;
    int m_zoomLevel = 1;
};
