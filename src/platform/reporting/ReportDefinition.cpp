/*
 * Reads a line-based report definition into a ReportDefinition. The text starts with the marker
 * line and version, followed by keyword lines, query blocks closed by "end" and nested subreport
 * blocks also closed by "end". Parser moves a single line cursor (m_next) through the text:
 * readBody sends each line to readQuery or readLine, and run checks query values and cross
 * settings once the whole text is read. A query must be exactly one SELECT or WITH statement; this
 * is enforced by looking for a ';' under both backslash readings. positionalStatement turns each
 * :name into '?' and records its name and offset, and the result serves both the name check and
 * binding. load keeps a static chain of files being read so that "based-on" circles are refused;
 * based-on replaces the definition read so far with the base, and the first own line of each list
 * keyword then clears that inherited list.
 */
#include "platform/reporting/ReportDefinition.h"

#include "platform/sql/StatementText.h"
#include "platform/suite/CountingWords.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// run compares this with the first word of the first line that is not blank or a comment, then
// requires the second word to be exactly "1".
const QString Marker = QStringLiteral("report-definition");

QString where(const QString& file, int line)
{
    return QStringLiteral("%1, line %2: ").arg(file).arg(line);
}

// One line's words; a "quoted text" is one word (a doubled quote inside it is a quote).
QStringList words(const QString& line, const QString& file, int lineNo)
{
    // Words split on any whitespace, and a quote only opens a quoted word at the start of a word,
    // so a"b stays one plain word. For example, title "He said ""hi""" x gives title, He said "hi"
    // and x, and "" gives an empty word.
    QStringList result;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        QString word;
        if (line.at(i) == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                        word += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += line.at(i++);
            }
            if (!closed)
                throw ReportError(where(file, lineNo) + QStringLiteral("a quoted text is not closed."));
        } else {
            while (i < n && !line.at(i).isSpace())
                word += line.at(i++);
        }
        result.append(word);
    }
    return result;
}

// Words outside the table give Plain with *known false, so callers decide by *known and not by the
// returned value.
ValueFormat formatNamed(const QString& word, bool* known)
{
    static const QHash<QString, ValueFormat> formats = {
        {QStringLiteral("date"), ValueFormat::Date},         {QStringLiteral("time"), ValueFormat::Time},
        {QStringLiteral("datetime"), ValueFormat::DateTime}, {QStringLiteral("money"), ValueFormat::Money},
        {QStringLiteral("number"), ValueFormat::Number},
    };
    *known = formats.contains(word);
    return formats.value(word, ValueFormat::Plain);
}

// "15mm" or "15": millimetres.
double millimetres(const QString& word, const QString& file, int lineNo)
{
    // Only a trailing "mm" is stripped: "15mm" and "15" both give 15, while "15cm" or a bare "mm"
    // fails to convert and throws. Zero is accepted; negative sizes are refused.
    QString number = word;
    if (number.endsWith(QLatin1String("mm")))
        number.chop(2);
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || value < 0)
        throw ReportError(where(file, lineNo) + QStringLiteral("\"%1\" is not a size in millimetres.").arg(word));
    return value;
}

// A name as PostgreSQL reads one: a letter, '_' or any character past ASCII, then those, digits
// and '$'.
bool beginsName(QChar c)
{
    // Every character from 0x80 up counts as a name character, whatever its category.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool continuesName(QChar c)
{
    return beginsName(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('$');
}

// Where the first ';' outside quoted text, quoted names and comments stands in one reading of
// the statement, or -1. PostgreSQL quotes text between $tag$ marks as well, and a backslash
// escapes the next character in E'...' text, or in all quoted text where the server does not
// keep to the standard (`backslashEscapes`). Names are read whole, so a '$' inside one starts
// nothing.
qsizetype separatorIn(const QString& sql, bool backslashEscapes)
{
    const qsizetype n = sql.size();
    // Just past the quote that closes a quoted part whose text begins at `from`.
    const auto closed = [&](qsizetype from, QChar quote, bool escapes) {
        for (qsizetype i = from; i < n; ++i) {
            if (escapes && sql.at(i) == QLatin1Char('\\')) {
                ++i;
            } else if (sql.at(i) == quote) {
                if (i + 1 < n && sql.at(i + 1) == quote)
                    ++i;
                else
                    return i + 1;
            }
        }
        return n;
    };
    // Matches $$ or $tag$, where the tag follows the name rules; the quoted body runs to the next
    // identical tag.
    static const QRegularExpression dollarTag(
        QStringLiteral("\\$([A-Za-z_\\x{80}-\\x{10FFFF}][A-Za-z_0-9\\x{80}-\\x{10FFFF}]*)?\\$"));
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char(';'))
            return i;
        // A whole name is skipped, so a '$' inside one, as in a$b, never opens a dollar quote.
        if (beginsName(c)) {
            qsizetype end = i + 1;
            while (end < n && continuesName(sql.at(end)))
                ++end;
            // E'...': text in which a backslash escapes.
            if (end == i + 1 && c.toUpper() == QLatin1Char('E') && next == QLatin1Char('\''))
                end = closed(i + 2, next, true);
            i = end;
        } else if (c == QLatin1Char('\'')) {
            // Plain '...' text is checked here, before pastQuotedOrComment, so this function's own
            // escape reading decides where the text ends.
            i = closed(i + 1, c, backslashEscapes);
        } else if (const qsizetype past = StatementText::pastQuotedOrComment(sql, i); past > i) {
            // A quoted name or a comment.
            i = past;
        } else if (c == QLatin1Char('$')) {
            // Anchored so the tag must start exactly at i. For example, in $f$a;b$f$; the closing
            // $f$ is found at 6 and i moves to 9, so the ';' inside the tag quote is skipped and
            // the one at 9 is returned. A '$' that forms no tag, as in $1, is passed by one
            // character.
            const QRegularExpressionMatch tag = dollarTag.match(sql, i, QRegularExpression::NormalMatch,
                                                                QRegularExpression::AnchorAtOffsetMatchOption);
            if (tag.hasMatch()) {
                i = sql.indexOf(tag.captured(0), i + tag.capturedLength());
                i = i < 0 ? n : i + tag.capturedLength();
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    return -1;
}

// The first ';' that ends a statement in either reading of the backslash, or -1: a query is one
// statement under both, whatever the server's setting.
qsizetype statementSeparator(const QString& sql)
{
    // Each reading can hide a ';' that the other one sees. When only one reading finds a
    // separator, max picks it (for example -1 and 12 give 12); when both do, the earlier one
    // counts (8 and 12 give 8).
    const qsizetype standard = separatorIn(sql, false);
    const qsizetype escaping = separatorIn(sql, true);
    if (standard < 0 || escaping < 0)
        return std::max(standard, escaping);
    return std::min(standard, escaping);
}

// True when `rest` holds nothing but blanks and comments: what may follow a query's closing ';'.
bool onlyBlanksAndComments(QStringView rest)
{
    // A "--" comment runs to the end of its line. A block comment that is never closed makes the
    // rest not blank and refuses it.
    qsizetype i = 0;
    const qsizetype n = rest.size();
    while (i < n) {
        if (rest.at(i).isSpace()) {
            ++i;
        } else if (rest.mid(i).startsWith(QLatin1String("--"))) {
            i = rest.indexOf(QLatin1Char('\n'), i);
            i = i < 0 ? n : i + 1;
        } else if (rest.mid(i).startsWith(QLatin1String("/*"))) {
            // Read flat: PostgreSQL nests block comments, so where the readings differ the flat
            // one sees text after the comment and refuses.
            i = rest.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                return false;
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

// The files being read, each based on the next: a circle among them is refused, not followed.
QStringList& basedOnChain()
{
    // Holds canonical paths. load pushes a path before parsing and pops it after, also when
    // parsing throws, so the chain lists exactly the files whose reading is still in progress.
    static QStringList chain;
    return chain;
}

class Parser
{
public:
    // The text is split on '\n' alone; readBody trims each line, but readQuery keeps query lines
    // as they are.
    Parser(const QString& text, const QString& file) : m_lines(text.split(QLatin1Char('\n'))), m_file(file) {}

    ReportDefinition run();

private:
    // Reads lines into def until the end of the text (top level) or a line "end" (a subreport).
    void readBody(ReportDefinition& def, bool subreport, int openedAt);
    void readLine(ReportDefinition& def, const QStringList& w, int lineNo);
    void readQuery(ReportDefinition& def, const QString& rest, int lineNo);
    void checkCountingWords(const ReportDefinition& def) const;
    void checkValues(const ReportDefinition& def) const;
    void checkCross(const ReportDefinition& def) const;
    [[noreturn]] void refuse(int lineNo, const QString& what) const
    {
        throw ReportError(where(m_file, lineNo) + what);
    }
    // A repeated list keyword in a definition based on another replaces the other's list.
    template<class T> void replacing(QList<T>& list, const char* keyword)
    {
        // remove returns true only the first time, so only the first own line of a kind clears the
        // inherited list and later lines append to it.
        if (m_inherited.remove(QLatin1String(keyword)))
            list.clear();
    }

    // The lines of the text; a line's number is its index plus one.
    QStringList m_lines;
    QString m_file;
    // Index of the next unread line, which is also the 1-based number of the line read last.
    int m_next = 0;
    // List keywords whose list still holds only the base definition's entries; filled by based-on
    // and emptied one keyword at a time by replacing.
    QSet<QString> m_inherited;
};

ReportDefinition Parser::run()
{
    ReportDefinition def;
    def.file = m_file;
    // completeBaseName keeps every dot but the last, so sales.v2.rpt gives the name sales.v2.
    def.name = QFileInfo(m_file).completeBaseName();
    // The first line that is not blank or a comment names the format.
    while (m_next < m_lines.size()) {
        const QString line = m_lines.at(m_next++).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // m_next has already been incremented, so it equals this line's 1-based number.
        const QStringList w = words(line, m_file, m_next);
        // The first significant line not being the marker breaks to the throw below, and so does a
        // text that is empty or holds only blanks and comments.
        if (w.value(0) != Marker)
            break;
        if (w.value(1) != QLatin1String("1"))
            refuse(m_next, QStringLiteral("this program reads report definitions of version 1, not \"%1\".").arg(w.value(1)));
        readBody(def, false, m_next);
        // The checks run only after the whole body, subreports included, has been read.
        checkValues(def);
        checkCross(def);
        return def;
    }
    throw ReportError(QStringLiteral("%1 is not a report definition: its first line must be \"%2 1\".").arg(m_file, Marker));
}

void Parser::readBody(ReportDefinition& def, bool subreport, int openedAt)
{
    while (m_next < m_lines.size()) {
        // Incrementing first keeps m_next equal to this line's number, so readQuery and a
        // subreport's readBody continue from the line after it.
        const int lineNo = ++m_next;
        const QString line = m_lines.at(lineNo - 1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line == QLatin1String("end")) {
            if (subreport)
                return;
            refuse(lineNo, QStringLiteral("\"end\" closes no block."));
        }
        const QString keyword = line.section(QLatin1Char(' '), 0, 0);
        // SQL after "query" is kept raw and not passed through words(), which would merge quoted
        // text and drop its quotes.
        if (keyword == QLatin1String("query")) {
            readQuery(def, line.mid(keyword.size()).trimmed(), lineNo);
            continue;
        }
        readLine(def, words(line, m_file, lineNo), lineNo);
    }
    // Reaching the end of the text inside a subreport is reported at the line that opened it.
    if (subreport)
        refuse(openedAt, QStringLiteral("the subreport begun here is not closed by \"end\"."));
}

void Parser::readQuery(ReportDefinition& def, const QString& rest, int lineNo)
{
    QStringList sql;
    // SQL may start on the query line itself; lines are taken as they are until one whose trimmed
    // text is exactly "end", so no SQL line may consist of "end" alone.
    if (!rest.isEmpty())
        sql.append(rest);
    while (m_next < m_lines.size()) {
        const QString line = m_lines.at(m_next++);
        if (line.trimmed() == QLatin1String("end")) {
            const QString text = sql.join(QLatin1Char('\n'));
            def.query = text.trimmed();
            // The blank lines before the statement are not its own: its first line is the first
            // that holds it.
            const qsizetype blanks = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); }) - text.cbegin();
            def.queryLine = (rest.isEmpty() ? lineNo + 1 : lineNo) + int(text.left(blanks).count(QLatin1Char('\n')));
            // Compared in upper case, so "select" and "with" pass as well.
            const QString first = def.query.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
            // A report only reads; a customized definition must not be able to write.
            if (first != QLatin1String("SELECT") && first != QLatin1String("WITH"))
                refuse(def.queryLine, QStringLiteral("a report's query must begin with SELECT or WITH."));
            // A second statement would run outside the report's read-only transaction (a COMMIT
            // ends it), so the query is exactly one. A closing ';' with only blanks and comments
            // after it ends that one statement; it is cut off here, as the driver would send
            // whatever follows it to the server.
            const qsizetype separator = statementSeparator(def.query);
            if (separator >= 0) {
                if (!onlyBlanksAndComments(QStringView(def.query).mid(separator + 1)))
                    refuse(def.queryLine + int(def.query.left(separator).count(QLatin1Char('\n'))),
                           QStringLiteral("a report's query is one statement: a \";\" outside quoted text and comments is not allowed."));
                def.query = def.query.left(separator).trimmed();
            }
            // Runs after the cut, so the offsets it reports match the query as stored.
            checkCountingWords(def);
            return;
        }
        sql.append(line);
    }
    refuse(lineNo, QStringLiteral("the query begun here is not closed by \"end\"."));
}

void Parser::readLine(ReportDefinition& def, const QStringList& w, int lineNo)
{
    const QString& keyword = w.at(0);
    // The count includes the keyword itself: need(2, ...) asks for one word after it.
    const auto need = [&](int count, const char* form) {
        if (w.size() < count)
            refuse(lineNo, QStringLiteral("\"%1\" is written %2.").arg(keyword, QLatin1String(form)));
    };

    if (keyword == QLatin1String("title")) {
        need(2, "title TEXT");
        // Words are joined with single spaces, so title Sales   report gives "Sales report", while
        // a quoted word keeps its own inner spaces.
        def.title = w.mid(1).join(QLatin1Char(' '));
    } else if (keyword == QLatin1String("kind")) {
        need(2, "kind list|form|cross|text");
        static const QHash<QString, ReportKind> kinds = {
            {QStringLiteral("list"), ReportKind::List}, {QStringLiteral("form"), ReportKind::Form},
            {QStringLiteral("cross"), ReportKind::Cross}, {QStringLiteral("text"), ReportKind::Text}};
        if (!kinds.contains(w.at(1)))
            refuse(lineNo, QStringLiteral("unknown kind \"%1\".").arg(w.at(1)));
        def.kind = kinds.value(w.at(1));
    } else if (keyword == QLatin1String("page") && w.value(1) == QLatin1String("label")) {
        need(5, "page label WIDTH HEIGHT MARGIN");
        def.labelSizeMm = QSizeF(millimetres(w.at(2), m_file, lineNo), millimetres(w.at(3), m_file, lineNo));
        def.marginMm = millimetres(w.at(4), m_file, lineNo);
    } else if (keyword == QLatin1String("page")) {
        need(4, "page SIZE portrait|landscape MARGIN");
        // Clearing the label size lets a later page line, for example one after a based-on,
        // override an earlier label line.
        def.labelSizeMm = QSizeF();
        static const QHash<QString, QPageSize::PageSizeId> sizes = {
            {QStringLiteral("A4"), QPageSize::A4}, {QStringLiteral("A5"), QPageSize::A5},
            {QStringLiteral("Letter"), QPageSize::Letter}, {QStringLiteral("Legal"), QPageSize::Legal}};
        if (!sizes.contains(w.at(1)))
            refuse(lineNo, QStringLiteral("unknown page size \"%1\".").arg(w.at(1)));
        def.pageSize = sizes.value(w.at(1));
        if (w.at(2) == QLatin1String("portrait"))
            def.orientation = QPageLayout::Portrait;
        else if (w.at(2) == QLatin1String("landscape"))
            def.orientation = QPageLayout::Landscape;
        else
            refuse(lineNo, QStringLiteral("a page is portrait or landscape, not \"%1\".").arg(w.at(2)));
        def.marginMm = millimetres(w.at(3), m_file, lineNo);
    } else if (keyword == QLatin1String("param")) {
        need(3, "param NAME TYPE [DEFAULT]");
        static const QHash<QString, ParamType> types = {
            {QStringLiteral("text"), ParamType::Text}, {QStringLiteral("integer"), ParamType::Integer},
            {QStringLiteral("date"), ParamType::Date}, {QStringLiteral("period"), ParamType::Period}};
        if (!types.contains(w.at(2)))
            refuse(lineNo, QStringLiteral("unknown parameter type \"%1\".").arg(w.at(2)));
        // replacing runs before the duplicate check, so a derived definition may reuse a parameter
        // name from its base. A missing default gives an empty string through w.value.
        replacing(def.params, "param");
        if (def.paramIndex(w.at(1)) >= 0)
            refuse(lineNo, QStringLiteral("the parameter \"%1\" is given twice.").arg(w.at(1)));
        def.params.append({w.at(1), types.value(w.at(2)), w.value(3)});
    } else if (keyword == QLatin1String("parameter-line")) {
        need(2, "parameter-line \"TEXT\"");
        def.parameterLine = w.at(1);
    } else if (keyword == QLatin1String("group")) {
        need(2, "group FIELD [header \"TEXT\"] [footer \"TEXT\"]");
        // The header defaults to "{FIELD}" and the footer to empty. The settings that follow come
        // in keyword-and-text pairs, and a word left without its text is refused.
        ReportGroup group{w.at(1), QStringLiteral("{%1}").arg(w.at(1)), {}};
        for (int i = 2; i < w.size(); i += 2) {
            if (i + 1 >= w.size())
                refuse(lineNo, QStringLiteral("\"%1\" needs a text after it.").arg(w.at(i)));
            if (w.at(i) == QLatin1String("header"))
                group.header = w.at(i + 1);
            else if (w.at(i) == QLatin1String("footer"))
                group.footer = w.at(i + 1);
            else
                refuse(lineNo, QStringLiteral("unknown group setting \"%1\".").arg(w.at(i)));
        }
        replacing(def.groups, "group");
        def.groups.append(group);
    } else if (keyword == QLatin1String("column")) {
        need(4, "column FIELD \"Heading\" WIDTH [right|center] [FORMAT] [null \"TEXT\"] [wrap]");
        ReportColumn column{w.at(1), w.at(2), millimetres(w.at(3), m_file, lineNo), Qt::AlignLeft, ValueFormat::Plain, {}};
        // Settings may come in any order, and a later format overrides an earlier one. A "null"
        // with no word after it falls through to the unknown-setting refusal.
        for (int i = 4; i < w.size(); ++i) {
            bool isFormat = false;
            const ValueFormat format = formatNamed(w.at(i), &isFormat);
            if (isFormat)
                column.format = format;
            else if (w.at(i) == QLatin1String("right"))
                column.alignment = Qt::AlignRight;
            else if (w.at(i) == QLatin1String("center"))
                column.alignment = Qt::AlignHCenter;
            else if (w.at(i) == QLatin1String("null") && i + 1 < w.size())
                column.nullText = w.at(++i);
            else if (w.at(i) == QLatin1String("wrap"))
                column.wrap = true;
            else
                refuse(lineNo, QStringLiteral("unknown column setting \"%1\".").arg(w.at(i)));
        }
        // A date, time or amount broken over two lines is misread as two values.
        if (column.wrap && column.format != ValueFormat::Plain)
            refuse(lineNo, QStringLiteral("a column with a format is not wrapped."));
        replacing(def.columns, "column");
        def.columns.append(column);
    } else if (keyword == QLatin1String("total")) {
        need(2, "total count|sum|distinct [FIELD] [\"Label\"]");
        ReportTotal total;
        // count may take a label as its second word. sum and distinct take FIELD there and the
        // label after it; for example, total sum amount "Sum" gives Sum, amount and "Sum". A
        // missing label is empty.
        int next = 2;
        if (w.at(1) == QLatin1String("count")) {
            total.kind = ReportTotal::Kind::Count;
        } else if (w.at(1) == QLatin1String("sum") || w.at(1) == QLatin1String("distinct")) {
            need(3, "total sum|distinct FIELD [\"Label\"]");
            total.kind = w.at(1) == QLatin1String("sum") ? ReportTotal::Kind::Sum : ReportTotal::Kind::Distinct;
            total.field = w.at(next++);
        } else {
            refuse(lineNo, QStringLiteral("a total is count, sum or distinct, not \"%1\".").arg(w.at(1)));
        }
        total.label = w.value(next);
        replacing(def.totals, "total");
        def.totals.append(total);
    } else if (keyword == QLatin1String("field")) {
        need(3, "field FIELD \"Label\" [FORMAT] [null \"TEXT\"] [wrap]");
        ReportField field{w.at(1), w.at(2), ValueFormat::Plain, {}};
        for (int i = 3; i < w.size(); ++i) {
            bool isFormat = false;
            const ValueFormat format = formatNamed(w.at(i), &isFormat);
            if (isFormat)
                field.format = format;
            else if (w.at(i) == QLatin1String("null") && i + 1 < w.size())
                field.nullText = w.at(++i);
            else if (w.at(i) == QLatin1String("wrap"))
                field.wrap = true;
            else
                refuse(lineNo, QStringLiteral("unknown format \"%1\".").arg(w.at(i)));
        }
        replacing(def.fields, "field");
        def.fields.append(field);
    } else if (keyword == QLatin1String("text")) {
        need(2, "text \"TEXT\" [wrap]");
        for (int i = 2; i < w.size(); ++i)
            if (w.at(i) != QLatin1String("wrap"))
                refuse(lineNo, QStringLiteral("unknown text setting \"%1\".").arg(w.at(i)));
        replacing(def.texts, "text");
        // The second value records whether any column or field line, inherited ones included, was
        // read before this text; the third is true when "wrap", the only word allowed after the
        // text, is given.
        def.texts.append({w.at(1), !def.columns.isEmpty() || !def.fields.isEmpty(), w.size() > 2});
    } else if (keyword == QLatin1String("barcode")) {
        need(4, "barcode FIELD WIDTH HEIGHT");
        replacing(def.barcodes, "barcode");
        // The last value is the number of fields read so far, which places the barcode among the
        // fields.
        def.barcodes.append({w.at(1), millimetres(w.at(2), m_file, lineNo), millimetres(w.at(3), m_file, lineNo),
                             int(def.fields.size())});
    } else if (keyword == QLatin1String("picture")) {
        need(2, "picture NAME");
        // "picture" is not among the inherited keywords, so a derived definition's pictures add to
        // its base's.
        def.pictures.append(w.at(1));
    } else if (keyword == QLatin1String("subreport")) {
        need(3, "subreport NAME before|after");
        if (w.at(2) != QLatin1String("before") && w.at(2) != QLatin1String("after"))
            refuse(lineNo, QStringLiteral("a subreport stands before or after, not \"%1\".").arg(w.at(2)));
        // The body shares this parser's line cursor, so reading resumes after its "end".
        // m_inherited is saved and emptied so that a based-on inside the body affects only the
        // body, and the parent's pending replacements resume afterwards.
        auto body = std::make_shared<ReportDefinition>();
        body->file = m_file;
        body->name = w.at(1);
        // A subreport may be based on another definition; what it inherits is its own.
        const QSet<QString> inherited = std::exchange(m_inherited, {});
        readBody(*body, true, lineNo);
        m_inherited = inherited;
        def.subreports.append({w.at(1), w.at(2) == QLatin1String("after"), body});
    } else if (keyword == QLatin1String("cross-row")) {
        need(4, "cross-row FIELD \"Heading\" WIDTH [FORMAT]");
        def.cross.rowField = w.at(1);
        def.cross.rowHeading = w.at(2);
        def.cross.rowWidthMm = millimetres(w.at(3), m_file, lineNo);
        if (w.size() > 4) {
            bool isFormat = false;
            def.cross.rowFormat = formatNamed(w.at(4), &isFormat);
            if (!isFormat || w.size() > 5)
                refuse(lineNo, QStringLiteral("unknown cross-row setting \"%1\".").arg(w.at(isFormat ? 5 : 4)));
        }
    } else if (keyword == QLatin1String("cross-column")) {
        need(3, "cross-column FIELD WIDTH [total \"Heading\"]");
        def.cross.columnField = w.at(1);
        def.cross.columnWidthMm = millimetres(w.at(2), m_file, lineNo);
        if (w.size() > 3) {
            // "total" must be followed by exactly one heading; any other word after WIDTH is
            // refused.
            if (w.at(3) != QLatin1String("total") || w.size() != 5)
                refuse(lineNo, QStringLiteral("unknown cross-column setting \"%1\".").arg(w.at(3)));
            def.cross.totalHeading = w.at(4);
        }
    } else if (keyword == QLatin1String("cross-cell")) {
        // count takes options from the second word on, and sum takes them after FIELD. A later
        // format overrides an earlier one, and an "empty" with no text after it is refused.
        need(2, "cross-cell count|sum [FIELD] [FORMAT] [empty \"TEXT\"]");
        int next = 2;
        if (w.at(1) == QLatin1String("count")) {
            def.cross.cell = ReportCross::Cell::Count;
        } else if (w.at(1) == QLatin1String("sum")) {
            need(3, "cross-cell sum FIELD [FORMAT] [empty \"TEXT\"]");
            def.cross.cell = ReportCross::Cell::Sum;
            def.cross.valueField = w.at(next++);
        } else {
            refuse(lineNo, QStringLiteral("a cross cell is count or sum, not \"%1\".").arg(w.at(1)));
        }
        for (int i = next; i < w.size(); ++i) {
            bool isFormat = false;
            const ValueFormat format = formatNamed(w.at(i), &isFormat);
            if (isFormat)
                def.cross.valueFormat = format;
            else if (w.at(i) == QLatin1String("empty") && i + 1 < w.size())
                def.cross.emptyText = w.at(++i);
            else
                refuse(lineNo, QStringLiteral("unknown cross-cell setting \"%1\".").arg(w.at(i)));
        }
    } else if (keyword == QLatin1String("based-on")) {
        need(2, "based-on NAME");
        // Refused once a title, query or parameter has been read, since the load below replaces
        // the whole definition.
        if (!def.title.isEmpty() || !def.query.isEmpty() || !def.params.isEmpty())
            refuse(lineNo, QStringLiteral("\"based-on\" comes before every other line."));
        // The base is NAME.rpt in this file's directory. If it does not exist, its canonical path
        // is empty and load fails to open it.
        const QString basePath = QFileInfo(m_file).dir().filePath(w.at(1) + QStringLiteral(".rpt"));
        if (basedOnChain().contains(QFileInfo(basePath).canonicalFilePath()))
            refuse(lineNo, QStringLiteral("the definitions it is based on lead back to it."));
        const QString file = def.file;
        const QString name = def.name;
        // load runs a full parse of the base, checks included, and adds the base to the chain. The
        // file and name are then set back so that they refer to the derived definition.
        def = ReportDefinition::load(basePath);
        def.file = file;
        def.name = name;
        def.basedOn = w.at(1);
        m_inherited = {QStringLiteral("param"), QStringLiteral("group"), QStringLiteral("column"),
                       QStringLiteral("total"), QStringLiteral("field"), QStringLiteral("text"),
                       QStringLiteral("barcode")};
    } else {
        refuse(lineNo, QStringLiteral("unknown line \"%1\".").arg(keyword));
    }
}

// A counting word the engine cannot expand is refused at its line when the definition is read, not
// left to the engine's message about a brace when the report runs.
void Parser::checkCountingWords(const ReportDefinition& def) const
{
    // Offsets are in def.query after the ';' cut, so the refused line is queryLine plus the
    // newlines before the word.
    for (const CountingWords::Word& word : CountingWords::wordsIn(def.query))
        if (!word.fault.isEmpty())
            refuse(def.queryLine + int(def.query.left(word.offset).count(QLatin1Char('\n'))), word.fault);
}

// Every :value of a statement must be a parameter, a parameter's day bound or a built-in.
void Parser::checkValues(const ReportDefinition& def) const
{
    const auto check = [&](const ReportDefinition& d) {
        // Built per definition: the built-ins, each parameter, and NAME_from and NAME_to for date
        // and period parameters. For example, param due date allows :due, :due_from and :due_to.
        QSet<QString> known(reportBuiltInValues().cbegin(), reportBuiltInValues().cend());
        for (const ReportParam& p : d.params) {
            known.insert(p.name);
            if (p.type == ParamType::Date || p.type == ParamType::Period) {
                known.insert(p.name + QStringLiteral("_from"));
                known.insert(p.name + QStringLiteral("_to"));
            }
        }
        const PositionalStatement statement = positionalStatement(d.query);
        for (qsizetype i = 0; i < statement.names.size(); ++i) {
            if (!known.contains(statement.names.at(i))) {
                const int line = d.queryLine + int(d.query.left(statement.offsets.at(i)).count(QLatin1Char('\n')));
                refuse(line, QStringLiteral("the query names :%1, which this report does not give.").arg(statement.names.at(i)));
            }
        }
    };
    check(def);
    // Each subreport's query is checked against that subreport's own parameters only, not its
    // parent's.
    for (const ReportSubreport& sub : def.subreports)
        check(*sub.body);
}

// A cross table needs the field of its rows and of its columns.
void Parser::checkCross(const ReportDefinition& def) const
{
    const auto check = [&](const ReportDefinition& d) {
        // Cross lines may stand anywhere, so the message is placed at the text's last line number.
        if (d.kind == ReportKind::Cross && (d.cross.rowField.isEmpty() || d.cross.columnField.isEmpty()))
            refuse(m_lines.size(), QStringLiteral("the cross table %1 needs a \"cross-row\" and a \"cross-column\" line.").arg(d.name));
    };
    check(def);
    for (const ReportSubreport& sub : def.subreports)
        check(*sub.body);
}

} // namespace

const QStringList& reportBuiltInValues()
{
    // Names any query may use without a param line.
    static const QStringList values = {QStringLiteral("session"), QStringLiteral("printed"), QStringLiteral("printed_to"),
                                       QStringLiteral("user")};
    return values;
}

QVariantList PositionalStatement::bound(const QVariantMap& values) const
{
    QVariantList list;
    // One value per occurrence, in order, so a name used twice is bound twice. A name missing from
    // values binds an invalid QVariant.
    for (const QString& name : names)
        list.append(values.value(name));
    return list;
}

// For example, WHERE d >= :due_from::date gives WHERE d >= ?::date with names [due_from] and
// offsets [the index of that ':'] in the input, not in result.sql.
PositionalStatement positionalStatement(const QString& sql)
{
    PositionalStatement result;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // A name inside quoted text, a quoted name or a comment is no value. A comment goes as a
        // blank: Qt's drivers look for names of their own in the text and do not know comments, so
        // a line commented out with its names in it would leave them more values than the engine.
        const qsizetype past = StatementText::pastQuotedOrComment(sql, i);
        if (past > i) {
            // Quoted text and quoted names are copied unchanged. A comment starting with '-'
            // becomes a line break and any other comment a blank, so the text on either side stays
            // apart.
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                result.sql += sql.mid(i, past - i);
            else
                result.sql += c == QLatin1Char('-') ? QLatin1Char('\n') : QLatin1Char(' ');
            i = past;
            continue;
        }
        // "::" is a cast and is copied whole, so its second ':' is never read as the start of a
        // value.
        if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            result.sql += QStringLiteral("::");
            i += 2;
            continue;
        }
        // A value needs a letter or '_' right after the colon, so :1 or a lone ':' is copied as
        // ordinary text.
        if (c == QLatin1Char(':') && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))) {
            qsizetype end = i + 1;
            while (end < n && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
                ++end;
            result.names.append(sql.mid(i + 1, end - i - 1));
            result.offsets.append(i);
            result.sql += QLatin1Char('?');
            i = end;
            continue;
        }
        result.sql += c;
        ++i;
    }
    return result;
}

// A linear search that returns the first match, or -1 when no parameter has that name.
int ReportDefinition::paramIndex(const QString& paramName) const
{
    for (int i = 0; i < params.size(); ++i)
        if (params.at(i).name == paramName)
            return i;
    return -1;
}

ReportDefinition ReportDefinition::parse(const QString& text, const QString& file)
{
    // Only load adds to the based-on chain; parse itself leaves the chain unchanged.
    return Parser(text, file).run();
}

ReportDefinition ReportDefinition::load(const QString& path)
{
    QFile f(path);
    // Text mode turns "\r\n" into "\n" on reading; the content is decoded as UTF-8.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ReportError(QStringLiteral("The report %1 cannot be opened: %2").arg(path, f.errorString()));
    // Pushed only after a successful open, so a file that cannot be opened leaves the chain
    // unchanged.
    basedOnChain().append(QFileInfo(path).canonicalFilePath());
    try {
        ReportDefinition def = parse(QString::fromUtf8(f.readAll()), path);
        basedOnChain().removeLast();
        return def;
    } catch (...) {
        basedOnChain().removeLast();
        throw;
    }
}
