#pragma once

#include <QMap>
#include <QString>

// One cell of a spreadsheet file as a spreadsheet program reads it.
struct SpreadsheetCell
{
    QString type;           // the cell's type: "s" text kept in the shared strings, "" or "n" a number
    QString value;          // a number as written, or the text itself
    QString numberFormat;   // the format code its style shows it in; empty for the general one
    bool isNumber() const { return type.isEmpty() || type == QLatin1String("n"); }
    // What a spreadsheet program shows: a number in its format (an amount with two decimals,
    // grouped or not; a day or moment of the sheet's day count as mm/dd/yyyy, hh:mm AM/PM), in
    // the general format as written; text as it is.
    QString shown() const;
};

// The first sheet of an .xlsx file (a zip of XML parts, unpacked with the machine's unzip): its
// cells by row and column, both counted from 0. Throws std::runtime_error when the file cannot
// be read.
class SpreadsheetFile
{
public:
    explicit SpreadsheetFile(const QString& path);

    const QMap<int, QMap<int, SpreadsheetCell>>& rows() const { return m_rows; }
    // The cell at a row and column; an empty one where the sheet holds none.
    SpreadsheetCell cell(int row, int column) const { return m_rows.value(row).value(column); }
    // The first row whose first cell holds the text; -1 when none does.
    int rowStartingWith(const QString& text) const;

private:
    QMap<int, QMap<int, SpreadsheetCell>> m_rows;
};
