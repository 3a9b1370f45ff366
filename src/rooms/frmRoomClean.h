#pragma once

#include "platform/ui/FormBase.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Clean Rooms": the rooms with their housekeeping state, each row in the legend's colour: white
// ready for a patient, light green to be cleaned ("C"), light yellow on hold ("H"), silver
// defective ("D"). It opens on every room; an accommodation chosen in the list shows its rooms,
// a room number and Enter that room.
class frmRoomClean : public FormBase
{
    Q_OBJECT
public:
    frmRoomClean();

    // The active accommodations, by name; the code is each entry's data.
    void Accomodation();
    // The rooms of an accommodation (code or name), one room, or every room for empty text.
    void Show_Room(const QString& value);
    // The colour a room's state letter paints its row.
    static QColor stateColour(const QString& state);

    QFrame* Frame2 = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboAccomodation = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtRoomID = nullptr;
    QTableWidget* grdRoom = nullptr;
    QFrame* Frame3 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void Form_Load() override;

private:
    void cboAccomodation_Click();
    void txtRoomID_KeyPress(int& KeyAscii);
};
