#pragma once

#include <QString>

class clsCurrentUser;

// The suite object, "KORVISClasses.clsKORVIS": handed the user and the program folder.
class clsKORVIS
{
public:
    clsCurrentUser* KorvisUser = nullptr;
    QString exepath;
};
