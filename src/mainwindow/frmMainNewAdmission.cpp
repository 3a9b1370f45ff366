// The commands that start work on one admission: a new admission and the edit of the
// highlighted one.
#include "mainwindow/frmMainNew.h"

#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmMasterSearch.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "core/modFunctions.h"
#include "platform/sql/Conn.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"

void frmMainNew::wireAdmissionCommands()
{
    wireCommand(QStringLiteral("mnuFileNew"), [this] { mnuFileNew_Click(); });
    wireCommand(QStringLiteral("mnuAdmissionEdit"), [this] { mnuAdmissionEdit_Click(); });
}

void frmMainNew::mnuFileNew_Click()
{
    // No admission of the list is current while the clerk looks for the patient of a new one.
    // The admission form goes by what the master search hands it, not by this value, which the
    // list's minute reload sets again under the search.
    handOver().CurrentIDNum.clear();
    HideControls();
    handOver().CurrentHospNum.clear();
    frmMasterSearch& search = FormBase::shared<frmMasterSearch>();
    search.setLastName({});
    search.setFirstName({});
    search.setMiddleName({});
    search.txtHospNum->clear();
    search.setHospNumber({});
    // The search leads on to the admission form and gives the list back when it closes.
    search.Show(true);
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
    frmAdmitPatient& form = FormBase::shared<frmAdmitPatient>();
    form.handOverEdit(idNum);
    {
        HourglassCursor hourglass;
        form.Load();
    }
    // A load that failed has told the clerk why; showing would only try it again.
    if (form.isLoaded())
        form.Show(true);
}
