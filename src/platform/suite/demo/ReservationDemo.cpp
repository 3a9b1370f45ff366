/*
 * Seeds the admission waiting list with four reservations whose times are all set from the
 * server's current date and time, so each load of the demo shows the same situation relative to
 * today. One INSERT per entry of a local table; an entry with an empty status stays pending, and
 * an entry with any other status also gets a revoker and a revocation time.
 */
#include "platform/suite/Suite.h"

#include <QDateTime>

// Reservations beside the three of the look-up and report demos: an accommodation reserved for
// next week, a room reserved from this afternoon without an end, one whose stay ended yesterday
// (no longer pending) and one the clerk revoked. New reservation numbers follow the highest one.
void seedReservationDemo(Conn& conn)
{
    // Both the day offsets and the revocation time come from this one reading, so every row agrees
    // on what "now" is.
    const QDateTime now = conn.serverNow();
    const QDate today = now.date();
    // One row of tbAdmWaitingList as UTF-8 literals; an empty string stands for a blank column,
    // and an invalid QDateTime for an end that is not set.
    struct Demo
    {
        const char* number;
        const char* lastName;
        const char* firstName;
        const char* middleName;
        const char* room;
        const char* accomodation;
        const char* remarks;
        QDateTime start;
        QDateTime end;
        const char* service;
        const char* admissionType;
        const char* varostaID;
        const char* status;
    };
    const Demo reservations[] = {
        {"4", "DELA CRUZ", "JUAN", "REYES", "", "SEMI-PRIVATE", "FOR KNEE REPLACEMENT", QDateTime(today.addDays(7), QTime(8, 0)),
         QDateTime(today.addDays(12), QTime(8, 0)), "2", "R", "V-20417", ""},
        {"5", "O'BRIEN", "PATRICIA", "LIM", "301", "", "DELIVERY, 38 WEEKS", QDateTime(today, QTime(15, 0)), QDateTime(),
         "16", "D", "", ""},
        {"6", "SALVADOR", "ERNESTO", "BAUTISTA", "103", "", "CHEMOTHERAPY CYCLE 3", QDateTime(today.addDays(-4), QTime(9, 0)),
         QDateTime(today.addDays(-1), QTime(9, 0)), "1", "R", "", ""},
        {"7", "TORRES", "MIGUEL", "SY", "", "PRIVATE", "PATIENT WENT TO ANOTHER HOSPITAL", QDateTime(today.addDays(2), QTime(10, 0)),
         QDateTime(today.addDays(5), QTime(10, 0)), "2", "E", "", "R"},
    };
    // Clerk is always 'ADMIN'; RevokedBy and RevokedAt follow from whether status is non-empty.
    // For "7", status "R" gives RevokedBy 'ADMIN' and RevokedAt one hour (3600 s) before now; the
    // other three get a null RevokedBy and an invalid time.
    for (const Demo& r : reservations) {
        conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, MiddleName, "
                                    "RoomID, Accomodation, Clerk, Remarks, DateReserved, EndDateReserved, ServiceID, "
                                    "AdmissionTypeID, VarostaID, Status, RevokedBy, RevokedAt) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 'ADMIN', ?, ?, ?, ?, ?, ?, COALESCE(?, ''), ?, ?)"),
                     {QString::fromUtf8(r.number), QString::fromUtf8(r.lastName), QString::fromUtf8(r.firstName),
                      QString::fromUtf8(r.middleName), QString::fromUtf8(r.room), QString::fromUtf8(r.accomodation),
                      QString::fromUtf8(r.remarks), SqlDate::bind(r.start), SqlDate::bind(r.end), QString::fromUtf8(r.service),
                      QString::fromUtf8(r.admissionType), QString::fromUtf8(r.varostaID), QString::fromUtf8(r.status),
                      *r.status ? QVariant(QStringLiteral("ADMIN")) : QVariant(),
                      SqlDate::bind(*r.status ? now.addSecs(-3600) : QDateTime())});
    }
}
