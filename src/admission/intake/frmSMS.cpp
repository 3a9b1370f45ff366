/*
 * Shows the four SMS choices for the patient on the admission form as check boxes, working on a
 * copy of the form's stored choices. Form_Load copies StoredSMSOptions() into m_choices and
 * displays them. Each box click overwrites its own slot with 1 or 0 and hides that box's note.
 * Only OK writes the copy back to the form's SMSOption, then closes the window. Box k, note label
 * k and slot k line up in the order Remind Doctor, Patient Bill, X-Ray, Laboratory.
 */
#include "admission/intake/frmSMS.h"

#include "admission/intake/frmAdmitPatient.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/KeptChoice.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

frmSMS::frmSMS(frmAdmitPatient& admissionForm)
    : Picture3(new QLabel(this))
    , chkRD(new QCheckBox(QStringLiteral("Remind Doctor"), this))
    , chkPB(new QCheckBox(QStringLiteral("SMS for Patient Bill"), this))
    , chkXR(new QCheckBox(QStringLiteral("SMS for X-Ray Result"), this))
    , chkLR(new QCheckBox(QStringLiteral("SMS for Lababoratory Result"), this))
    , cmdSMS(new QPushButton(QStringLiteral("OK"), this))
    , Picture1(new QLabel(this))
    , Picture2(new QLabel(this))
    , m_form(admissionForm)
{
    setObjectName(QStringLiteral("frmSMS"));
    setWindowTitle(QStringLiteral("SMS Notification"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 7830, 2265).size());

    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(twips(0, 0, 7845, 375));
    paintBand(*Picture3, bandBlue(), Qt::white);
    // The decorations: the second lies below the window's edge, as it always did.
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(2370, 30, 2835, 2115));
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(twips(960, 2820, 3315, 2205));

    // Gives each box's top in twips. The loop puts a note label at the same top and chains the tab
    // order from box to box, so the lblStoredChoice indices follow this array's order.
    const struct {
        QCheckBox* box;
        const char* name;
        int top;
    } boxes[] = {{chkRD, "chkRD", 600}, {chkPB, "chkPB", 840}, {chkXR, "chkXR", 1110}, {chkLR, "chkLR", 1320}};
    QWidget* previous = nullptr;
    for (const auto& b : boxes) {
        b.box->setObjectName(QLatin1String(b.name));
        b.box->setGeometry(twips(210, b.top, 2655, 255));
        // Count() taken before add gives the indices 0, 1, 2, 3 in turn, matching slot k. The note
        // stays hidden until showChoices finds a kept value for it.
        QLabel& note = lblStoredChoice.add(lblStoredChoice.Count(), new QLabel(this));
        note.setGeometry(twips(2940, b.top, 2340, 255));
        note.hide();
        if (previous)
            setTabOrder(previous, b.box);
        previous = b.box;
    }
    cmdSMS->setObjectName(QStringLiteral("cmdSMS"));
    cmdSMS->setGeometry(twips(5340, 1770, 2385, 375));
    cmdSMS->setDefault(true);
    setTabOrder(chkLR, cmdSMS);
    // The pictures sit over the boxes' row; the boxes stay on top to take the clicks.
    Picture1->lower();
    Picture2->lower();

    connect(chkRD, &QCheckBox::clicked, this, guard([this] { chkRD_Click(); }));
    connect(chkPB, &QCheckBox::clicked, this, guard([this] { chkPB_Click(); }));
    connect(chkXR, &QCheckBox::clicked, this, guard([this] { chkXR_Click(); }));
    connect(chkLR, &QCheckBox::clicked, this, guard([this] { chkLR_Click(); }));
    connect(cmdSMS, &QPushButton::clicked, this, guard([this] { cmdSMS_Click(); }));
}

// Centres the window on the primary screen's available area; the move is skipped when there is no
// primary screen.
void frmSMS::Form_Load()
{
    // The stored choices are read again at each showing, so clicks from a showing closed without
    // OK are dropped.
    m_choices = m_form.StoredSMSOptions();
    showChoices();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSMS::showChoices()
{
    QCheckBox* const order[] = {chkRD, chkPB, chkXR, chkLR};
    for (int k = 0; k < 4; ++k) {
        // Only the value 1 ticks a box; 0 and any other stored value show as unticked.
        order[k]->setChecked(m_choices[k] == 1);
        // For a kept value, the note names its code, and m_choices still holds the value, so OK
        // hands it back unchanged unless the box was clicked.
        const bool kept = smsChoiceKeptAsStored(m_choices[k]);
        lblStoredChoice[k].setText(kept ? storedCodeNote(smsStoredCode(m_choices[k]), {}) : QString());
        lblStoredChoice[k].setVisible(kept);
    }
}

void frmSMS::takeClick(int k, const QCheckBox* box)
{
    // A click replaces whatever was stored, a kept code included, with 1 or 0, so the note no
    // longer applies.
    m_choices[k] = box->isChecked() ? 1 : 0;
    lblStoredChoice[k].hide();
}

void frmSMS::chkRD_Click() { takeClick(0, chkRD); }
void frmSMS::chkPB_Click() { takeClick(1, chkPB); }
void frmSMS::chkXR_Click() { takeClick(2, chkXR); }
void frmSMS::chkLR_Click() { takeClick(3, chkLR); }

void frmSMS::cmdSMS_Click()
{
    // Hands back all four slots, including any kept codes the clerk left alone.
    m_form.SMSOption = m_choices;
    Unload();
}
