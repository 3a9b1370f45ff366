#include "core/Numbering.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"

#include <functional>

namespace {

const QString noAdmissionNumber = QStringLiteral("The database handed out no admission number.");

// Calls a number-giving procedure and reads its one output parameter; a null or empty
// number is a failure as much as an error is, so that no empty number is ever saved.
// The save that asks decides what becomes of its transaction, so a failed draw leaves it
// unspoiled.
QString drawNumber(const QString& procedure, const QString& output, const QString& emptyDescription)
{
    Conn& conn = sessionConnection();
    const ProcResult result = conn.tolerate([&] { return conn.callProc(procedure); });
    const QVariant number = result.outputs.value(output);
    if (number.isNull() || number.toString().isEmpty())
        throw DbError(emptyDescription);
    return number.toString();
}

// The failure message waits until the save's transaction has ended: a box shown inside it
// would hold every other workstation's save until the clerk answers.
void tellFailure(std::function<void()> show)
{
    if (Conn* conn = session().conn)
        conn->whenTransactionEnds(std::move(show));
    else
        show();
}

} // namespace

bool GetNewFileNum()
{
    try {
        handOver().NewHospNum = drawNumber(QStringLiteral("Patient_Data..sp_Adm_GetNewFileNum"), QStringLiteral("@FileNum"),
                                           QStringLiteral("The database handed out no file number."));
        return true;
    } catch (const DbError&) {
        tellFailure([] { MsgBox(QStringLiteral("Unable to assign a new Control Number"), vbCritical, QStringLiteral("Error")); });
        return false;
    }
}

bool GetNewIDNum()
{
    try {
        handOver().CurrentIDNum = drawNumber(QStringLiteral("Patient_Data..sp_adm_GetNewIDNum"), QStringLiteral("@IDNum"),
                                             noAdmissionNumber);
        return true;
    } catch (const DbError&) {
        tellFailure([] { MsgBox(QStringLiteral("Unable to assign a new Admission Number"), vbCritical, QStringLiteral("Error")); });
        return false;
    }
}

bool RequestNewIDNum()
{
    try {
        handOver().CurrentIDNum = drawNumber(QStringLiteral("Patient_Data..sp_Adm_GetNewIDNum"), QStringLiteral("@IDNum"),
                                             noAdmissionNumber);
        return true;
    } catch (const DbError& e) {
        tellFailure([description = e.description()] { MsgBox(description, vbOKOnly); });
        return false;
    }
}
