// The birth certificate of the highlighted newborn, opened beside the main window.
#include "mainwindow/frmMainNew.h"

#include "core/HandOver.h"
#include "core/modFunctions.h"
#include "platform/sql/DbError.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"
#include "reports/frmBirthCertificate.h"

void frmMainNew::wireBirthCertificateCommands()
{
    wireCommand(QStringLiteral("mnuBirthCertificate"), [this] { mnuBirthCertificate_Click(); });
}

void frmMainNew::mnuBirthCertificate_Click()
{
    try {
        QString& idNum = handOver().CurrentIDNum;
        idNum = GetSelectedIDNum();
        if (TrimBlanks(idNum).isEmpty())
            return;
        if (GetServiceID(idNum) != QLatin1String("13")) {
            MsgBox(QStringLiteral("This option is allowed only for newborn babies!"), vbOKOnly | vbInformation);
            return;
        }
        if (isDischarged(idNum)) {
            MsgBox(QStringLiteral("This patient is already discharged. Cannot edit this record..."), vbOKOnly | vbCritical);
            return;
        }
        frmBirthCertificate& form = FormBase::shared<frmBirthCertificate>();
        form.setIDNumber(idNum);
        {
            const HourglassCursor hourglass;
            form.Load();
        }
        // A load that failed has told the clerk why; showing would only try it again.
        if (form.isLoaded())
            form.Show(false);
    } catch (const DbError& error) {
        MsgBox(error.description(), vbOKOnly);
    }
}
