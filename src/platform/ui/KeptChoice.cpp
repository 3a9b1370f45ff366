/*
 * Shows a stored code that the current choices cannot express: KeptOption keeps it beside option
 * buttons with a note, and showStoredEntry adds it to a list as an extra entry.
 */
#include "platform/ui/KeptChoice.h"

#include "platform/ui/OptionButtons.h"

#include <QComboBox>
#include <QLabel>

KeptOption::KeptOption(ControlArray<QRadioButton>& options, QStringList codes, QLabel* note)
    : m_options(options), m_codes(std::move(codes)), m_note(note)
{
    // Any choice, the clerk's or one a rule of the window makes, replaces the stored code: what
    // the options show is then what the save writes.
    for (QRadioButton& option : m_options) {
        QObject::connect(&option, &QRadioButton::toggled, m_note, [this](bool checked) {
            if (checked)
                forget();
        });
    }
}

int KeptOption::show(const QString& stored, const QString& description)
{
    forget();
    if (stored.isEmpty())
        return -1;
    const qsizetype index = m_codes.indexOf(stored);
    // A code that is in the list but has no button at that index is kept like an unknown one.
    if (index >= 0 && m_options.contains(int(index))) {
        selectOption(m_options, int(index));
        return int(index);
    }
    // With no option checked, code() answers with storedCode() while the note is up.
    clearOptions(m_options);
    m_stored = stored;
    m_kept = true;
    m_note->setText(storedCodeNote(stored, description));
    m_note->setToolTip(m_note->text());
    m_note->show();
    return -1;
}

void KeptOption::forget()
{
    m_kept = false;
    m_stored.clear();
    m_note->hide();
}

QString KeptOption::code() const
{
    const int chosen = selectedOption(m_options);
    // An option index past the end of the codes gives an empty code rather than reading out of
    // range.
    if (chosen >= 0)
        return chosen < m_codes.size() ? m_codes[chosen] : QString();
    return storedCode();
}

QString storedCodeNote(const QString& code, const QString& description)
{
    const QString name = description.trimmed();
    return name.isEmpty() ? QStringLiteral("On file: code %1").arg(code) : QStringLiteral("On file: %1").arg(name);
}

bool showStoredEntry(QComboBox* list, const QString& code, const QString& description)
{
    if (code.isEmpty()) {
        list->setCurrentIndex(-1);
        return false;
    }
    const int entry = list->findData(code);
    if (entry >= 0) {
        list->setCurrentIndex(entry);
        return true;
    }
    const QString name = description.trimmed();
    // The added entry carries the code as its data, so a later findData for the same code finds it
    // instead of adding a duplicate.
    list->addItem(name.isEmpty() ? code : name, code);
    list->setCurrentIndex(list->count() - 1);
    return false;
}
