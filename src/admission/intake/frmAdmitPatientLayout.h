/*
 * Declares every control of the patient admission form as a public member, so the form's code can
 * reach each one by name. The class also has private builders that make those controls. Single
 * controls are raw pointers that stay nullptr until setupUi runs. Indexed groups are ControlArray
 * members, each constructed with a string that repeats its own member name. setupUi is the only
 * public method: it receives the form and works through the private builders, which hand back
 * widgets, layouts or group boxes for their callers to place. The form must call it before
 * touching any member.
 */
#pragma once

#include "platform/ui/ControlArray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

// These types appear here only as pointers or pointer return types, so declaring them is enough
// for this header; whatever dereferences them needs their full definitions.
class BarcodeControl;
class FormBase;
class QAction;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QTabWidget;
class QTextEdit;
class QTimeEdit;
class QTimer;
class QVBoxLayout;

// The controls of the admission form "Patient Information" and how they are laid out, built in
// code the way uic builds a designer form. The form derives from it and calls setupUi(this);
// its logic lives with the form. The map of every control is docs/admission-form-controls.md.
class frmAdmitPatientLayout {
public:
    // Every pointer member is nullptr until this call, so form code that runs earlier must not
    // dereference one.
    void setupUi(FormBase* form);

    // The window: the patient above the pages, the pages, the command bar below.
    QTabWidget* tabAdmission = nullptr;
    // Each ControlArray is built from a literal that spells its member name exactly, odd spellings
    // such as optPatientTYpe and Lable1 included, so renaming a member means changing its string
    // as well.
    ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};
    QTimer* tmrAdmTime = nullptr;
    ControlArray<QLabel> Lable1{QStringLiteral("Lable1")};
    ControlArray<QPushButton> cmdSearch{QStringLiteral("cmdSearch")};
    ControlArray<QFrame> fraTabs{QStringLiteral("fraTabs")};

    // The patient frame above the pages, and the numbers beside it.
    ControlArray<QLineEdit> txtPatientName{QStringLiteral("txtPatientName")};
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtBirthDate = nullptr;
    QFrame* Picture1 = nullptr;
    ControlArray<QRadioButton> OptBdayEstimate{QStringLiteral("OptBdayEstimate")};
    QLineEdit* txtAge = nullptr;
    QLineEdit* txtBloodType = nullptr;
    ControlArray<QRadioButton> optSex{QStringLiteral("optSex")};
    // Beside an option group: a stored code none of its options holds (hidden as laid out).
    QLabel* lblSexOnFile = nullptr;
    QLabel* lblBdayEstimateOnFile = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtAdmStatus = nullptr;
    QLineEdit* txtFileNum = nullptr;
    QDateEdit* dtpAdmDate = nullptr;
    // A QTimeEdit despite the txt prefix, just as dtpAdmDate is a QDateEdit; the form reads time
    // and date values from these, not text.
    QTimeEdit* txtAdmTime = nullptr;
    BarcodeControl* barIDNum = nullptr;

    // Warnings beside the command bar.
    QFrame* fraBlocklisted = nullptr;
    QFrame* Frame31 = nullptr;
    QLabel* Label35 = nullptr;

    // Page "Personal Information".
    QFrame* Frame7 = nullptr;
    ControlArray<QLineEdit> txtPersonal{QStringLiteral("txtPersonal")};
    QLineEdit* txtBarangay = nullptr;
    QLineEdit* txtZipcode = nullptr;
    QLineEdit* txtNationality = nullptr;
    QLineEdit* txtReligion = nullptr;
    ControlArray<QLabel> lblTypeofStay{QStringLiteral("lblTypeofStay")};
    ControlArray<QLineEdit> txtStayType{QStringLiteral("txtStayType")};
    QComboBox* cboCivilStatus = nullptr;
    QComboBox* cboCivilStatusID = nullptr;
    QLineEdit* txtCellNumber = nullptr;
    QPushButton* btnSMS = nullptr;
    QLineEdit* txtemail = nullptr;
    QLineEdit* txtForeignAdd = nullptr;
    QLineEdit* txtCountry = nullptr;

    // Unlike the single group boxes such as Frame19 or fraSmartCard, Frame5 is an indexed array of
    // group boxes under one name.
    ControlArray<QGroupBox> Frame5{QStringLiteral("Frame5")};
    ControlArray<QLineEdit> txtFather{QStringLiteral("txtFather")};
    QLineEdit* txtFatherOccupation = nullptr;
    ControlArray<QLineEdit> txtMother{QStringLiteral("txtMother")};
    QLineEdit* txtMotherOccupation = nullptr;
    QFrame* picMother = nullptr;
    QLabel* lblMother = nullptr;
    ControlArray<QLineEdit> txtEmployer{QStringLiteral("txtEmployer")};
    QLineEdit* txtEmployerPosition = nullptr;
    ControlArray<QLineEdit> txtNotify{QStringLiteral("txtNotify")};
    QComboBox* cmbNotifyRelation = nullptr;
    ControlArray<QLineEdit> txtInformant{QStringLiteral("txtInformant")};
    QComboBox* cmbInformantRelation = nullptr;
    QLineEdit* txtInformantOccupation = nullptr;
    ControlArray<QPushButton> cmdCopy{QStringLiteral("cmdCopy")};

    QGroupBox* Frame19 = nullptr;
    QLineEdit* txtSpouseEmp = nullptr;
    QLineEdit* txtSpousePosition = nullptr;
    QLineEdit* txtSpouseAddress = nullptr;
    QLineEdit* txtSpouseTelNum = nullptr;

    QGroupBox* fraSmartCard = nullptr;
    QLineEdit* txtSmartCardNo = nullptr;
    QPushButton* cmdGenerateCardNo = nullptr;
    BarcodeControl* barCardNo = nullptr;
    QFrame* fraCard = nullptr;
    QLineEdit* txtCardNumber = nullptr;
    QGroupBox* fraOldHospnum = nullptr;
    QLineEdit* txtOldHospnum = nullptr;

    // Page "Admission Information".
    ControlArray<QLineEdit> txtGuarantor{QStringLiteral("txtGuarantor")};
    QComboBox* cmbGuarantorRelation = nullptr;
    QLineEdit* txtGuarantorPosition = nullptr;
    QPushButton* btnCopy = nullptr;

    ControlArray<QLineEdit> txtRoom{QStringLiteral("txtRoom")};
    ControlArray<QRadioButton> optAdditionalBed{QStringLiteral("optAdditionalBed")};
    ControlArray<QLineEdit> txtService{QStringLiteral("txtService")};
    ControlArray<QLineEdit> txtAdmissionType{QStringLiteral("txtAdmissionType")};
    ControlArray<QLineEdit> txtPackage{QStringLiteral("txtPackage")};
    QLineEdit* TxtNoticeOfAdmID = nullptr;
    QLineEdit* TxtNoticeOfAdm = nullptr;
    ControlArray<QLineEdit> txtPatientClass{QStringLiteral("txtPatientClass")};

    ControlArray<QLineEdit> txtDoctor{QStringLiteral("txtDoctor")};
    ControlArray<QPushButton> cmdDrType{QStringLiteral("cmdDrType")};
    ControlArray<QLineEdit> txtReferredFrom{QStringLiteral("txtReferredFrom")};
    // The role menu of the doctor rows: a popup, in no menu bar.
    QMenu* mnuDoctorsType = nullptr;
    QAction* mnuAttendingPhys = nullptr;
    QAction* mnuSurgeon = nullptr;
    QAction* mnuAnesthesiologist = nullptr;
    QAction* mnuReferred = nullptr;
    QAction* mnuROD = nullptr;
    QAction* mnuVisiting = nullptr;
    QAction* mnuOthers = nullptr;
    QAction* mnuCoManagement = nullptr;
    QAction* mnuHMOCoordinator = nullptr;
    QAction* mnuReliever = nullptr;
    QAction* mnuNeurologist = nullptr;
    QAction* mnuTemporaryCitizenship = nullptr;

    ControlArray<QRadioButton> optHospPlan{QStringLiteral("optHospPlan")};
    QLabel* lblHospPlanOnFile = nullptr;
    ControlArray<QLineEdit> txtAccount{QStringLiteral("txtAccount")};
    ControlArray<QLineEdit> txtAccountII{QStringLiteral("txtAccountII")};
    QLineEdit* txtHMONum = nullptr;
    // A rich-text QTextEdit, while the other multi-line fields on the form are QPlainTextEdit; the
    // code reading it must pick the matching text accessor.
    QTextEdit* txtAccountRemarks = nullptr;

    QCheckBox* chkMedicareMember = nullptr;
    QLineEdit* txtPHICNum = nullptr;
    QLineEdit* txtGSISNum = nullptr;
    QLineEdit* txtSSSNum = nullptr;
    ControlArray<QLineEdit> txtMedicareType{QStringLiteral("txtMedicareType")};
    QFrame* FraSenior = nullptr;
    QCheckBox* chkSeniorCitizen = nullptr;
    QLineEdit* txtSeniorCitizenID = nullptr;

    ControlArray<QRadioButton> optHowAdmitted{QStringLiteral("optHowAdmitted")};
    ControlArray<QRadioButton> optPatientTYpe{QStringLiteral("optPatientTYpe")};
    ControlArray<QRadioButton> optLocation{QStringLiteral("optLocation")};
    QLabel* lblHowAdmittedOnFile = nullptr;
    QLabel* lblPatientTypeOnFile = nullptr;
    QLabel* lblLocationOnFile = nullptr;

    QGroupBox* fraNewBornBaby = nullptr;
    QLabel* lblNewBorn1 = nullptr;
    ControlArray<QRadioButton> optWellBaby{QStringLiteral("optWellBaby")};
    QLabel* lblNewBorn2 = nullptr;
    ControlArray<QRadioButton> optInborn{QStringLiteral("optInborn")};
    QLabel* lblNewBorn3 = nullptr;
    ControlArray<QRadioButton> optNormal{QStringLiteral("optNormal")};
    QFrame* lineNewBorn = nullptr;
    ControlArray<QLabel> lblBirthTime{QStringLiteral("lblBirthTime")};
    QTimeEdit* BirthTime = nullptr;

    QCheckBox* chkVIP = nullptr;
    QCheckBox* chkConfidential = nullptr;
    QCheckBox* chkWithDrOrder = nullptr;
    QCheckBox* chkAdmissionKit = nullptr;
    QCheckBox* chkTransferFee = nullptr;
    QCheckBox* chkPrescribed = nullptr;
    QCheckBox* chkTransient = nullptr;
    QCheckBox* chkDTR = nullptr;
    QCheckBox* chkPAD = nullptr;
    QCheckBox* chkTransfered = nullptr;

    // Page "Diagnosis && History".
    QGroupBox* Frame15 = nullptr;
    QPlainTextEdit* txtDiagnosis = nullptr;
    QPlainTextEdit* txtChiefComplaint = nullptr;
    QPlainTextEdit* txtImpression = nullptr;
    ControlArray<QLineEdit> txtAllergy{QStringLiteral("txtAllergy")};
    ControlArray<QRadioButton> optHowFindUs{QStringLiteral("optHowFindUs")};
    QLineEdit* txtHowFindUsOthers = nullptr;
    QLabel* lblHowFindUsOnFile = nullptr;
    QGroupBox* Frame29 = nullptr;
    ControlArray<QRadioButton> optPxType{QStringLiteral("optPxType")};
    QLabel* lblPxTypeOnFile = nullptr;
    QLineEdit* txtDietID = nullptr;
    QPushButton* cmdSearcher = nullptr;
    QLineEdit* txtDiet = nullptr;
    QPlainTextEdit* txtDietRemarks = nullptr;
    QPlainTextEdit* txtPrecautions = nullptr;

    // Page "Other Information": the seafarer's records.
    QLineEdit* txtSelvanID = nullptr;
    QLineEdit* txtFileNo = nullptr;
    ControlArray<QFrame> Frame34{QStringLiteral("Frame34")};
    ControlArray<QLineEdit> txtSeamansInfo{QStringLiteral("txtSeamansInfo")};
    ControlArray<QLineEdit> txtVessel{QStringLiteral("txtVessel")};
    ControlArray<QComboBox> cboDepartment{QStringLiteral("cboDepartment")};
    ControlArray<QComboBox> cboTrade{QStringLiteral("cboTrade")};
    ControlArray<QLineEdit> txtPHClass{QStringLiteral("txtPHClass")};
    ControlArray<QRadioButton> optUnion{QStringLiteral("optUnion")};
    // Names a stored union membership code neither option holds; hidden as laid out.
    QLabel* lblUnionOnFile = nullptr;
    // A second tab widget nested inside this page, separate from tabAdmission; its pages belong to
    // the seafarer section, not to the main window's page list.
    QTabWidget* SeaFarerTab = nullptr;
    ControlArray<QLabel> Label28{QStringLiteral("Label28")};
    QLineEdit* txtEmbarked = nullptr;
    QLabel* Label29 = nullptr;
    QLineEdit* txtDisEmbarked = nullptr;
    QLineEdit* txtActionSlip = nullptr;
    // The vessel list is one table, while grdDependents is an indexed array of tables, so
    // dependents code must pick a table by index first.
    QTableWidget* grdVessels = nullptr;
    QPushButton* cmdAddVessel = nullptr;
    QPushButton* cmdEditVessel = nullptr;
    ControlArray<QTableWidget> grdDependents{QStringLiteral("grdDependents")};
    QPushButton* cmdAddDependent = nullptr;
    QPushButton* cmdEditDependent = nullptr;
    ControlArray<QLineEdit> txtOffice{QStringLiteral("txtOffice")};
    ControlArray<QRadioButton> optStatus{QStringLiteral("optStatus")};
    // Names a stored employee status neither option holds; hidden as laid out.
    QLabel* lblStatusOnFile = nullptr;
    QLineEdit* txtEmpRemarks = nullptr;

    // Page "Documents".
    QLabel* PicFile = nullptr;
    QPushButton* cmdOpenFile = nullptr;
    QPushButton* cmdDeleteImage = nullptr;

private:
    // Section builders take the widget that their controls are created under, and return the piece
    // they made so the caller decides where it sits in its own layout.
    QWidget* buildPatientFrame(QWidget* parent);
    QWidget* buildNumbersFrame(QWidget* parent);
    QHBoxLayout* buildCommandBar(QWidget* parent);
    // Returns nothing, so its only results are the members it fills: mnuDoctorsType and the twelve
    // actions declared after it, all of which stay nullptr until it runs.
    void buildDoctorsTypeMenu(QWidget* parent);

    // Page builders take no parent argument, so the returned page has no owner until the caller
    // places it, for example as a tab.
    QWidget* buildPersonalPage();
    void buildPersonalDetails(QWidget* parent);
    QGroupBox* buildFather(QWidget* parent);
    QGroupBox* buildMother(QWidget* parent);
    QGroupBox* buildEmployer(QWidget* parent);
    QGroupBox* buildSpouse(QWidget* parent);
    QGroupBox* buildNotify(QWidget* parent);
    QGroupBox* buildInformant(QWidget* parent);
    QVBoxLayout* buildCards(QWidget* parent);

    QWidget* buildAdmissionPage();
    QGroupBox* buildGuarantor(QWidget* parent);
    QGroupBox* buildAdmissionDetails(QWidget* parent);
    QGroupBox* buildDoctors(QWidget* parent);
    // Adds one doctor line to the given grid at the given row, with index selecting the entry in
    // the doctor arrays, and returns its caption label to the caller.
    QLabel* addDoctorRow(QGridLayout* grid, int row, int index, const QString& caption);
    QGroupBox* buildHospitalizationPlan(QWidget* parent);
    QGroupBox* buildMedicare(QWidget* parent);
    QWidget* buildSenior(QWidget* parent);
    QGroupBox* buildNewBornBaby(QWidget* parent);
    // The option array is taken by reference, so the buttons land in the member array passed in
    // (optWellBaby, optInborn or optNormal) rather than in a copy, with the captions list giving
    // their texts.
    QWidget* buildNewBornChoice(QWidget* parent, ControlArray<QRadioButton>& options, const QStringList& captions);
    QGroupBox* buildOtherInformations(QWidget* parent);

    QWidget* buildDiagnosisPage();
    QGroupBox* buildAllergies(QWidget* parent);
    QGroupBox* buildHowFindUs(QWidget* parent);
    QGroupBox* buildDiet(QWidget* parent);

    QWidget* buildOtherInformationPage();
    QGroupBox* buildSeamanInformation(QWidget* parent);
    QWidget* buildMemberDependentsPage();
    QWidget* buildEmployeeDependentsPage();

    QWidget* buildDocumentsPage();

    // Returns the button it makes so the caller can add it to a layout.
    QPushButton* addSearchButton(QWidget* parent, int index);
    // A code box, its "..." search button and its description box, made in that order.
    QHBoxLayout* codeField(QWidget* parent, ControlArray<QLineEdit>& boxes, int codeIndex, int searchIndex,
                           int descriptionIndex);
};
