#pragma once

#include <QString>

class QDateTime;

// The six reports that their report commands open themselves, without a report dialog. Each
// follows one road: the pointer it asks for, its preparing procedure if it has one, its file
// ("CUSTOMIZED/" of the site folder first, else the shipped "REPORTS/", which becomes
// ReportFileName), its values in their order, its opener (Patient_Data, or Billing for the old
// accounts), and a viewer with its caption and group tree, not printing at once. The call
// returns when the viewer has closed; the pointer comes back at the report's moment, or when
// a step fails (the failure goes on to the caller).
enum class DirectReport {
    RoomAvailability,     // "RoomAvailability", after sp_Adm_RoomAvailability; no values
    DoctorsPatientList,   // "DoctorPxList": the empty text, the workstation's date and time
    CompanyList,          // "CompanyList", after sp_Adm_CompanyList; no values
    PatientWithBirthdays, // "Patient_WithBirthDays": the hospital's name and address
    RoomTransferSummary,  // "SummaryOfRoomTransfer", after sp_Adm_SummaryOfRoomTransfer(key): the admission number
    OldAccounts,          // "ConfinementBalances" on Billing: the hospital number, "", "false", name, address
};

// key: the admission number (RoomTransferSummary) or the hospital number (OldAccounts); the
// other reports take none.
void ShowDirectReport(DirectReport report, const QString& key = {});

// The old accounts of a patient, as the command asks for them: a patient without a discharged
// admission is told "The Patient is newly admitted! No Past Record/s found" and nothing opens.
void ShowOldAccounts(const QString& hospNum, bool hasDischargedAdmission);

// The viewer's date line of the doctors' patient list: "Thursday, February 29, 2024, 09:05 AM".
QString DoctorsListPrintedText(const QDateTime& moment);
