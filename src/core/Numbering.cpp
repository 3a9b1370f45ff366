#include "core/Numbering.h"

#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/ui/Prompt.h"

namespace {

const QString noAdmissionNumber = QStringLiteral("The database handed out no admission number.");

// Calls a number-giving procedure and reads its one output parameter; a null or empty
// number is a failure as much as an error is, so that no empty number is ever saved.
QString drawNumber(const QString& procedure, const QString& output, const QString& emptyDescription)
{
    const ProcResult result = sessionConnection().callProc(procedure);
    const QVariant number = result.outputs.value(output);
    if (number.isNull() || number.toString().isEmpty())
        throw DbError(emptyDescription);
    return number.toString();
}

} // namespace

bool GetNewFileNum()
{
    try {
        handOver().NewHospNum = drawNumber(QStringLiteral("Patient_Data..sp_Adm_GetNewFileNum"), QStringLiteral("@FileNum"),
                                          QStringLiteral("The database handed out no file number."));
        return true;
    } catch (const DbError&) {
        MsgBox(QStringLiteral("Unable to assign a new Control Number"), vbCritical, QStringLiteral("Error"));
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
        MsgBox(QStringLiteral("Unable to assign a new Admission Number"), vbCritical, QStringLiteral("Error"));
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
        MsgBox(e.description(), vbOKOnly);
        return false;
    }
}
