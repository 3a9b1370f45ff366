#include "rooms/frmRoomStatus.h"

#include "core/ActivityText.h"
#include "core/Session.h"
#include "core/clsAccountStatus.h"
#include "platform/components/clsPatientClass.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The status letters in the order of the options.
const QStringList statusLetters{QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("I")};

RoomObject& loadedRoom()
{
    // Fetched fresh on each call, so loading and saving both act on whatever room the session
    // holds at that moment.
    return session().PatientClass->clsRoom();
}

} // namespace

frmRoomStatus::frmRoomStatus()
    : txtRoom(new QLineEdit(this))
    , txtStation(new QLineEdit(this))
    , txtAccomodation(new QLineEdit(this))
    , txtRemarks(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmRoomStatus"));
    setWindowTitle(QStringLiteral("Update Room Status"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(makeFont(QStringLiteral("Arial"), 9, false));
    setFixedSize(twips(0, 0, 6240, 3120).size());
    setKeyPreview(true);

    const char* captions[] = {"Room #", "Station", "Accomodation", "Room Status", "Remarks"};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
        // Rows are 420 twips apart. The captions start at 240 and the fields at 210, so caption i
        // lines up with field row i; for example, the status row sits at 210 + 3 * 420 = 1470.
        label->setGeometry(twips(240, 240 + i * 420, 1380, 315));
        Label1.add(i, label);
    }
    const std::pair<QLineEdit*, const char*> shown[] = {
        {txtRoom, "txtRoom"}, {txtStation, "txtStation"}, {txtAccomodation, "txtAccomodation"}};
    int row = 0;
    for (const auto& [box, name] : shown) {
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        // With no focus, tabbing skips these boxes; the tab order below starts at the status
        // options.
        box->setFocusPolicy(Qt::NoFocus);
        box->setGeometry(twips(1680, 210 + row++ * 420, 4320, 315));
    }

    // The options sit in a holder of their own: one group, side by side.
    auto* statusHolder = new QWidget(this);
    statusHolder->setGeometry(twips(1680, 210 + 3 * 420, 4320, 315));
    auto* statusRow = new QHBoxLayout(statusHolder);
    statusRow->setContentsMargins(0, 0, 0, 0);
    const char* options[] = {"Active", "Defective", "Inactive"};
    for (int i = 0; i < 3; ++i)
        statusRow->addWidget(&optRoomStatus.add(i, new QRadioButton(QString::fromLatin1(options[i]), statusHolder)));

    // Beside Save and Exit, where the window has room for a line.
    lblStoredStatus = new QLabel(this);
    lblStoredStatus->setObjectName(QStringLiteral("lblStoredStatus"));
    lblStoredStatus->setGeometry(twips(240, 2565, 3120, 315));
    lblStoredStatus->hide();
    // Option i stands for statusLetters[i], so both lists must keep the same order.
    m_status.emplace(optRoomStatus, statusLetters, lblStoredStatus);

    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // The room master keeps 200 characters of remarks.
    txtRemarks->setMaxLength(200);
    txtRemarks->setGeometry(twips(1680, 210 + 4 * 420, 4320, 315));

    const char* buttons[] = {"&Save", "E&xit"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(buttons[i]), this);
        button->setGeometry(twips(3480 + i * 1290, 2520, 1215, 405));
        cmdOptions.add(i, button);
    }
    // Escape presses Exit, which still asks before it closes the window.
    setCancelButton(&cmdOptions[1]);
    // The options, the remarks, Save, Exit.
    setTabOrder(&optRoomStatus[2], txtRemarks);
    setTabOrder(txtRemarks, &cmdOptions[0]);
    setTabOrder(&cmdOptions[0], &cmdOptions[1]);
    cmdOptions.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdOptions_Click(Index); }));
}

void frmRoomStatus::Form_Load()
{
    const RoomObject& room = loadedRoom();
    txtRoom->setText(room.RoomID);
    txtStation->setText(room.Station.Description);
    txtAccomodation->setText(room.Accomodation.Description);
    txtRemarks->setText(room.Remarks);
    // Compared as stored: any other letter is named beside the buttons, none of them selected.
    clearOptions(optRoomStatus);
    m_status->show(room.RoomStatus);
    txtRemarks->setFocus();
}

void frmRoomStatus::Form_KeyPress(int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        // On a command button Enter presses it; anywhere else it moves on.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            SendTab();
    } else if (KeyAscii == '\'') {
        // A typed apostrophe is dropped, so it never reaches the remarks.
        KeyAscii = 0;
    }
}

void frmRoomStatus::cmdOptions_Click(int Index)
{
    if (Index == 0) {
        saveStatus();
        return;
    }
    // Answering No leaves the window open with its entries as they are.
    if (MsgBox(QStringLiteral("Are you sure you want to exit w/o saving..."), vbYesNo | vbQuestion) == vbYes)
        Unload();
}

void frmRoomStatus::saveStatus()
{
    // A room stored without a status, left so, becomes active.
    QString status = m_status->code();
    if (status.isEmpty())
        status = statusLetters[0];
    const QString remarks = txtRemarks->text();
    // Each retry sends the same status and remarks. Choosing Cancel returns without logging and
    // leaves the window open.
    while (!loadedRoom().UpdateStatus(status, remarks)) {
        if (MsgBox(QStringLiteral("Unable to save room status successfully. File needed may be exclusively in use by another "
                                  "station. Retry?"),
                   vbRetryCancel | vbCritical)
            != vbRetry)
            return;
    }
    // The activity is logged only after the update has succeeded.
    AccountStatus().Update_LogFile(session().CurrentEmployeeCode, QLatin1String(ActivityText::RoomStatusUpdated));
    Unload();
}
