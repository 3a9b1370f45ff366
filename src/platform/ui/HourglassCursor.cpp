/*
 * Each guard pushes an override cursor when made and pops it when destroyed, so nested guards
 * restore through Qt's override cursor stack.
 */
#include "platform/ui/HourglassCursor.h"

#include <QApplication>

HourglassCursor::HourglassCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassCursor::~HourglassCursor()
{
    QApplication::restoreOverrideCursor();
}

ArrowCursor::ArrowCursor()
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

ArrowCursor::~ArrowCursor()
{
    QApplication::restoreOverrideCursor();
}
