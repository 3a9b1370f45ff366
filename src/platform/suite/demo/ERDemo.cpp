#include "platform/suite/Suite.h"

// Two requests waiting in the admitting section's ER inbox: CASTILLO (discharged yesterday) sent
// up from the emergency room this morning, with the visit's informant, guarantor, clinical texts,
// vital signs and an unpaid balance; and VILLAREAL, who is still confined, from an out-patient
// visit, so that the inbox refuses him.
void seedERDemo(Conn& conn)
{
    const QDateTime now = conn.serverNow();
    const QVariant seen = SqlDate::bind(now.addSecs(-3600 * 3));
    const QVariant transmitted = SqlDate::bind(now.addSecs(-1800));

    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, OPDStatus, "
                                    "ERNum, AccountNum, DoctorID1, Admtype) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, 'R')"),
               {{"OP000201", "0000013", seen, transmitted, transmitted, "ER000201", "", "D001"},
                {"OP000202", "0000007", seen, transmitted, transmitted, QVariant(), "C0003", "D002"}});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbERMaster (IDNum, HospNum, ERNum, AdmDate, DcrDate) "
                                "VALUES ('OP000201', '0000013', 'ER000201', ?, ?)"),
                 {seen, transmitted});
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Precautions, ChiefComplaints, Findings, "
                                "Height, Weight) VALUES ('OP000201', 'FALL PRECAUTIONS', "
                                "'ABDOMINAL PAIN, RIGHT LOWER QUADRANT, SINCE LAST NIGHT', 'T/C ACUTE APPENDICITIS', '157 cm', '58 kg')"));
    conn.execute(QStringLiteral("INSERT INTO Station.tbNurseVitalSigns (IDNum, Temperature, BP, PulseRate, RespRate) "
                                "VALUES ('OP000201', '38.2', '130/80', '96', '20')"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientInformant (IDNum, InformantName, InformantAddress, "
                                "InformantOccupation, InformantRelation, InformantTelNum) VALUES ('OP000201', 'CASTILLO, RAMON B.', "
                                "'13 Mabini Street, Cebu City', 'ENGINEER', 'HUSBAND', '032-5550113')"));
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientGuarantor (IDNum, GuarantorName, GuarantorAddress, "
                                "GuarantorEmployer, GuarantorOccupation, GuarantorRelation, GuarantorTelNum) VALUES ('OP000201', "
                                "'CASTILLO, RAMON B.', '13 Mabini Street, Cebu City', 'VISAYAN ELECTRIC CO.', 'ENGINEER', "
                                "'HUSBAND', '032-5550113')"));
    // The emergency room's charges, part of them paid at the ER's cashier (credits carried negative).
    insertRows(conn, QStringLiteral("INSERT INTO Billing.tbAccountEntry (IDNum, PatientKind, HospNum, DrCr, RevenueID, Amount, "
                                    "EntryDate, EmployeeID) VALUES ('OP000201', 2, '0000013', ?, ?, ?, ?, 'ERCASHIER')"),
               {{"D", "ER", "1500.0000", seen}, {"D", "LB", "850.5000", seen}, {"C", "PY", "-1000.0000", transmitted}});

    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbER_Admitting_Communication (HospNum, OPDIDNum, RequestBy, "
                                    "RequestDate, RecordStatus) VALUES (?, ?, ?, ?, NULL)"),
               {{"0000013", "OP000201", "DR. JOSE L. REYES (ER)", transmitted},
                {"0000007", "OP000202", "OPD NURSE STATION", SqlDate::bind(now.addSecs(-900))}});
}
