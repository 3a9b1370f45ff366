#pragma once

class QString;

// What other windows use of the main window, which implements it; kept here so that the
// arrows between subsystems point down.
class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;
    // A window opened over the main window covers an empty one.
    virtual void HideControls() = 0;
    virtual void ShowControls() = 0;
    // The poller of admission requests from the ER (tmrCheckCommunication): the admission form
    // stops it while it is open, where the site wants no question over the form.
    virtual void setERPollerRunning(bool running) = 0;
    // Whether the clerk holds the right that governs a command of the main window's menu
    // (true for a command no right governs): a window that leads into the same work by
    // another road asks the menu's own rule.
    virtual bool commandGranted(const QString& command) const = 0;
};

MainWindowServices* mainWindowServices();
void setMainWindowServices(MainWindowServices* services);
