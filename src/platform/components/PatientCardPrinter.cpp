/*
 * Lays out a patient's card from a fresh report and prints it. The report is run on the user's
 * connection, with the log sequence, employee code and server time. It is printed only when it
 * found a row and the clerk chose a printer.
 */
#include "platform/components/PatientCardPrinter.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/reporting/Report.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Printers.h"
#include "platform/ui/Prompt.h"

#include <QPrinter>

namespace {

// The layout's search type that takes the key as a card number, else as a hospital number.
const QString ByCardOrHospNum = QStringLiteral("7");

} // namespace

PatientCardPrinter::PatientCardPrinter(CardLayout layout) : m_layout(std::move(layout)) {}

PatientCardPrinter::~PatientCardPrinter() = default;

void PatientCardPrinter::PrintPatientCard(const QString& HospNum)
{
    if (!m_user || !m_user->sqlconnection())
        throw DbError(QStringLiteral("The card printer has no connected user."));
    Conn& conn = *m_user->sqlconnection();
    // A fresh layout on each call; lastCard() returns it even when nothing gets printed.
    m_card = m_layout();
    m_card->setDatabase(QStringLiteral("Patient_Data"));
    m_card->setParameterValue(0, HospNum.trimmed());
    m_card->setParameterValue(1, ByCardOrHospNum);
    // Both parameters must be set before the run, which reads the rows.
    m_card->run(conn, {conn.logSequence(), m_user->EmployeeCode(), conn.serverNow()});
    if (m_card->rows().isEmpty()) {
        MsgBox(QStringLiteral("No card was printed: there is no patient with the hospital number \"%1\".").arg(HospNum.trimmed()),
               vbOKOnly | vbExclamation);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The printer takes the report's page layout before the choice, so the printer dialog starts
    // from it.
    printer.setPageLayout(m_card->pages().layout);
    printer.setDocName(m_card->title());
    if (!choosePrinterForJob(printer))
        return;
    m_card->print(printer);
}
