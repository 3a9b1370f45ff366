#pragma once

#include "TestDatabase.h"
#include "core/Session.h"

// A fresh database that is also the session's connection, with the session values reset
// before and after the test case.
class SessionDatabase : public TestDatabase
{
public:
    SessionDatabase()
    {
        resetSession();
        session().conn = &conn();
    }
    ~SessionDatabase() { resetSession(); }
};
