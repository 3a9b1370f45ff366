#include "ClerkMessages.h"

#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"

#include <QRegularExpression>

const char* saidName(Said said)
{
    switch (said) {
    case Said::Success: return "success";
    case Said::Refusal: return "refusal";
    case Said::Error: return "error";
    case Said::Question: return "question";
    case Said::Note: return "note";
    }
    return "note";
}

Said classifyMessage(const QString& text, int buttons)
{
    // What either engine's driver says of a failed statement, wherever a window put it in its box.
    static const QRegularExpression database(
        QStringLiteral("\\bERROR:|deadlock|could not serialize|canceling statement|database is locked|database table is locked|"
                       "constraint failed|duplicate key|violat|cancelled by an earlier error|no such (table|column|function)|"
                       "(relation|column|function|schema) \"[^\"]*\" does not exist|syntax error|connection to the database was lost|refused the statement|"
                       "lock timeout|statement timeout|transaction is aborted|inside an open transaction"),
        QRegularExpression::CaseInsensitiveOption);
    // Refusals next: some are worded as failures ("Unable to load admission. It may be
    // exclusively in use by another station!").
    static const QRegularExpression refusal(
        QStringLiteral("in use by another station|held by|hold on the patient's record has lapsed|fully occupied|cannot discharged|not yet billed|not allowed|"
                       "already discharged|no patient selected|please contact station|cannot edit|deceased|opd registration|"
                       "confinement request|already confined|confined again|is not admitted|no open reservation|filled since it was checked|"
                       "fewer beds than when it was checked|no free bed|no watcher can be admitted|admission \\d+ does not exist"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression error(
        QStringLiteral("locked|time-?out|unable to|failed|failure|application error|error|not open|exception"),
        QRegularExpression::CaseInsensitiveOption);
    // A lock wait and a statement that ran past the time-out are told in the clerk's words, the
    // server's kept for the log: still failures.
    static const QRegularExpression ranTooLong(QStringLiteral("The database took longer than the \\d+ seconds? allowed to answer"));
    if (database.match(text).hasMatch() || text.contains(LockWaitError().description()) || ranTooLong.match(text).hasMatch())
        return Said::Error;
    if (refusal.match(text).hasMatch())
        return Said::Refusal;
    // The admission form's Retry or Cancel follows the message that told why the save failed.
    if (text == QLatin1String("Unable to save admission successfully..."))
        return Said::Question;
    if (error.match(text).hasMatch())
        return Said::Error;
    if (text.contains(QLatin1String("success"), Qt::CaseInsensitive) || text.contains(QLatin1String("Saved"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("restored"), Qt::CaseInsensitive))
        return Said::Success;
    const int set = msgBoxButtonSet(buttons);
    return set == vbYesNo || set == vbYesNoCancel ? Said::Question : Said::Note;
}
