#pragma once

#include <QStringList>

class QWidget;

// What a clerk can see of every control of a window, one line a control, named by its place in
// the window ("Frame1/QLineEdit:txtName" or "Frame1/QLineEdit[2]"): enabled, shown, colours and
// font, and its value (text, check, items and selection, rows of a grid, pages of a tab control,
// date and time, picture). Two windows of one class laid out alike give the same lines.
QStringList ControlStates(const QWidget& window);

// The lines in which two descriptions differ, each "control: first | second", for a failure
// message; empty when they are the same.
QStringList DifferingStates(const QStringList& first, const QStringList& second);

// Changes every control of the window as a clerk or the window's code could: types into every
// box, ticks every check and option, picks the last item of every list, adds a row to every grid,
// moves every tab control to its last page, moves every picker a day on, and disables, hides and
// colours every control. No handler runs.
void ScribbleOverControls(QWidget& window);
