#pragma once

#include "LoggedInUser.h"
#include "TestDatabase.h"
#include "core/Session.h"

// A fresh database that is also the session's connection, with clerk "CLERK1" logged in on it
// and the session values reset before and after the test case.
class SessionDatabase : public TestDatabase
{
public:
    SessionDatabase()
    {
        resetSession();
        session().conn = &conn();
        session().CurrentUser = std::make_unique<LoggedInUser>(conn(), QStringLiteral("CLERK1"));
    }
    ~SessionDatabase() { resetSession(); }
};
