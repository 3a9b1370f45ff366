#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <initializer_list>

class Recordset;

// Fields that follow one pattern are shown through one table of rows (control, source,
// conversion) instead of a line per field; the rows are written in their order, and each
// write runs the control's own change handling, as a clerk's change would.
enum class FieldForm {
    Text,          // as it is
    Trimmed,       // without leading and trailing blanks
    Mark,          // a check box: checked when the value is true; a null is unchecked
    ReverseMark,   // a check box: unchecked when the value is true; a null is checked
};

// The text of a box, combo box, rich or multi-line box as the clerk sees it.
QString controlText(const QWidget* control);
// Writes a box, combo box (its edit text), rich or multi-line box; a check box takes "1" or "0".
void setControlText(QWidget* control, const QString& text);

// One row: a control and the text (QString) or truth value (bool) it shows; a null QVariant
// is the null of the form's rule.
struct FieldRow
{
    QWidget* control;
    QVariant value;
    FieldForm form = FieldForm::Text;
};
void showFields(std::initializer_list<FieldRow> rows);

// One row read from the current row of a recordset, by column name; a null text shows empty
// text, a null bit as the form's null rule says.
struct ColumnRow
{
    const char* column;
    QWidget* control;
    FieldForm form = FieldForm::Text;
};
void showColumns(const Recordset& rs, std::initializer_list<ColumnRow> rows);
