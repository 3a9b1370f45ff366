#include "platform/ui/FontFit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The controls whose size hint is their text in their font. A push button's is not (the style
// gives it a least width), nor a text box's (a number of characters, whatever it holds).
bool sizedByText(const QWidget& control)
{
    return qobject_cast<const QLabel*>(&control) || qobject_cast<const QRadioButton*>(&control)
           || qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control);
}

int neededWidth(const QWidget& control)
{
    return sizedByText(control) ? control.sizeHint().width() : control.width();
}

int rightOf(const QRect& r) { return r.x() + r.width(); }

// One control of a row, and where the old layout put it.
struct Cell
{
    QWidget* control;
    QRect laidOut;
};

// How far right a control's column must move for the control to keep its laid-out distance
// from the one before it, as that one now stands. A caption laid out over the box after it kept
// clear of it by its shortness: its text is what keeps clear.
int pushOf(const Cell& before, const Cell& cell)
{
    const int distance = std::max(0, cell.laidOut.x() - rightOf(before.laidOut));
    return before.control->x() + neededWidth(*before.control) + distance - cell.laidOut.x();
}

// The control in its column, as wide and as tall as its text needs; a caption before it that
// was laid out over it ends where it begins.
void place(const Cell& cell, int shift, const Cell* before)
{
    QWidget& control = *cell.control;
    QSize size = cell.laidOut.size();
    if (sizedByText(control))
        size = size.expandedTo(control.sizeHint());
    const int top = std::max(0, cell.laidOut.y() - (size.height() - cell.laidOut.height()) / 2);
    control.setGeometry(cell.laidOut.x() + shift, top, size.width(), size.height());
    if (before && rightOf(before->control->geometry()) > control.x())
        before->control->resize(std::max(neededWidth(*before->control), control.x() - before->control->x()),
                                before->control->height());
}

} // namespace

int fitColumns(std::initializer_list<std::initializer_list<QWidget*>> rows)
{
    std::vector<std::vector<Cell>> grid;
    size_t columns = 0;
    int laidReach = 0;
    for (const auto& row : rows) {
        std::vector<Cell>& cells = grid.emplace_back();
        for (QWidget* control : row)
            cells.push_back({control, control->geometry()});
        columns = std::max(columns, cells.size());
        if (!cells.empty())
            laidReach = std::max(laidReach, rightOf(cells.back().laidOut));
    }
    int shift = 0;
    int reach = 0;
    for (size_t column = 0; column < columns; ++column) {
        for (const std::vector<Cell>& cells : grid)
            if (column > 0 && column < cells.size())
                shift = std::max(shift, pushOf(cells[column - 1], cells[column]));
        for (const std::vector<Cell>& cells : grid) {
            if (column >= cells.size())
                continue;
            place(cells[column], shift, column > 0 ? &cells[column - 1] : nullptr);
            if (column + 1 == cells.size())
                reach = std::max(reach, rightOf(cells[column].control->geometry()));
        }
    }
    return std::max(0, reach - laidReach);
}

void widenBy(QWidget& container, int by, std::initializer_list<QWidget*> following, std::initializer_list<QWidget*> across)
{
    if (by <= 0)
        return;
    const QSize size(container.width() + by, container.height());
    // A window of fixed size keeps it fixed.
    if (container.minimumWidth() == container.maximumWidth())
        container.setFixedSize(size);
    else
        container.resize(size);
    for (QWidget* control : following)
        control->move(control->x() + by, control->y());
    for (QWidget* control : across)
        control->resize(control->width() + by, control->height());
}
