#pragma once

#include <QStringList>

// What the database layer logs (category "korvis.database") while the object lives, from any
// thread: the server's own words that the clerk is spared. Other messages go on to the handler
// installed before. One at a time.
class DatabaseLog
{
public:
    DatabaseLog();
    ~DatabaseLog();
    DatabaseLog(const DatabaseLog&) = delete;
    DatabaseLog& operator=(const DatabaseLog&) = delete;

    QStringList lines() const;
};
