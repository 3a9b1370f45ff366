#pragma once

#include "platform/ui/FormBase.h"

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

// "Newborn Babies": the newborns the nursery has registered that wait to be admitted. The clerk
// admits one (the admission form opens for a new patient with the mother's data) or revokes the
// request.
class frmNicuAdmittingCommunication : public FormBase {
    Q_OBJECT
public:
    frmNicuAdmittingCommunication();

    // Lists the pending registrations.
    void LoadGridRecords();

    QLabel* Picture1;
    QLabel* Label1;
    QTableWidget* gridBabies;
    QPushButton* cmdRevoke;
    QPushButton* cmdConfirm;

protected:
    void Form_Load() override;

private:
    struct Registration
    {
        QString IDNum;
        QString MotherIDNum;
        QString BabyName;
    };

    void cmdConfirm_Click();
    void cmdRevoke_Click();

    // The registration of the selected row; nullopt when no row is.
    std::optional<Registration> selected() const;
    // True while the registration waits; otherwise tells the clerk that another station took it
    // and lists the babies again.
    bool stillPending(const Registration& baby);
    // The new patient's admission form, filled with the baby's registration and its mother's data.
    void openAdmissionForm(const Registration& baby);
};
