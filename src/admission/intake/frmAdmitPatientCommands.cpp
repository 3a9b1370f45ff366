// The admission form's command bar: Save, Exit, Search, Save and Print, and the closing steps
// that Exit and the save share.

#include "admission/intake/frmAdmitPatient.h"

#include "admission/intake/frmMasterSearch.h"
#include "core/HandOver.h"
#include "core/MainWindowServices.h"
#include "core/ProgramFolders.h"
#include "core/Session.h"
#include "platform/barcode/BarcodeControl.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/Conn.h"
#include "platform/ui/Prompt.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

enum Command { Save = 0, Exit = 1, Search = 2, SaveAndPrint = 3 };

// A date of the absconded warning as the clerk reads dates.
QString shownDate(const Recordset& rs, const QString& field)
{
    return rs.isNull(field) ? QString() : rs.dateTime(field).toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

} // namespace

void frmAdmitPatient::cmdOptions_Click(int Index)
{
    switch (Index) {
    case Save:
    case SaveAndPrint:
        runSave(Index == SaveAndPrint);
        return;
    case Search:
        searchPatient();
        return;
    default:
        if (MsgBox(QStringLiteral("Are you sure you want to exit w/o saving?"), vbYesNo | vbQuestion) == vbYes)
            RunClosingSteps();
        return;
    }
}

frmAdmitPatient::SearchOutcome frmAdmitPatient::searchPatient()
{
    HandOverValues& h = handOver();
    // The numbers as they were: a patient the clerk turns away, or one the load refuses, must
    // not stay behind them for the save to write over.
    const QString previousHospnum = strHospnum;
    const QString previousCurrent = h.CurrentHospNum;
    chooseHospNum();
    if (!h.CurrentHospNum.trimmed().isEmpty()) {
        strHospnum = h.CurrentHospNum;
        if (!confirmAbsconded()) {
            strHospnum = previousHospnum;
            h.CurrentHospNum = previousCurrent;
            return SearchOutcome::Told;
        }
    } else if (!strHospnum.trimmed().isEmpty() && strHospnum.trimmed() != QLatin1String("NEW")) {
        if (txtPatientName[0].isVisible())
            txtPatientName[0].setFocus();
        return SearchOutcome::NothingLoaded;
    }
    if (!session().ReloadOnSearch && !m_newPatient)
        return SearchOutcome::NothingLoaded;
    bool loaded = false;
    try {
        loaded = LoadPatientAdmission();
    } catch (...) {
        // The clerk's own Search that fails closes the window, so that no mix of two patients
        // stays on screen; the Search the window's load starts leaves by the load's way out.
        if (isLoaded())
            abandonLoad();
        throw;
    }
    if (loaded) {
        cmdOptions[Search].setEnabled(false);
    } else {
        strHospnum = previousHospnum;
        h.CurrentHospNum = previousCurrent;
    }
    focusAfterSearch();
    return loaded ? SearchOutcome::Loaded : SearchOutcome::Told;
}

void frmAdmitPatient::chooseHospNum()
{
    HandOverValues& h = handOver();
    if (!h.CurrentHospNum.trimmed().isEmpty() || m_isFromERCommunication || m_directSearch) {
        h.CurrentHospNum = m_hospNumFromCommunication;
        return;
    }
    h.CurrentHospNum.clear();
    m_hospNumFromCommunication.clear();
    frmMasterSearch& search = FormBase::shared<frmMasterSearch>();
    search.setLastName(txtPatientName[0].text());
    search.setFirstName(txtPatientName[1].text());
    search.setMiddleName(txtPatientName[2].text());
    search.setBirthDate(txtBirthDate->displayText());
    search.setReturnColumn(3);
    search.Show(true);
}

// The warning of an earlier confinement that ended in absconding; true to go on.
bool frmAdmitPatient::confirmAbsconded()
{
    const Recordset rs = sessionConnection().proc(QStringLiteral("Patient_Data..sp_Adm_AbscondedInfo"),
                                                  {strHospnum.trimmed()});
    if (rs.isEmpty())
        return true;
    const QString text = QStringLiteral("Computer record shows that the patient has an absconded. Confinement period: ")
                         + shownDate(rs, QStringLiteral("AdmDate")) + QStringLiteral("-") + shownDate(rs, QStringLiteral("DcrDate"))
                         + QStringLiteral(" with the Adm. # ") + rs.textOrEmpty(QStringLiteral("IdNum"))
                         + QStringLiteral(". Do you wish to continue?");
    return MsgBox(text, vbYesNo | vbCritical, QStringLiteral("WARNING")) == vbYes;
}

void frmAdmitPatient::focusAfterSearch()
{
    if (!txtPatientName[0].isVisible())
        return;
    if (txtHospNum->text() == QLatin1String("New"))
        txtPatientName[0].setFocus();
    else
        txtPersonal[0].setFocus();
}

void frmAdmitPatient::cmdOptions_GotFocus(int Index)
{
    if (Index != Save || !txtAge->text().isEmpty())
        return;
    MsgBox(QStringLiteral("Press Enter on Birtdate textbox to compute patient age "), vbInformation);
    txtBirthDate->setFocus();
}

void frmAdmitPatient::RunClosingSteps(const QString& savedIDNum)
{
    // The printed forms read the admission number's barcode from this picture.
    const clsAdmission* a = session().Admission;
    barIDNum->setValue(!savedIDNum.isEmpty() ? savedIDNum : a ? a->IDNumber : QString());
    barIDNum->saveBitmap(UserDataFolder() + QStringLiteral("/Barcode.bmp"));
    ClearAccount();
    if (MainWindowServices* mainWindow = mainWindowServices())
        mainWindow->ShowControls();
    Unload();
}
