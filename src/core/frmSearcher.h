#pragma once

#include "platform/ui/PickListForm.h"

class QGroupBox;
class QLabel;

// The pick list of the code-table look-ups. The caller sets SearchCaption, Criteria and Query,
// shows the window modally and, when Valid, reads code and Description.
//
// Query calls one procedure, "Database..procedure '##'", with one or more quoted arguments;
// "##" stands for the search text. The arguments are bound values, so what the clerk types
// or pastes never becomes part of a statement.
class frmSearcher : public PickListForm {
    Q_OBJECT
public:
    frmSearcher();

    QString Query;
    QString Criteria;
    QString SearchCaption;

    const QString& FunctionType() const { return m_functionType; }
    const QString& code() const { return m_code; }
    const QString& Description() const { return m_description; }

    QLabel* lblTitle;
    QLabel* imgTitle;
    QLabel* lblHospital;
    QGroupBox* fraDispWinFrame;
    QLabel* lblSTitle;
    QLabel* imgHelpTip;

protected:
    Recordset LoadRows(const QString& filter) override;
    void rowPicked(const QStringList& row) override;
    void Form_Load() override;

private:
    QString m_functionType;
    QString m_code;
    QString m_description;
};
