#pragma once

#include <QString>

// A statement's text as both engines read it under the standard's quoting (PostgreSQL's
// standard_conforming_strings, SQLite always): where a part that is no SQL of its own ends.
namespace StatementText {

// Just past the comment (`--` to the line's end, or `/* */`), quoted text ('...') or quoted name
// ("...") that begins at `i` of `sql`, a doubled quote standing for one inside it; `i` where none
// begins there. One never closed runs to the end.
qsizetype pastQuotedOrComment(const QString& sql, qsizetype i);

}
