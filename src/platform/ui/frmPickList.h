#pragma once

#include "platform/ui/PickListForm.h"

#include <functional>

// The in-house components' own pick list (code search, rooms): a search box over a grid,
// filled by whatever the component asks for the typed text.
class frmPickList : public PickListForm {
    Q_OBJECT
public:
    using RowSource = std::function<Recordset(const QString& filter)>;

    explicit frmPickList(QWidget* parent = nullptr);

    // Shows the list modally with the rows for the criteria; true when a row was taken.
    bool pick(const QString& caption, const QString& criteria, RowSource rows);

protected:
    Recordset LoadRows(const QString& filter) override;
    void Form_Load() override;

private:
    RowSource rows_;
    QString criteria_;
};
