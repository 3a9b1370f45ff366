#pragma once

#include <initializer_list>

class QWidget;

// The old layouts were measured in the fonts of the machines they were made on, and this one
// may draw wider (a family it lacks is drawn in another): a caption or a date laid out to the
// pixel shows cut. These fit the laid-out controls to the fonts they are drawn with.

// Fits rows of controls whose columns line up: every caption (label, option, check box) and
// every date or number box at least as wide and as tall as its text needs in its font, taller
// about its middle; every column moved right as far as needed for each of its controls to keep
// its laid-out distance from the control before it in its row (a caption laid out over the box
// after it is cut back to that box, its text whole). Other controls keep their size and move
// with their column. Answers how much further right the rows now reach.
int fitColumns(std::initializer_list<std::initializer_list<QWidget*>> rows);

// Widens a window or frame by `by` pixels (nothing when it is not above 0): the controls in
// `following` move right with its edge, the lines and bands in `across` stretch with it.
void widenBy(QWidget& container, int by, std::initializer_list<QWidget*> following = {},
             std::initializer_list<QWidget*> across = {});
