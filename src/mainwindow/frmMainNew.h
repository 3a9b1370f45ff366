#pragma once

#include "platform/ui/FormBase.h"

// The main window: tree, patient and room list, menus and toolbar.
class frmMainNew : public FormBase
{
    Q_OBJECT
};
