#pragma once

#include <QDateTime>
#include <QString>

class QDateEdit;
class QTimeEdit;

// A stored value a window put into its controls, with what the controls then showed of it. While
// they still show that, the clerk has not changed it, and the save writes back the stored value
// whole: the seconds and milliseconds a time picker does not show, the time of day beside a
// date-only picker, no moment at all where the pickers stand in with another, the line ends and
// blanks a text box reads in its own way. Once the clerk changes the controls, theirs is the value.
// A window of one shared instance forgets it at every opening, so no record keeps another's.
template <typename T>
class KeptValue
{
public:
    void keep(const T& stored, const T& shown)
    {
        m_stored = stored;
        m_shown = shown;
        m_kept = true;
    }
    void forget() { m_kept = false; }

    // Whether the controls still show the stored value as loaded.
    bool holds(const T& shownNow) const { return m_kept && shownNow == m_shown; }
    // What to save, given what the controls show now.
    T toSave(const T& shownNow) const { return holds(shownNow) ? m_stored : shownNow; }

private:
    T m_stored{};
    T m_shown{};
    bool m_kept = false;
};

// A stored moment in a date and a time picker, which show it to the minute, kept as stored,
// seconds and all, while they still show it so.
void showKeptMoment(KeptValue<QDateTime>& kept, QDateEdit* date, QTimeEdit* time, const QDateTime& stored);

// A moment for a procedure that reads it as text in `format` (the C locale's names). A moment that
// text does not carry whole (a kept one with its seconds or milliseconds) goes in the stored form,
// which the procedures read too. No moment is empty text.
QString sentMoment(const QDateTime& moment, const QString& format);
