#pragma once

#include "platform/sql/Conn.h"

#include <functional>

using ProcFunction = std::function<ProcResult(Conn&, const QVariantList&)>;

// The suite's stored procedures and functions, each a C++ function registered under its
// database and name. A call may spell the name as the program always has:
// "Patient_Data..sp_x", "PATIENT_DATA.dbo.SP_X" and "patient_data.sp_x" are one procedure.
namespace Procedures {
void add(const QString& database, const QString& name, ProcFunction function);
const ProcFunction* find(const QString& spelling);
QString canonicalName(const QString& spelling);

// Argument n as text; missing or null arguments read as empty text, as the old quoted
// argument lists sent ''.
QString arg(const QVariantList& arguments, int n);
// Argument n as text without its surrounding blanks, as a key or name is compared.
QString argTrimmed(const QVariantList& arguments, int n);

// Typed arguments. Missing, null or empty text reads as the server converted '': 0, false, no
// date. Text that is not of the type raises DbError, as the server's conversion did.
int argInteger(const QVariantList& arguments, int n);
Money argMoney(const QVariantList& arguments, int n);
bool argFlag(const QVariantList& arguments, int n);
QDateTime argDate(const QVariantList& arguments, int n);   // a null QDateTime for no date

// A moment as a window sent it (sentMoment): text in `format`, or the stored form of a moment
// that format could not carry whole. A null QDateTime for neither.
QDateTime sentMoment(const QString& text, const QString& format);
}
