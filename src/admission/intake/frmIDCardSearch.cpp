/*
 * Looks up a patient by ID card number and hands the holder's hospital number to the shared
 * admission form as a new admission. Each edit restarts a single-shot half-second timer. When it
 * fires, or when Search is pressed, cmdSearch_Click calls CheckCardNumber, which fills m_holder
 * from the first matching tbMaster row. A holder with status "B" needs the clerk's confirmation.
 * loadPatientInfo then checks the card again, unloads this window and shows the admission form.
 * ComputeAdmissionAge is a static helper that formats an age for the client site and uses no form
 * state.
 */
#include "admission/intake/frmIDCardSearch.h"

#include "admission/intake/frmAdmitPatient.h"
#include "core/Session.h"
#include "core/SiteSettings.h"
#include "core/modAdmitPatient.h"
#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmIDCardSearch::frmIDCardSearch()
    : Label1(new QLabel(QStringLiteral("SEARCH BY CARD NUMBER"), this))
    , lblCard(new QLabel(QStringLiteral("Card Number:"), this))
    , txtCard(new QLineEdit(this))
    , cmdSearch(new QPushButton(QStringLiteral("&Search"), this))
    , cmdExit(new QPushButton(QStringLiteral("&Exit"), this))
    , TmrBCode(new QTimer(this))
{
    setObjectName(QStringLiteral("frmIDCardSearch"));
    setWindowTitle(QString());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 4965, 1965).size());

    Label1->setGeometry(twips(0, 0, 4965, 615));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(makeFont(QStringLiteral("Times New Roman"), 14, true));
    paintBand(*Label1, bandBlue(), QColor(255, 255, 128));
    lblCard->setObjectName(QStringLiteral("lblCard"));
    lblCard->setGeometry(twips(240, 840, 1320, 315));
    txtCard->setObjectName(QStringLiteral("txtCard"));
    txtCard->setGeometry(twips(1560, 780, 3165, 375));
    lblCard->setBuddy(txtCard);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setGeometry(twips(2280, 1380, 1200, 435));
    // A scanner's Enter is the Search button's.
    cmdSearch->setDefault(true);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twips(3525, 1380, 1200, 435));
    // Exit never becomes the default when it has focus, so Enter in the box always reaches Search.
    cmdExit->setAutoDefault(false);

    TmrBCode->setObjectName(QStringLiteral("TmrBCode"));
    TmrBCode->setInterval(500);
    // Single-shot: one pause in typing gives one tick, not a repeating search.
    TmrBCode->setSingleShot(true);

    // Every character typed starts the half second again: the search waits for the last one.
    connect(txtCard, &QLineEdit::textEdited, TmrBCode, qOverload<>(&QTimer::start));
    TmrBCode->callOnTimeout(this, guard([this] { TmrBCode_Timer(); }));
    connect(cmdSearch, &QPushButton::clicked, this, guard([this] { cmdSearch_Click(); }));
    connect(cmdExit, &QPushButton::clicked, this, guard([this] { Unload(); }));
}

void frmIDCardSearch::Form_Load()
{
    // Each showing starts with an empty box and no search left pending from the last showing.
    TmrBCode->stop();
    txtCard->clear();
}

void frmIDCardSearch::TmrBCode_Timer()
{
    TmrBCode->stop();
    cmdSearch_Click();
}

bool frmIDCardSearch::CheckCardNumber(const QString& strHospnum)
{
    // Cleared first, so a blank or unmatched card never leaves the previous holder in m_holder.
    m_holder = {};
    const QString card = strHospnum.trimmed();
    if (card.isEmpty())
        return false;
    // Ordered by HospNum, so when several patients share a card, the first row, the lowest
    // hospital number, is the one taken.
    Recordset rs = sessionConnection().query(QStringLiteral("SELECT HospNum, PatientStatus FROM Patient_Data.tbMaster "
                                                            "WHERE CardNumber = ? ORDER BY HospNum"),
                                             {card});
    if (rs.isEmpty())
        return false;
    // A null or padded status becomes an empty or trimmed string, so the comparison with "B" still
    // works.
    m_holder = {rs.text(QStringLiteral("HospNum")), rs.textOrEmpty(QStringLiteral("PatientStatus")).trimmed()};
    return true;
}

void frmIDCardSearch::cmdSearch_Click()
{
    // A search by the button leaves nothing for the timer to do.
    TmrBCode->stop();
    // Only a holder with status "B" raises the question, and a No ends the search here. A card
    // with no holder falls through to loadPatientInfo, which reports it.
    if (CheckCardNumber(txtCard->text()) && m_holder.PatientStatus == QLatin1String("B")
        && prompt().MsgBox(QStringLiteral("Do you want to proceed with the admission?"), vbYesNo | vbQuestion,
                           QStringLiteral("Warning"))
               != vbYes)
        return;
    loadPatientInfo();
}

void frmIDCardSearch::loadPatientInfo()
{
    // The card is checked again against the box's current text, so the message for an unknown card
    // is given here.
    if (!CheckCardNumber(txtCard->text())) {
        prompt().MsgBox(QStringLiteral("Patient Card Does Not Exists!"), vbCritical, QStringLiteral("MESSAGE"));
        return;
    }
    // The number is taken into a local before Unload, so the hand-over does not depend on this
    // form after it closes.
    const QString hospNum = m_holder.HospNum;
    Unload();
    // The card brings no visit: the form searches for the holder at once and admits anew.
    frmAdmitPatient& form = FormBase::shared<frmAdmitPatient>();
    form.handOverNewAdmission(hospNum, frmAdmitPatient::PatientSource::Named);
    form.Show(true);
}

QString frmIDCardSearch::ComputeAdmissionAge(const QString& birthDate, const QString& idNum, const QDate& admissionDate)
{
    const QDate today = Clock::workstationToday();
    // An empty mask and an unreadable date both count as born today, which gives an age of zero.
    const QDate born = birthDate == QLatin1String(EmptyDateMask) ? today : DateOfText(birthDate).value_or(today);
    // Example: an idNum of " new " trims and upper-cases to "NEW", so the age counts to today, not
    // to admissionDate.
    const QDate admitted = idNum.trimmed().toUpper() == QLatin1String("NEW") ? today : admissionDate;
    const AgeParts age = AgeInParts(born, admitted);
    // For an age of 3 years, 2 months and 5 days: site HOQ gives "5D2M" (no years), YUD gives
    // "3Y2M5D", and every other site gives "5D2M3Y".
    const QString& site = siteSettings().ClientName;
    if (site == QLatin1String("HOQ"))
        return QStringLiteral("%1D%2M").arg(age.Days).arg(age.Months);
    if (site == QLatin1String("YUD"))
        return QStringLiteral("%1Y%2M%3D").arg(age.Years).arg(age.Months).arg(age.Days);
    return QStringLiteral("%1D%2M%3Y").arg(age.Days).arg(age.Months).arg(age.Years);
}
