/*
 * Helpers for the radio buttons of a control array and for a control's text colour. A group is
 * cleared by unchecking each checked button with its auto-exclusion briefly off and its signals
 * blocked.
 */
#include "platform/ui/OptionButtons.h"

#include <QSignalBlocker>

void selectOption(ControlArray<QRadioButton>& options, int index)
{
    options[index].setChecked(true);
}

void clearOptions(ControlArray<QRadioButton>& options)
{
    for (QRadioButton& option : options) {
        if (!option.isChecked())
            continue;
        const QSignalBlocker quiet(&option);
        // Qt will not uncheck the checked button of an auto-exclusive group, so exclusion is off
        // only while this one is unchecked; the blocker keeps toggled and clicked handlers from
        // running.
        option.setAutoExclusive(false);
        option.setChecked(false);
        option.setAutoExclusive(true);
    }
}

int selectedOption(const ControlArray<QRadioButton>& options)
{
    // Indexes the array does not hold are skipped, so a sparse array works; the lowest checked
    // index wins.
    for (int index = options.LBound(); index <= options.UBound(); ++index)
        if (options.contains(index) && options[index].isChecked())
            return index;
    return -1;
}

void setForeColor(QWidget* control, const QColor& color)
{
    // WindowText, Text and ButtonText together reach labels, text boxes and buttons alike;
    // foreColor reads WindowText back.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}

QColor foreColor(const QWidget* control)
{
    return control->palette().color(QPalette::WindowText);
}
