#pragma once

#include <QStringList>

class QWidget;

// What a window shows only in part, measured with the font each control is drawn with: a
// label's or a button's caption wider or taller than its control, a date box too narrow for
// the widest date of its format, such a control covered by a neighbour or reaching past its
// frame or window. One line per fault, naming the control, its text and what it needs.
QStringList cutTexts(const QWidget& window);
