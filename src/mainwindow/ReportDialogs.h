#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

// What a report command hands the window it opens.
struct ReportDialogRequest
{
    QVariant ReportType;   // the report key (text; the number 1 for statistics by user); null: none is set
    QString CaseType;      // "H", "P", "S" or "W"; empty: none is set
    bool modal = true;     // false: shown without waiting
};

using ReportDialogOpener = std::function<void(const ReportDialogRequest&)>;

// The windows the report commands open, by name: a report dialog by its window's name, a
// report the command opens itself by the menu item that runs it. A command whose window is
// not here stays disabled; registering the window brings its commands to life.
class ReportDialogs : public QObject
{
    Q_OBJECT
public:
    static ReportDialogs& instance();

    void add(const QString& name, ReportDialogOpener opener);
    void remove(const QString& name);
    const ReportDialogOpener* find(const QString& name) const;

Q_SIGNALS:
    void changed();

private:
    ReportDialogs();

    QHash<QString, ReportDialogOpener> m_openers;
};
