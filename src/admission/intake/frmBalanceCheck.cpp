/*
 * Asks whether to go on with a patient who has an unpaid bill. Form_Load clears the answer and
 * puts focus on Yes. Yes records the answer and accepts the dialog, and No rejects it. Print
 * Balance opens the balance report for m_hospNum without closing the dialog.
 */
#include "admission/intake/frmBalanceCheck.h"

#include "core/LookupHelpers.h"
#include "platform/ui/FormLayout.h"
#include "reports/ReportFiles.h"
#include "reports/ReportOpeners.h"
#include "reports/frmReportViewer.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

frmBalanceCheck::frmBalanceCheck()
    : Frame1(new QFrame(this))
    , Label1(new QLabel(Frame1))
    , Command1(new QPushButton(QStringLiteral("Yes"), this))
    , Command2(new QPushButton(QStringLiteral("No"), this))
    , Command3(new QPushButton(QStringLiteral("Print Balance"), this))
{
    setObjectName(QStringLiteral("frmBalanceCheck"));
    setWindowTitle(QStringLiteral("Unpaid Bill Detected"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The fixed size is the width and height of the twips rectangle, 7890 by 1560, so the dialog
    // cannot be resized.
    setFixedSize(twips(0, 0, 7890, 1560).size());

    Frame1->setGeometry(twips(0, 0, 7890, 840));
    paintBand(*Frame1, bandBlue(), Qt::white);
    Label1->setGeometry(twips(210, 150, 7470, 555));
    Label1->setWordWrap(true);
    Label1->setFont(makeFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    Label1->setText(QStringLiteral("Computer record shows that the patient has an unpaid bill, Do you wish to continue?."));

    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(4680, 990, 1545, 405));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(6240, 990, 1545, 405));
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(twips(210, 960, 1545, 405));
    // Tab moves from Yes to No to Print Balance, whatever order the buttons were built in.
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);

    connect(Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this, guard([this] { Command3_Click(); }));
}

void frmBalanceCheck::Form_Load()
{
    // Clearing the answer here keeps a Yes from an earlier showing of the dialog from carrying
    // over.
    m_answer = false;
    Command1->setFocus();
}

void frmBalanceCheck::Command1_Click()
{
    m_answer = true;
    accept();
}

void frmBalanceCheck::Command2_Click()
{
    // No leaves m_answer untouched, so it reads false only if Form_Load ran first.
    reject();
}

void frmBalanceCheck::Command3_Click()
{
    // The heading's name and address as the database functions give them.
    OpenReport(ReportFilePath(QStringLiteral("BalanceCheckReport")),
               {m_hospNum, GetCompleteName(m_hospNum), GetCompleteAddress(m_hospNum)});
    // Nothing here closes the dialog, so the clerk still has to answer Yes or No after viewing the
    // report.
    ShowReport(false, QStringLiteral("Balance Check Report"), false, false);
}
