#include "platform/suite/Suite.h"

// The nursery's registrations of the twins of the confined mother NAVARRO (admission 10000008):
// the girl already admitted, the boy waiting for the admitting section.
void seedNewbornDemo(Conn& conn)
{
    const QDateTime now = conn.serverNow();
    const QDateTime born(now.date().addDays(-1), QTime(6, 45));
    insertRows(conn, QStringLiteral("INSERT INTO Station.tbNewbornRegistration (IDNum, Status, AcceptedDateTime, MotherIDNum, "
                                    "BabyLastName, BabyFirstName, BabyMiddleName, Sex, BirthDateTime, RegisteredAt, RegisteredBy) "
                                    "VALUES (?, ?, ?, '10000008', 'NAVARRO', ?, 'RAMOS', ?, ?, ?, 'NURSE1')"),
               {{"NB000001", "O", SqlDate::bind(born.addSecs(600)), "BABY GIRL", "F", SqlDate::bind(born),
                 SqlDate::bind(born.addSecs(300))},
                {"NB000002", QVariant(), QVariant(), "BABY BOY", "M", SqlDate::bind(born.addSecs(120)),
                 SqlDate::bind(born.addSecs(420))}});
}
