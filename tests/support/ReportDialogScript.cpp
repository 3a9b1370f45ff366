#include "ReportDialogScript.h"

#include "ScriptedPrompt.h"
#include "core/Session.h"
#include "platform/sql/DbError.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewerControl.h"
#include "reports/frmReportViewer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

namespace ReportDialogScript {

Home::Home()
{
    // HOME and the config folder point into the temporary folder, so nothing the dialogs save
    // reaches the real user's files.
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder(QStringLiteral(".config"))));
    qputenv("KORVIS_DATA_FOLDER", QFile::encodeName(folder(QStringLiteral("shipped"))));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder(QStringLiteral("settings")));
    // This is written after setPath, so the site folder is stored in the temporary settings rather
    // than the real ones.
    QSettings().setValue(QStringLiteral("Reports/SiteFolder"), folder(QStringLiteral("site")));
}

QByteArray standIn(const QString& title, int parameters, const QStringList& subreports)
{
    QString text = QStringLiteral("report-definition 1\ntitle %1\n").arg(title);
    // Parameters are numbered from 1; with two, the definition gets p1 and p2, each defaulting to
    // Unset.
    for (int i = 1; i <= parameters; ++i)
        text += QStringLiteral("param p%1 text %2\n").arg(i).arg(Unset);
    text += QStringLiteral("query SELECT 1 AS N\nend\n");
    for (const QString& name : subreports)
        text += QStringLiteral("subreport %1 after\n  param s1 text %2\n  param s2 text %2\n"
                               "  query SELECT 1 AS N\n  end\n  column N \"N\" 10\nend\n").arg(name, Unset);
    text += QStringLiteral("column N \"N\" 10\n");
    return text.toUtf8();
}

void write(const QString& path, const QByteArray& text)
{
    // Missing parent folders are made first; if the open fails, QVERIFY records it and returns
    // before anything is written.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

QString shown(const QVariant& value)
{
    // Only an Int gets the "#" mark, so the number 7 shows as "#7" while the text "7" stays "7".
    return value.typeId() == QMetaType::Int ? QStringLiteral("#%1").arg(value.toInt()) : value.toString();
}

ProcFunction recorder(QStringList& sent, const QString& name)
{
    // sent is held by reference and must outlive the recorder. Arguments 5 and "A" add
    // "Patient_Data..<name> '5','A'", and an empty ProcResult is returned.
    return [&sent, name](Conn&, const QVariantList& args) {
        QStringList quoted;
        for (const QVariant& a : args)
            quoted << QLatin1Char('\'') + a.toString() + QLatin1Char('\'');
        sent << QStringLiteral("Patient_Data..%1 %2").arg(name, quoted.join(QLatin1Char(',')));
        return ProcResult{};
    };
}

RecordedProcedures::RecordedProcedures(QStringList& sent, const QStringList& names)
    : m_names(names)
{
    for (const QString& name : names) {
        // Only a procedure already registered is remembered; a null find leaves no entry in
        // m_originals.
        if (const ProcFunction* original = Procedures::find(QStringLiteral("Patient_Data..") + name))
            m_originals[name] = *original;
        Procedures::add(QStringLiteral("Patient_Data"), name, recorder(sent, name));
    }
}

RecordedProcedures::~RecordedProcedures()
{
    for (const QString& name : m_names) {
        const auto original = m_originals.find(name);
        if (original != m_originals.end()) {
            Procedures::add(QStringLiteral("Patient_Data"), name, original->second);
            continue;
        }
        // A name with no original gets a function that throws DbError as a missing procedure
        // would, instead of keeping the recorder that refers to the caller's list.
        Procedures::add(QStringLiteral("Patient_Data"), name, [name](Conn&, const QVariantList&) -> ProcResult {
            throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name));
        });
    }
}

namespace {

QStringList handedOver(Report& report)
{
    QStringList values;
    // A value still equal to Unset counts as not handed over and is skipped.
    for (int i = 0; i < report.parameterCount(); ++i)
        if (report.parameterValue(i).toString() != Unset)
            values << shown(report.parameterValue(i));
    return values;
}

} // namespace

void expectViewer(ScriptedPrompt& script, Shown& result, const QStringList& subreports,
                  std::function<bool()> dialogLoaded)
{
    // result is captured by reference and filled when the viewer opens, so it must outlive the
    // viewer run.
    script.onModal(QStringLiteral("frmReportViewer"), [&result, subreports, dialogLoaded](QDialog& viewer) {
        result.caption = viewer.windowTitle();
        result.groupTree = static_cast<ReportViewerWindow&>(viewer).CRViewer1->groupTreeShown();
        // dialogLoaded is asked while the viewer is up, so dialogGone tells whether the dialog had
        // already closed by then.
        result.dialogGone = !dialogLoaded();
        result.hourglass = QApplication::overrideCursor() != nullptr;
        Report& report = *session().CurrentReport;
        result.title = report.title();
        result.values = handedOver(report);
        for (const QString& name : subreports) {
            const QStringList values = handedOver(report.subreport(name));
            // A subreport with no handed-over values is left out of the list.
            if (!values.isEmpty())
                result.subreports << name + QStringLiteral(": ") + values.join(QStringLiteral(", "));
        }
        // Closing the viewer lets the modal call return to the code under test.
        viewer.close();
    });
}

} // namespace ReportDialogScript
