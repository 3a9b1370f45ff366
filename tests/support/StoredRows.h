#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Conn;

// Every stored column of the rows that belong to a record, read at once and again later, to see
// what a save wrote over. Built over the record's rows, it reads them at once; changes() reads
// them again and answers each cell that differs, one line each:
//
//     StoredRows stored(conn, {{"Patient_Data.tbPatient", "IDNum", IDNum},
//                              {"Patient_Data.tbAdmDischarge", "idNum", IDNum, "DischargeSeq"}});
//     ... the edit and its save ...
//     QCOMPARE(stored.changes({"tbadmdischarge"}), QStringList{"tbpatient[0].resultid: 2 -> 3"});
//
// A cell is "table[row].column" in small letters (PostgreSQL folds the names), the table without
// its database, the rows in the order given; a date reads to the millisecond whatever the engine,
// a null as "<null>". A row that comes or goes gives a line of its own ("tbpatient[1]: added").
class StoredRows
{
public:
    struct Rows
    {
        QString table;          // Database.table
        QString keyColumn;      // the rows whose column holds value
        QVariant value;
        QString orderBy = {};   // a column that orders them, where there may be several
    };

    StoredRows(Conn& conn, QList<Rows> rows);

    // The cells that differ now from when the rows were read, leaving out whole tables and single
    // columns named in `leaveOut` ("tbadmdischarge", "tbpatient.updatedat"), in any letter case.
    QStringList changes(const QStringList& leaveOut = {}) const;

    // The cells as read now.
    QMap<QString, QString> read() const;

private:
    Conn& m_conn;
    QList<Rows> m_rows;
    QMap<QString, QString> m_before;
};
