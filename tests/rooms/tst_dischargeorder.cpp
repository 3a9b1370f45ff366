/*
 * Tests the discharge-order window (frmHBPS), the list of discharge orders (frmViewHBPS) and the
 * discharge-status grid (frmDischargeInfo). Each test gets a fresh database session seeded by the
 * admission fixture, with the workstation and server clocks pinned to one moment. The data path is
 * the same throughout: rows are written straight into Station.tbDischargeOrder, a form is opened
 * through FormBase::shared and Load, its controls are driven, and the result is read back. The
 * result is checked in the widgets, in arguments recorded by a replaced stored procedure, in rows
 * read from the table, or in StoredRows column diffs. ScriptedPrompt expectations must be queued
 * before the action that shows the message.
 */
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "FakeMainWindow.h"
#include "ReplacedProcedure.h"
#include "ScriptedPrompt.h"
#include "StoredRows.h"
#include "TestMain.h"
#include "platform/Clock.h"
#include "platform/sql/DbError.h"
#include "platform/sql/Procedures.h"
#include "platform/ui/ControlBuilders.h"
#include "rooms/frmDischargeInfo.h"
#include "rooms/frmHBPS.h"
#include "rooms/frmRoomReservation.h"
#include "rooms/frmViewHBPS.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace tst_dischargeorder {

using namespace AdmissionFixture;

namespace {

// The moment both clocks return in every test unless a test overrides one. Many expected values
// come from it. args[2] of the save is "05/03/2024 10:15:20 AM", and a null date the clerk fills
// in is saved with 10:15:20.000, the time shown on opening.
const QDateTime Now(QDate(2024, 5, 3), QTime(10, 15, 20));
// The exact message text forwardedOrderIsAnnouncedAndClosed queues for the first timer tick on an
// order whose RecordStatus is Y.
const QString Forwarded = QStringLiteral("The Patient`s Processing Sheet Has Been Forwarded To Billing...");

// Writes one order row for IDNum with fixed values. SavedAt is 2024-05-02 16:00, OrderedDate
// 2024-05-02 14:05:09, BillUpTo 2024-05-04, there are two fee lines joined by \n, and the remarks
// are FOR CLEARANCE. Only the status and the operation date vary. Leaving operation as an invalid
// QVariant is how storedOrderIsShown gets an order without an operation date. OperationProcedure
// is never set, so a stored order shows an empty procedure.
void insertOrder(Conn& conn, const QString& IDNum, const QVariant& status, const QVariant& operation = QVariant())
{
    // The seven placeholders take, in order, IDNum, SavedAt, OrderedDate, BillUpTo, OperationDate,
    // MedicalFees and RecordStatus; the other columns are literals in the statement.
    conn.execute(QStringLiteral("INSERT INTO Station.tbDischargeOrder (IDNum, EmployeeID, SavedAt, OrderedDate, BillUpTo, "
                                "OperationDate, MedicalDiagnosis, MedicalFees, Remarks, RecordStatus) "
                                "VALUES (?, 'CLERK9', ?, ?, ?, ?, 'STORED DIAGNOSIS', ?, 'FOR CLEARANCE', ?)"),
                 {IDNum, SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(16, 0))),
                  SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(14, 5, 9))), SqlDate::bind(QDate(2024, 5, 4)), operation,
                  QStringLiteral("DR. REYES, JOSE     1500.00\nDR. SANTOS, ANA     500"), status});
}

// An order with every column filled as another program of the suite may have written it: moments
// to the millisecond, a billing day with its time of day, texts with the old program's line ends,
// a print already made.
void insertFullOrder(Conn& conn, const QVariant& operation)
{
    // Nine placeholders: IDNum, SavedAt, OrderedDate, BillUpTo, OperationDate, MedicalDiagnosis,
    // MedicalFees, Remarks and HBPSPrintDate. Revision starts at 2, so one save is expected to
    // leave 3. The millisecond parts (.250, .997, .500) are what the left-hand sides of the resave
    // diffs expect to survive untouched.
    conn.execute(QStringLiteral("INSERT INTO Station.tbDischargeOrder (IDNum, EmployeeID, SavedAt, OrderedDate, BillUpTo, "
                                "OperationDate, MedicalDiagnosis, OperationProcedure, MedicalFees, Remarks, RecordStatus, "
                                "HBPSPrintDate, PrintedBy, Revision) "
                                "VALUES (?, 'CLERK9', ?, ?, ?, ?, ?, 'APPENDECTOMY', ?, ?, 'S', ?, 'BILL1', 2)"),
                 {ConfinedIDNum, SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(16, 0, 12, 345))),
                  SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(14, 5, 9, 250))),
                  SqlDate::bind(QDateTime(QDate(2024, 5, 4), QTime(23, 59, 59, 997))), operation,
                  QStringLiteral("ACUTE APPENDICITIS,\r\nRUPTURED"), QStringLiteral("DR. REYES, JOSE     1500.00\r\nDR. SANTOS, ANA     500"),
                  QStringLiteral("FOR CLEARANCE\r\nCALL BILLING"), SqlDate::bind(QDateTime(QDate(2024, 5, 2), QTime(17, 0, 0, 123)))});
}

} // namespace

// The discharge order window, the list of discharge orders and the discharge-status list.
class tst_DischargeOrder : public QObject
{
    Q_OBJECT

    std::unique_ptr<AdmissionFormSession> db;
    // Created in init after the clocks are pinned. Tests queue the messages they expect with
    // expectMessage and read back what was shown with shown().
    std::unique_ptr<ScriptedPrompt> prompts;
    // A clerk who holds every right: the list's Reserve needs New Reservation's.
    FakeMainWindow mainWindow;

    // As the main window's Discharge Order opens it: the admission held for this station first.
    frmHBPS& openOrder(const QString& IDNum)
    {
        // OpenAdmission must succeed for the window to have an admission to load; if it fails,
        // qFatal ends the whole test run rather than just this test.
        QString hospNum;
        if (!db->admission().OpenAdmission(IDNum, hospNum))
            qFatal("The admission did not open.");
        // AdmNum must be set before Load, because Load reads the order and the admission defaults
        // for that number.
        frmHBPS& w = FormBase::shared<frmHBPS>();
        w.AdmNum = IDNum;
        w.Load();
        return w;
    }
    // Reads the row straight from the table, past the window, so a test sees what the save really
    // wrote.
    Recordset storedOrder(const QString& IDNum)
    {
        return db->conn().query(QStringLiteral("SELECT * FROM Station.tbDischargeOrder WHERE IDNum = ?"), {IDNum});
    }

private Q_SLOTS:
    // Setup runs in this order: new session, fixture rows, both clocks pinned to Now, fresh
    // prompts, then the clerk's main window registered for the forms.
    void init()
    {
        db = std::make_unique<AdmissionFormSession>();
        insertAll(db->conn());
        Clock::setWorkstationNow(Now);
        Clock::setServerNow(Now);
        prompts = std::make_unique<ScriptedPrompt>();
        setMainWindowServices(&mainWindow);
    }

    // Teardown runs in reverse. Main-window services are cleared and every form released before
    // the prompts and the session go, so no form outlives the connection it used. The clocks are
    // cleared with invalid QDateTime values.
    void cleanup()
    {
        setMainWindowServices(nullptr);
        FormBase::releaseAll();
        prompts.reset();
        db.reset();
        Clock::setWorkstationNow({});
        Clock::setServerNow({});
    }

    // Without an order the window takes the admission's defaults: today for the order and the
    // bill, the day of admission for the operation, its time in both time pickers, its final
    // diagnosis and procedures, and no day before the admission (or before today, for an
    // admission dated ahead of the clock).
    void defaultsWithoutAnOrder_data()
    {
        // The clock column overrides only the workstation clock; the server clock stays at Now.
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<QDate>("earliest");
        QTest::newRow("admitted two days ago") << Now << ConfinedAdmissionDate.date();
        // Here the workstation clock (2024-04-30 09:00) is earlier than the admission day, so the
        // earliest allowed day becomes the clock's date.
        QTest::newRow("admission dated after today") << QDateTime(QDate(2024, 4, 30), QTime(9, 0)) << QDate(2024, 4, 30);
    }
    void defaultsWithoutAnOrder()
    {
        QFETCH(QDateTime, clock);
        QFETCH(QDate, earliest);
        Clock::setWorkstationNow(clock);
        frmHBPS& w = openOrder(ConfinedIDNum);
        QCOMPARE(w.dtpOrder->date(), clock.date());
        QCOMPARE(w.dtpBill->date(), clock.date());
        // std::max covers both rows: the earliest day is never after the admission day in either
        // row, so the operation picker expects the admission day each time.
        QCOMPARE(w.dtpOperation->date(), std::max(ConfinedAdmissionDate.date(), earliest));
        // Both time pickers default to the admission's time of day, not the clock's.
        QCOMPARE(w.dtpOrderTime->time(), ConfinedAdmissionDate.time());
        QCOMPARE(w.dtpOperTime->time(), ConfinedAdmissionDate.time());
        for (QDateEdit* picker : {w.dtpOrder, w.dtpBill, w.dtpOperation}) {
            QCOMPARE(picker->minimumDate(), earliest);
            QCOMPARE(picker->displayFormat(), QStringLiteral("MM/dd/yyyy"));
            QVERIFY(picker->calendarPopup());
        }
        // The order's times go on to the second, and the pickers show the seconds.
        for (QTimeEdit* picker : {w.dtpOrderTime, w.dtpOperTime})
            QCOMPARE(picker->displayFormat(), QStringLiteral("hh:mm:ss AP"));
        QCOMPARE(w.txtMedDiagnosis->toPlainText(), QStringLiteral("ACUTE APPENDICITIS, RUPTURED"));
        QCOMPARE(w.txtOperation->toPlainText(), QStringLiteral("APPENDECTOMY"));
        // Timer1 runs after Load; its first tick is where a forwarded order is announced (see
        // forwardedOrderIsAnnouncedAndClosed).
        QVERIFY(w.Timer1->isActive());
        // Command1[1] must be hidden and disabled; elsewhere Command1[0] acts as Save and
        // Command1[2] as Cancel.
        QVERIFY(!w.Command1[1].isVisible() && !w.Command1[1].isEnabled());
    }

    // A stored order is shown as stored, its diagnosis and procedure too (a save writes them
    // back); a null operation date shows as no date, beside the time of the opening, and no
    // earliest day is set.
    void storedOrderIsShown()
    {
        // No operation argument, so this order's OperationDate is null.
        insertOrder(db->conn(), ConfinedIDNum, QStringLiteral("S"));
        frmHBPS& w = openOrder(ConfinedIDNum);
        QCOMPARE(w.dtpOrder->date(), QDate(2024, 5, 2));
        // The order's time picker takes the time part of OrderedDate, to the second.
        QCOMPARE(w.dtpOrderTime->time(), QTime(14, 5, 9));
        QCOMPARE(w.dtpBill->date(), QDate(2024, 5, 4));
        QVERIFY(holdsNoDate(w.dtpOperation));
        QCOMPARE(w.dtpOperation->text(), QStringLiteral("no date"));
        // With a null operation date, the operation time picker shows the time of opening, which
        // is Now's 10:15:20.
        QCOMPARE(w.dtpOperTime->time(), Now.time());
        QCOMPARE(w.txtMedicalFees->toPlainText(), QStringLiteral("DR. REYES, JOSE     1500.00\nDR. SANTOS, ANA     500"));
        QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("FOR CLEARANCE"));
        QCOMPARE(w.txtMedDiagnosis->toPlainText(), QStringLiteral("STORED DIAGNOSIS"));
        // The stored order wins over the admission defaults: its empty procedure is shown, not the
        // admission's APPENDECTOMY.
        QVERIFY(w.txtOperation->toPlainText().isEmpty());
        // A minimum date far in the past means no earliest day is imposed on a stored order.
        QVERIFY(w.dtpOrder->minimumDate() < QDate(2000, 1, 1));
        QCOMPARE(w.recordStatus(), QStringLiteral("S"));
    }

    // Save sends the eleven values in their order and forms; Cancel sends nothing.
    void saveSendsElevenValues()
    {
        // Each call to the replaced procedure appends its argument list. The replacement holds as
        // long as recording is alive.
        QList<QVariantList> sent;
        const auto recording = replaceProcedure(QStringLiteral("Station"), QStringLiteral("Nurse_SendDcrNotice"),
                                                [&sent](Conn&, const QVariantList& args) -> ProcResult {
                                                    sent << args;
                                                    return {};
                                                });
        frmHBPS& w = openOrder(ConfinedIDNum);
        w.dtpOrder->setDate(QDate(2024, 5, 3));
        w.dtpOrderTime->setTime(QTime(15, 4, 5));
        w.dtpBill->setDate(QDate(2024, 5, 4));
        w.dtpOperation->setDate(QDate(2024, 5, 1));
        w.dtpOperTime->setTime(QTime(9, 7, 0));
        w.txtMedicalFees->setPlainText(QStringLiteral("DR. O'NEIL  300"));
        w.txtRemarks->setPlainText(QStringLiteral("LINE 1\nLINE 2"));
        // Cancel must close the window without calling the procedure, even after every field was
        // edited.
        w.Command1[2].click();
        QVERIFY(sent.isEmpty());
        QVERIFY(!w.isLoaded());

        // Reloading resets the pickers to their defaults, so only the two times and the fees are
        // set again. The order and bill days therefore come from the clock (5/3), and the
        // operation day from the admission.
        w.Load();
        w.dtpOrderTime->setTime(QTime(15, 4, 5));
        w.dtpOperTime->setTime(QTime(9, 7, 0));
        w.txtMedicalFees->setPlainText(QStringLiteral("DR. O'NEIL  300"));
        w.Command1[0].click();
        QCOMPARE(sent.size(), 1);
        const QVariantList& args = sent.first();
        // Argument positions are IDNum, employee, saved-at, ordered, bill up to, operation,
        // diagnosis, procedure, fees, remarks and status. Remarks (args[9]) is not checked.
        QCOMPARE(args.size(), 11);
        QCOMPARE(args[0].toString(), ConfinedIDNum);
        QCOMPARE(args[1].toString(), QStringLiteral("CLERK1"));
        // The forms are pinned exactly as they differ. The saved-at value pads month and day, the
        // ordered moment pads neither (5/3/2024 3:04:05 PM), the bill day is midnight of today,
        // and the operation moment pads the hour (09:07:00 AM).
        QCOMPARE(args[2].toString(), QStringLiteral("05/03/2024 10:15:20 AM"));
        QCOMPARE(args[3].toString(), QStringLiteral("5/3/2024 3:04:05 PM"));
        QCOMPARE(args[4].toString(), QStringLiteral("05/03/2024 12:00:00 AM"));
        QCOMPARE(args[5].toString(), QStringLiteral("5/1/2024 09:07:00 AM"));
        QCOMPARE(args[6].toString(), QStringLiteral("ACUTE APPENDICITIS, RUPTURED"));
        QCOMPARE(args[7].toString(), QStringLiteral("APPENDECTOMY"));
        QCOMPARE(args[8].toString(), QStringLiteral("DR. O'NEIL  300"));
        QCOMPARE(args[10].toString(), QStringLiteral("S"));
        // A successful save closes the window and shows no message.
        QVERIFY(!w.isLoaded());
        QVERIFY(prompts->shown().isEmpty());
    }

    // The stand-in stores the order, a second save replaces it, and an apostrophe is kept.
    void saveStoresAndReplacesTheOrder()
    {
        // No replacement here, so the real procedure writes the row.
        frmHBPS& w = openOrder(ConfinedIDNum);
        w.txtRemarks->setPlainText(QStringLiteral("PATIENT'S RELATIVE INFORMED"));
        w.Command1[0].click();
        Recordset order = storedOrder(ConfinedIDNum);
        QCOMPARE(order.RecordCount(), 1);
        QCOMPARE(order.text(QStringLiteral("RecordStatus")), QStringLiteral("S"));
        QCOMPARE(order.text(QStringLiteral("Remarks")), QStringLiteral("PATIENT'S RELATIVE INFORMED"));
        // The bill day is stored at midnight. The ordered moment joins today's date with the
        // admission's time, which is what the time picker defaulted to.
        QCOMPARE(order.dateTime(QStringLiteral("BillUpTo")), QDateTime(Now.date(), QTime(0, 0)));
        QCOMPARE(order.dateTime(QStringLiteral("OrderedDate")), QDateTime(Now.date(), ConfinedAdmissionDate.time()));
        QCOMPARE(order.text(QStringLiteral("EmployeeID")), QStringLiteral("CLERK1"));

        // Reopening must read back what was just saved; the second save must update that row, not
        // add one, so RecordCount stays 1.
        frmHBPS& again = openOrder(ConfinedIDNum);
        QCOMPARE(again.txtRemarks->toPlainText(), QStringLiteral("PATIENT'S RELATIVE INFORMED"));
        again.txtRemarks->setPlainText(QStringLiteral("CHANGED"));
        again.txtMedicalFees->setPlainText(QStringLiteral("500.00"));
        again.Command1[0].click();
        order = storedOrder(ConfinedIDNum);
        QCOMPARE(order.RecordCount(), 1);
        QCOMPARE(order.text(QStringLiteral("Remarks")), QStringLiteral("CHANGED"));
        QCOMPARE(order.text(QStringLiteral("MedicalFees")), QStringLiteral("500.00"));
    }

    void resaveKeepsWhatTheClerkLeft_data()
    {
        // Each row names the one control the test changes and the exact diffs StoredRows must
        // report, as "table[row].column: old -> new".
        QTest::addColumn<QVariant>("operation");   // the stored operation date
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("changes");
        const QVariant operated = SqlDate::bind(QDateTime(QDate(2024, 5, 1), QTime(9, 7, 31, 500)));
        // Rows that use this value store the full order without an operation date.
        const QVariant none = SqlDate::bind(QDateTime());
        const QString cell = QStringLiteral("tbdischargeorder[0].");
        QTest::newRow("nothing changed") << operated << "" << QStringList();
        // A day-only change keeps the stored time with its milliseconds (14:05:09.250).
        QTest::newRow("ordered date") << operated << "ordered date"
                                      << QStringList{cell + "ordereddate: 2024-05-02 14:05:09.250 -> 2024-05-03 14:05:09.250"};
        // A time-only change keeps the day but replaces the milliseconds with .000, because the
        // picker holds whole seconds.
        QTest::newRow("ordered time") << operated << "ordered time"
                                      << QStringList{cell + "ordereddate: 2024-05-02 14:05:09.250 -> 2024-05-02 15:04:05.000"};
        // A new bill day is saved at midnight, so the stored 23:59:59.997 is lost.
        QTest::newRow("bill up to") << operated << "bill up to"
                                    << QStringList{cell + "billupto: 2024-05-04 23:59:59.997 -> 2024-05-05 00:00:00.000"};
        QTest::newRow("operation date") << operated << "operation date"
                                        << QStringList{cell + "operationdate: 2024-05-01 09:07:31.500 -> 2024-05-02 09:07:31.500"};
        QTest::newRow("operation time") << operated << "operation time"
                                        << QStringList{cell + "operationdate: 2024-05-01 09:07:31.500 -> 2024-05-01 10:00:00.000"};
        QTest::newRow("diagnosis") << operated << "diagnosis"
                                   << QStringList{cell + "medicaldiagnosis: ACUTE APPENDICITIS,\r\nRUPTURED -> PERITONITIS"};
        QTest::newRow("procedure") << operated << "procedure"
                                   << QStringList{cell + "operationprocedure: APPENDECTOMY -> LAPAROTOMY"};
        QTest::newRow("medical fees") << operated << "medical fees"
                                      << QStringList{cell + "medicalfees: DR. REYES, JOSE     1500.00\r\nDR. SANTOS, ANA     500 -> "
                                                            "DR. REYES, JOSE     2000.00"};
        QTest::newRow("remarks") << operated << "remarks"
                                 << QStringList{cell + "remarks: FOR CLEARANCE\r\nCALL BILLING -> CLEARED"};
        QTest::newRow("an order without an operation keeps none") << none << "remarks"
                                                                  << QStringList{cell + "remarks: FOR CLEARANCE\r\nCALL BILLING -> CLEARED"};
        // The new day is joined with 10:15:20, the time the operation picker showed on opening
        // because the stored date was null.
        QTest::newRow("an order without an operation, one given") << none << "operation date"
                                                                  << QStringList{cell + "operationdate: <null> -> 2024-05-02 10:15:20.000"};
    }

    // A stored order saved again after one field was changed: every other column stays as stored,
    // the moments to the millisecond. Who saved it, when, and its revision are every save's own.
    // The window is opened for another admission's order first, as a clerk goes from one to the next.
    void resaveKeepsWhatTheClerkLeft()
    {
        QFETCH(QVariant, operation);
        QFETCH(QString, edit);
        QFETCH(QStringList, changes);
        // The confined admission's full order is checked. The mother's order is opened and
        // cancelled first so that the window has held another order before this one.
        insertFullOrder(db->conn(), operation);
        insertOrder(db->conn(), MotherIDNum, QStringLiteral("S"), SqlDate::bind(QDateTime(QDate(2024, 4, 30), QTime(7, 0, 1, 2))));
        openOrder(MotherIDNum).Command1[2].click();
        // The snapshot is taken after that cancel and before any edit, so the diff shows only what
        // the save itself changed.
        const StoredRows stored(db->conn(), {{QStringLiteral("Station.tbDischargeOrder"), QStringLiteral("IDNum"), ConfinedIDNum}});

        frmHBPS& w = openOrder(ConfinedIDNum);
        // The "nothing changed" row's empty edit matches no branch, so the save runs on an
        // untouched window.
        if (edit == QLatin1String("ordered date"))
            w.dtpOrder->setDate(QDate(2024, 5, 3));
        else if (edit == QLatin1String("ordered time"))
            w.dtpOrderTime->setTime(QTime(15, 4, 5));
        else if (edit == QLatin1String("bill up to"))
            w.dtpBill->setDate(QDate(2024, 5, 5));
        else if (edit == QLatin1String("operation date"))
            w.dtpOperation->setDate(QDate(2024, 5, 2));
        else if (edit == QLatin1String("operation time"))
            w.dtpOperTime->setTime(QTime(10, 0));
        else if (edit == QLatin1String("diagnosis"))
            w.txtMedDiagnosis->setPlainText(QStringLiteral("PERITONITIS"));
        else if (edit == QLatin1String("procedure"))
            w.txtOperation->setPlainText(QStringLiteral("LAPAROTOMY"));
        else if (edit == QLatin1String("medical fees"))
            w.txtMedicalFees->setPlainText(QStringLiteral("DR. REYES, JOSE     2000.00"));
        else if (edit == QLatin1String("remarks"))
            w.txtRemarks->setPlainText(QStringLiteral("CLEARED"));
        w.Command1[0].click();
        QVERIFY(!w.isLoaded());
        // SavedAt, EmployeeID and Revision are left out of the diff because every save sets them;
        // the next lines check them directly: CLERK1, and Revision going from 2 to 3.
        QCOMPARE(stored.changes({QStringLiteral("tbdischargeorder.savedat"), QStringLiteral("tbdischargeorder.employeeid"),
                                 QStringLiteral("tbdischargeorder.revision")}),
                 changes);
        const Recordset order = storedOrder(ConfinedIDNum);
        QCOMPARE(order.text(QStringLiteral("EmployeeID")), QStringLiteral("CLERK1"));
        QCOMPARE(order.integer(QStringLiteral("Revision")), 3);
        QVERIFY(prompts->shown().isEmpty());
    }

    void aDateTheOrderLacks_data()
    {
        // The column name is pasted into the UPDATE below, so only the three names used in the
        // rows are expected.
        QTest::addColumn<QString>("column");   // stored null
        // An empty value means no picker is touched before the save.
        QTest::addColumn<QString>("picked");   // by the clerk: "" none, "today", "another day"
        QTest::addColumn<QStringList>("changes");
        const QString cell = QStringLiteral("tbdischargeorder[0].");
        QTest::newRow("no operation date, kept") << "OperationDate" << "" << QStringList();
        QTest::newRow("no operation date, today picked") << "OperationDate" << "today"
                                                         << QStringList{cell + "operationdate: <null> -> 2024-05-03 10:15:20.000"};
        QTest::newRow("no operation date, another day picked")
            << "OperationDate" << "another day" << QStringList{cell + "operationdate: <null> -> 2024-05-01 10:15:20.000"};
        QTest::newRow("no bill date, kept") << "BillUpTo" << "" << QStringList();
        QTest::newRow("no bill date, today picked") << "BillUpTo" << "today"
                                                    << QStringList{cell + "billupto: <null> -> 2024-05-03 00:00:00.000"};
        QTest::newRow("no order date, kept") << "OrderedDate" << "" << QStringList();
        QTest::newRow("no order date, today picked") << "OrderedDate" << "today"
                                                     << QStringList{cell + "ordereddate: <null> -> 2024-05-03 10:15:20.000"};
    }

    // A date the stored order lacks shows as no date, and a save keeps none; any day the clerk
    // sets is saved, today's too, with the time its picker shows. The window was open before for
    // an admission without an order, whose pickers show days from its earliest one.
    void aDateTheOrderLacks()
    {
        QFETCH(QString, column);
        QFETCH(QString, picked);
        QFETCH(QStringList, changes);
        insertFullOrder(db->conn(), SqlDate::bind(QDateTime(QDate(2024, 5, 1), QTime(9, 7, 31, 500))));
        // Nulls the one column under test in the only row in the table.
        db->conn().execute(QStringLiteral("UPDATE Station.tbDischargeOrder SET %1 = NULL").arg(column));
        // The mother has no order in this test, so the window first holds an admission's defaults
        // and its earliest day. The checks below show that none of that carries into the stored
        // order.
        openOrder(MotherIDNum).Command1[2].click();
        const StoredRows stored(db->conn(), {{QStringLiteral("Station.tbDischargeOrder"), QStringLiteral("IDNum"), ConfinedIDNum}});

        frmHBPS& w = openOrder(ConfinedIDNum);
        // Picks the date picker that shows the nulled column.
        QDateEdit* picker = column == QLatin1String("OperationDate") ? w.dtpOperation
                            : column == QLatin1String("BillUpTo")    ? w.dtpBill
                                                                     : w.dtpOrder;
        // The missing date must show as the "no date" state, not as a default day.
        QVERIFY(holdsNoDate(picker));
        QCOMPARE(picker->text(), QStringLiteral("no date"));
        if (picked == QLatin1String("today"))
            picker->setDate(Now.date());
        else if (picked == QLatin1String("another day"))
            picker->setDate(QDate(2024, 5, 1));
        w.Command1[0].click();
        QVERIFY(!w.isLoaded());
        QCOMPARE(stored.changes({QStringLiteral("tbdischargeorder.savedat"), QStringLiteral("tbdischargeorder.employeeid"),
                                 QStringLiteral("tbdischargeorder.revision")}),
                 changes);
        QVERIFY(prompts->shown().isEmpty());
    }

    // After an order without an operation date, the next admission without an order shows its
    // day of admission in every picker, its earliest day included: no picker says "no date".
    void noDateStaysWithItsOrder()
    {
        // The mother's order has a null operation date, so the window shows "no date" for it.
        insertOrder(db->conn(), MotherIDNum, QStringLiteral("S"));
        frmHBPS& first = openOrder(MotherIDNum);
        QVERIFY(holdsNoDate(first.dtpOperation));
        first.Command1[2].click();

        frmHBPS& w = openOrder(ConfinedIDNum);
        for (QDateEdit* picker : {w.dtpOrder, w.dtpBill, w.dtpOperation}) {
            // The "no date" state must not carry into the next admission: every picker shows a day
            // and the admission's earliest day.
            QVERIFY(!holdsNoDate(picker));
            QCOMPARE(picker->minimumDate(), ConfinedAdmissionDate.date());
        }
        QCOMPARE(w.dtpOperation->date(), ConfinedAdmissionDate.date());
        QCOMPARE(w.dtpOperation->text(), ConfinedAdmissionDate.date().toString(QStringLiteral("MM/dd/yyyy")));
        w.Command1[0].click();
        // The saved operation moment must equal the admission moment, its day and its time alike.
        QCOMPARE(storedOrder(ConfinedIDNum).dateTime(QStringLiteral("OperationDate")), ConfinedAdmissionDate);
    }

    // An order billing has forwarded is announced once, after the timer's first tick, and the
    // window closes without writing; a save made after billing forwarded it is refused.
    void forwardedOrderIsAnnouncedAndClosed()
    {
        // Status Y marks the order as forwarded to billing.
        insertOrder(db->conn(), ConfinedIDNum, QStringLiteral("Y"));
        frmHBPS& w = openOrder(ConfinedIDNum);
        // Queued before the tick, because the tick shows the message.
        prompts->expectMessage(Forwarded, vbOK);
        // The tick is called directly rather than waited for.
        w.Timer1_Timer();
        QVERIFY(!w.isLoaded());
        QVERIFY(!w.Timer1->isActive());
        QCOMPARE(prompts->shown().size(), 1);
        // The remarks are unchanged, so the close wrote nothing.
        QCOMPARE(storedOrder(ConfinedIDNum).text(QStringLiteral("Remarks")), QStringLiteral("FOR CLEARANCE"));
    }

    // Save pressed before the first tick on an order billing has forwarded: the refusal is the
    // one announcement, and no tick comes after it.
    void saveBeforeTheFirstTickShowsOneMessage()
    {
        insertOrder(db->conn(), ConfinedIDNum, QStringLiteral("Y"));
        frmHBPS& w = openOrder(ConfinedIDNum);
        // The first tick is still pending when Save is pressed.
        QVERIFY(w.Timer1->isActive());
        // The title carries two trailing spaces that must match.
        prompts->expectMessage(QStringLiteral("Error While Saving Discharged Notice  "), vbOK);
        w.Command1[0].click();
        // The refused save must stop the timer.
        QVERIFY(!w.Timer1->isActive());
        // Waits one interval plus 200 ms, long enough for a pending tick to fire; a second prompt
        // would then show in the count.
        QTest::qWait(w.Timer1->interval() + 200);
        QCOMPARE(prompts->shown().size(), 1);
        QVERIFY(prompts->shown().first().text.contains(QStringLiteral("forwarded to billing")));
        // The window stays open after the refusal.
        QVERIFY(w.isLoaded());
        QCOMPARE(storedOrder(ConfinedIDNum).text(QStringLiteral("Remarks")), QStringLiteral("FOR CLEARANCE"));
    }

    void failedSaveKeepsTheWindow_data()
    {
        QTest::addColumn<bool>("forwardedMeanwhile");
        QTest::addColumn<QString>("reason");
        QTest::newRow("billing forwarded it meanwhile") << true << QStringLiteral("forwarded to billing");
        QTest::newRow("the statement fails") << false << QStringLiteral("Injected failure.");
    }
    void failedSaveKeepsTheWindow()
    {
        QFETCH(bool, forwardedMeanwhile);
        QFETCH(QString, reason);
        insertOrder(db->conn(), ConfinedIDNum, QStringLiteral("S"));
        frmHBPS& w = openOrder(ConfinedIDNum);
        w.txtRemarks->setPlainText(QStringLiteral("TYPED BY THE CLERK"));
        // Holds the replacement guard only in the failure row; its type is taken from
        // replaceProcedure's return so that an empty optional replaces nothing.
        std::optional<decltype(replaceProcedure({}, {}, {}))> failing;
        // Another connection marks the order Y after the window has loaded, so the save meets a
        // status it did not read.
        if (forwardedMeanwhile)
            db->openAnother()->execute(QStringLiteral("UPDATE Station.tbDischargeOrder SET RecordStatus = 'Y' WHERE IDNum = ?"),
                                       {ConfinedIDNum});
        else
            failing.emplace(replaceProcedure(QStringLiteral("Station"), QStringLiteral("Nurse_SendDcrNotice"),
                                             [](Conn& conn, const QVariantList&) -> ProcResult {
                                                 // The failing procedure deletes every order before
                                                 // it throws. The row still being there afterwards,
                                                 // with no transaction left open, shows that the
                                                 // delete was undone.
                                                 conn.execute(QStringLiteral("DELETE FROM Station.tbDischargeOrder"));
                                                 throw DbError(QStringLiteral("Injected failure."));
                                             }));
        prompts->expectMessage(QStringLiteral("Error While Saving Discharged Notice  "), vbOK);
        w.Command1[0].click();
        QVERIFY(prompts->shown().first().text.contains(reason));
        QVERIFY(w.isLoaded());
        // A failed save keeps the clerk's typed text in the window.
        QCOMPARE(w.txtRemarks->toPlainText(), QStringLiteral("TYPED BY THE CLERK"));
        const Recordset order = storedOrder(ConfinedIDNum);
        QCOMPARE(order.RecordCount(), 1);
        QCOMPARE(order.text(QStringLiteral("Remarks")), QStringLiteral("FOR CLEARANCE"));
        QVERIFY(!db->conn().inTransaction());
    }

    // Enter moves on (a multi-line box keeps its new line), the apostrophe is dropped, letters
    // come out in capitals.
    void keysFollowTheWindow()
    {
        frmHBPS& w = openOrder(ConfinedIDNum);
        // Cleared so that only the typed keys end up in the box.
        w.txtMedDiagnosis->clear();
        // The window must be shown and active for the key events to reach the box.
        w.Show(false);
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtMedDiagnosis->setFocus();
        QTest::keyClicks(w.txtMedDiagnosis, QStringLiteral("o'neil"));
        QTest::keyClick(w.txtMedDiagnosis, Qt::Key_Return);
        QCoreApplication::processEvents();
        // "o'neil" arrives as ONEIL: the apostrophe is dropped and the letters are upper-cased.
        // Return adds the new line and also moves focus to the procedure box.
        QCOMPARE(w.txtMedDiagnosis->toPlainText(), QStringLiteral("ONEIL\n"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.txtOperation));
    }

    // The list of discharge orders: the statement's order until a header click, each click
    // flipping the direction; nulls as empty cells, numbers and rooms trimmed.
    void orderListSortsByHeaderClicks()
    {
        // Three rows in a deliberate order, with padded numbers and rooms and null cells, so the
        // list's trimming, empty cells and sorting can be checked.
        const auto rows = replaceProcedure(
            QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadDischargeNotice"), [](Conn&, const QVariantList&) -> ProcResult {
                return {Recordset({QStringLiteral("PatientName"), QStringLiteral("IdNum"), QStringLiteral("DischargeDate"),
                                   QStringLiteral("RoomID"), QStringLiteral("NoticeDate"), QStringLiteral("NoticeTime"),
                                   QStringLiteral("BillingDate")},
                                  {{QStringLiteral("MENDOZA, PEDRO"), QStringLiteral(" 10000003 "), QVariant(), QStringLiteral(" 101 "),
                                    QStringLiteral("05/03/2024"), QStringLiteral("08:30 AM"), QVariant()},
                                   {QVariant(), QStringLiteral("10000007"), QStringLiteral("05/03/2024"), QStringLiteral("201"),
                                    QStringLiteral("05/02/2024"), QVariant(), QStringLiteral("05/02/2024")},
                                   {QStringLiteral("AQUINO, ANA"), QStringLiteral("10000001"), QVariant(), QStringLiteral("ICU1"),
                                    QVariant(), QVariant(), QVariant()}}),
                        {}};
            });
        frmViewHBPS& w = FormBase::shared<frmViewHBPS>();
        w.Load();
        QTreeWidget* list = w.lvwLookUp;
        // Collects one column's texts from top to bottom as shown.
        auto column = [list](int c) {
            QStringList texts;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                texts << list->topLevelItem(i)->text(c);
            return texts;
        };
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("PATIENT NAME"));
        // The padded " 10000003 " and " 101 " show trimmed, in the statement's order.
        QCOMPARE(column(frmViewHBPS::IdNum), (QStringList{"10000003", "10000007", "10000001"}));
        QCOMPARE(column(frmViewHBPS::RoomID), (QStringList{"101", "201", "ICU1"}));
        QCOMPARE(column(frmViewHBPS::PatientName), (QStringList{"MENDOZA, PEDRO", "", "AQUINO, ANA"}));
        QVERIFY(w.cmdReserve->isEnabled());
        // The first line is current after loading.
        QCOMPARE(list->currentItem(), list->topLevelItem(0));

        // The first click sorts descending (7, 3, 1). The next click sorts ascending, and the
        // click on RoomID flips again to descending. The direction flips on every click, whatever
        // the column.
        w.lvwLookUp_ColumnClick(frmViewHBPS::IdNum);
        QCOMPARE(column(frmViewHBPS::IdNum), (QStringList{"10000007", "10000003", "10000001"}));
        w.lvwLookUp_ColumnClick(frmViewHBPS::IdNum);
        QCOMPARE(column(frmViewHBPS::IdNum), (QStringList{"10000001", "10000003", "10000007"}));
        w.lvwLookUp_ColumnClick(frmViewHBPS::RoomID);
        // The rooms compare as text, so ICU1 comes before 201 and 101 in descending order.
        QCOMPARE(column(frmViewHBPS::RoomID), (QStringList{"ICU1", "201", "101"}));

        // Reserve takes the room of the line selected on the screen, after the sort.
        list->setCurrentItem(list->topLevelItem(1));
        // Answering No leaves the list open and reserves nothing.
        prompts->expectMessage(QStringLiteral("Are you sure you want to reserve this room to other patient?"), vbNo);
        w.cmdReserve_Click();
        QVERIFY(w.isLoaded());
        QVERIFY(w.reservedRoom().isEmpty());
        prompts->expectMessage(QStringLiteral("Are you sure you want to reserve this room to other patient?"), vbYes);
        bool reserving = false;
        // Runs when the reservation dialog opens; closing it lets cmdReserve_Click return.
        prompts->onModal(QStringLiteral("frmRoomReservation"), [&](QDialog& window) {
            reserving = true;
            auto& reservation = static_cast<frmRoomReservation&>(window);
            QCOMPARE(reservation.ReservationMode, QStringLiteral("NEW"));
            QCOMPARE(reservation.RoomID, QStringLiteral("201"));
            // The list closed before the reservation window opened.
            QVERIFY(!w.isLoaded());
            window.close();
        });
        w.cmdReserve_Click();
        QVERIFY(reserving);
        QVERIFY(!w.isLoaded());
        // The reserved room is the one from the selected line, 201.
        QCOMPARE(w.reservedRoom(), QStringLiteral("201"));
    }

    void orderListWithoutLines_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("no order") << false;
        QTest::newRow("the statement fails") << true;
    }
    void orderListWithoutLines()
    {
        QFETCH(bool, fails);
        std::optional<decltype(replaceProcedure({}, {}, {}))> failing;
        if (fails) {
            failing.emplace(replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_LoadDischargeNotice"),
                                             [](Conn&, const QVariantList&) -> ProcResult { throw DbError(QStringLiteral("Injected failure.")); }));
            // In the failure row, the error text is expected as a message.
            prompts->expectMessage(QStringLiteral("Injected failure."), vbOK);
        }
        frmViewHBPS& w = FormBase::shared<frmViewHBPS>();
        w.Load();
        // With no lines, Reserve is disabled, and clicking it anyway must leave the list open.
        QCOMPARE(w.lvwLookUp->topLevelItemCount(), 0);
        QVERIFY(!w.cmdReserve->isEnabled());
        w.cmdReserve_Click();
        QVERIFY(w.isLoaded());
        // Checks the scripted prompts against what was queued, so the failure row must have shown
        // its message.
        prompts->verify();
    }

    // The stand-in lists the orders of confined patients and of today's discharges, with the
    // room each leaves.
    void orderListReadsTheStore()
    {
        // The discharged admission's order gives no line in this list; only the confined one is
        // expected.
        insertOrder(db->conn(), ConfinedIDNum, QStringLiteral("S"));
        insertOrder(db->conn(), DischargedIDNum, QStringLiteral("Y"));
        frmViewHBPS& w = FormBase::shared<frmViewHBPS>();
        w.Load();
        QCOMPARE(w.lvwLookUp->topLevelItemCount(), 1);
        const QTreeWidgetItem* line = w.lvwLookUp->topLevelItem(0);
        QCOMPARE(line->text(frmViewHBPS::IdNum), ConfinedIDNum);
        QCOMPARE(line->text(frmViewHBPS::RoomID), ConfinedRoom);
        // Notice date and time come from SavedAt (2024-05-02 16:00, shown as 04:00 PM), not from
        // OrderedDate's 14:05.
        QCOMPARE(line->text(frmViewHBPS::NoticeDate), QStringLiteral("05/02/2024"));
        QCOMPARE(line->text(frmViewHBPS::NoticeTime), QStringLiteral("04:00 PM"));
        // A confined patient shows no discharge date.
        QVERIFY(line->text(frmViewHBPS::DischargeDate).isEmpty());
    }

    // The discharge-status list: none, the confined patients' orders, and a result of fewer
    // columns than the widths name.
    void statusListShowsTheResult_data()
    {
        QTest::addColumn<int>("orders");
        QTest::addColumn<bool>("fewerColumns");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("three") << 3 << false;
        QTest::newRow("fewer columns") << 2 << true;
    }
    void statusListShowsTheResult()
    {
        QFETCH(int, orders);
        QFETCH(bool, fewerColumns);
        Conn& conn = db->conn();
        // Up to three confined admissions get orders. The discharged admission's order is added in
        // every row but is never counted among the grid's rows.
        const QStringList confined{ConfinedIDNum, MotherIDNum, NewbornIDNum};
        for (int i = 0; i < orders; ++i)
            insertOrder(conn, confined.at(i), QStringLiteral("S"));
        insertOrder(conn, DischargedIDNum, QStringLiteral("S"));
        std::optional<decltype(replaceProcedure({}, {}, {}))> narrow;
        if (fewerColumns)
            narrow.emplace(replaceProcedure(QStringLiteral("Patient_Data"), QStringLiteral("sp_Adm_CheckDischargeStatus"),
                                            [](Conn&, const QVariantList&) -> ProcResult {
                                                return {Recordset({QStringLiteral("IDNum"), QStringLiteral("Room")},
                                                                  {{QStringLiteral("1"), QStringLiteral("101")},
                                                                   {QStringLiteral("2"), QStringLiteral("102")}}),
                                                        {}};
                                            }));
        frmDischargeInfo& w = FormBase::shared<frmDischargeInfo>();
        w.Load();
        QTableWidget* grid = w.gridDischargeNotice;
        QCOMPARE(grid->rowCount(), orders);
        // The grid has three columns for the two-column result and ten for the full one.
        QCOMPARE(grid->columnCount(), fewerColumns ? 3 : 10);
        // The first row is current when there are rows; otherwise there is no current row.
        QCOMPARE(grid->currentRow(), orders > 0 ? 0 : -1);
        // The column widths are fixed whatever the result, so column 1 has its width even with
        // fewer columns.
        QCOMPARE(grid->columnWidth(1), 700 / 15);
        if (!fewerColumns && orders > 0) {
            // Column 1 is headed "Adm. #" and its first cell holds the confined admission's
            // number.
            QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Adm. #"));
            QCOMPARE(grid->item(0, 1)->text(), ConfinedIDNum);
            QCOMPARE(grid->columnWidth(9), 1500 / 15);
        }
    }
};

} // namespace tst_dischargeorder

// Builds the test program's entry point around this class. The .moc include after it is needed
// because a Q_OBJECT class is defined in this .cpp file.
KORVIS_TEST_MAIN(tst_dischargeorder::tst_DischargeOrder)
#include "tst_dischargeorder.moc"
