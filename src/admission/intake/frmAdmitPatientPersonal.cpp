// Smaller handlers of the personal and history pages: the civil-status rules, the seafarer
// department and trade pairs, the copy buttons, the SMS button and the option groups that a
// double-click leaves empty.

#include "admission/intake/frmAdmitPatient.h"
#include "admission/intake/frmSMS.h"

#include "core/modFunctions.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

// The entry a combo box shows: its current entry when the text is that entry's, else the first
// entry of the same text in any letter case (a loader writes the text as stored), else none (-1).
int listPosition(const QComboBox& list)
{
    const QString text = list.currentText();
    if (list.currentIndex() >= 0 && list.itemText(list.currentIndex()) == text)
        return list.currentIndex();
    return list.findText(text, Qt::MatchFixedString);
}

// Puts the code list on the entry of the name list, so that its text is the chosen name's code.
void followNames(QComboBox& codes, const QComboBox& names)
{
    codes.setCurrentIndex(listPosition(names));
}

// A double-click on an option button, taken before the button sees it: its second press would
// select the option again.
class DoubleClickFilter : public QObject
{
public:
    DoubleClickFilter(QObject* parent, std::function<void()> onDoubleClick)
        : QObject(parent), m_onDoubleClick(std::move(onDoubleClick))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonDblClick || !static_cast<QWidget*>(watched)->isEnabled())
            return QObject::eventFilter(watched, e);
        m_onDoubleClick();
        return true;
    }

private:
    std::function<void()> m_onDoubleClick;
};

void onDoubleClick(ControlArray<QRadioButton>& options, const std::function<void(int)>& handler)
{
    for (int index = options.LBound(); index <= options.UBound(); ++index)
        if (options.contains(index))
            options[index].installEventFilter(new DoubleClickFilter(&options[index], [handler, index] { handler(index); }));
}

// The option is cleared: with one option selected at a time, its group is left with none.
void clearOption(ControlArray<QRadioButton>& options, int Index)
{
    if (options[Index].isChecked())
        clearOptions(options);
}

} // namespace

void frmAdmitPatient::wirePersonalHandlers()
{
    setValidator(cboCivilStatus, [this] {
        bool Cancel = false;
        cboCivilStatus_Validate(Cancel);
        return !Cancel;
    });
    // The clerk's own pick, by mouse or key: it stays whatever the age, and its code goes with it.
    connect(cboCivilStatus, &QComboBox::activated, this, [this](int index) {
        m_civilStatusByAgeRule = false;
        cboCivilStatusID->setCurrentIndex(index);
    });
    for (int Index : {0, 1}) {
        setValidator(&cboDepartment[Index], [this, Index] {
            bool Cancel = false;
            cboDepartment_Validate(Index, Cancel);
            return !Cancel;
        });
        setValidator(&cboTrade[Index], [this, Index] {
            bool Cancel = false;
            cboTrade_Validate(Index, Cancel);
            return !Cancel;
        });
    }
    connect(btnCopy, &QPushButton::clicked, this, guard([this] { btnCopy_Click(); }));
    cmdCopy.connectEach(&QPushButton::clicked, guard([this](int Index) { cmdCopy_Click(Index); }));
    connect(btnSMS, &QPushButton::clicked, this, guard([this] { btnSMS_Click(); }));
    onDoubleClick(optHowFindUs, guard([this](int Index) { optHowFindUs_DblClick(Index); }));
    onDoubleClick(optPatientTYpe, guard([this](int Index) { optPatientTYpe_DblClick(Index); }));
    onDoubleClick(optPxType, guard([this](int Index) { optPxType_DblClick(Index); }));
    for (int Index = optHowFindUs.LBound(); Index <= optHowFindUs.UBound(); ++Index)
        setValidator(&optHowFindUs[Index], [this, Index] {
            bool Cancel = false;
            optHowFindUs_Validate(Index, Cancel);
            return !Cancel;
        });
}

// ---------------------------------------------------------------------------------------------
// Civil status

void frmAdmitPatient::cboCivilStatus_Change()
{
    const bool child = isChildStatus(cboCivilStatus->currentText());
    for (QLineEdit& field : txtEmployer)
        field.setEnabled(!child);
    txtEmployerPosition->setEnabled(!child);
    Frame5[2].setEnabled(!child);
}

void frmAdmitPatient::cboCivilStatus_Validate(bool& Cancel)
{
    const QString status = cboCivilStatus->currentText();
    if ((status == QLatin1String("WIDOW") || status == QLatin1String("Widow")) && optSex[0].isChecked()) {
        MsgBox(QStringLiteral("Widow is not allowed for Male Patient..."), vbOKOnly | vbCritical);
        Cancel = true;
    } else if ((status == QLatin1String("WIDOWER") || status == QLatin1String("Widower")) && optSex[1].isChecked()) {
        MsgBox(QStringLiteral("Widower is not allowed for Female Patient..."), vbOKOnly | vbCritical);
        Cancel = true;
    }
    // The spouse fields and the age check follow the status whether or not it was refused.
    ProcCivilStatusValidate(isStatusWithoutSpouse(status) ? 1 : 0);
    if (CheckCivilStatus())
        cboCivilStatus_Change();
    followNames(*cboCivilStatusID, *cboCivilStatus);
}

// ---------------------------------------------------------------------------------------------
// Seafarer department and trade

void frmAdmitPatient::cboDepartment_Validate(int Index, bool& Cancel)
{
    Q_UNUSED(Index)
    Q_UNUSED(Cancel)
    followNames(cboDepartment[1], cboDepartment[0]);
}

void frmAdmitPatient::cboTrade_Validate(int Index, bool& Cancel)
{
    Q_UNUSED(Index)
    Q_UNUSED(Cancel)
    followNames(cboTrade[1], cboTrade[0]);
}

// ---------------------------------------------------------------------------------------------
// Copy buttons

void frmAdmitPatient::btnCopy_Click()
{
    // Name, address and telephone; relations and employers stay the clerk's.
    for (int field = 0; field <= 2; ++field) {
        txtNotify[field].setText(txtGuarantor[field].text());
        txtInformant[field].setText(txtGuarantor[field].text());
    }
}

void frmAdmitPatient::cmdCopy_Click(int Index)
{
    // The father's address and telephone, never his name.
    ControlArray<QLineEdit>* const targets[] = {&txtMother, &txtNotify, &txtInformant};
    ControlArray<QLineEdit>& target = *targets[Index];
    target[1].setText(txtFather[1].text());
    target[2].setText(txtFather[2].text());
}

// ---------------------------------------------------------------------------------------------
// SMS options

void frmAdmitPatient::btnSMS_Click()
{
    const QString cellNumber = txtCellNumber->text();
    if (cellNumber.isEmpty()) {
        MsgBox(QStringLiteral("Please input patient's cellphone number first"));
        return;
    }
    if (!IsNumeric(cellNumber)) {
        MsgBox(QStringLiteral("Wrong Input Number"));
        return;
    }
    frmSMS choices(*this);
    choices.Show(true);
}

// ---------------------------------------------------------------------------------------------
// Option groups

void frmAdmitPatient::optHowFindUs_DblClick(int Index)
{
    clearOption(optHowFindUs, Index);
}

void frmAdmitPatient::optPatientTYpe_DblClick(int Index)
{
    clearOption(optPatientTYpe, Index);
}

void frmAdmitPatient::optPxType_DblClick(int Index)
{
    clearOption(optPxType, Index);
}

void frmAdmitPatient::optHowFindUs_Validate(int Index, bool& Cancel)
{
    Q_UNUSED(Index)
    Q_UNUSED(Cancel)
    // The remark is for "Others"; what was typed stays when another option is chosen.
    txtHowFindUsOthers->setEnabled(optHowFindUs[3].isChecked());
}
