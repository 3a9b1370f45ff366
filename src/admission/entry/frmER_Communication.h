#pragma once

#include "platform/ui/FormBase.h"

class DbError;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

// "ER and Admitting Communication": the patients the emergency room and the out-patient
// department have sent up for admission, one line per patient. The clerk admits one (the
// admission form opens on a new admission referred from the request's visit) or revokes the
// request, which makes the visit active again when the patient has no open admission.
class frmER_Communication : public FormBase {
    Q_OBJECT
public:
    frmER_Communication();

    QFrame* Picture1;
    QTreeWidget* lsvER_Communication;
    QPushButton* cmdRevoke;
    QPushButton* cmdOK;
    QPushButton* cmdClose;
    QLabel* Image4;
    QLabel* Label1;

    // List columns.
    enum Column { HospNumColumn, PatientNameColumn, OPDNumColumn, RequestByColumn, RequestDateColumn };

    void lsvER_Communication_DblClick();
    void cmdOK_Click();
    void cmdRevoke_Click();
    void cmdClose_Click();

protected:
    void Form_Load() override;

private:
    struct Request
    {
        QString hospNum;
        QString OPDIDNum;
    };

    // The pending requests, the first of each patient; a failing read is told and leaves the
    // list empty.
    void loadRequests();
    // The selected line's request; raises when no line is selected.
    Request selectedRequest() const;
    // The patient has an admission without a discharge date.
    static bool stillConfined(const QString& hospNum);
    // Hands the request to the admission form, closes the inbox and shows the form.
    void admit(const Request& request);
    // Marks the request revoked and, for a patient not confined, makes the visit active again,
    // all in one transaction. True when the visit was made active.
    static bool revoke(const Request& request, int& line);
    static void showFailure(const DbError& error, const char* handler, int line, const QString& title);
};
