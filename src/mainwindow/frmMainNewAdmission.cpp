// The commands that start work on one admission: a new admission and the edit of the
// highlighted one.
#include "mainwindow/frmMainNew.h"

#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/modFunctions.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"

void frmMainNew::wireAdmissionCommands()
{
    wireCommand(QStringLiteral("mnuAdmissionEdit"), [this] { mnuAdmissionEdit_Click(); });
}

bool frmMainNew::isDischarged(const QString& IDNum) const
{
    Conn& conn = sessionConnection();
    const TextMatch admission = TextMatch::equals(conn.engine(), QStringLiteral("IDNum"), IDNum);
    return !conn.query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL AND ")
                           + admission.sql,
                       admission.values)
                .isEmpty();
}

void frmMainNew::mnuAdmissionEdit_Click()
{
    QString& idNum = handOver().CurrentIDNum;
    idNum = GetSelectedIDNum();
    SessionValues& s = session();
    s.SelectedBirthDate.clear();
    s.SelectedAdmDate.clear();
    s.SelectedBirthDate = GetSelectedBirthDate();
    s.SelectedAdmDate = GetSelectedAdmDate();
    if (TrimBlanks(idNum).isEmpty())
        return;
    if (isDischarged(idNum)) {
        MsgBox(QStringLiteral("This patient is already discharged. Cannot edit this record..."), vbOKOnly | vbCritical);
        return;
    }
    // Made here if it is the form's first showing: it then takes CurrentIDNum as the admission to edit.
    frmAdmitPatient& form = FormBase::shared<frmAdmitPatient>();
    form.setIDNumber(idNum);
    form.setHospitalNumber(QString());
    form.setNewAdmission(false);
    form.setHospNumFromCommunication(QString());
    form.setIsFromERCommunication(false);
    form.setOPDIDNum(QString());
    form.setNewPatient(false);
    {
        HourglassCursor hourglass;
        form.Load();
    }
    // A load that failed has told the clerk why; showing would only try it again.
    if (form.isLoaded())
        form.Show(true);
}
