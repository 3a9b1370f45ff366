/*
 * Shows every room's housekeeping state as a colour-coded grid and narrows it by accommodation or
 * room number. Form_Load fills the accommodation list and shows the grid for empty text. Choosing
 * an entry, or pressing Enter in the room box, reloads the grid through the same procedure with
 * that value. Show_Room binds the result and then paints each row from the state letter in its
 * second column, using stateColour. The legend uses the same function, so the legend and the rows
 * always show the same colours.
 */
#include "rooms/frmRoomClean.h"

#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace {

// The colour of the legend band at the bottom.
const QColor Grey(128, 128, 128);

// A legend entry: the swatch and its caption, white on the grey band.
void legend(QFrame* band, int x, const QColor& colour, const QString& caption)
{
    // The swatch is an empty label whose Window colour fills it; without setAutoFillBackground the
    // colour would not paint.
    auto* swatch = new QLabel(band);
    swatch->setGeometry(x, 10, 27, 19);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
    auto* text = new QLabel(caption, band);
    // The caption starts 32 pixels right of the swatch's left edge, which leaves 5 pixels past its
    // 27-pixel width.
    text->setGeometry(x + 32, 10, 120, 19);
    QPalette white = text->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    text->setPalette(white);
}

} // namespace

frmRoomClean::frmRoomClean()
{
    setObjectName(QStringLiteral("frmRoomClean"));
    setWindowTitle(QStringLiteral("Clean Rooms"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(741, 488);
    setFont(makeFont(QStringLiteral("Tahoma"), 8, false));
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);

    Frame2 = new QFrame(this);
    Frame2->setGeometry(0, 0, 741, 71);
    Image4 = new QLabel(Frame2);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(16, 15, 40, 40);
    Image4->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
    Label1 = new QLabel(QStringLiteral("Accomodation :"), Frame2);
    Label1->setGeometry(430, 10, 100, 24);
    cboAccomodation = new QComboBox(Frame2);
    cboAccomodation->setObjectName(QStringLiteral("cboAccomodation"));
    // Editable without insertion: typed text never becomes a new entry, and when no entry with a
    // code is current, cboAccomodation_Click sends the typed text instead.
    cboAccomodation->setEditable(true);
    cboAccomodation->setInsertPolicy(QComboBox::NoInsert);
    cboAccomodation->setGeometry(536, 10, 191, 24);
    Label2 = new QLabel(QStringLiteral("Room Number :"), Frame2);
    Label2->setGeometry(430, 40, 100, 24);
    txtRoomID = new QLineEdit(Frame2);
    txtRoomID->setObjectName(QStringLiteral("txtRoomID"));
    txtRoomID->setGeometry(536, 40, 191, 24);

    grdRoom = new QTableWidget(this);
    grdRoom->setObjectName(QStringLiteral("grdRoom"));
    grdRoom->setGeometry(5, 72, 731, 359);
    grdRoom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRoom->setSelectionMode(QAbstractItemView::NoSelection);
    grdRoom->verticalHeader()->hide();
    grdRoom->setTabKeyNavigation(false);

    Frame3 = new QFrame(this);
    Frame3->setGeometry(0, 440, 741, 39);
    Frame3->setAutoFillBackground(true);
    QPalette band = Frame3->palette();
    band.setColor(QPalette::Window, Grey);
    Frame3->setPalette(band);
    // The empty state falls through to stateColour's default, so "For Accomodation" shows white,
    // like an unmarked room.
    legend(Frame3, 10, stateColour(QString()), QStringLiteral("- For Accomodation"));
    legend(Frame3, 170, stateColour(QStringLiteral("C")), QStringLiteral("- For Cleaning"));
    legend(Frame3, 330, stateColour(QStringLiteral("H")), QStringLiteral("-On Hold"));
    legend(Frame3, 490, stateColour(QStringLiteral("D")), QStringLiteral("- Defective"));
    Command1 = new QPushButton(QStringLiteral("&Close"), Frame3);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(641, 7, 90, 25);
    Command1->setAutoDefault(false);
    setCancelButton(Command1);

    setTabOrder(grdRoom, cboAccomodation);
    setTabOrder(cboAccomodation, txtRoomID);
    setTabOrder(txtRoomID, Command1);

    connect(Command1, &QPushButton::clicked, this, guard([this] { Unload(); }));
    connect(cboAccomodation, &QComboBox::activated, this, guard([this] { cboAccomodation_Click(); }));
    // Enter in the room box shows that single room.
    setKeyPress(txtRoomID, [this](int& KeyAscii) { txtRoomID_KeyPress(KeyAscii); });
}

QColor frmRoomClean::stateColour(const QString& state)
{
    if (state == QLatin1String("C"))
        return QColor(128, 255, 128);
    if (state == QLatin1String("H"))
        return QColor(255, 255, 128);
    if (state == QLatin1String("D"))
        return QColor(192, 192, 192);
    // Any other letter, including an empty or unknown state, paints white.
    return QColor(255, 255, 255);
}

void frmRoomClean::Form_Load()
{
    txtRoomID->clear();
    Accomodation();
    Show_Room(QString());
    grdRoom->setFocus();
}

void frmRoomClean::Accomodation()
{
    cboAccomodation->clear();
    Recordset rs = sessionConnection().query(
        QStringLiteral("SELECT AccomodationID, Accomodation FROM Build_File.tbCoAccomodation WHERE Status = 'A' ORDER BY Accomodation"));
    for (; !rs.eof(); rs.MoveNext())
        cboAccomodation->addItem(rs.textOrEmpty(QStringLiteral("Accomodation")).trimmed(),
                                 rs.text(QStringLiteral("AccomodationID")).trimmed());
    // No entry is current after filling, so the list opens blank instead of on the first
    // accommodation.
    cboAccomodation->setCurrentIndex(-1);
}

void frmRoomClean::Show_Room(const QString& value)
{
    // The value is trimmed, so a box holding only blanks is sent as empty text.
    const Recordset rooms = sessionConnection().proc(QStringLiteral("Patient_data..sp_Adm_ShowRoom"), {value.trimmed()});
    bindFlexGrid(*grdRoom, rooms);
    // Columns 0 and 1 get blank headings; column 1 holds the state letter that colours the row.
    grdRoom->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("RoomID "), QStringLiteral(" RoomClass "),
                                        QStringLiteral(" Remarks"), QStringLiteral("Roomrate")});
    setFlexColumnWidths(*grdRoom, {150, 300, 1500, 3000, 4000, 1500});
    for (int row = 0; row < grdRoom->rowCount(); ++row) {
        // Painting starts at column 1, so column 0 keeps its default background.
        const QColor colour = stateColour(grdRoom->item(row, 1)->text());
        for (int column = 1; column < grdRoom->columnCount(); ++column)
            if (QTableWidgetItem* cell = grdRoom->item(row, column))
                cell->setBackground(colour);
        // Column 5, the rate, is right-aligned.
        if (QTableWidgetItem* amount = grdRoom->item(row, 5))
            amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmRoomClean::cboAccomodation_Click()
{
    const QString code = cboAccomodation->currentData().toString();
    Show_Room(code.isEmpty() ? cboAccomodation->currentText() : code);
}

void frmRoomClean::txtRoomID_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    // Zeroing KeyAscii swallows the Enter so it goes no further once the room is shown.
    KeyAscii = 0;
    Show_Room(txtRoomID->text());
}
