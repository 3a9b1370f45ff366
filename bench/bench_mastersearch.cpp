// Times the patient master search against its bare statement on a stand-in with 1,000,000
// patients and 1,500,000 admissions, and prints each search's plan.
//   bench_mastersearch                         SQLite in a temporary folder
//   bench_mastersearch postgres HOST USER DB   PostgreSQL (the six schemas of DB are dropped first)
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "admission/intake/frmMasterSearch.h"
#include "core/Session.h"
#include "platform/sql/QueryPlan.h"
#include "platform/suite/Suite.h"
#include "platform/suite/procs/MasterSearchStatements.h"
#include "platform/ui/OptionButtons.h"
#include "platform/ui/TextGridModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Admissions outnumber patients by half: admission j goes to patient j % Patients, so patients 0
// to 499,999 have two admissions and the rest one.
constexpr int Patients = 1000000;
constexpr int Admissions = 1500000;
constexpr int Surnames = 8000;
constexpr int Runs = 9;
const QDate FirstBirthDate(1940, 1, 1);
const QDateTime FirstAdmission(QDate(2010, 1, 1), QTime(8, 0));

// 8,000 surnames of three syllables, an Ñ among them, each borne by 125 patients.
QStringList surnames()
{
    // Twenty syllables, three to a name, give 20 × 20 × 20 = 8,000 distinct surnames, one per k
    // below Surnames. For example, k = 0 gives BABABA, and k = 85 gives MALABA. An Ñ appears
    // wherever a digit of k in base twenty is 19.
    static const QStringList syllables{"BA", "CA", "DA", "GA", "LA", "MA", "NA", "PA", "RA", "SA",
                                       "TA", "VI", "LO", "MI", "NO", "RE", "SO", "TU", "QUI", "ÑO"};
    QStringList names;
    for (int k = 0; k < Surnames; ++k)
        names << syllables[k % 20] + syllables[(k / 20) % 20] + syllables[(k / 400) % 20];
    return names;
}

const QStringList firstNames{"JUAN", "MARIA", "JOSE", "ANA", "PEDRO", "ROSA", "CARLOS", "LUZ", "MIGUEL", "ELENA", "RAMON"};

// Patient i: its values, alike on both engines.
QString hospNum(qint64 i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }
// 7919 shares no factor with 8,000 (2⁶·5³), so each run of 8,000 consecutive patients takes every
// surname once. Over 1,000,000 patients that is 125 each, and 2,500 for a twenty-surname prefix.
int surnameOf(qint64 i) { return int((i * 7919) % Surnames); }
QString sexOf(qint64 i) { return i % 2 ? QStringLiteral("M") : QStringLiteral("F"); }
// Birth dates fall within 30,000 days (about 82 years) of 1 January 1940.
QDate birthDateOf(qint64 i) { return FirstBirthDate.addDays((i * 37) % 30000); }
// For example, patient 123457 gets card 9000123457: a 9 and then the number padded to nine digits.
QString cardOf(qint64 i) { return QStringLiteral("9%1").arg(i, 9, 10, QLatin1Char('0')); }

// Prepared once, bound row by row, in one transaction.
void fillSQLite(Conn& conn, const QStringList& names)
{
    QSqlDatabase& db = conn.database();
    conn.BeginTrans();
    QSqlQuery master(db), admission(db);
    master.prepare(QStringLiteral("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                                  "CardNumber, SSSNum, HouseStreet, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The values are added in the order of the ten columns of the prepared statement; execBound
    // runs it for this row.
    for (qint64 i = 0; i < Patients; ++i) {
        master.addBindValue(hospNum(i));
        master.addBindValue(names[surnameOf(i)]);
        master.addBindValue(firstNames[i % firstNames.size()]);
        // The middle name takes another surname, chosen by (i × 31) mod 8,000.
        master.addBindValue(names[(i * 31) % Surnames]);
        master.addBindValue(sexOf(i));
        master.addBindValue(SqlDate::bind(birthDateOf(i)));
        master.addBindValue(cardOf(i));
        master.addBindValue(QStringLiteral("33-%1-1").arg(i, 7, 10, QLatin1Char('0')));
        master.addBindValue(QStringLiteral("%1 RIZAL ST").arg(i % 500));
        // Zip codes run from 1700 to 1709. Only 1700 to 1702 have a town in tbCoAddress, so three
        // patients in ten find one.
        master.addBindValue(QStringLiteral("17%1").arg(i % 10, 2, 10, QLatin1Char('0')));
        execBound(master);
    }
    admission.prepare(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, ResultID) "
                                     "VALUES (?, ?, ?, ?, ?, '1')"));
    // One admission every 200 seconds spans about 9.5 years from 2010. Each stay is exactly three
    // days.
    for (qint64 j = 0; j < Admissions; ++j) {
        const QDateTime admitted = FirstAdmission.addSecs(j * 200);
        admission.addBindValue(QStringLiteral("A%1").arg(j, 9, 10, QLatin1Char('0')));
        admission.addBindValue(hospNum(j % Patients));
        admission.addBindValue(SqlDate::bind(admitted));
        admission.addBindValue(SqlDate::bind(admitted.addDays(3)));
        // The account number repeats the patient's hospital number.
        admission.addBindValue(hospNum(j % Patients));
        execBound(admission);
    }
    conn.CommitTrans();
}

// The same rows, made by the server itself.
void fillPostgreSQL(Conn& conn, const QStringList& names)
{
    Transaction transaction(conn);
    // The formulas match those of fillSQLite, so both engines hold the same rows. Arrays in
    // PostgreSQL start at 1, hence the 1 +. The casts to bigint are needed because n × 7919
    // reaches about 7.9 billion, beyond a 32-bit integer. generate_series includes its upper
    // bound, hence Patients - 1.
    conn.execute(QStringLiteral(
                     "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CardNumber, "
                     "SSSNum, HouseStreet, ZipCode) "
                     "SELECT lpad(n::text, 8, '0'), s.names[1 + (n::bigint * 7919) % ?], f.names[1 + n % ?], "
                     "s.names[1 + (n::bigint * 31) % ?], CASE WHEN n % 2 = 1 THEN 'M' ELSE 'F' END, "
                     "CAST(? AS DATE) + CAST((n::bigint * 37) % 30000 AS INTEGER), '9' || lpad(n::text, 9, '0'), "
                     "'33-' || lpad(n::text, 7, '0') || '-1', (n % 500) || ' RIZAL ST', '17' || lpad((n % 10)::text, 2, '0') "
                     "FROM generate_series(0, ?) AS n, (SELECT string_to_array(?, ',') AS names) s, "
                     "(SELECT string_to_array(?, ',') AS names) f"),
                 {Surnames, int(firstNames.size()), Surnames, FirstBirthDate.toString(Qt::ISODate), Patients - 1,
                  names.join(QLatin1Char(',')), firstNames.join(QLatin1Char(','))});
    // Admissions are made the same way: j × 200 seconds after FirstAdmission, discharged three
    // days later, for patient j mod Patients.
    conn.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, ResultID) "
                                "SELECT 'A' || lpad(j::text, 9, '0'), lpad((j % ?)::text, 8, '0'), "
                                "CAST(? AS TIMESTAMP) + j * INTERVAL '200 seconds', "
                                "CAST(? AS TIMESTAMP) + j * INTERVAL '200 seconds' + INTERVAL '3 days', "
                                "lpad((j % ?)::text, 8, '0'), '1' FROM generate_series(0, ?) AS j"),
                 {Patients, SqlDate::bind(FirstAdmission), SqlDate::bind(FirstAdmission), Patients, Admissions - 1});
    transaction.commit();
}

void fill(Conn& conn)
{
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, ?)"),
               {{"1700", "PARAÑAQUE", "METRO MANILA"}, {"1701", "LAS PIÑAS", "METRO MANILA"}, {"1702", "MAKATI", "METRO MANILA"}});
    const QStringList names = surnames();
    // A bulk fill takes longer than a clerk's statement may.
    const int timeout = conn.CommandTimeout();
    conn.setCommandTimeout(0);
    if (conn.engine() == Engine::SQLite)
        fillSQLite(conn, names);
    else
        fillPostgreSQL(conn, names);
    // Without fresh statistics after the bulk insert, the planner would choose the plans that
    // compare prints from stale row counts.
    conn.execute(QStringLiteral("ANALYZE"));
    conn.setCommandTimeout(timeout);
}

// Every argument up to SearchKind is present, and those the search does not use stay empty
// strings. A card number selects the search by number; otherwise the search is by name.
QVariantList criteria(const QString& lastName, const QString& sex, const QDate& birthDate, const QString& card)
{
    using namespace MasterSearchStatements;
    QVariantList arguments(SearchKind + 1, QString());
    arguments[LastName] = lastName;
    arguments[Sex] = sex;
    arguments[BirthDate] = birthDate.isValid() ? birthDate.toString(QLatin1String(BirthDateFormat)) : QString();
    arguments[CardNumber] = card;
    arguments[SearchKind] = QLatin1String(card.isEmpty() ? ByName : ByNumber);
    return arguments;
}

void compare(const char* label, Conn& conn, const QString& procedure, const QVariantList& arguments,
             const std::function<void()>& search, const frmMasterSearch& w)
{
    // The bare statement is built from the same arguments the procedure receives, so all three
    // timings do the same search.
    const ListQuery q = MasterSearchStatements::patients(conn, arguments);
    int rows = 0;
    const double window = bestOf(Runs, [&] { return elapsedMs(search); });
    const double proc = bestOf(Runs, [&] { return elapsedMs([&] { conn.proc(procedure, arguments); }); });
    // directMs leaves in rows the count of its last run. The window's list holds the rows of its
    // own last search, and the two must agree or the run stops.
    const double direct = bestOf(Runs, [&] { return directMs(conn, q, rows); });
    if (w.patientList().rowCount() != rows)
        qFatal("the window listed %d rows, the statement %d", w.patientList().rowCount(), rows);
    std::printf("%-24s rows %5d   window %8.2f ms   procedure %8.2f ms   direct %8.2f ms   window/direct %.2f   "
                "procedure/direct %.2f\n",
                label, rows, window, proc, direct, window / direct, proc / direct);
    // The plan shown is that of the bare statement, with the values bound.
    for (const QString& line : queryPlan(conn, q.sql, q.values))
        std::printf("    %s\n", qPrintable(line));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return runBenchmark([&] {
        QTemporaryDir folder;
        auto conn = openBenchDatabase(argc, argv, folder);
        fillTimed(*conn, fill, QStringLiteral("%1 patients, %2 admissions").arg(Patients).arg(Admissions));

        // The shared form reads its connection from the session, so the session must be set before
        // the form loads.
        session().conn = conn.get();
        frmMasterSearch& w = FormBase::shared<frmMasterSearch>();
        w.setReturnColumn(3);
        w.Load();

        // A clerk's typical prefix: two of three syllables, twenty surnames, 2,500 patients.
        const QString prefix = QStringLiteral("MALA");
        w.txtName[0].setText(prefix);
        compare("last-name prefix", *conn, QStringLiteral("Patient_Data..sp_Adm_MasterPatientSubSearch"),
                criteria(prefix, {}, {}, {}), [&] { w.Proc_PatientSubSearch(); }, w);

        // A surname in ASCII letters, and one with an Ñ, which SQLite narrows by its letters before the Ñ only.
        const QStringList names = surnames();
        // Walks forward from a patient number until its surname has, or lacks, an Ñ (U+00D1) as
        // asked. Both kinds exist among the surnames, so the walk ends.
        auto bornOf = [&](qint64 from, bool withEnye) {
            while (names[surnameOf(from)].contains(QChar(0xD1)) != withEnye)
                ++from;
            return from;
        };
        for (const qint64 patient : {bornOf(123457, false), bornOf(123457, true)}) {
            const QString surname = names[surnameOf(patient)];
            w.txtName[0].setText(surname);
            // The first option is male and the second female, matching sexOf.
            selectOption(w.Option1, sexOf(patient) == QLatin1String("M") ? 0 : 1);
            // The window is given the date as MM/dd/yyyy, as a clerk types it. The procedure's
            // arguments use BirthDateFormat instead.
            w.txtBirthDate->setText(birthDateOf(patient).toString(QStringLiteral("MM/dd/yyyy")));
            const QByteArray label = QStringLiteral("%1, birth date").arg(surname).toUtf8();
            compare(label.constData(), *conn, QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearch"),
                    criteria(surname, sexOf(patient), birthDateOf(patient), {}), [&] { w.Proc_ShowMainGrid(); }, w);
        }

        // The card search uses patient 123457's card, 9000123457.
        const QString card = cardOf(123457);
        w.txtHospNum->setText(card);
        compare("card number", *conn, QStringLiteral("Patient_Data..sp_Adm_MasterPatientSearchNew"), criteria({}, {}, {}, card),
                [&] { w.Proc_ShowMainGrid(); }, w);

        // The forms and the session are let go before the connection is destroyed when this lambda
        // returns.
        FormBase::releaseAll();
        resetSession();
    });
}
