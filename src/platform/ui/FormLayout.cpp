/*
 * Helpers the ported windows share: twips turned into pixel rectangles, fonts, the band colours,
 * and a palette setter that makes a widget paint its own background.
 */
#include "platform/ui/FormLayout.h"

#include <QPalette>
#include <QWidget>

QRect twips(int left, int top, int width, int height)
{
    // Each value is divided on its own and truncated, so a left of 1000 twips lands at pixel 66.
    return {left / 15, top / 15, width / 15, height / 15};
}

QFont makeFont(const QString& family, qreal points, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QColor bandBlue()
{
    return {16, 97, 156};
}

QColor filterOffGrey()
{
    return {224, 224, 224};
}

void paintBand(QWidget& widget, const QColor& background, const QColor& text)
{
    widget.setAutoFillBackground(true);
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    widget.setPalette(colours);
}
