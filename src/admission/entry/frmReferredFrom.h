#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/FormBase.h"

#include <QString>
#include <QVariant>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TextGridModel;

// "Referred From": a pick list of the referral sources (Build_File.tbCoReferredFrom). The caller
// may set code to search by first, shows the window modally and reads code and Description once
// it has closed: the chosen source's, or empty texts when the clerk chose none.
//
// The search box re-queries at every change: empty text lists the whole table, a number looks
// the codes up, anything else the descriptions, always as a bound value. Down moves into the
// grid and Enter takes the top row in view; Enter or a double-click in the grid, or Select, take
// the current row. Escape does not close it, and a query that fails is shown and leaves it open.
class frmReferredFrom : public FormBase {
    Q_OBJECT
public:
    frmReferredFrom();

    const QString& code() const { return m_code; }
    // Any value is kept as its text.
    void setCode(const QVariant& value) { m_code = value.toString(); }
    const QString& Description() const { return m_description; }
    void setDescription(const QVariant& value) { m_description = value.toString(); }

    QLabel* Label1;
    QLineEdit* txtCode;
    QPushButton* cmdFind;
    QGroupBox* Frame1;
    QTableView* grdReferredFrom;
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};

    // The rows the grid shows.
    const TextGridModel& rows() const { return *m_rows; }

    void cmdFind_Click();
    void cmdOptions_Click(int Index);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void txtCode_Change();
    void txtCode_KeyDown(int KeyCode);
    void grdReferredFrom_DblClick();
    // The current row's code and description are the choice, and the window closes; nothing
    // happens while the grid has no row.
    void selectCurrentRow();
    void makeTopRowCurrent();

    TextGridModel* m_rows;
    QString m_code;
    QString m_description;
};
