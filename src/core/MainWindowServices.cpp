/*
 * Holds the single registered main-window services pointer, which is null until
 * setMainWindowServices is called.
 */
#include "core/MainWindowServices.h"

namespace {
MainWindowServices* current = nullptr;
}

MainWindowServices* mainWindowServices()
{
    return current;
}

void setMainWindowServices(MainWindowServices* services)
{
    current = services;
}
