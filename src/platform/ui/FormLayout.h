#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

// What the windows ported from the old layouts share: positions in twips, fonts by family and
// points, and the dark blue band of the intake windows.

// The old windows were laid out in twips; 15 twips make a pixel at the usual 96 dpi.
QRect twips(int left, int top, int width, int height);

QFont makeFont(const QString& family, qreal points, bool bold, bool italic = false);

// The blue of the bands across the intake windows and the lookup dialog.
QColor bandBlue();

// The grey behind a search filter that is switched off.
QColor filterOffGrey();

// Gives the widget a background of its own (a label or frame is otherwise transparent) and
// the colour of its text.
void paintBand(QWidget& widget, const QColor& background, const QColor& text);
