#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

// The printers installed on the workstation, in the system's order, and how a job is sent to
// one of them by name. Tests install a list of their own (each printer a PDF file, say).
class InstalledPrinters {
public:
    virtual ~InstalledPrinters();
    virtual QStringList names() const;
    // Makes the job print on the installed printer of that name.
    virtual void select(QPrinter& printer, const QString& name) const;
};

// The installed list; the system's own until something else is installed.
InstalledPrinters& installedPrinters();
// Installs a list and hands back the one it replaces; null brings back the system's.
std::unique_ptr<InstalledPrinters> setInstalledPrinters(std::unique_ptr<InstalledPrinters> replacement);

// The first installed printer whose name holds the text, in any letter case; empty for none.
QString firstPrinterNamed(const QString& part);

// The printer the clerk set up for the session (Maintenance > Printer Setup): the printer or
// file, copies, colour and duplex. It is kept until the program ends or it is set up again;
// every later choice of a printer starts from it.
namespace PrinterSetup {
// Shows the printer choice through the prompt seam, starting from the printer kept; keeps the
// clerk's choice. False when the clerk cancelled: the printer kept stays as it was.
bool choose();
// Whether a printer has been set up in this session.
bool isSet();
// Gives the job the printer set up, when there is one; the job's paper stays its own.
void applyTo(QPrinter& printer);
// Forgets the printer set up.
void forget();
}

// The printer of one job, chosen by the clerk through the prompt seam, starting from the
// printer set up for the session; false when cancelled.
bool choosePrinterForJob(QPrinter& printer);
