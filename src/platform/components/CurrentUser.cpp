/*
 * The server name is ignored; the user starts with no connection and no employee code.
 */
#include "platform/components/CurrentUser.h"

clsCurrentUser::clsCurrentUser(const QString&)
{
}

clsCurrentUser::~clsCurrentUser() = default;
