// Times each keystroke of the main window's search row, from the typed text to the list on
// screen, against the list's statement run bare through Qt SQL, for the five search fields in
// the confined view and in All Patients. The stand-in holds 200,000 patients and 300,000
// admissions, 3,000 of them confined.
//   bench_searchrow                         SQLite in a temporary folder
//   bench_searchrow postgres HOST USER DB   PostgreSQL (the six schemas of DB are dropped first)
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "core/Session.h"
#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "platform/sql/QueryPlan.h"
#include "platform/suite/Suite.h"
#include "platform/suite/procs/MainListStatements.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Patients = 200000;
constexpr int Admissions = 300000;
constexpr int Confined = 3000;
constexpr int Rooms = 20;
constexpr int Runs = 3;

// Last names of three syllables: 10,000 of them, so that each typed letter narrows the list
// as real names do ("S" about one patient in twenty, "SANT" one in four hundred).
const char* const firstSyllables[] = {"SAN", "DEL", "MAR", "REY", "CRU", "GAR", "LOP", "TOR", "RAM", "FLO",
                                      "VIL", "MEN", "AGU", "BAU", "CAS", "DIA", "ESP", "FER", "GON", "HER"};
const char* const middleSyllables[] = {"TO", "LA", "RI", "NE", "VA", "BO", "CE", "DI", "GU", "JO",
                                       "KA", "LI", "MO", "NA", "PE", "QUI", "RO", "SI", "TU", "ZA"};
const char* const lastSyllables[] = {"S",  "N",  "Z",  "R",  "L",  "DO", "TE", "CO", "NO", "RA", "GA", "SA", "TA",
                                     "ZO", "LO", "MA", "NI", "RE", "SO", "ÑO", "DA", "BA", "CA", "FA", "HA"};

QString lastName(int patient)
{
    return QString::fromUtf8(firstSyllables[patient % 20]) + QString::fromUtf8(middleSyllables[patient / 20 % 20])
           + QString::fromUtf8(lastSyllables[patient / 400 % 25]);
}

// Numbers of digits, as the hospital hands them out.
QString hospNum(int patient) { return QStringLiteral("01%1").arg(patient, 6, 10, QLatin1Char('0')); }
QString idNum(int admission) { return QStringLiteral("2%1").arg(admission, 7, 10, QLatin1Char('0')); }
QString cardNum(int patient) { return QStringLiteral("555%1").arg(patient, 7, 10, QLatin1Char('0')); }
QString roomID(int admission) { return QString::number(101 + admission % Rooms / 10 * 100 + admission % 10); }

// Admission n belongs to patient n mod 200,000, so the first 100,000 patients came twice; the
// last 3,000 admissions are still open.
void fill(Conn& conn)
{
    QSqlDatabase& db = conn.database();
    conn.BeginTrans();
    QSqlQuery room(db), master(db), admission(db), extension(db);
    room.prepare(QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, BedCapacity, "
                                "BedsLeft, RoomStatus) VALUES (?, '1', 'W', 800, 20, 5, 'A')"));
    for (int k = 0; k < Rooms; ++k)
        execBound(room, {roomID(k)});
    master.prepare(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                                  "BirthDate, CardNumber) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (int p = 0; p < Patients; ++p)
        execBound(master, {hospNum(p), lastName(p), QStringLiteral("FIRST%1").arg(p % 101), QStringLiteral("M"),
                     p % 2 ? QStringLiteral("M") : QStringLiteral("F"), SqlDate::bind(QDate(1940, 1, 1).addDays(p % 30000)),
                     cardNum(p)});
    admission.prepare(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, "
                                     "ServiceID) VALUES (?, ?, ?, ?, ?, '1')"));
    extension.prepare(QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential) VALUES (?, ?)"));
    const QDateTime start(QDate(2010, 1, 1), QTime(8, 0));
    for (int a = 0; a < Admissions; ++a) {
        const QDateTime admitted = start.addSecs(qint64(a) * 1000);
        const bool confined = a >= Admissions - Confined;
        execBound(admission, {idNum(a), hospNum(a % Patients), SqlDate::bind(admitted),
                        SqlDate::bind(confined ? QDateTime() : admitted.addDays(4)), roomID(a)});
        execBound(extension, {idNum(a), a % 50 == 0 ? 1 : 0});
    }
    conn.CommitTrans();
    conn.execute(QStringLiteral("ANALYZE"));
}

// One keystroke as the clerk types it: the box holds the text before it, the new text arrives
// and the list follows.
double keystrokeMs(frmMainNew& w, const QString& before, const QString& typed)
{
    {
        const QSignalBlocker quiet(w.txtSearch);
        w.txtSearch->setText(before);
    }
    return elapsedMs([&] { w.txtSearch->setText(typed); });
}

struct Totals
{
    double window = 0;
    double direct = 0;
    double worstRatio = 0;
};

void typeField(frmMainNew& w, Conn& conn, const QString& field, const QString& text, Totals& totals)
{
    w.cboSearch->setCurrentText(field);
    for (int length = 1; length <= text.size(); ++length) {
        const QString typed = text.left(length);
        const double window = bestOf(Runs, [&] { return keystrokeMs(w, text.left(length - 1), typed); });
        QVariantList args;
        for (const QString& a : w.ListHistory[w.HistoryPos - 1].arguments)
            args << a;
        const ListQuery q = MainListStatements::admissions(conn, args);
        int rows = 0;
        const double direct = bestOf(Runs, [&] { return directMs(conn, q, rows); });
        if (rows != w.listModel().rowCount())
            qFatal("the window lists %d rows, the statement %d", w.listModel().rowCount(), rows);
        const double ratio = window / direct;
        std::printf("  %-12s %-10s rows %6d   window %9.2f ms   direct %9.2f ms   ratio %.2f\n", qPrintable(field),
                    qPrintable(typed), rows, window, direct, ratio);
        totals.window += window;
        totals.direct += direct;
        totals.worstRatio = std::max(totals.worstRatio, ratio);
        if (length == text.size())
            for (const QString& line : queryPlan(conn, q.sql, q.values))
                std::printf("      plan: %s\n", qPrintable(line));
    }
}

void typeEveryField(frmMainNew& w, Conn& conn, const char* view)
{
    std::printf("%s\n", view);
    Totals totals;
    typeField(w, conn, QStringLiteral("Last Name"), QStringLiteral("SANTOS"), totals);
    typeField(w, conn, QStringLiteral("Hospital #"), hospNum(97123), totals);
    typeField(w, conn, QStringLiteral("Admission #"), idNum(Admissions - 1234), totals);
    typeField(w, conn, QStringLiteral("Room #"), roomID(0), totals);
    typeField(w, conn, QStringLiteral("Card #"), cardNum(98765), totals);
    std::printf("  all keystrokes: window %.1f ms, direct %.1f ms, ratio %.2f, worst keystroke %.2f\n", totals.window,
                totals.direct, totals.window / totals.direct, totals.worstRatio);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return runBenchmark([&] {
        QTemporaryDir folder;
        auto conn = openBenchDatabase(argc, argv, folder);
        fillTimed(*conn, fill,
                  QStringLiteral("%1 patients, %2 admissions, %3 confined").arg(Patients).arg(Admissions).arg(Confined));

        session().conn = conn.get();
        session().CurrentEmployeeCode = QStringLiteral("ADMIN");
        frmMainNew& w = FormBase::shared<frmMainNew>();
        w.Load();
        w.resize(1400, 800);
        typeEveryField(w, *conn, "Confined");
        w.menuItem(QStringLiteral("mnuViewPatientAll"))->setChecked(true);
        w.menuItem(QStringLiteral("mnuViewPatientConfined"))->setChecked(false);
        typeEveryField(w, *conn, "All Patients");
        FormBase::releaseAll();
        resetSession();
    });
}
