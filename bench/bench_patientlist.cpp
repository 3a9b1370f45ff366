// Times the main list's load, by tree node and by each field of the search row, against its bare
// statement on a stand-in with 200,000 admissions of which 2,000 are confined; and the recount of
// every room's free beds; and one tick of each notification poll, with the plan of its statement.
//   bench_patientlist                         SQLite in a temporary folder
//   bench_patientlist postgres HOST USER DB   PostgreSQL (the six schemas of DB are dropped first)
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/Session.h"
#include "mainwindow/NotificationPoll.h"
#include "mainwindow/frmMainNew.h"
#include "platform/suite/Suite.h"
#include "platform/suite/procs/MainListStatements.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

constexpr int Admissions = 200000;
constexpr int Confined = 2000;
constexpr int Runs = 5;

void fill(Conn& conn)
{
    Suite::seedDemoData(conn);
    QSqlDatabase& db = conn.database();
    conn.BeginTrans();
    QSqlQuery master(db), admission(db), extension(db);
    master.prepare(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"));
    admission.prepare(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, "
                                     "ServiceID, AttendingDr1) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    extension.prepare(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential) VALUES (?, ?)"));
    const QStringList rooms{"101", "102", "103", "201", "202", "203", "301", "302", "ICU1", "ICU2"};
    const QStringList doctors{"D001", "D002", "D003", "D004"};
    const QDateTime start(QDate(2015, 1, 1), QTime(8, 0));
    for (int i = 0; i < Admissions; ++i) {
        const QString hosp = QStringLiteral("B%1").arg(i / 4, 8, 10, QLatin1Char('0'));
        if (i % 4 == 0) {
            master.addBindValue(hosp);
            master.addBindValue(QStringLiteral("LAST%1").arg(i % 9973));
            master.addBindValue(QStringLiteral("FIRST%1").arg(i % 101));
            master.addBindValue(QStringLiteral("M"));
            master.addBindValue(i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            master.addBindValue(SqlDate::bind(QDate(1950, 1, 1).addDays(i % 20000)));
            execBound(master);
        }
        const QDateTime admitted = start.addSecs(qint64(i) * 1500);
        const bool confined = i >= Admissions - Confined;
        admission.addBindValue(QStringLiteral("X%1").arg(i, 9, 10, QLatin1Char('0')));
        admission.addBindValue(hosp);
        admission.addBindValue(SqlDate::bind(admitted));
        admission.addBindValue(SqlDate::bind(confined ? QDateTime() : admitted.addDays(3)));
        admission.addBindValue(rooms[i % rooms.size()]);
        admission.addBindValue(QStringLiteral("1"));
        admission.addBindValue(doctors[i % doctors.size()]);
        execBound(admission);
        extension.addBindValue(QStringLiteral("X%1").arg(i, 9, 10, QLatin1Char('0')));
        extension.addBindValue(i % 50 == 0 ? 1 : 0);
        execBound(extension);
    }
    // What the polls look through: a discharge order for every tenth admission (a hundred of the
    // confined among them), a newborn registration for every fourth, all long admitted but five,
    // and an ER request for every twentieth, all answered but three.
    QSqlQuery order(db), newborn(db), request(db);
    order.prepare(QStringLiteral("INSERT INTO Station.tbDischargeOrder (IDNum, EmployeeID, SavedAt, OrderedDate, BillUpTo, "
                                 "RecordStatus) VALUES (?, 'ADMIN', ?, ?, ?, ?)"));
    newborn.prepare(QStringLiteral("INSERT INTO Station.tbNewbornRegistration (IDNum, Status, MotherIDNum, BabyLastName, "
                                   "BabyFirstName, Sex, RegisteredAt) VALUES (?, ?, ?, 'BABY', 'BOY', 'M', ?)"));
    request.prepare(QStringLiteral("INSERT INTO Patient_Data.tbER_Admitting_Communication (HospNum, OPDIDNum, RequestBy, "
                                   "RequestDate, RecordStatus) VALUES (?, ?, 'ER NURSE', ?, ?)"));
    for (int i = 0; i < Admissions; ++i) {
        const QString idNum = QStringLiteral("X%1").arg(i, 9, 10, QLatin1Char('0'));
        const QVariant when = SqlDate::bind(start.addSecs(qint64(i) * 1500));
        const bool confined = i >= Admissions - Confined;
        if (i % 10 == 0 && (!confined || i % 20 == 0))
            execBound(order, {idNum, when, when, when, confined ? QStringLiteral("S") : QStringLiteral("Y")});
        if (i % 4 == 0)
            execBound(newborn, {QStringLiteral("N%1").arg(i, 9, 10, QLatin1Char('0')),
                                i >= Admissions - 20 ? QVariant() : QVariant(QStringLiteral("O")), idNum, when});
        if (i % 20 == 0)
            execBound(request, {QStringLiteral("B%1").arg(i / 4, 8, 10, QLatin1Char('0')), QStringLiteral("OP%1").arg(i),
                                when, i >= Admissions - 60 ? QVariant() : QVariant(QStringLiteral("A"))});
    }
    conn.CommitTrans();
    conn.execute(QStringLiteral("ANALYZE"));
}

// One tick of each notification poll: its procedure as the timer runs it, and the plan of every
// statement the procedure sends (none of them reads a table whole).
void timePolls(Conn& conn)
{
    for (const NotificationRow& row : notificationRows()) {
        if (!row.procedure)
            continue;
        const QString procedure = QLatin1String(row.procedure);
        int rows = 0;
        const double ms = bestOf(Runs, [&] { return elapsedMs([&] { rows = conn.proc(procedure).RecordCount(); }); });
        std::printf("%-28s rows %5d   one tick %8.2f ms   %s\n", row.pollTimer, rows, ms, qPrintable(procedure));
        QList<QPair<QString, QVariantList>> statements;
        conn.setStatementTrace([&statements](const QString& sql, const QVariantList& values) { statements.append({sql, values}); });
        conn.proc(procedure);
        conn.setStatementTrace({});
        for (const auto& [sql, values] : statements) {
            const bool sqlite = conn.engine() == Engine::SQLite;
            Recordset plan = conn.query((sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql, values);
            for (; !plan.eof(); plan.MoveNext())
                std::printf("    %s\n", qPrintable(plan.text(sqlite ? QStringLiteral("detail") : plan.columns().first())));
        }
    }
}

// Times the reload of the list the window shows now against its statement run bare.
void compareShown(const char* label, frmMainNew& w, Conn& conn)
{
    QVariantList args;
    for (const QString& a : w.ListHistory[w.HistoryPos - 1].arguments)
        args << a;
    const ListQuery q = MainListStatements::admissions(conn, args);
    int rows = 0;
    const double window = bestOf(Runs, [&] {
        return elapsedMs([&] { w.LoadPatientList(QStringLiteral("Refresh"), QStringLiteral("N"), QStringLiteral("1")); });
    });
    const double direct = bestOf(Runs, [&] { return directMs(conn, q, rows); });
    std::printf("%-28s rows %5d   LoadPatientList %8.2f ms   direct %8.2f ms   ratio %.2f\n", label, rows, window, direct,
                window / direct);
}

void compare(const char* label, frmMainNew& w, Conn& conn, const QString& node)
{
    w.tvTreeView_NodeClick(w.treeNode(node));
    compareShown(label, w, conn);
}

// A value typed into the search row: each keystroke's list is a new statement.
void compareSearch(const char* label, frmMainNew& w, Conn& conn, const QString& field, const QString& text)
{
    w.cboSearch->setCurrentText(field);
    w.txtSearch->setText(text);
    w.setItemSearch(text);
    w.LoadPatientList(QStringLiteral("ADD"), QStringLiteral("N"), QStringLiteral("1"));
    compareShown(label, w, conn);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return runBenchmark([&] {
        QTemporaryDir folder;
        auto conn = openBenchDatabase(argc, argv, folder);
        fillTimed(*conn, fill, QStringLiteral("%1 admissions, %2 confined").arg(Admissions).arg(Confined));

        session().conn = conn.get();
        session().CurrentEmployeeCode = QStringLiteral("ADMIN");
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        w.resize(1400, 800);
        compare("confined, whole hospital", w, *conn, QStringLiteral("A"));
        // The root is already shown at start; a station and back again build fresh statements.
        compare("confined, station 1", w, *conn, QStringLiteral("B1"));
        // The search row, over the confined patients of the whole hospital.
        w.tvTreeView_NodeClick(w.treeNode(QStringLiteral("A")));
        compareSearch("search Last Name LAST19", w, *conn, QStringLiteral("Last Name"), QStringLiteral("LAST19"));
        compareSearch("search Hospital # B00049990", w, *conn, QStringLiteral("Hospital #"), QStringLiteral("B00049990"));
        compareSearch("search Admission # X000199990", w, *conn, QStringLiteral("Admission #"), QStringLiteral("X000199990"));
        compareSearch("search Room # 101", w, *conn, QStringLiteral("Room #"), QStringLiteral("101"));
        compareSearch("search Card # 0000000001", w, *conn, QStringLiteral("Card #"), QStringLiteral("0000000001"));
        // Recompute Rooms: every room's free beds recounted from the admissions in one statement.
        const double recompute =
            bestOf(Runs, [&] { return elapsedMs([&] { conn->proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom")); }); });
        std::printf("%-28s rooms %4d   sp_Adm_RecomputeRoom %8.2f ms\n", "recompute rooms",
                    conn->query(QStringLiteral("SELECT COUNT(*) AS Rooms FROM Build_File.tbCoRoom")).integer(QStringLiteral("Rooms")),
                    recompute);
        timePolls(*conn);
        FormBase::releaseAll();
        resetSession();
    });
}
