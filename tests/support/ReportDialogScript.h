#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>

#include "platform/sql/Procedures.h"

class ScriptedPrompt;

// Driving the report dialogs headless: a home of the test's own with the shipped and the site's
// report folders, report definitions standing in for the shipped ones, the preparing procedures
// recorded as the old dialogs wrote their statements, and what the viewer was given.
namespace ReportDialogScript {

// The default of every stand-in parameter: a value other than this one was handed over.
inline const QString Unset = QStringLiteral("unset");

// HOME, the user's settings and the data folder in a temporary folder; the shipped reports live
// in "shipped/REPORTS/", and the site's folder is "site".
class Home
{
public:
    Home();
    QString folder(const QString& relative) const { return m_dir.filePath(relative); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// A definition titled as given, with `parameters` text parameters and the subreports named,
// each with two; every parameter defaults to Unset.
QByteArray standIn(const QString& title, int parameters, const QStringList& subreports);
void write(const QString& path, const QByteArray& text);
// A value as the tests write it: a number as "#1", text as it is.
QString shown(const QVariant& value);

// A preparing procedure of Patient_Data that adds its statement to `sent`, arguments quoted.
ProcFunction recorder(QStringList& sent, const QString& name);

// The preparing procedures of Patient_Data named, replaced by recorders for as long as it
// lives; a procedure registered before comes back after, and one that was not answers as a
// missing procedure does.
class RecordedProcedures
{
public:
    RecordedProcedures(QStringList& sent, const QStringList& names);
    ~RecordedProcedures();

private:
    QStringList m_names;
    std::map<QString, ProcFunction> m_originals;
};

// What the viewer was given: its caption, the report and its values, the subreports opened.
struct Shown
{
    QString caption;
    bool groupTree = false;
    QString title;
    QStringList values;
    QStringList subreports;
    bool dialogGone = false;
    bool hourglass = false;
};

// Queues the report viewer: what it was given goes into `result` (the values that are not Unset,
// of the report and of the subreports named), whether the dialog was still loaded is asked of
// `dialogLoaded`, and the viewer is closed.
void expectViewer(ScriptedPrompt& script, Shown& result, const QStringList& subreports,
                  std::function<bool()> dialogLoaded);

} // namespace ReportDialogScript
