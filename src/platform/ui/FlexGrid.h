#pragma once

#include <initializer_list>

class QTableWidget;
class Recordset;

// A grid bound to a result as the old flex grid was: a narrow fixed column without data first,
// then every column of the result in its order, under its name. The grid's rows are the
// result's rows; the current cell is left to the caller.
void bindFlexGrid(QTableWidget& grid, const Recordset& rows);
// The widths in twips from the fixed column on; columns beyond the list keep theirs.
void setFlexColumnWidths(QTableWidget& grid, std::initializer_list<int> twips);
