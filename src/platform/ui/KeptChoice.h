#pragma once

#include "platform/ui/ControlArray.h"

#include <QRadioButton>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;

// A stored code among a window's choices. A code one of the choices holds is shown by choosing
// it. A code none of them holds (a site's own discharge result, stored while its list was on; a
// code another program of the suite wrote; one since retired) is no reason to choose another:
// it is shown for what it is, with nothing chosen, and the save writes it back until the clerk
// chooses.

// The option buttons of one group, the codes they store in order, and a note the window lays out
// beside them (hidden as laid out) that names a stored code none of them holds.
class KeptOption
{
public:
    KeptOption(ControlArray<QRadioButton>& options, QStringList codes, QLabel* note);

    // Shows a stored code: chooses its option and answers its index; or, for a code no option
    // holds, chooses none, names the code in the note by its description (else by itself) and
    // keeps it until an option is chosen, answering -1. An empty code changes nothing (the
    // window's own default stands) and answers -1.
    int show(const QString& stored, const QString& description = {});
    // Forgets a kept code and hides the note: each opening of a shared window starts so.
    void forget();
    // The code to save: the chosen option's; with none chosen, the stored code kept; else empty.
    QString code() const;
    // A stored code no option holds is kept: no option has been chosen since it was shown.
    bool holdsStored() const { return m_kept; }
    // The stored code kept, or empty.
    QString storedCode() const { return m_kept ? m_stored : QString(); }

private:
    ControlArray<QRadioButton>& m_options;
    QStringList m_codes;
    QLabel* m_note;
    QString m_stored;
    bool m_kept = false;
};

// The words that name a stored code none of the choices holds: its description, else the code.
QString storedCodeNote(const QString& code, const QString& description);

// Chooses the entry of a list whose data is the stored code. A code no entry carries gets an entry
// of its own at the end, showing its description (else the code) and carrying the code, and that
// entry is chosen; the list's entries come back as laid out at the next opening. An empty code
// leaves the list without a choice. Answers whether an entry of the list's own carries the code.
bool showStoredEntry(QComboBox* list, const QString& code, const QString& description = {});
