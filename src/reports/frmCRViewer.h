#pragma once

#include "platform/ui/FormBase.h"

#include <memory>

class Report;
class ReportViewerControl;

// The label viewer: shows one of the built-in label layouts, chosen by handOver().CRViewerMode
// before the window is shown (0 the data sheet, 1 the patient card, 2 the name tag, 3 the
// wristband), for preview at 75 %; its toolbar prints. One shared instance, maximized, captioned
// "=". Each mode's layout instance lives from the window's load to its unload.
class frmCRViewer : public FormBase {
    Q_OBJECT
public:
    frmCRViewer();

    // A new request while the window is open: the current mode's layout is made afresh with
    // the present values, so the window shows what was asked for now.
    void Reload();

    // The layout instance of a mode (0 to 3): null before first use and after the viewer's unload.
    static std::shared_ptr<Report>& designer(int mode);

    ReportViewerControl* CRViewer1;

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void showMode(int mode);
};
