#pragma once

#include "admission/intake/SmsChoices.h"
#include "admission/intake/frmAdmitPatientLayout.h"
#include "core/RoomCheck.h"
#include "core/clsSearch.h"
#include "platform/sql/Money.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/KeptChoice.h"
#include "platform/ui/KeptValue.h"

#include <QDateTime>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class QImage;

// The admission form, "Patient Information": where the clerk registers a new admission or
// edits an open one. One shared instance serves the whole session (FormBase::shared); its
// hand-over values and form values outlive the window, so a caller sets what it hands over
// before it shows the window, and closing the window keeps them.
//
// The code is split by concern: this file's .cpp holds the shell (hand-over values, keys,
// mode flags, server time, the new-patient guard), frmAdmitPatientLoad.cpp opens and closes
// the window and loads a patient with an admission, frmAdmitPatientDisplay.cpp shows them,
// frmAdmitPatientCommands.cpp holds the command bar, frmAdmitPatientLayout builds the controls.
class frmAdmitPatient : public FormBase, public frmAdmitPatientLayout
{
    Q_OBJECT
public:
    frmAdmitPatient();
    ~frmAdmitPatient() override;

    // How a new admission's patient comes to the form: named by the window that opens it (the
    // master search, the ID card, the nursery) or referred by the emergency room with its visit.
    // Either is loaded as the window loads.
    enum class PatientSource { Named, ERReferral };
    // Every window that opens the form states what loads its patient: the admission to edit, or a
    // new admission for the patient of hospNum ("New" for one not yet on file). The load goes by
    // this alone, never by CurrentIDNum, which the main list's minute reload rewrites under any
    // modal window.
    void handOverEdit(const QString& IDNum);
    void handOverNewAdmission(const QString& hospNum, PatientSource source, const QString& OPDIDNum = QString());

    // Hand-over values one at a time.
    void setHospitalNumber(const QString& value) { strHospnum = value; }
    void setIDNumber(const QString& value) { strIDNum = value; }
    void setHospNumFromCommunication(const QString& value) { m_hospNumFromCommunication = value; }
    void setOPDIDNum(const QString& value) { m_OPDIDNum = value; }
    void setNewAdmission(bool value) { m_newAdmission = value; }
    void setNewPatient(bool value) { m_newPatient = value; }
    void setIsFromERCommunication(bool value) { m_isFromERCommunication = value; }
    void setDirectSearch(bool value) { m_directSearch = value; }
    void setNewBornIDCommunication(const QString& value) { m_newBornIDCommunication = value; }
    bool DirectSearch() const { return m_directSearch; }
    bool PatientIsConfined() const { return m_patientIsConfined; }
    bool NewAdmission() const { return m_newAdmission; }
    bool NewPatient() const { return m_newPatient; }

    // The form's public variables.
    QString strHospnum;       // the patient's hospital number; "New" for a patient not yet saved
    QString strIDNum;         // the admission number; "New" (or empty) for a new admission
    QDateTime Transdate;      // the server's date and time, or its time of day (getTime)
    QString WindowsDrive;

    // Form values the form's parts share.
    bool FormLoaded = false;
    QDateTime TransactionDate;
    QString PatientCode;           // "N" new patient, "O" returning patient
    Money AdmRoomRate;             // the room rate charged
    Money OriginalRoomRate;        // the room's own rate, before an additional-bed factor
    // What this form's last room check found and decided: the bed it offers, the reservation its
    // save gives up, and what a refused save is told from. No other window's check changes it.
    RoomCheckNote RoomChecked;
    // The additional bed the save stores: "1" while the option shows one (the room check's
    // answer, the stored admission's, or the clerk's), else "0".
    QString AdditionalBedFlag() const;
    QString MotherIDNum;           // a newborn's mother's admission
    QString WellBabyFlag;          // "Y", "N" or empty: the well-baby mark now
    QString LoadedWellBabyFlag;    // and as loaded

    // Decides by CurrentIDNum whether the form starts a new admission (of a patient not yet on
    // file) and puts the numbers into their opening state; marks the form open.
    void GetLoadInit();
    // The admission type of the hospital's most recent admission into the admission-type box.
    void LoadLastAdmTypeID();
    void Get_TransactionDate();
    // The server's time into CurrentDate and the admission-time picker; raises when the
    // server's time cannot be read.
    void GetCurrentDate();
    void get_transdate();
    void getTime();
    // Empties the address, civil-status, nationality and religion fields of the personal page.
    void Clear_Fields();
    // Proposes the admission type of a returning patient (CurrentHospNum): that of the latest
    // admission, else that of the latest out-patient visit.
    void Procedure_GetLatestAdmissionType();

    // The new-patient guard: a patient not yet on file gets the entry area once the duplicate
    // search has run on the names and the birth date.
    void DisableAdmTab();
    void EnableAdmTab();
    void CheckPatientMatch();

    // Brings the patient of strHospnum with the admission of strIDNum (none while "New" or empty)
    // into the form, holding the admission for this workstation. False when the clerk declined
    // (a confined or blocklisted patient) or another station holds the admission; a declined
    // load gives the admission up again. A failure passes the error on: its caller closes the
    // window (abandonLoad), which gives the admission up.
    bool LoadPatientAdmission();

    // The command bar: 0 Save, 1 Exit, 2 Search, 3 Save and Print.
    void cmdOptions_Click(int Index);
    void cmdOptions_GotFocus(int Index);
    // What the form does when the clerk leaves it, after a save or by Exit: the admission-number
    // barcode written for the printed forms, the accounts cleared, the main window's list back,
    // the window closed. After a save the barcode shows the saved admission's number.
    void RunClosingSteps(const QString& savedIDNum = {});

    // Showing a patient and an admission (frmAdmitPatientDisplay.cpp), in the order the load
    // runs them.
    void DisplayAdmissionInfo();
    void DisplayPatientMaster();
    void LoadAddedInfo();

    // Members of the data entry and the save that the load, the display and the keys call.
    void LoadRelationship();
    void LoadCivilStatus();
    void InitializeWebcam();
    void CheckDisableMotherName();
    void LoadSeamanDepartment();
    void LoadTrade();
    void LoadInfoFromER();
    void tmrAdmTime_Timer();
    void SetAgeText();
    void txtAge_Change();
    void txtSmartCardNo_Change();
    void EnableNewBornFrame();
    void Load_PatientCivilStatus();
    void Load_HowPatientFindUs();
    void LoadAdmissionInfoAddition();
    void ProcLoad_OtherMasterInfo();
    void Load_PatientHistory();
    void Load_PatientType();
    void LoadSeaFarerMaster();
    void LoadSeaFarerAdmission();
    bool ValidateAdmissionDate();

    // Keys of the admission date picker.
    void dtpAdmDate_KeyDown(int KeyCode, int Shift);
    void dtpAdmDate_Validate(bool& Cancel);

    // The room and the bed (frmAdmitPatientRoom.cpp): the room box takes a room through the
    // patient search and the room check, shows its station and charges its bed.
    void txtRoom_KeyPress(int Index, int& KeyAscii);
    void txtRoom_Validate(int Index, bool& Cancel);
    void optAdditionalBed_Click(int Index);
private:
    // The room the admission being edited already holds; empty for a new admission.
    static QString heldRoom();
    void wireRoomFields();
    // The room the patient search chose, once the check accepted it.
    void takeChosenRoom();
    // After a room check that took no room: the station, the bed and the rates go unless the box
    // still holds the room they belong to.
    void clearRoomNotInBox();
    // The station, the bed and the rates of no room, as a new form shows them.
    void clearChosenRoom();
    void chooseBed(int Index);
    // The room whose station, bed and rates show beside the box; empty while none does.
    QString m_roomShown;

protected:
    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void wireHandlers();
    // Form_Load's parts: what the site's switches show, hide and enable.
    void applySiteSwitches();
    void applySeafarerPages();
    // The load's steps after the admission is decided.
    void showLoadedPatient();
    void applyAgeRules();
    // Form_Load's steps; false when the admission the window was opened for is refused (another
    // station holds it), or when the patient handed over was not loaded.
    bool loadWindow();
    // The opening state of a new admission for the patient in strHospnum: both numbers "New" in
    // the hand-over values, no rate, and a Search that loads the patient it finds.
    void startNewAdmission();
    // A load that failed half-way or was refused: the admission is given up, the window closed
    // (never shown when the load itself failed), so no mix of two patients stays on screen, and
    // the main window's list is shown again.
    void abandonLoad();
    // How a Search ended: the patient loaded; the clerk declined or was told why not (a question
    // answered No, another station's hold, no such patient); or nothing loaded and nothing said.
    enum class SearchOutcome { Loaded, Told, NothingLoaded };
    SearchOutcome searchPatient();
    // The Search's first step: the hospital number handed over, or the one the master search
    // finds.
    void chooseHospNum();
    bool confirmAbsconded();
    void focusAfterSearch();
    // The admission is not saved yet: its number reads "New" in any letter case.
    bool admissionIsNew() const;
    void showPlanOfAdmission();
    void showAdmissionExtension();
    void showAdmissionDate();
    void showDoctorRoles();
    void showRoomRate();
    void showPatientCard();
    void showDiet();
    void showIdentity();
    void showAddedInfoRow();
    // An account's number and company into the two boxes of account I or II; an account under
    // the patient's own number reads "PERSONAL".
    void showAccount(ControlArray<QLineEdit>& boxes, const QString& number, const QString& company);
    void showMasterAddedInfo();
    void showAdmissionAddedInfo();
    void showNewbornLogs();

    // ---- The pre-save checks and the save's look-ups (frmAdmitPatientChecks.cpp), the SMS
    //      choices (frmSMS) ----
public:
    // The checks the save runs before anything is written, in their fixed order. False when one
    // refused: it has shown its message (or a failure's description) and the form keeps the
    // clerk's entries; no focus moves.
    bool ValidateEntries();
    // The room on the form looked up again at save time, with the occupied and reserved
    // questions; true fills the room, its station and the bed charged afresh.
    bool ValidateRoomEntry();
    // The first attending doctor's PhilHealth accreditation of a claimant admission; a doctor
    // without a number or past his expiry needs the clerk's Yes, kept in strAccreditationOverride.
    bool DoctorAccredited();
    // The room on the form differs from the room stored with the form's admission (strIDNum).
    bool RoomChanged();
    // Nurse stations still have open requests for the form's admission; strPendingStation then
    // names the station of its stored room.
    bool RoomWithPendingRequest();
    // The look-ups the save makes around its transaction. They show nothing and raise (DbError)
    // when a statement fails, so the save reports it and rolls back.
    bool IsCriticalCareRoom();
    bool IsVisitingDoctor();
    // Closes the out-patient visit an admission from the ER or the out-patient department came
    // from, on the session connection and so inside the save's transaction. Answers true; a
    // failure raises.
    bool DischargeOutPatient(const QString& OPDIDNum);
    // True when the patient's (strHospnum) stored file number is null or empty.
    bool GetFileNum();
    // The SMS notification choices of the admission in the form (SmsChoices: 1 ticked, 0 not,
    // or a stored character no box stands for): Remind Doctor, Patient Bill, X-Ray Result,
    // Laboratory Result. Loaded with each admission, emptied for a new one; the save stores them
    // with the admission.
    SmsChoices SMSOption{};
    // The choices stored with the form's admission (strIDNum); a new admission has none, all
    // unticked.
    SmsChoices StoredSMSOptions() const;
    // The station named in the pending-request message.
    QString strPendingStation;
    // The change-log line of a clerk who let a doctor without a valid PhilHealth accreditation
    // stand; empty when none. The save logs it with the admission it commits.
    QString strAccreditationOverride;
    // The plan is a company's: the save makes the first account the patient's own.
    bool blnCompanyPlan = false;

private:
    bool runPreSaveChecks();
    // The admission date and time as the pickers give it, to the minute; on an edit that left
    // them as loaded, the stored moment whole.
    QDateTime typedAdmissionDate() const;
    // The stored admission moment of an edit, as the pickers showed it.
    KeptValue<QDateTime> m_admitted;
    // An edit that dates the admission after its first transfer: told, naming the transfer, the
    // clerk left at the date, and true.
    bool admissionDateAfterItsMoves();
    void refuseAdmissionDate(const QString& refusal);
    // Whether the age check run with the last admission-date check refused the birth date or
    // the age. The save stops on it; the date picker does not, so that the clerk can leave it
    // to mend the birth date.
    bool m_ageRefused = false;
    // ---- end of the pre-save checks ----

    // ---- Keys, telephone formats, pages and the admission clock (frmAdmitPatientKeys.cpp);
    //      age and birth date (frmAdmitPatientAge.cpp) ----
public:
    // The page with only its own frame open, the focus in its first field when that can take it.
    void ShowAdmissionTab(int Tab);
    void tabAdmission_Click();
    // Enter in the informant's telephone box goes on to the admission page.
    void txtInformant_KeyDown(int Index, int KeyCode, int Shift);
    // Enter on the confidential box goes on to the diagnosis page.
    void chkConfidential_KeyPress(int& KeyAscii);
    void txtAdmTime_KeyDown(int KeyCode, int Shift);
    void txtPatientName_KeyPress(int Index, int& KeyAscii);
    void txtPatientName_Change(int Index);
    // Leaving a name box: the box is trimmed, and a number in the last-name box on a new
    // admission is taken as a patient card's: its holder is loaded as the Search loads one.
    void txtPatientName_Validate(int Index, bool& Cancel);
    void txtCellNumber_Validate(bool& Cancel);

    // Checks the birth date against the admission date, writes the age and applies the age
    // rules; Cancel is set for an invalid birth date or age. A refusal blocks nothing: it shows
    // its message and the callers go on.
    void ValidateAge(bool& Cancel);
    // The data sheet's age text from the age box.
    void GetAgeUnit();
    void txtBirthDate_Change();
    void txtBirthDate_KeyPress(int& KeyAscii);

    // The age text the data sheet prints.
    QString strAgeText;

private:
    // The page current and only its frame open; the focus stays where it is.
    void openPage(int Tab);
    enum class KeyRule { Name, Number, UpperCase, Digits };
    struct KeyRuleBox {
        QWidget* box;
        KeyRule rule;
    };
    QList<KeyRuleBox> keyRuleBoxes();
    static void applyKeyRule(KeyRule rule, int& KeyAscii);
    void wireKeysAndPages();
    void wireAgeFields();
    // Boxes that take Enter and the apostrophe as typed: the form's key preview is off while
    // one of them holds the focus.
    bool turnsKeyPreviewOff(const QObject* box) const;
    void switchKeyPreview(QObject* watched, QEvent::Type type);
    // The telephone box's length; a wrong one is shown and, with focusBack, the focus goes
    // back into the box. Never refuses the move.
    void ValidateTelephoneFormat(QLineEdit& box, bool focusBack);
    // The clerk's own admission time: with the date editable, the clock stops following the
    // server once the pickers differ from what the clock last showed.
    bool admissionTimeEditedByClerk() const;
    void rememberClockTime();
    // The clock from the form's opening: it follows the server again.
    void startAdmissionClock();

    bool m_clockStopped = false;
    std::optional<QTime> m_clockTime;
    QDate m_clockDate;
    // ---- end of keys, pages, clock and age ----

    // ---- Code look-ups (frmAdmitPatientCodes.cpp) ----
public:
    // A search button beside a code box: the box is left at once with SearchButtonPressed set,
    // so that its look-up offers the whole list.
    void cmdSearch_Click(int Index);
    // The diet is looked up by its own button or by Enter in its code box, never on leaving it.
    void cmdSearcher_Click();
    void txtDietID_KeyDown(int KeyCode, int Shift);
    // The type of stay is for foreigners only: nationality "1" empties and locks it.
    void applyNationalityRule();

private:
    struct CodeField;
    void wireCodeLookups();
    QList<CodeField> codeFields();
    // The validation of a code field; false keeps the focus in the box.
    bool lookUpCodeField(const CodeField& field);
    bool txtAllergy_Validate(int Index);
    void compactAllergies(int Index);
    // The seafarer pages a patient class opens; a class without pages of its own leaves
    // currentForOtherClass current.
    void switchSeafarerPages(int currentForOtherClass);
    void applyPatientClassRule();
    QLineEdit* searchButtonBox(int Index);
    clsSearch& lookupObject();
    QString GetBarangayName(const QString& code);
    // Every code box with a look-up: the code fields, the doctor rows, the service, both
    // accounts and the allergy slots.
    QList<QLineEdit*> codeBoxes();
    // What the load has just put into the code boxes, kept as their stored codes.
    void keepCodesAsLoaded();
    // The box still shows the stored code the load put into it: the clerk has chosen nothing, so
    // leaving it looks nothing up (its search button still does: that is choosing). A stored
    // code the table spells otherwise ("d" for "D") or no longer holds (a retired doctor, a
    // closed account) stays as stored, and the clerk can correct any other field around it.
    bool showsCodeAsLoaded(const QLineEdit& box) const;

    std::optional<clsSearch> m_lookupObject;
    // The code each code box showed after the last load; none while nothing is loaded.
    QHash<const QLineEdit*, QString> m_codesAsLoaded;
    // ---- end of code look-ups ----

    // ---- Hospitalization plan, accounts and memberships (frmAdmitPatientPlan.cpp) ----
public:
    // A plan opens the account groups it charges and empties all four account boxes.
    void optHospPlan_Click(int Index);
    // Account I and account II: company codes looked up on leaving either box of the account.
    void txtAccount_Validate(int Index, bool& Cancel);
    void txtAccountII_Validate(int Index, bool& Cancel);
    // Empties account I before the form closes.
    void ClearAccount();
    // An Insurance/HMO plan charges the patient's own account as account I.
    void Validate_HospPlan();
    void chkMedicareMember_Click();
    void chkSeniorCitizen_Click();

private:
    void wirePlanFields();
    // At the sites of the employee-dependent plan: account I "C350" opens the employment page
    // with its message (true), any other code hides the page.
    bool applyEmployeeDependentRule();
    // ---- end of hospitalization plan ----

    // ---- Doctors and doctor roles (frmAdmitPatientDoctors.cpp) ----
public:
    // Rows 0 to 3: the doctor's code is looked up when the focus leaves the box; false Cancel
    // lets it go.
    void txtDoctor_Validate(int Index, bool& Cancel);
    // Rows 2 and 3 choose their role from the pop-up "Doctor's Type".
    void cmdDrType_Click(int Index);
    // The role of row Index for the doctor of admission varIDNum, written through the stored
    // procedure on the session connection, so it belongs to the caller's transaction.
    void SaveDoctorType(const QString& varIDNum, const QString& strDoctorID, int Index);
    // The stored roles of the four rows onto their buttons.
    void GetDoctorType();
    // The role caption stored for the doctor on the admission of txtIDNum, or "".
    QString SearchDoctorType(const QString& strDoctorID);
    // The service of row 0's doctor, through his specialization, into the service boxes.
    void AutoSelectService();

private:
    void wireDoctorRows();
    void mnuDoctorsType_Click(const QAction* item);
    int m_selectedRoleRow = 0;
    // ---- end of doctors ----

    // ---- Service, newborn and mother (frmAdmitPatientNewborn.cpp) ----
public:
    // Leaving either service box looks the service up in the code search's list 9 and tests it
    // against the patient's sex and age; the newborn service, on an admission that did not come
    // from the neonatal unit, asks which confined mother the baby belongs to.
    void txtService_Validate(int Index, bool& Cancel);
    // Greys the frame "For Newborn Baby"; the choices in it stay as they are.
    void DisableNewBornFrame();
    void optWellBaby_Click(int Index);
    // The mother's boxes from the master record of the mother's admission.
    void LoadMotherInfo(const QString& motherIDNum);
    // The birth date box and, for a newborn, the birth-time picker from one moment of birth, as
    // a master record or a nursery registration keeps it; no moment empties the box and sets
    // the picker to midnight.
    void showBirth(const QDateTime& born, bool newborn);

private:
    // The moment of birth as the birth date box and the birth-time picker give it, to the
    // minute; no moment while the box holds no date.
    QDateTime shownBirth() const;
    // The birth date to save: the moment showBirth() put into the boxes, whole, while they still
    // show it; else the box's date, at the picker's time where withTime.
    QDateTime typedBirth(bool withTime) const;
    KeptValue<QDateTime> m_born;
    void wireNewbornFields();
    // The lookup and the sex and age rules; false keeps the focus in the box.
    bool checkService();
    // The Mother List's choice becomes the newborn's mother.
    void takeNewbornsMother();
    // ---- end of service, newborn and mother ----
    // ---- Secondary records and the personal page's handlers (frmAdmitPatientRecords.cpp,
    //      frmAdmitPatientPersonal.cpp) ----
public:
    // The spouse fields: 1 disables and greys them, any other value enables them; their texts
    // stay as they are.
    void ProcCivilStatusValidate(int ID);
    // The civil status against the age and the pediatric age limit: "Child" above the limit is
    // refused, any other status at or below it needs the clerk's Yes. False refuses.
    bool CheckCivilStatus();
    // The save's writers of the secondary records. They run inside the save's transaction on the
    // session connection and raise (DbError) when a statement fails, so the save rolls back whole.
    void SavePatientCivilStatus();
    void SaveHowPatientFindus();
    void SavePatientHistory();
    void SavePatientType();
    void SaveAdmissionInfoAddition();

    // The employer fields follow the civil status: a child has none.
    void cboCivilStatus_Change();
    void cboCivilStatus_Validate(bool& Cancel);
    // The hidden code list follows the name list the clerk chose from.
    void cboDepartment_Validate(int Index, bool& Cancel);
    void cboTrade_Validate(int Index, bool& Cancel);
    // Copy buttons: the person responsible for the account to the contact and the informant;
    // the father's address and telephone to the mother (0), the contact (1) or the informant (2).
    void btnCopy_Click();
    void cmdCopy_Click(int Index);
    void btnSMS_Click();
    // A double-click leaves the option group with none selected.
    void optHowFindUs_DblClick(int Index);
    void optPatientTYpe_DblClick(int Index);
    void optPxType_DblClick(int Index);
    void optHowFindUs_Validate(int Index, bool& Cancel);

private:
    void wirePersonalHandlers();
    // Statuses are compared in the two spellings the old records hold ("CHILD" and "Child").
    static bool isChildStatus(const QString& status);
    // Single or child: the spouse fields are closed.
    static bool isStatusWithoutSpouse(const QString& status);
    // Shows the list's entry of that name (letter case aside), or none when the list lacks it.
    void showCivilStatus(const QString& name);
    void showUnlistedCivilStatus(const QString& code);
    // The civil status shown was put there by the age rules, not chosen by the clerk or read
    // from the patient's record: a new patient's status then follows the age.
    bool m_civilStatusByAgeRule = false;
    // ---- end of secondary records ----
    // ---- The patient's picture (frmAdmitPatientPicture.cpp) ----
public:
    // The file chooser of the Documents page. FileName is the file the clerk chose during this
    // opening of the form, or empty; a save with a file chosen stores it (SaveImagetoDB).
    struct FileChooser
    {
        QString FileName;
    };
    FileChooser CommonDialog1;

    // Stores the chosen file, byte for byte, as the admission's picture in place of the stored
    // one. Runs inside the admission save's transaction, on the session connection; raises when
    // the file cannot be read or the database refuses, so that the save rolls back.
    void SaveImagetoDB();
    // After the clerk's Yes, deletes the admission's stored picture at once and empties the box.
    // An admission on file loses its picture only while this log-in still holds it: otherwise
    // nothing is deleted and the clerk is told who holds it, as a save would tell.
    void DeleteImagetoDB();
    // The admission's stored picture into the box, through the picture component.
    void LoadPatientImage();
    void cmdOpenFile_Click();
    void cmdDeleteImage_Click();

private:
    void wirePictureButtons();
    // A null picture empties the box.
    void showPicture(const QImage& picture);
    // ---- end of the picture ----

    // ---- Seafarer mode (frmAdmitPatientSeaFarer.cpp) ----
public:
    // The union register's vessels (a member) and dependents (a member with a union ID, an
    // employee) of the patient in the form, and the page of SeaFarerTab that fits the class. A
    // failure is shown and ends this load; the member load goes on.
    void LoadSeaFarerDependents();

private:
    void wireSeaFarer();
    // Empties what the member load writes, the grids and the "INACTIVE MEMBER" mark included,
    // and forgets what it kept of the last patient's records.
    void clearSeaFarerMaster();
    // Forgets the register's spouse values kept for the save: each opening, and each patient
    // shown, starts without another's.
    void forgetStoredSeaFarer();
    // The register's spouse name, telephone and occupation beside what the spouse boxes showed of
    // the patient's own record: the boxes are other columns', and an edit that leaves them as
    // loaded must not write them over the register's.
    struct RegisterSpouse
    {
        KeptValue<QString> name;
        KeptValue<QString> telNum;
        KeptValue<QString> occupation;
    };
    RegisterSpouse m_registerSpouse;
    // "INACTIVE MEMBER" when the admission comes more than a day after six months ashore.
    void showLapsedMembership();
    // ---- end of seafarer mode ----

    // ---- The admission save (frmAdmitPatientSave.cpp) ----
public:
    // The two write steps of the save, run inside its transaction on the session connection.
    // Each answers false when a step failed; the failure's description is shown once the
    // transaction has ended (a number that could not be drawn has shown its own).
    // The patient through the patient object (a new patient's number into strHospnum and
    // txtHospNum), the master columns the object does not carry and the master savers.
    bool SavePatientMaster();
    // The admission (numbered into strIDNum when it has no number, renumbered when its
    // well-baby tag changed under newborn numbering), its dependent records, the barcode
    // pictures, the admission savers, the newborn records and the chosen picture.
    bool SaveAdmission();
    // The change check and the change log of an edited admission (frmAdmitPatientChangeLog.cpp).
    bool CheckPatientInfoChange();
    void ProcUpdateLogFile();
    // The ER follow-ups of an admission referred from a visit, inside the transaction
    // (frmAdmitPatientER.cpp): the visit's balance moved to the admission's account, its vital
    // signs, height and weight copied. A failure raises, so the save rolls back.
    void ConsolidateERBill(const QString& idNum, const QString& opdIDNum);
    void GetVitalSignsFromOPD(const QString& idNum, const QString& opdIDNum);
    // The seafarer records of the patient and of the admission, inside the transaction; they
    // come with the seafarer registry.
    void SaveSeaFarerMaster();
    void SaveAdmissionSeaFarer();

private:
    // Save (print false) and Save and Print: the clerk re-checked, the checks, the transaction
    // with Retry, the activity text, the leaving sequence.
    void runSave(bool print);
    // The supervisor's approval an edit of a numbered admission needs.
    bool supervisorConfirms();
    // The pre-save checks and the command's own; false when one refused (it told the clerk).
    // Raises DbError when a look-up failed.
    bool saveChecksPass(bool supervisorPath);
    // One attempt of the transaction. A failed or refused attempt has been rolled back and its
    // failure shown; a refused one (the admission is another station's now) is not worth a retry;
    // a room filled by another station since the room check is asked about again.
    enum class SaveAttempt { Saved, Failed, Refused, RoomFilled };
    SaveAttempt saveOnce();
    // What every write of an admission on file runs first inside its transaction: the session's
    // hold of it proved and renewed (clsAdmission::ConfirmHold), or RecordLock::HeldElsewhere
    // naming the holder; then, with its row held, the admission date kept before its first
    // transfer (clsAdmission::ConfirmStayDates), or a Refusal naming the transfer. A new
    // admission, not yet on file, has nothing to prove.
    void confirmAdmissionHeld();
    // The room of an attempt refused as filled, asked about again as leaving the room box asks
    // (Yes to the occupied room's question takes an additional bed at its rate); false when the
    // clerk refused it.
    bool roomTakenAgain();
    // The SMS choices and the accreditation override, keyed by the saved admission.
    void storeWithAdmission();
    // The file number the sites that file by control number give a patient without one; false
    // when none could be drawn (the drawing has told the clerk).
    bool assignFileNumber();
    // The arguments of the admission and added-information statements.
    QVariantList admissionArguments() const;
    QVariantList addedInfoArguments() const;
    // ---- end of the admission save ----

    // ---- The stored codes of the option groups ----
private:
    // The groups whose code an edit writes back. A stored code none of a group's options holds
    // is named in the group's note, with no option chosen, and saved as stored until the clerk
    // chooses one. Made once on the laid-out notes; each opening forgets what the last showed.
    struct StoredCodes
    {
        KeptOption sex;
        KeptOption birthEstimate;
        KeptOption plan;
        KeptOption howAdmitted;
        KeptOption patientClass;
        KeptOption location;
        KeptOption howFoundUs;
        KeptOption patientType;
        // Seafarer mode: the union membership (tbMaster2.UnionMember) and an employee's status
        // (the register's Status).
        KeptOption unionMember;
        KeptOption employeeStatus;
    };
    std::unique_ptr<StoredCodes> m_stored;
    void forgetStoredCodes();
    // ---- end of the stored codes ----
    // ---- The change log of an edited admission (frmAdmitPatientChangeLog.cpp) ----
public:
    // The change-log text ProcUpdateLogFile built from the last change check: "Updated" and an
    // entry per changed item; empty when the save has nothing to log. The save writes it with
    // the admission it commits (StoreChangeLog), so a save rolled back or cancelled logs nothing.
    QString strChangeLog;
    // Writes strChangeLog as the admission's change-log row on the session connection, inside
    // the save's transaction; nothing when it is empty. Raises DbError.
    void StoreChangeLog();

private:
    enum class ChangeRule;
    struct ChangeItem;
    // The hundred logged fields in their log order, each with its column, control and rule.
    QList<ChangeItem> changeItems();
    // Whether the form differs from the item's kept value; derives the code of an option item.
    bool itemDiffers(const ChangeItem& item);
    QDateTime savedMoment(const ChangeItem& item) const;
    QString itemOldText(const ChangeItem& item) const;
    QString itemNewText(const ChangeItem& item) const;
    // Per item, at item number - 1: the stored value as the last change check read it, the code
    // derived from an item's option buttons (items 54, 75, 99), and whether the form differed.
    struct ChangeState
    {
        QString kept;
        QString code;
        bool changed = false;
    };
    std::array<ChangeState, 100> m_changes;
    // ---- end of the change log ----
    // ---- The referring visit and the save's ER steps (frmAdmitPatientER.cpp) ----
private:
    // "Account Successfully Consolidated." once the save that consolidated has committed.
    void tellAccountConsolidated();
    // Set by the consolidation of the attempt under way.
    bool m_erAccountConsolidated = false;
    // ---- end of the referring visit ----

    QString m_hospNumFromCommunication;
    QString m_OPDIDNum;
    bool m_newAdmission = false;
    bool m_newPatient = false;
    bool m_isFromERCommunication = false;
    bool m_directSearch = false;
    QString m_newBornIDCommunication;
    bool m_patientIsConfined = false;
};
