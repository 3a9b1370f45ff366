#pragma once

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

class QPainter;

// A laid-out report: pages of positioned text runs, lines and pictures, in millimetres from
// the page's top left corner. The screen, the printer and the PDF all paint this one model;
// tests read it back as text.
struct PageText
{
    QRectF rect;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool bold = false;
    double pointSize = 9;
};

struct PageLine
{
    QLineF line;
};

struct PagePicture
{
    QRectF rect;
    QImage image;
};

struct ReportPage
{
    QList<PageText> texts;
    QList<PageLine> lines;
    QList<PagePicture> pictures;
};

// A group's header as the group tree lists it: its level, its text and the page it begins on.
struct PageGroup
{
    int level = 0;
    QString text;
    int page = 0;
};

struct PageModel
{
    QPageLayout layout;
    QList<ReportPage> pages;
    QList<PageGroup> groups;

    int pageCount() const { return int(pages.size()); }
    // The page's text runs, one line of text per line of the page (runs whose tops meet),
    // left to right, two blanks between runs.
    QString pageText(int page) const;
    // Paints one page on a painter whose device is the page (printer, PDF) or a picture of it
    // (the screen), scaled by the device's resolution; `zoom` 1 is the page's true size.
    void paint(QPainter& painter, int page, double zoom = 1) const;
};
