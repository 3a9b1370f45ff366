/*
 * Fills the database with a hospital's history of years, at a fixed moment that both clocks are
 * stopped at. buildHospital adds stations, rooms, services, doctors, companies and clerks, and
 * returns them in memory. Simulation then plays arrivals, discharges, transfers and births in time
 * order from HistoryStart to Moment, keeping free beds per room. writeRows and writeReservations
 * write only what falls from the chosen first day on. Every patient, stay and day draws from its
 * own seeded sequence, so a shorter history holds the same rows as the last years of a longer one.
 * fill commits everything in one transaction, and held recognises a database already filled for
 * the same span.
 */
#include "YearsHospital.h"

#include "platform/Clock.h"
#include "platform/sql/Conn.h"
#include "platform/suite/Suite.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <queue>
#include <random>
#include <vector>

namespace YearsHospital {

namespace {

// Moment is the simulation's end. Any stay not yet discharged by then is written as confined.
const QDateTime Moment(QDate(2026, 12, 15), QTime(10, 0));
// Every hospital is the one history from this day on; one of fewer years keeps its last years.
const QDate HistoryStart(2017, 1, 1);
// The arrival rate is set before any patient is turned away for want of a bed, so fewer admissions
// are written than this.
constexpr double AdmissionsPerYear = 20000;
// The generated numbers stand apart from the demo's (admissions 0900xxxx and 1000xxxx,
// patients 00xxxxx): admissions from 20000001, patients from 1000001.
constexpr int FirstIDNum = 20000001;
constexpr int FirstHospNum = 1000001;
// held looks for generated admissions by comparing IDNum against this first generated number.
const QString FirstGenerated = QStringLiteral("20000001");
// A null QVariant that still carries the string type, so a bound null is typed as text.
const QVariant NullText = QVariant(QMetaType(QMetaType::QString));

// Wraps mt19937_64, so one seed always yields one sequence; that is what lets the separately
// seeded parts of the history repeat.
class Random
{
public:
    explicit Random(quint64 seed) : m_engine(seed) {}
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    // Draws from 0 to n - 1, so n must be at least 1. `of` therefore needs a list that is not
    // empty.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    // Both ends are included: between(2, 5) gives 2, 3, 4 or 5.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(double p) { return uniform() < p; }
    QString of(const QStringList& list) { return list.at(below(int(list.size()))); }
    // An index drawn by the weights given.
    int weighted(const std::vector<double>& weights)
    {
        double total = 0;
        for (double w : weights)
            total += w;
        double at = uniform() * total;
        for (size_t i = 0; i < weights.size(); ++i) {
            if (at < weights[i])
                return int(i);
            at -= weights[i];
        }
        return int(weights.size()) - 1;
    }

private:
    std::mt19937_64 m_engine;
};

// Rows of one table sent many to a statement, so that a year of rows goes in seconds on
// either engine; every value is bound. About a hundred values a statement on SQLite, whose Qt
// driver looks each one's name up among all of them; a few thousand on PostgreSQL, where each
// statement is a round trip.
class Rows
{
public:
    // The values per statement are divided by the column count. tbCoRoom's 10 columns send 12 rows
    // per statement on SQLite and 300 on PostgreSQL; tbPatient's 33 columns send 3 and 90.
    Rows(Conn& conn, const QString& table, const QStringList& columns)
        : m_conn(conn)
        , m_columns(int(columns.size()))
        , m_perStatement(std::max(1, (conn.engine() == Engine::SQLite ? 120 : 3000) / m_columns))
    {
        m_head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")));
        QStringList marks;
        for (int i = 0; i < m_columns; ++i)
            marks << QStringLiteral("?");
        // For three columns the row reads "(?, ?, ?)". It is repeated once per pending row.
        m_row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Values are appended flat in column order. A statement goes out as soon as a full batch is
    // pending, so the caller must call flush at the end to send the remainder.
    void add(const QVariantList& row)
    {
        Q_ASSERT(row.size() == m_columns);
        m_values += row;
        if (++m_pending == m_perStatement)
            flush();
    }
    // Sends one multi-row INSERT, such as "INSERT INTO t (a, b) VALUES (?, ?), (?, ?)", then
    // starts a fresh batch. It does nothing when no rows are pending.
    void flush()
    {
        if (m_pending == 0)
            return;
        QStringList rows;
        for (int i = 0; i < m_pending; ++i)
            rows << m_row;
        m_conn.execute(m_head + rows.join(QStringLiteral(", ")), m_values);
        m_values.clear();
        m_pending = 0;
    }

private:
    Conn& m_conn;
    int m_columns;
    int m_perStatement;
    QString m_head;
    QString m_row;
    QVariantList m_values;
    int m_pending = 0;
};

enum class Kind { Ward, Semi, Private, Suite, Critical, Nursery };

// `free` is the simulation's running count of free beds, starting at `beds`. The room rows are
// written before the simulation runs, with the full capacity.
struct Room
{
    QString id;
    QString station;
    Kind kind;
    QString accommodation;
    int beds;
    QString rate;
    int free;
};

// Whole years from the birth date to the day.
int yearsOld(const QDate& born, const QDate& on)
{
    int years = on.year() - born.year();
    if (on < born.addYears(years))
        --years;
    return std::max(years, 0);
}

// `confined` keeps a patient from arriving twice at once. `lastStay` indexes `stays`, with -1
// before any stay; writeRows takes the age and plan from that stay.
struct Patient
{
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    bool female = false;
    QDateTime born;
    bool member = false;
    bool confined = false;
    int admissions = 0;
    int lastStay = -1;
};

// All times are seconds after midnight of HistoryStart. `room` follows a transfer, while
// `firstRoom` keeps the room of admission for the transfer row.
struct Stay
{
    int patient = -1;
    QString idNum;
    qint64 admitted = 0;         // seconds after the first midnight
    qint64 due = 0;              // when the discharge comes
    qint64 discharged = -1;      // -1 while confined
    int room = -1;               // the present room
    int firstRoom = -1;
    int movedTo = -1;            // the transfer, when there was one
    qint64 movedAt = -1;
    QString service;
    QString doctor;
    QString doctor2;
    QString admittingDoctor;
    QString referringDoctor;
    QString clerk;
    QString dischargeClerk;
    QString plan;
    QString account;
    QString medicare;
    QString patientClass;
    QString patientType;
    QString admissionType;
    bool returning = false;
    int mother = -1;             // a newborn's mother's stay
    bool well = true;
    bool caesarean = false;
    int watcher = -1;            // the watcher's number, when one stayed
    QString result;
    QString disposition;
    QString hospital;            // where a transferred patient went
    bool revokedDischarge = false;
};

// operator> lets the priority queue, built with std::greater, pop the earliest event first. Events
// due at the same second come out in no particular order.
struct Event
{
    qint64 at;
    enum Type { Discharge, Transfer, Birth } type;
    int stay;
    bool operator>(const Event& other) const { return at > other.at; }
};

const QStringList LastNames{
    "SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES", "TOMAS", "ANDRADA", "CASTILLO",
    "FLORES", "VILLANUEVA", "RAMOS", "CASTRO", "RIVERA", "AQUINO", "NAVARRO", "SALAZAR", "MERCADO", "DELA CRUZ",
    "DEL ROSARIO", "GONZALES", "LOPEZ", "HERNANDEZ", "PEREZ", "DIAZ", "SORIANO", "PASCUAL", "DOMINGO", "MORALES",
    "VALDEZ", "FERNANDEZ", "GUTIERREZ", "LIM", "TAN", "CHUA", "SY", "MAGBANUA", "MACARAEG", "PANGILINAN", "SALVADOR",
    "ESTRADA", "LACSON", "ROXAS", "ZAMORA", "VILLAFLOR", "BUENAVENTURA", "DIMAGIBA", "MAGSAYSAY"};
const QStringList MaleNames{"JOSE", "JUAN", "ANTONIO", "PEDRO", "RAMON", "MIGUEL", "RAFAEL", "DANILO", "ERNESTO",
                            "ROMEO", "BENJAMIN", "MARK ANTHONY", "JOHN PAUL", "CARLO", "PAOLO", "ARNEL", "RODEL",
                            "JOMAR", "NESTOR", "EDGARDO", "ROLANDO", "JERICO", "KEVIN", "ANGELO", "FERDINAND"};
const QStringList FemaleNames{"MARIA", "ROSARIO", "CORAZON", "ELENA", "LIZA", "TERESITA", "ANGELICA", "CARMEN",
                              "LOURDES", "NORA", "PATRICIA", "JOCELYN", "MARICEL", "KRISTINE", "JENNY", "MYLENE",
                              "ROWENA", "GLORIA", "AIDA", "LEONORA", "REGINA", "CHERRY", "JOANNA", "MAY", "PRINCESS"};
const QStringList Barangays{"SAN ISIDRO", "POBLACION", "SANTO NIÑO", "BAGONG SILANG", "MALIGAYA"};
const QStringList ZipCodes{"1003", "1100", "4000", "6000", "2000"};
// RC fills five of the eight entries, so `of` draws it five times in eight.
const QStringList Religions{"RC", "RC", "RC", "RC", "RC", "INC", "ISL", "BAP"};
const QStringList Relations{"WIFE", "HUSBAND", "MOTHER", "FATHER", "DAUGHTER", "SON", "SISTER", "BROTHER"};

// What the admission, and its discharge when it was, wrote of the illness, by service.
struct Clinical
{
    const char* service;
    const char* diagnosis;
    const char* complaint;
    const char* procedure;
};
// A stay picks its diagnosis among the entries of its own service. Every service a stay can get
// (1, 2, 9, 13, 14, 16, 20, 21, 22) has at least one entry, which writeRows' draw needs.
const Clinical Clinicals[] = {
    {"1", "COMMUNITY-ACQUIRED PNEUMONIA", "COUGH AND FEVER FOR 3 DAYS", ""},
    {"1", "DENGUE FEVER WITH WARNING SIGNS", "FEVER AND BODY MALAISE", ""},
    {"1", "HYPERTENSIVE URGENCY", "SEVERE HEADACHE", ""},
    {"1", "DIABETES MELLITUS, UNCONTROLLED", "WEAKNESS AND POLYURIA", ""},
    {"2", "ACUTE APPENDICITIS", "RIGHT LOWER QUADRANT PAIN", "APPENDECTOMY"},
    {"2", "CHOLELITHIASIS", "RIGHT UPPER QUADRANT PAIN", "LAPAROSCOPIC CHOLECYSTECTOMY"},
    {"2", "INGUINAL HERNIA", "GROIN MASS", "HERNIORRHAPHY"},
    {"9", "MYOMA UTERI", "HEAVY MENSTRUAL BLEEDING", "TOTAL ABDOMINAL HYSTERECTOMY"},
    {"13", "LIVE BIRTH, TERM", "NEWBORN CARE", ""},
    {"14", "ACUTE GASTROENTERITIS", "LOOSE BOWEL MOVEMENTS", ""},
    {"14", "BRONCHIAL ASTHMA IN ACUTE EXACERBATION", "DIFFICULTY OF BREATHING", ""},
    {"16", "PREGNANCY UTERINE, TERM, IN LABOR", "LABOR PAINS", "NORMAL SPONTANEOUS DELIVERY"},
    {"20", "FRACTURE, FEMUR, CLOSED", "FALL FROM HEIGHT", "OPEN REDUCTION, INTERNAL FIXATION"},
    {"21", "ACUTE CORONARY SYNDROME", "CHEST PAIN", ""},
    {"22", "CHRONIC TONSILLITIS", "RECURRENT SORE THROAT", "TONSILLECTOMY"},
};

// The code tables, stations and rooms the demo lacks for a hospital of this size.
struct Hospital
{
    std::vector<Room> rooms;
    QMap<QString, QStringList> doctorsByService;
    QStringList hmos;
    QStringList companies;
    QStringList dayClerks;
    QStringList eveningClerks;
    QStringList nightClerks;
};

// A new room starts with every bed free.
void addRoom(Hospital& h, const QString& id, const QString& station, Kind kind, const QString& accommodation, int beds,
             const QString& rate)
{
    h.rooms.push_back({id, station, kind, accommodation, beds, rate, beds});
}

// The index of a room in h.rooms is what stays, events and writeRows use to find it. So the rooms
// must be added before the simulation, and in a fixed order.
Hospital buildHospital(Conn& conn)
{
    Hospital h;
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES (?, ?)"),
               {{"6", "STATION 6 - MEDICAL WARD B"}, {"7", "STATION 7 - SURGICAL WARD B"}, {"8", "STATION 8 - PRIVATE WING"},
                {"9", "STATION 9 - MATERNITY"}});
    // 180 ward beds, 40 semi-private, 30 private, 5 suites, 6 critical, a nursery of 10: with the
    // demo's 33, about 300.
    for (const char* station : {"1", "2", "3", "6", "7"})
        for (int i = 1; i <= 6; ++i)
            addRoom(h, QStringLiteral("%1W%2").arg(QLatin1String(station)).arg(i, 2, 10, QLatin1Char('0')), QLatin1String(station),
                    Kind::Ward, QStringLiteral("W"), 6, QStringLiteral("800.0000"));
    for (const char* station : {"1", "2", "3", "9"})
        for (int i = 1; i <= 5; ++i)
            addRoom(h, QStringLiteral("%1S%2").arg(QLatin1String(station)).arg(i, 2, 10, QLatin1Char('0')), QLatin1String(station),
                    Kind::Semi, QStringLiteral("S"), 2, QStringLiteral("1500.0000"));
    // Rooms 1 to 20 go to station 8 ("8P01" to "8P20") and rooms 21 to 30 to station 9 ("9P21" to
    // "9P30").
    for (int i = 1; i <= 30; ++i) {
        const QString station = i <= 20 ? QStringLiteral("8") : QStringLiteral("9");
        addRoom(h, QStringLiteral("%1P%2").arg(station).arg(i, 2, 10, QLatin1Char('0')), station, Kind::Private, QStringLiteral("P"), 1,
                QStringLiteral("2500.0000"));
    }
    for (int i = 1; i <= 5; ++i)
        addRoom(h, QStringLiteral("8R%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("8"), Kind::Suite, QStringLiteral("R"), 1,
                QStringLiteral("5000.0000"));
    for (int i = 1; i <= 4; ++i)
        addRoom(h, QStringLiteral("4Z%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("4"), Kind::Critical, QStringLiteral("Z"), 1,
                QStringLiteral("6000.0000"));
    addRoom(h, QStringLiteral("4K01"), QStringLiteral("4"), Kind::Critical, QStringLiteral("K"), 1, QStringLiteral("6500.0000"));
    addRoom(h, QStringLiteral("3T01"), QStringLiteral("3"), Kind::Critical, QStringLiteral("T"), 1, QStringLiteral("6000.0000"));
    addRoom(h, QStringLiteral("5N01"), QStringLiteral("5"), Kind::Nursery, QStringLiteral("W"), 10, QStringLiteral("500.0000"));
    // Each room is written with BedsLeft equal to its capacity. The recount in fill later makes it
    // follow the confined stays.
    Rows rooms(conn, QStringLiteral("Build_File.tbCoRoom"),
               {"RoomID", "StationID", "AccomodationID", "RoomInRate", "RoomRate", "RoomClassID", "BedCapacity", "BedsLeft",
                "RoomStatus", "Remarks"});
    for (const Room& r : h.rooms)
        rooms.add({r.id, r.station, r.accommodation, QStringLiteral("0"), r.rate, r.accommodation, r.beds, r.beds,
                   QStringLiteral("A"), QString()});
    rooms.flush();

    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoService (ServiceID, Service, Shortcut, Status) VALUES (?, ?, ?, 'A')"),
               {{"20", "ORTHOPEDICS", "ORTHO"}, {"21", "CARDIOLOGY", "CARDIO"}, {"22", "OTORHINOLARYNGOLOGY", "ENT"}});
    insertRows(conn, QStringLiteral("INSERT INTO Build_File.tbCoSpecialization (SpecializationID, ServiceID) VALUES (?, ?)"),
               {{"GY", "9"}, {"OR", "20"}, {"CA", "21"}, {"EN", "22"}});
    // Four doctors of each specialization besides the demo's four.
    const std::pair<const char*, QStringList> specializations[] = {
        {"IM", {"1"}}, {"GS", {"2"}}, {"GY", {"9"}}, {"PD", {"13", "14"}}, {"OB", {"16"}},
        {"OR", {"20"}}, {"CA", {"21"}}, {"EN", {"22"}}};
    // The demo's doctors D001 to D004 are mapped to their services. D003 serves both 13 and 14, as
    // each of the four new PD doctors will.
    h.doctorsByService[QStringLiteral("1")] << QStringLiteral("D001");
    h.doctorsByService[QStringLiteral("2")] << QStringLiteral("D002");
    h.doctorsByService[QStringLiteral("13")] << QStringLiteral("D003");
    h.doctorsByService[QStringLiteral("14")] << QStringLiteral("D003");
    h.doctorsByService[QStringLiteral("16")] << QStringLiteral("D004");
    Rows doctors(conn, QStringLiteral("Build_File.tbCoDoctor"),
                 {"DoctorID", "LastName", "FirstName", "MiddleName", "SpecializationID", "CategoryID", "PhilhealthNum", "PHICExpireDate"});
    // The new doctors run from D005 to D036: eight specializations with four each. D005 is odd, so
    // its first name is MaleNames[5], MIGUEL. Its last name is LastNames[5], GARCIA, and its
    // middle name is LastNames[35], TAN. Since 5 % 5 is 0, its category is "V".
    int doctor = 5;
    for (const auto& [specialization, services] : specializations)
        for (int i = 0; i < 4; ++i, ++doctor) {
            const QString id = QStringLiteral("D%1").arg(doctor, 3, 10, QLatin1Char('0'));
            doctors.add({id, LastNames.at(doctor % LastNames.size()), (doctor % 2 ? MaleNames : FemaleNames).at(doctor % 25),
                         LastNames.at((doctor * 7) % LastNames.size()), QLatin1String(specialization),
                         doctor % 5 ? QStringLiteral("R") : QStringLiteral("V"),
                         QStringLiteral("1200-%1").arg(doctor, 4, 10, QLatin1Char('0')), QStringLiteral("12/31/2027")});
            for (const QString& service : services)
                h.doctorsByService[service] << id;
        }
    doctors.flush();

    Rows companies(conn, QStringLiteral("Build_File.tbCoCompany"), {"AccountNum", "Company", "Class"});
    h.hmos << QStringLiteral("C0002");
    h.companies << QStringLiteral("C0001") << QStringLiteral("C0003") << QStringLiteral("C0004") << QStringLiteral("C350");
    // Accounts run from C0101 to C0120. The first eight are HMOs named by number and join h.hmos;
    // the other twelve are companies named after LastNames.at(i).
    for (int i = 1; i <= 20; ++i) {
        const QString account = QStringLiteral("C%1").arg(100 + i, 4, 10, QLatin1Char('0'));
        const bool hmo = i <= 8;
        const QString name = hmo ? QStringLiteral("HEALTH PLAN %1 (HMO)").arg(i) : QStringLiteral("%1 INDUSTRIES INC").arg(LastNames.at(i));
        companies.add({account, name, hmo ? QStringLiteral("HM") : QStringLiteral("CO")});
        (hmo ? h.hmos : h.companies) << account;
    }
    companies.flush();

    // These five clerks have no password hash. Each shift list is drawn from by clerkAt.
    insertRows(conn, QStringLiteral("INSERT INTO Patient_Data.tbAdmUsers (EmployeeID, LastName, FirstName, MiddleName, Position, "
                                    "PasswordHash, IsSupervisor, Active) VALUES (?, ?, ?, ?, 'Admitting Clerk', NULL, 0, 1)"),
               {{"MSANTOS", "SANTOS", "MARICEL", "DIAZ"}, {"RDIZON", "DIZON", "RODEL", "LIM"}, {"LGARCIA", "GARCIA", "LEONORA", "TAN"},
                {"PTAN", "TAN", "PAOLO", "SY"}, {"ECRUZ", "CRUZ", "EDGARDO", "REYES"}});
    h.dayClerks = QStringList{"ADMIN", "JREYES", "MSANTOS"};
    h.eveningClerks = QStringList{"APASCUAL", "RDIZON"};
    h.nightClerks = QStringList{"LGARCIA", "PTAN", "ECRUZ"};
    return h;
}

// The admissions, simulated in the order of time, so that no room ever holds more than its beds.
class Simulation
{
public:
    // The fixed seed makes every run produce the same history. m_end is the number of seconds from
    // HistoryStart to Moment.
    explicit Simulation(Hospital& hospital)
        : m_h(hospital), m_start(HistoryStart, QTime(0, 0)), m_end(m_start.secsTo(Moment)), m_random(20170101)
    {
    }

    // Candidates arrive at the busiest hour's rate and are thinned by hour. The hourly weights
    // average 0.975, so peak is about 1.64, and the mean gap is 31,536,000 / 20,000 / 1.64, about
    // 961 seconds.
    void run()
    {
        // Arrivals spread as the day goes: few at night, most in the morning and the afternoon.
        static const double hourly[24] = {0.4, 0.3, 0.3, 0.3, 0.4, 0.6, 0.9, 1.3, 1.6, 1.6, 1.5, 1.4,
                                          1.3, 1.3, 1.4, 1.4, 1.3, 1.2, 1.1, 1.0, 0.9, 0.8, 0.6, 0.5};
        double mean = 0;
        for (double w : hourly)
            mean += w / 24;
        const double peak = 1.6 / mean;
        const double meanGap = 365.0 * 86400 / AdmissionsPerYear / peak;
        double t = 0;
        while (true) {
            // Exponential gaps drawn by inverse transform. 1 - uniform lies in (0, 1], so the log
            // stays finite.
            t += -std::log(1.0 - m_random.uniform()) * meanGap;
            const auto at = qint64(t);
            if (at >= m_end)
                break;
            const int hour = int((at % 86400) / 3600);
            // A candidate is kept with probability hourly / 1.6. At 03:00 that is 0.3 / 1.6, about
            // 0.19, while at 08:00 and 09:00 every candidate is kept. This brings the yearly mean
            // back to AdmissionsPerYear.
            if (!m_random.chance(hourly[hour] / mean / peak))
                continue;
            // Events that fall due by the arrival are played first, so beds freed by earlier
            // discharges are free for this patient.
            happenUntil(at);
            arrive(at);
        }
        // Events after Moment stay queued, so those stays remain confined, with `discharged` still
        // -1.
        happenUntil(m_end);
    }

    // These lists are filled by run and read by writeRows. Events refer to a stay by its index in
    // `stays`.
    std::vector<Patient> patients;
    std::vector<Stay> stays;
    // A revoked admission draws its own admission number but gets no bed and no Stay.
    struct Revoked
    {
        QString idNum;
        int patient;
        qint64 admitted;
        int room;
        QString service;
        QString doctor;
        QString clerk;
    };
    std::vector<Revoked> revoked;
    int watchers = 0;

    QDateTime moment(qint64 at) const { return m_start.addSecs(at); }

private:
    // The numbers are 20000001, 20000002 and so on, shared by stays, revoked admissions and
    // newborns in the order they are drawn.
    QString nextIDNum() { return QString::number(FirstIDNum + m_ids++); }

    void happenUntil(qint64 at)
    {
        while (!m_events.empty() && m_events.top().at <= at) {
            const Event e = m_events.top();
            m_events.pop();
            switch (e.type) {
            case Event::Discharge: discharge(e.stay, e.at); break;
            case Event::Transfer: transfer(e.stay, e.at); break;
            case Event::Birth: birth(e.stay, e.at); break;
            }
        }
    }

    // Hours 6 to 13 draw a day clerk and 14 to 21 an evening clerk. Any other hour, 23:00 for
    // example, draws a night clerk.
    QString clerkAt(qint64 at)
    {
        const int hour = int((at % 86400) / 3600);
        return m_random.of(hour >= 6 && hour < 14 ? m_h.dayClerks : hour >= 14 && hour < 22 ? m_h.eveningClerks : m_h.nightClerks);
    }

    // The hospital number is FirstHospNum plus the count so far, so the first patient gets
    // 1000001. Children are 0 to 14 years old and adults 15 to 90, with the birth date set back up
    // to 364 more days. Only adults can be members, with a chance of one in two.
    int newPatient(qint64 at, bool child, bool female, const QString& lastName = {}, const QString& middleName = {})
    {
        Patient p;
        p.hospNum = QString::number(FirstHospNum + int(patients.size()));
        p.female = female;
        p.lastName = lastName.isEmpty() ? m_random.of(LastNames) : lastName;
        p.firstName = m_random.of(female ? FemaleNames : MaleNames);
        p.middleName = middleName.isEmpty() ? m_random.of(LastNames) : middleName;
        const int years = child ? m_random.between(0, 14) : m_random.between(15, 90);
        p.born = QDateTime(moment(at).date().addYears(-years).addDays(-m_random.below(365)), QTime(0, 0));
        p.member = !child && m_random.chance(0.5);
        patients.push_back(p);
        return int(patients.size()) - 1;
    }

    int yearsAt(const Patient& p, qint64 at) const { return yearsOld(p.born.date(), moment(at).date()); }

    // A room of the kind with a free bed, else a ward (but for a newborn); -1 when none has a bed.
    int freeRoom(Kind kind, int besides = -1)
    {
        std::vector<int> candidates;
        for (int i = 0; i < int(m_h.rooms.size()); ++i)
            if (m_h.rooms[size_t(i)].kind == kind && m_h.rooms[size_t(i)].free > 0 && i != besides)
                candidates.push_back(i);
        if (!candidates.empty())
            return candidates[size_t(m_random.below(int(candidates.size())))];
        if (kind == Kind::Nursery || kind == Kind::Ward)
            return -1;
        return freeRoom(Kind::Ward, besides);
    }

    // These only move the counter. Callers take only from rooms that freeRoom found free, and
    // leave only rooms that they took.
    void take(int room) { --m_h.rooms[size_t(room)].free; }
    void leave(int room) { ++m_h.rooms[size_t(room)].free; }

    void arrive(qint64 at)
    {
        // A patient on file comes back about one time in three, when not confined already.
        int patient = -1;
        if (!patients.empty() && m_random.chance(0.3)) {
            const int earlier = m_random.below(int(patients.size()));
            if (!patients[size_t(earlier)].confined && patients[size_t(earlier)].admissions > 0)
                patient = earlier;
        }
        if (patient < 0) {
            // This branch also covers a drawn patient who is confined or has never been admitted,
            // so patients come back less often than the 0.3 draw alone.
            const bool child = m_random.chance(0.15);
            patient = newPatient(at, child, m_random.chance(0.55));
        }
        const Patient& p = patients[size_t(patient)];
        const int years = yearsAt(p, at);

        Stay s;
        s.patient = patient;
        // Patients under 15 go to service 14. Women from 18 to 42 go to 16 four times in ten. A
        // man's weight for 9 is 0, so he is never given it.
        if (years < 15)
            s.service = QStringLiteral("14");
        else if (p.female && years >= 18 && years <= 42 && m_random.chance(0.4))
            s.service = QStringLiteral("16");
        else
            s.service = QStringList{"1", "2", "9", "20", "21", "22"}.at(
                m_random.weighted({40, 22, p.female ? 8.0 : 0.0, 9, 9, 6}));
        // Only class P chooses its room kind; H and S stay in a ward. Any patient can still be
        // sent to critical care, three times in a hundred.
        s.patientClass = QStringList{"P", "H", "S"}.at(m_random.weighted({70, 20, 10}));
        Kind kind = Kind::Ward;
        if (s.patientClass == QLatin1String("P"))
            kind = std::vector<Kind>{Kind::Ward, Kind::Semi, Kind::Private, Kind::Suite}.at(size_t(m_random.weighted({30, 30, 32, 4})));
        if (m_random.chance(0.03))
            kind = Kind::Critical;
        // A full hospital returns before any admission number is drawn, so turned-away patients
        // leave no gap in the numbers.
        const int room = freeRoom(kind);
        if (room < 0)
            return;   // the hospital is full: the patient goes elsewhere

        // One admission in five hundred is taken back at once: it keeps its number in the
        // revoke report, and no bed.
        if (m_random.chance(0.002))
            revoked.push_back({nextIDNum(), patient, at, room, s.service, m_random.of(m_h.doctorsByService.value(s.service)), clerkAt(at)});

        s.idNum = nextIDNum();
        s.admitted = at;
        s.room = s.firstRoom = room;
        take(room);
        const QStringList& doctors = m_h.doctorsByService.value(s.service);
        s.doctor = m_random.of(doctors);
        if (m_random.chance(0.15))
            s.doctor2 = m_random.of(m_h.doctorsByService.value(QStringLiteral("1")));
        s.admittingDoctor = m_random.chance(0.5) ? s.doctor : m_random.of(doctors);
        if (m_random.chance(0.3))
            s.referringDoctor = m_random.of(m_h.doctorsByService.value(QStringLiteral("1")));
        s.clerk = clerkAt(at);
        // A company plan is billed to a company account and an HMO plan to an HMO account. The
        // patient's own plan is billed to the patient's hospital number.
        s.plan = QStringList{"P", "C", "I"}.at(m_random.weighted({70, 15, 15}));
        s.account = s.plan == QLatin1String("C") ? m_random.of(m_h.companies)
                    : s.plan == QLatin1String("I") ? m_random.of(m_h.hmos)
                                                   : p.hospNum;
        s.medicare = p.member ? QStringList{"PM", "PD", "PS"}.at(m_random.weighted({50, 40, 10})) : QStringLiteral("NN");
        s.patientType = QStringList{"1", "2", ""}.at(m_random.weighted({70, 20, 10}));
        s.admissionType = QStringList{"R", "E", "D", "T"}.at(m_random.weighted({50, 40, 7, 3}));
        s.returning = p.admissions > 0;
        // Stays of one to ten days, most of them short; one in two hundred of months.
        qint64 length = 0;
        // Most stays run floor(9 × u^1.6) days plus 8 to 30 hours. For u = 0.5, 0.5^1.6 is about
        // 0.33 and 9 × 0.33 is about 2.97, so 2 days plus those hours. The longest is under 10.25
        // days.
        if (m_random.chance(0.005))
            length = qint64(m_random.between(30, 120)) * 86400 + m_random.below(86400);
        else
            length = qint64(std::floor(9 * std::pow(m_random.uniform(), 1.6))) * 86400 + m_random.between(8 * 3600, 30 * 3600);
        // The outcome, read only once the patient has gone.
        const int outcome = m_random.weighted({30, 57, 8, 0.8, 0.1, 0.1, 1, 2, 1});
        static const char* const results[] = {"1", "2", "3", "4", "5", "6", "2", "3", "2"};
        static const char* const dispositions[] = {"1", "1", "1", "1", "1", "1", "2", "5", "3"};
        s.result = QLatin1String(results[outcome]);
        s.disposition = QLatin1String(dispositions[outcome]);
        if (s.disposition == QLatin1String("2"))
            s.hospital = QStringList{"H001", "H002", "H003"}.at(m_random.below(3));
        // Only stays longer than two days are chosen, so the earlier discharge written a day
        // before the last still falls after admission.
        s.revokedDischarge = length > 2 * 86400 && m_random.chance(0.003);
        s.due = at + length;

        // The stay's index is taken before push_back, and its events refer to the stay by that
        // index.
        const int index = int(stays.size());
        stays.push_back(s);
        Patient& admitted = patients[size_t(patient)];
        admitted.confined = true;
        ++admitted.admissions;
        admitted.lastStay = index;
        m_events.push({s.due, Event::Discharge, index});
        // A transfer comes 20 to 60 per cent of the way through the stay. A watcher is only given
        // when no transfer is scheduled and a second bed is free. discharge then frees both beds
        // in the same room, which only holds because the room cannot have changed.
        if (length >= 86400 && m_random.chance(0.1)) {
            m_events.push({at + qint64(double(length) * (0.2 + 0.4 * m_random.uniform())), Event::Transfer, index});
        } else if (m_h.rooms[size_t(room)].free > 0 && m_random.chance(0.06)) {
            stays.back().watcher = ++watchers;
            take(room);
        }
        // The birth comes two to ten hours after admission, for obstetric stays of at least twelve
        // hours, 85 times in a hundred.
        if (s.service == QLatin1String("16") && length >= 12 * 3600 && m_random.chance(0.85))
            m_events.push({at + m_random.between(2 * 3600, 10 * 3600), Event::Birth, index});
    }

    // Frees the patient's bed, plus the watcher's when there is one, and clears `confined` so the
    // patient can arrive again.
    void discharge(int index, qint64 at)
    {
        Stay& s = stays[size_t(index)];
        s.discharged = at;
        s.dischargeClerk = clerkAt(at);
        leave(s.room);
        if (s.watcher > 0)
            leave(s.room);
        patients[size_t(s.patient)].confined = false;
    }

    // Half the time the patient moves between critical care and a ward; otherwise to another room
    // of the same kind. Through freeRoom's fallback, a critical request can still end in a ward.
    // When no room is free, the patient stays where they are.
    void transfer(int index, qint64 at)
    {
        Stay& s = stays[size_t(index)];
        const Kind kind = m_h.rooms[size_t(s.room)].kind == Kind::Critical ? Kind::Ward : Kind::Critical;
        const int room = freeRoom(m_random.chance(0.5) ? kind : m_h.rooms[size_t(s.room)].kind, s.room);
        if (room < 0)
            return;
        leave(s.room);
        take(room);
        s.movedTo = room;
        s.movedAt = at;
        s.room = room;
    }

    // No baby is born when the nursery is full.
    void birth(int motherIndex, qint64 at)
    {
        const int nursery = freeRoom(Kind::Nursery);
        if (nursery < 0)
            return;
        // The mother's stay and patient are copied rather than referenced, because newPatient and
        // push_back may reallocate the vectors.
        const Stay mother = stays[size_t(motherIndex)];
        const Patient m = patients[size_t(mother.patient)];
        const bool girl = m_random.chance(0.5);
        const int baby = newPatient(at, true, girl, m.lastName, m.middleName);
        Patient& p = patients[size_t(baby)];
        p.firstName = girl ? QStringLiteral("BABY GIRL") : QStringLiteral("BABY BOY");
        // The baby is born ten minutes before its admission and counts one admission, so it can
        // return later as a patient on file.
        p.born = moment(at - 600);
        p.member = false;
        p.confined = true;
        p.admissions = 1;
        Stay s;
        s.patient = baby;
        s.idNum = nextIDNum();
        s.admitted = at;
        s.room = s.firstRoom = nursery;
        take(nursery);
        s.service = QStringLiteral("13");
        s.doctor = s.admittingDoctor = m_random.of(m_h.doctorsByService.value(s.service));
        s.clerk = clerkAt(at);
        s.plan = mother.plan;
        s.account = mother.plan == QLatin1String("P") ? p.hospNum : mother.account;
        s.medicare = mother.medicare;
        s.patientClass = mother.patientClass;
        s.patientType = mother.patientType;
        s.admissionType = QStringLiteral("R");
        s.mother = motherIndex;
        s.well = m_random.chance(0.9);
        s.caesarean = m_random.chance(0.3);
        s.result = QStringLiteral("2");
        s.disposition = QStringLiteral("1");
        const int index = int(stays.size());
        stays.push_back(s);
        p.lastStay = index;
        // The baby goes home with the mother.
        stays.back().due = std::max(at + 3600, stays[size_t(motherIndex)].due);
        m_events.push({stays.back().due, Event::Discharge, index});
    }

    Hospital& m_h;
    QDateTime m_start;
    qint64 m_end;
    Random m_random;
    int m_ids = 0;
    std::priority_queue<Event, std::vector<Event>, std::greater<Event>> m_events;
};

// Empty text becomes a typed null, as for a missing second doctor or package.
QVariant nullOr(const QString& text) { return text.isEmpty() ? NullText : QVariant(text); }

// amount(1234.5) gives "1234.5000".
QString amount(double value) { return QString::number(value, 'f', 4); }

// The rows of the admissions from `first` on, and of their patients. Each patient's and each
// admission's details are drawn from a sequence of their own, so that a hospital of fewer years
// holds its last years as the longer one does.
void writeRows(Conn& conn, Simulation& sim, const Hospital& h, const QDate& first)
{
    // A negative time, as in a confined stay's `discharged`, binds an invalid QDateTime.
    const auto at = [&sim](qint64 seconds) { return SqlDate::bind(seconds < 0 ? QDateTime() : sim.moment(seconds)); };
    const qint64 keptFrom = sim.moment(0).secsTo(QDateTime(first, QTime(0, 0)));
    std::vector<bool> keptPatients(sim.patients.size(), false);
    for (const Stay& s : sim.stays)
        if (s.admitted >= keptFrom)
            keptPatients[size_t(s.patient)] = true;
    for (const Simulation::Revoked& r : sim.revoked)
        if (r.admitted >= keptFrom)
            keptPatients[size_t(r.patient)] = true;

    Rows masters(conn, QStringLiteral("Patient_Data.tbMaster"),
                 {"HospNum", "LastName", "FirstName", "MiddleName", "Sex", "BirthDate", "Age", "CivilStatus", "HouseStreet",
                  "Barangay", "ZipCode", "HospPlan", "AccountNum", "isBDayEstimated", "CardNumber", "SSSGSISNum", "TelNum"});
    Rows masters2(conn, QStringLiteral("Patient_Data.tbMaster2"),
                  {"HospNum", "NationalityID", "ReligionID", "ContactName", "ContactAddress", "ContactRelation", "ContactTelNum",
                   "PHICNum"});
    for (size_t index = 0; index < sim.patients.size(); ++index) {
        if (!keptPatients[index])
            continue;
        const Patient& p = sim.patients[index];
        Random random(2 * index + 1);
        const Stay* last = p.lastStay >= 0 ? &sim.stays[size_t(p.lastStay)] : nullptr;
        // The age is taken at the last stay's admission, or at HistoryStart when there is no stay.
        const int years = yearsOld(p.born.date(), sim.moment(last ? last->admitted : 0).date());
        const QString street = QStringLiteral("%1 %2 Street").arg(random.between(1, 400)).arg(random.of(LastNames));
        // Civil status is "0" under 18 and 1 to 5 otherwise. The account and card numbers repeat
        // the hospital number, and only members get an SSS/GSIS number.
        masters.add({p.hospNum, p.lastName, p.firstName, p.middleName, p.female ? QStringLiteral("F") : QStringLiteral("M"),
                     SqlDate::bind(p.born), QString::number(years),
                     years < 18 ? QStringLiteral("0") : QString::number(random.between(1, 5)), street, random.of(Barangays),
                     random.of(ZipCodes), last ? last->plan : QStringLiteral("P"), p.hospNum, QStringLiteral("N"),
                     p.hospNum, p.member ? QVariant(QStringLiteral("33-%1").arg(p.hospNum)) : NullText,
                     QStringLiteral("0917-%1").arg(p.hospNum)});
        masters2.add({p.hospNum, random.chance(0.97) ? QStringLiteral("1") : QStringLiteral("CHI"), random.of(Religions),
                      QStringLiteral("%1 %2").arg(random.of(FemaleNames), p.lastName), street, random.of(Relations),
                      QStringLiteral("0918-%1").arg(p.hospNum), p.member ? QVariant(QStringLiteral("PH-%1").arg(p.hospNum)) : NullText});
    }
    masters.flush();
    masters2.flush();

    Rows admissions(conn, QStringLiteral("Patient_Data.tbPatient"),
                    {"IDNum", "HospNum", "AdmDate", "DcrDate", "AccountNum", "HospPlan", "MedicareType", "PatientCode", "ServiceID",
                     "AttendingDr1", "AttendingDr2", "AdmittingDr", "ReferringDr", "AdmittingClerk", "ReferredFrom", "Age", "RoomID",
                     "RoomRate", "VIP", "WithDrOrder", "AdditionalBed", "ResultID", "DispositionID", "DischargeClerk", "BillingDate",
                     "HospID", "HMONum", "StayTypeID", "isPHIC", "isWellBaby", "isOutBorn", "isCaesarianDelivery", "MotherIDNum"});
    Rows seconds(conn, QStringLiteral("Patient_Data.tbPatient2"),
                 {"IDNum", "AdmissionTypeID", "HowAdmitted", "PatientClass", "PatientType", "Confidential", "PackageID"});
    Rows histories(conn, QStringLiteral("Patient_Data.tbPatientHistory"),
                   {"IDNum", "AdmDiagnosis", "ChiefComplaint", "AdmImpression", "FinalDiagnosis", "Procedures"});
    Rows doctors(conn, QStringLiteral("Patient_Data.tbAdmDoctor"), {"IDNum", "DoctorID", "DoctorType"});
    Rows transfers(conn, QStringLiteral("Patient_Data.tbAdmRoomTransfer"),
                   {"IDNum", "OldRoomID", "NewRoomID", "TransferDate", "Clerk", "RoomRate", "AdditionalBed", "Reason"});
    Rows watchers(conn, QStringLiteral("Patient_Data.tbAdmWatcherMaster"),
                  {"watcherID", "IDNum", "HospNum", "LastName", "FirstName", "MiddleName", "Sex", "RoomID", "Roomrate", "AdmDate",
                   "AdditionalBed", "Relation", "DcrDate", "DcrRoomID", "DcrRoomRate", "DcrAdditionalBed", "DcrClerk", "AdmClerk"});
    Rows entries(conn, QStringLiteral("Billing.tbAccountEntry"),
                 {"IDNum", "PatientKind", "HospNum", "DrCr", "RevenueID", "Amount", "EntryDate", "EmployeeID", "RoomID"});
    Rows discharges(conn, QStringLiteral("Patient_Data.tbAdmDischarge"),
                    {"hospNum", "idNum", "LastName", "FirstName", "MiddleName", "BirthDate", "Age", "Sex", "AttendingDr1", "DcrDate",
                     "RoomID", "AdmDate", "ResultID", "DispositionID", "userid", "SavedAt"});
    Rows revokedDischarges(conn, QStringLiteral("Patient_Data.tbAdmRevokedDischarge"),
                           {"IDNum", "HospNum", "DcrDate", "RevokedBy", "RevokedAt"});

    std::vector<const Clinical*> clinicals;
    for (size_t index = 0; index < sim.stays.size(); ++index) {
        const Stay& s = sim.stays[index];
        if (s.admitted < keptFrom)
            continue;
        // The draws below happen in a fixed order. Adding or moving a draw changes every later
        // value of that stay, though not of any other stay.
        Random random(2 * index);
        const Patient& p = sim.patients[size_t(s.patient)];
        const Room& room = h.rooms[size_t(s.room)];
        const Room& firstRoom = h.rooms[size_t(s.firstRoom)];
        const bool discharged = s.discharged >= 0;
        const int years = yearsOld(p.born.date(), sim.moment(s.admitted).date());
        const bool newborn = s.mother >= 0;
        clinicals.clear();
        for (const Clinical& c : Clinicals)
            if (s.service == QLatin1String(c.service))
                clinicals.push_back(&c);
        // Service 16 replaces the procedure with a caesarean section three times in ten.
        const Clinical& clinical = *clinicals[size_t(random.below(int(clinicals.size())))];
        const QString procedure = s.service == QLatin1String("16") && random.chance(0.3) ? QStringLiteral("CAESAREAN SECTION")
                                                                                          : QLatin1String(clinical.procedure);
        // The patient code is "O" for a returning patient. The billing date is three hours before
        // discharge. StayTypeID is "L" past twenty days; a confined stay's negative difference
        // gives "S".
        admissions.add({s.idNum, p.hospNum, at(s.admitted), at(s.discharged), s.account, s.plan, s.medicare,
                        s.returning ? QStringLiteral("O") : QStringLiteral("N"), s.service, s.doctor, nullOr(s.doctor2),
                        s.admittingDoctor, nullOr(s.referringDoctor), s.clerk,
                        QStringList{"WI", "ER", "OPD", "RHU", "OHC"}.at(random.weighted({40, 35, 15, 5, 5})), QString::number(years),
                        room.id,
                        room.rate, 0, 0, QStringLiteral("0"), discharged ? QVariant(s.result) : NullText,
                        discharged ? QVariant(s.disposition) : NullText, discharged ? QVariant(s.dischargeClerk) : NullText,
                        at(discharged ? s.discharged - 3 * 3600 : -1), discharged ? nullOr(s.hospital) : NullText,
                        s.plan == QLatin1String("I") && random.chance(0.8) ? QVariant(QStringLiteral("LOA-%1").arg(s.idNum)) : NullText,
                        s.discharged - s.admitted > 20 * 86400 ? QStringLiteral("L") : QStringLiteral("S"),
                        s.medicare == QLatin1String("NN") ? 0 : 1, newborn ? QVariant(s.well ? 1 : 0) : QVariant(0), 0,
                        newborn ? QVariant(s.caesarean ? 1 : 0) : QVariant(0),
                        newborn ? QVariant(sim.stays[size_t(s.mother)].idNum) : NullText});
        // Obstetric stays take package CS or NSD by their procedure. Surgical stays take APP three
        // times in ten.
        QString package;
        if (s.service == QLatin1String("16"))
            package = procedure == QLatin1String("CAESAREAN SECTION") ? QStringLiteral("CS") : QStringLiteral("NSD");
        else if (s.service == QLatin1String("2") && random.chance(0.3))
            package = QStringLiteral("APP");
        seconds.add({s.idNum, s.admissionType, random.chance(0.85) ? QStringLiteral("A") : QStringLiteral("C"), s.patientClass,
                     s.patientType, random.chance(0.01) ? 1 : 0, nullOr(package)});
        histories.add({s.idNum, QLatin1String(clinical.diagnosis), QLatin1String(clinical.complaint), QLatin1String(clinical.diagnosis),
                       discharged ? QVariant(QLatin1String(clinical.diagnosis)) : NullText,
                       discharged ? nullOr(procedure) : NullText});
        // The attending doctor is written as "P", and a different second doctor as "C".
        doctors.add({s.idNum, s.doctor, QStringLiteral("P")});
        if (!s.doctor2.isEmpty() && s.doctor2 != s.doctor)
            doctors.add({s.idNum, s.doctor2, QStringLiteral("C")});
        // A stay has at most one transfer event, so one row, from the first room to the present
        // one, covers it.
        if (s.movedTo >= 0)
            transfers.add({s.idNum, firstRoom.id, room.id, at(s.movedAt), s.clerk, room.rate,
                           QStringLiteral("0"), random.chance(0.5) ? QStringLiteral("PATIENT REQUEST") : QStringLiteral("DOCTOR'S ORDER")});
        // Watcher numbers are written from 101 up, in the order the watchers were given.
        if (s.watcher > 0)
            watchers.add({QString::number(100 + s.watcher), s.idNum, p.hospNum, p.lastName, random.of(FemaleNames), p.middleName,
                          QStringLiteral("F"), room.id, 0, at(s.admitted + 3600), QStringLiteral("0"), random.of(Relations),
                          at(s.discharged), discharged ? QVariant(room.id) : NullText, discharged ? QVariant(0) : NullText,
                          discharged ? QVariant(QStringLiteral("0")) : NullText, discharged ? QVariant(s.dischargeClerk) : NullText,
                          s.clerk});

        // A deposit at the admission for most; the room and the pharmacy charged, and what is
        // left paid at the discharge, by most in full.
        const qint64 until = discharged ? s.discharged : sim.moment(0).secsTo(Moment);
        const auto days = double(std::max<qint64>(1, (until - s.admitted + 86399) / 86400));
        const double roomCharge = days * room.rate.toDouble();
        // Pharmacy charges run from 500 to 20,000 in steps of 100. Deposits, given six times in
        // ten, run from 1,000 to 10,000 and are stored as negative credits.
        const double pharmacy = random.between(5, 200) * 100.0;
        const double deposit = random.chance(0.6) ? random.between(1, 10) * 1000.0 : 0.0;
        if (deposit > 0)
            entries.add({s.idNum, 1, p.hospNum, QStringLiteral("C"), QStringLiteral("DE"), amount(-deposit), at(s.admitted + 1800), s.clerk,
                         NullText});
        entries.add({s.idNum, 1, p.hospNum, QStringLiteral("D"), QStringLiteral("PH"), amount(pharmacy), at(s.admitted + 7200), s.clerk,
                     NullText});
        if (discharged) {
            entries.add({s.idNum, 1, p.hospNum, QStringLiteral("D"), QStringLiteral("RB"), amount(roomCharge), at(s.discharged - 4 * 3600),
                         s.dischargeClerk, room.id});
            // One in twelve goes home owing half of what was left.
            const double owed = roomCharge + pharmacy - deposit;
            if (owed > 0)
                entries.add({s.idNum, 1, p.hospNum, QStringLiteral("C"), QStringLiteral("PY"),
                             amount(-(random.chance(1.0 / 12) ? owed / 2 : owed)), at(s.discharged - 3600), s.dischargeClerk, NullText});
            // A discharge taken back the day before the last is on file twice.
            QList<qint64> saved{s.discharged};
            if (s.revokedDischarge) {
                saved.prepend(s.discharged - 86400);
                revokedDischarges.add({s.idNum, p.hospNum, at(s.discharged - 86400), s.dischargeClerk, at(s.discharged - 86400 + 3600)});
            }
            for (qint64 when : saved)
                discharges.add({p.hospNum, s.idNum, p.lastName, p.firstName, p.middleName, SqlDate::bind(p.born), QString::number(years),
                                p.female ? QStringLiteral("F") : QStringLiteral("M"), s.doctor, at(when), room.id, at(s.admitted),
                                s.result, s.disposition, s.dischargeClerk, at(when)});
        }
    }
    // Each batch is sent here, after the loop has added its last rows.
    for (Rows* rows : {&admissions, &seconds, &histories, &doctors, &transfers, &watchers, &entries, &discharges, &revokedDischarges})
        rows->flush();

    Rows revokes(conn, QStringLiteral("Patient_Data.tbpatient_Revoke_Report"),
                 {"IDNum", "HospNum", "AdmDate", "RoomID", "ServiceID", "AttendingDr1", "AdmittingClerk", "HospPlan", "AccountNum",
                  "RevokedBy", "RevokedAt", "Remarks"});
    for (const Simulation::Revoked& r : sim.revoked) {
        if (r.admitted < keptFrom)
            continue;
        // Seeded by the admission number, so each revoke's draws do not depend on the others.
        Random random(quint64(r.idNum.toLongLong()));
        const Patient& p = sim.patients[size_t(r.patient)];
        revokes.add({r.idNum, p.hospNum, at(r.admitted), h.rooms[size_t(r.room)].id, r.service, r.doctor, r.clerk, QStringLiteral("P"),
                     p.hospNum, r.clerk, at(r.admitted + 1800),
                     random.chance(0.5) ? QStringLiteral("WRONG ENTRY") : QStringLiteral("DOUBLE ENTRY")});
    }
    revokes.flush();
}

// Reservations of two or three a day, each over before the moment, a few revoked; those made
// for the days from `first` on, each day's drawn from a sequence of its own.
void writeReservations(Conn& conn, const QDate& first, const Hospital& h)
{
    Rows reservations(conn, QStringLiteral("Patient_Data.tbAdmWaitingList"),
                      {"ReservationNum", "LastName", "FirstName", "MiddleName", "RoomID", "Accomodation", "Clerk", "Remarks",
                       "DateReserved", "EndDateReserved", "ServiceID", "AdmissionTypeID", "VarostaID", "Status", "RevokedBy", "RevokedAt"});
    int number = 100;
    for (QDate day = HistoryStart; day < Moment.date(); day = day.addDays(1)) {
        Random random(quint64(day.toJulianDay()));
        // Each day gets 0 to 5 reservations, 2.5 on average. A reservation ending at or after
        // Moment is skipped before it takes a number.
        for (int i = random.below(6); i > 0; --i) {
            const QDateTime from(day, QTime(random.between(7, 16), 0));
            const QDateTime to = from.addDays(random.between(2, 5));
            if (to >= Moment)
                continue;
            ++number;
            if (day < first)
                continue;
            const bool byRoom = random.chance(0.5);
            const bool revoked = random.chance(0.15);
            const bool female = random.chance(0.5);
            // below(size - 1) never draws the last room, the nursery 5N01.
            reservations.add({QString::number(number), random.of(LastNames), random.of(female ? FemaleNames : MaleNames),
                              random.of(LastNames), byRoom ? h.rooms[size_t(random.below(int(h.rooms.size()) - 1))].id : QString(),
                              byRoom ? QString() : random.of(QStringList{"WARD", "SEMI-PRIVATE", "PRIVATE", "SUITE"}),
                              QStringLiteral("ADMIN"), QStringLiteral("ELECTIVE ADMISSION"), SqlDate::bind(from), SqlDate::bind(to),
                              random.of(QStringList{"1", "2", "9", "16", "20"}), QStringLiteral("R"), QStringLiteral(""),
                              revoked ? QStringLiteral("R") : QStringLiteral(""), revoked ? QVariant(QStringLiteral("ADMIN")) : NullText,
                              SqlDate::bind(revoked ? from.addDays(-1) : QDateTime())});
        }
    }
    reservations.flush();
}

// Reads the first column as an integer, falling back to 0, as for a SUM over no rows.
int count(Conn& conn, const QString& sql, const QVariantList& values = {})
{
    const Recordset rs = conn.query(sql, values);
    return rs.integerOr(rs.columns().first(), 0);
}

Size measure(Conn& conn)
{
    Size s;
    s.admissions = count(conn, QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient"));
    s.patients = count(conn, QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbMaster"));
    s.confined = count(conn, QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE DcrDate IS NULL"));
    s.beds = count(conn, QStringLiteral("SELECT SUM(BedCapacity) AS N FROM Build_File.tbCoRoom WHERE RoomStatus = 'A'"));
    s.transfers = count(conn, QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmRoomTransfer"));
    s.watchers = count(conn, QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbAdmWatcherMaster"));
    s.newborns = count(conn, QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE ServiceID = '13'"));
    s.deaths = count(conn, QStringLiteral("SELECT COUNT(*) AS N FROM Patient_Data.tbPatient WHERE ResultID IN ('4', '5', '6')"));
    return s;
}

} // namespace

QDateTime now() { return Moment; }

// Ten years or more start at HistoryStart, which is under ten years before Moment. since(3) is
// 2023-12-15.
QDate since(int years) { return years >= 10 ? HistoryStart : Moment.date().addYears(-years); }

// Both clocks are held at Moment, so the program's "now" matches the history.
void stopClocks()
{
    Clock::setServerNow(Moment);
    Clock::setWorkstationNow(Moment);
}

QString Size::text() const
{
    return QStringLiteral("%1 admissions of %2 patients, %3 confined in %4 beds, %5 transfers, %6 watchers, %7 newborns, %8 deaths")
        .arg(admissions).arg(patients).arg(confined).arg(beds).arg(transfers).arg(watchers).arg(newborns).arg(deaths);
}

// The clocks are stopped and the demo seeded before anything else, so the generated rows come
// after the demo. ANALYZE runs after the commit and only on PostgreSQL.
Size fill(Conn& conn, int years)
{
    const QDate first = since(years);
    stopClocks();
    Suite::seedDemoData(conn);
    {
        Transaction transaction(conn);
        Hospital hospital = buildHospital(conn);
        Simulation simulation(hospital);
        simulation.run();
        writeRows(conn, simulation, hospital, first);
        writeReservations(conn, first, hospital);
        // The free beds follow from the confined and the staying watchers, as the server keeps them.
        conn.proc(QStringLiteral("Patient_Data..sp_Adm_RecomputeRoom"));
        conn.execute(QStringLiteral("UPDATE Patient_Data.tbAdmNumberSeries SET LastNumber = "
                                    "(SELECT MAX(CAST(IDNum AS INTEGER)) FROM Patient_Data.tbPatient) WHERE SeriesName = 'IDNum'"));
        transaction.commit();
    }
    // PostgreSQL's own autovacuum would have gathered its figures of the tables by now; the
    // program never gathers SQLite's, whose planner then goes by the statement alone, as it does
    // at a site.
    if (conn.engine() == Engine::PostgreSQL)
        conn.execute(QStringLiteral("ANALYZE"));
    return measure(conn);
}

// Returns nothing for an empty database, for one with no generated admissions (an invalid date),
// or for a history of another span. The earliest generated admission must fall on `first` or the
// day after, allowing time for the first kept arrival.
std::optional<Size> held(Conn& conn, int years)
{
    const QDate first = since(years);
    if (Suite::isEmpty(conn))
        return std::nullopt;
    const Recordset rs = conn.query(QStringLiteral("SELECT MIN(AdmDate) AS FirstAdmitted FROM Patient_Data.tbPatient WHERE IDNum >= ?"),
                                    {FirstGenerated});
    const QDateTime firstAdmitted = SqlDate::read(rs.value(QStringLiteral("FirstAdmitted")));
    if (!firstAdmitted.isValid() || firstAdmitted.date() < first || firstAdmitted.date() > first.addDays(1))
        return std::nullopt;
    return measure(conn);
}

}
