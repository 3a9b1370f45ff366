/*
 * Collects the "korvis.database" messages into a shared list while a DatabaseLog exists, and
 * passes every other message on to the handler installed before it.
 */
#include "DatabaseLog.h"

#include <QMutex>
#include <QtGlobal>

namespace {

QMutex databaseLogMutex;
QStringList databaseLogLines;
QtMessageHandler handlerBeforeDatabaseLog = nullptr;

void keepDatabaseLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (context.category && qstrcmp(context.category, "korvis.database") == 0) {
        // The mutex guards the list, since messages can arrive from any thread.
        const QMutexLocker lock(&databaseLogMutex);
        databaseLogLines.append(text);
        return;
    }
    if (handlerBeforeDatabaseLog)
        handlerBeforeDatabaseLog(type, context, text);
}

} // namespace

DatabaseLog::DatabaseLog()
{
    {
        const QMutexLocker lock(&databaseLogMutex);
        // The list is cleared before the handler is installed, so lines() holds only what was
        // logged since this object was made.
        databaseLogLines.clear();
    }
    handlerBeforeDatabaseLog = qInstallMessageHandler(keepDatabaseLog);
}

DatabaseLog::~DatabaseLog()
{
    qInstallMessageHandler(handlerBeforeDatabaseLog);
}

QStringList DatabaseLog::lines() const
{
    const QMutexLocker lock(&databaseLogMutex);
    return databaseLogLines;
}
