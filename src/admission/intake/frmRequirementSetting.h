#pragma once

#include "platform/ui/FormBase.h"

#include <QList>

class QPushButton;
class QTabWidget;
class QTableWidget;

// "Admission Field Requirements": the fields the admission save requires before it writes, on
// three pages (personal, admission, diagnosis), each with when it is required and the message
// the save refuses with. The list is read-only: which fields are required is the save's own
// rule. "Save" closes the window. One shared instance, shown without blocking.
class frmRequirementSetting : public FormBase {
    Q_OBJECT
public:
    // One required field: its grid, its caption on the admission form, the form's control
    // (by object name), when it is required and what the save then says.
    struct Requirement
    {
        enum Page { Personal, Admission, Diagnosis } page;
        const char* field;
        const char* control;
        const char* requiredWhen;
        const char* message;
    };
    static const QList<Requirement>& requirements();

    frmRequirementSetting();

    QTabWidget* SSTab1;
    QTableWidget* grdPersonalInformation;
    QTableWidget* grdAdmInformation;
    QTableWidget* grdDiagnosis;
    QPushButton* cmdSave;

protected:
    void Form_Load() override;
};
