#pragma once

#include "platform/sql/Recordset.h"
#include "platform/ui/FormBase.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// A pick list: a search box over a grid. Every change of the search text asks for the rows
// again; Down goes from the box into the grid; Enter in the box (on a list with rows), Enter
// or a double-click in the grid, or Select take a row; Cancel, Escape or the close box leave
// no pick. Moving to another row in the grid puts that row's first field into the search box,
// unless the window turns that off. The window opens centred on the one the clerk was working
// in. Windows built on it lay the controls out and say where the rows come from.
class PickListForm : public FormBase {
    Q_OBJECT
public:
    // True when the last showing ended with a picked row.
    bool Valid() const { return valid_; }
    // The picked row's fields as text, in the order of the rows' columns.
    const QStringList& pickedRow() const { return pickedRow_; }

    QLineEdit* txtSearchStr;
    QTableWidget* grdDispWindow;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;
    // The count of rows listed, for a list that shows it (showRecordCount); else null.
    QLabel* lblTotalCap = nullptr;
    QLabel* lblTotal = nullptr;

protected:
    explicit PickListForm(QWidget* parent = nullptr);

    // The rows for a filter text; a failure is reported by the window and shows no rows.
    virtual Recordset LoadRows(const QString& filter) = 0;
    // Called when a row was taken, before the window closes.
    virtual void rowPicked(const QStringList& row) { Q_UNUSED(row) }

    // Called at every change of the search box, before its search.
    virtual void searchTextChanged() {}
    // Called after every query with the number of rows it listed.
    virtual void gridLoaded(int rows) { Q_UNUSED(rows) }

    // Runs the query for the filter and shows its rows; Select is enabled only with a row.
    void LoadGrid(const QString& filter);
    // The first query of a showing: the rows for the criteria, row 1 current, the box holding
    // boxText (empty unless the caller handed a text in).
    void startShowing(const QString& criteria, const QString& boxText = {});
    // The search row's find button at the place given: a picture without a caption, not a tab
    // stop, disabled until the search text first changes.
    QPushButton* addFindButton(const QRect& place);
    // The frame around the list, its caption in bold italic Arial, holding the grid and the
    // count of rows at the places given, both in the window's font.
    QGroupBox* frameTheList(const QString& caption, const QRect& frame, const QRect& grid, const QRect& countCaption,
                            const QRect& count);
    // Rows as high as the grid's font needs, so that a full list shows as many as fit.
    void fitRowsToFont();
    // Whether moving in the grid puts the row's first field into the search box (and so asks
    // for the rows again). A list the clerk walks through with the arrow keys turns it off.
    void setRowEchoesSearch(bool on) { rowEchoesSearch_ = on; }
    // The lookup dialog swallows a typed apostrophe as the old one did; a list whose search is
    // only ever a bound value can let the clerk type O'BRIEN.
    void setKeepsApostrophe(bool on) { keepsApostrophe_ = on; }
    // Captions for the grid's columns in place of the rows' column names.
    void setColumnCaptions(const QStringList& captions) { columnCaptions_ = captions; }
    // A list that must end with a pick: Select stays enabled, and Select without a row shows
    // this message and keeps the window open.
    void setNoRowMessage(const QString& message) { noRowMessage_ = message; }

    // Options of the lists that follow the newer pattern (watchers, reservations):
    // Moving in the grid shows the row's field of this column in the search box without
    // searching again. The box keeps the echo's mark until its next change, so when the echo
    // wrote the text the box already held, the next key typed does not search either.
    void setQuietRowEcho(int column) { quietEchoColumn_ = column; }
    // Down in the search box acts only while rows are listed: the top visible row becomes
    // current, its echo shows, and the focus goes into the grid.
    void setDownNeedsRows(bool on) { downNeedsRows_ = on; }
    // Backspace in the grid goes back to the search box with its whole text selected.
    void setBackspaceReturns(bool on) { backspaceReturns_ = on; }
    // Select and Cancel are neither the default nor the cancel button: Enter acts only in the
    // grid, and Escape does nothing.
    void setNoDefaultOrCancelButton(bool on) { noDefaultOrCancel_ = on; }
    // With Select and Cancel neither default nor cancel button, Escape still presses Cancel:
    // a list whose Cancel is the window's cancel button.
    void setEscapeCancels(bool on) { escapeCancels_ = on; }
    // The search text goes to LoadRows exactly as typed, blanks and all.
    void setSearchesUntrimmed(bool on) { searchesUntrimmed_ = on; }
    // Taking a row hands it to rowPicked and leaves the window open: rowPicked decides, for a
    // list whose pick is a first step (an accommodation, then one of its rooms) or that closes
    // itself before it hands the row on.
    void setKeepsOpenOnPick(bool on) { keepsOpenOnPick_ = on; }
    // "Total Records Listed:" with the number of rows of the last query, "0" at first.
    void showRecordCount();
    // Shows the row's echo column in the search box without searching.
    void ShowCurrentRow();

    void cmdSelect_Click();
    void cmdCancel_Click();

    void Form_Activate() override;
    // Only in the search box and on the buttons: Enter moves on as Tab, an apostrophe is
    // swallowed and letters are typed in upper case.
    void Form_KeyPress(int& KeyAscii) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void txtSearchStr_Change(const QString& text);
    void grdDispWindow_RowColChange(int row);
    bool hasRows() const;
    void selectTopVisibleRow();

    bool valid_ = false;
    bool movingInCode_ = false;
    bool rowEchoesSearch_ = true;
    bool keepsApostrophe_ = false;
    int quietEchoColumn_ = -1;
    bool showingRow_ = false;
    bool downNeedsRows_ = false;
    bool backspaceReturns_ = false;
    bool noDefaultOrCancel_ = false;
    bool searchesUntrimmed_ = false;
    bool escapeCancels_ = false;
    bool keepsOpenOnPick_ = false;
    QStringList columnCaptions_;
    QString noRowMessage_;
    QStringList pickedRow_;
};
