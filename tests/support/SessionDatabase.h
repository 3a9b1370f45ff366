#pragma once

#include "LoggedInUser.h"
#include "TestDatabase.h"
#include "core/Session.h"
#include "platform/components/clsPatientSearch.h"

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

    // The session's patient search, connected to this database as the start-up connects it:
    // false when the connect failed.
    bool connectPatientSearch()
    {
        session().PatientSearch = std::make_unique<clsPatientSearch>();
        QString connection = conn().ConnectionString();
        QString server;
        return session().PatientSearch->InitConnection(&conn(), connection, server);
    }
};
