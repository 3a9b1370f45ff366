#pragma once

#include "platform/sql/Money.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

// The rows of one statement, read in full, with a current row as the old recordsets had.
// Fields are found by name in any letter case. A null stays distinguishable from empty
// text: the typed getters refuse a null with NullValueError, the *OrEmpty / *Or getters
// map it to a default, and value() hands over the raw QVariant.
class Recordset
{
public:
    Recordset() = default;
    // Types: each column's type as the driver describes it; none given, every one unknown.
    Recordset(QStringList columns, QVector<QVariantList> rows, QList<QMetaType> types = {});
    static Recordset fromQuery(QSqlQuery& query);

    int RecordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool eof() const { return m_current >= m_rows.size(); }
    void MoveNext() { ++m_current; }
    void MoveFirst() { m_current = 0; }
    int position() const { return int(m_current); }
    void setPosition(int row) { m_current = row; }

    int columnCount() const { return int(m_columns.size()); }
    const QStringList& columns() const { return m_columns; }
    bool hasField(const QString& field) const { return columnIndex(field) >= 0; }
    // The column of a field named in any letter case (PostgreSQL folds unquoted names); -1 when none.
    int columnIndex(const QString& field) const;
    // Whether the statement gives the column as numbers: the driver types it as a number, or a
    // value of it comes as one (SQLite hands each value over in the type it is stored in, while
    // its driver types a SMALLINT column as text and an expression by its first row).
    bool isNumberColumn(int column) const;

    // Raw values of the current row; an unknown field or a read past the end throws DbError.
    QVariant value(const QString& field) const;
    QVariant value(int column) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }

    // A date column reads as "yyyy-MM-dd HH:mm:ss" on both engines.
    QString text(const QString& field) const;
    QString textOrEmpty(const QString& field) const;
    int integer(const QString& field) const;
    int integerOr(const QString& field, int fallback) const;
    // A whole number that may pass 32 bits (a counter, a number of ten digits).
    qint64 integer64(const QString& field) const;
    double number(const QString& field) const;
    bool flag(const QString& field) const;   // bit columns; a null is an error
    QDateTime dateTime(const QString& field) const;
    QDate date(const QString& field) const;
    Money money(const QString& field) const;
    Money moneyOrZero(const QString& field) const;

    const QVector<QVariantList>& rows() const { return m_rows; }

private:
    QVariant checkedValue(const QString& field) const;

    QStringList m_columns;
    QVector<QVariantList> m_rows;
    QList<QMetaType> m_types;
    qsizetype m_current = 0;
};

// Dates travel to and from the database in one form on both engines.
namespace SqlDate {
QVariant bind(const QDateTime& value);            // a null QDateTime binds NULL
QVariant bind(const QDate& value);                // midnight of that day
QDateTime read(const QVariant& value);            // null or unreadable gives a null QDateTime
// The text a date column reads as: "yyyy-MM-dd HH:mm:ss".
QString text(const QDateTime& value);
// True for text in the stored form that SqlDate::bind writes.
bool isStoredForm(const QString& text);
}
