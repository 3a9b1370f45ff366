#pragma once

#include "platform/ui/ControlArray.h"

#include <QColor>
#include <QRadioButton>

// The option buttons of one control array form one group, as the old option buttons of one
// frame did: selecting one clears the others, and a program may leave none selected (Qt's own
// exclusive buttons cannot be cleared). Each array sits in a parent widget of its own, so Qt's
// auto-exclusion keeps the groups apart.

// Selects the option; selecting one already selected still counts as the program's choice.
void selectOption(ControlArray<QRadioButton>& options, int index);
// Leaves no option of the array selected, without running any handler.
void clearOptions(ControlArray<QRadioButton>& options);
// The index of the selected option; -1 when none is.
int selectedOption(const ControlArray<QRadioButton>& options);

// The colour a control writes its text in (the old ForeColor).
void setForeColor(QWidget* control, const QColor& color);
QColor foreColor(const QWidget* control);
