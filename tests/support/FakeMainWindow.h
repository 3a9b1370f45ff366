#pragma once

#include "core/MainWindowServices.h"

#include <QSet>
#include <QString>

// Stands in for the main window where a test needs to see what a window asks of it.
class FakeMainWindow : public MainWindowServices
{
public:
    int hidden = 0;
    int shown = 0;
    bool erPollerRunning = true;
    int erPollerSwitches = 0;
    void HideControls() override { ++hidden; }
    void ShowControls() override { ++shown; }
    void setERPollerRunning(bool running) override
    {
        erPollerRunning = running;
        ++erPollerSwitches;
    }
    // The menu commands whose rights the clerk lacks; every other command is granted.
    QSet<QString> withheld;
    bool commandGranted(const QString& command) const override { return !withheld.contains(command); }
};
