/*
 * Moves values between controls and text, choosing by the control's type through qobject_cast:
 * line edit, combo box, plain or rich text box, check box. Any other type throws logic_error
 * naming the control. showFields shows the values it is given, while showColumns first reads each
 * named column of the recordset's current row. Both send every row through show, which applies the
 * FieldForm.
 */
#include "platform/ui/FieldTable.h"

#include "platform/sql/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <stdexcept>

namespace {

void setMark(QWidget* control, bool checked)
{
    // A Mark or ReverseMark row on a control that is not a check box throws rather than being
    // skipped.
    auto* box = qobject_cast<QCheckBox*>(control);
    if (!box)
        throw std::logic_error(qPrintable(control->objectName() + QStringLiteral(" is not a check box")));
    box->setChecked(checked);
}

// value: the text, or the truth value of a mark; null for a null of the source.
void show(QWidget* control, const QVariant& value, FieldForm form)
{
    switch (form) {
    case FieldForm::Text:
        setControlText(control, value.toString());
        break;
    case FieldForm::Trimmed:
        setControlText(control, value.toString().trimmed());
        break;
    case FieldForm::Mark:
        setMark(control, !value.isNull() && value.toBool());
        break;
    case FieldForm::ReverseMark:
        setMark(control, value.isNull() || !value.toBool());
        break;
    }
}

} // namespace

QString controlText(const QWidget* control)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->inputMask().isEmpty() ? box->text() : box->displayText();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return rich->toPlainText();
    // The two check-box branches go together: controlText gives "1" or "0", and setControlText
    // checks only on exactly "1", so "true" or "-1" leave the box unchecked.
    if (const auto* check = qobject_cast<const QCheckBox*>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    throw std::logic_error(qPrintable(control->objectName() + QStringLiteral(" holds no text")));
}

void setControlText(QWidget* control, const QString& text)
{
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setEditText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setChecked(text == QLatin1String("1"));
    else
        throw std::logic_error(qPrintable(control->objectName() + QStringLiteral(" holds no text")));
}

void showFields(std::initializer_list<FieldRow> rows)
{
    for (const FieldRow& row : rows)
        show(row.control, row.value, row.form);
}

void showColumns(const Recordset& rs, std::initializer_list<ColumnRow> rows)
{
    for (const ColumnRow& row : rows) {
        const QString column = QString::fromLatin1(row.column);
        // Text forms read rs.text and mark forms read rs.flag. A null column leaves value null,
        // which becomes empty text or the form's null mark in show.
        const bool isText = row.form == FieldForm::Text || row.form == FieldForm::Trimmed;
        QVariant value;
        if (!rs.isNull(column))
            value = isText ? QVariant(rs.text(column)) : QVariant(rs.flag(column));
        show(row.control, value, row.form);
    }
}
