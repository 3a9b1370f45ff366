/*
 * Two stores last the whole process in function-local statics: the replaceable printer list behind
 * installedPrinters, and the optional KeptPrinter that PrinterSetup::choose fills from the dialog.
 * applyTo copies the kept choice into a job's QPrinter, which is how both choose and
 * choosePrinterForJob open their dialog on the session's printer.
 */
#include "platform/ui/Printers.h"

#include "platform/ui/Prompt.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

InstalledPrinters::~InstalledPrinters() = default;

QStringList InstalledPrinters::names() const
{
    return QPrinterInfo::availablePrinterNames();
}

void InstalledPrinters::select(QPrinter& printer, const QString& name) const
{
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
}

namespace {

std::unique_ptr<InstalledPrinters>& printersInstalled()
{
    static std::unique_ptr<InstalledPrinters> printers = std::make_unique<InstalledPrinters>();
    return printers;
}

// What Printer Setup keeps of the clerk's choice.
struct KeptPrinter
{
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    QString printerName;
    QString outputFile;
    int copies = 1;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
};

std::optional<KeptPrinter>& kept()
{
    static std::optional<KeptPrinter> printer;
    return printer;
}

} // namespace

InstalledPrinters& installedPrinters()
{
    return *printersInstalled();
}

std::unique_ptr<InstalledPrinters> setInstalledPrinters(std::unique_ptr<InstalledPrinters> replacement)
{
    std::unique_ptr<InstalledPrinters> previous = std::move(printersInstalled());
    // A null replacement installs a fresh system list, so installedPrinters never dereferences
    // null.
    printersInstalled() = replacement ? std::move(replacement) : std::make_unique<InstalledPrinters>();
    return previous;
}

QString firstPrinterNamed(const QString& part)
{
    // A case-insensitive substring in names() order: "laser" matches "Office Laser 2" unless an
    // earlier name also holds it.
    for (const QString& name : installedPrinters().names())
        if (name.contains(part, Qt::CaseInsensitive))
            return name;
    return {};
}

namespace PrinterSetup {

bool choose()
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog opens on the printer kept, when there is one.
    applyTo(printer);
    if (!prompt().choosePrinter(printer))
        return false;
    // Only these six settings are kept; paper and page settings stay the job's own.
    kept() = KeptPrinter{printer.outputFormat(), printer.printerName(), printer.outputFileName(), printer.copyCount(),
                         printer.colorMode(), printer.duplex()};
    return true;
}

bool isSet()
{
    return kept().has_value();
}

void applyTo(QPrinter& printer)
{
    if (!kept())
        return;
    const KeptPrinter& k = *kept();
    // Only PDF output keeps its file; every other format is restored as a native printer by name.
    if (k.format == QPrinter::PdfFormat) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(k.outputFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(k.printerName);
    }
    printer.setCopyCount(k.copies);
    printer.setColorMode(k.colorMode);
    printer.setDuplex(k.duplex);
}

void forget()
{
    kept().reset();
}

} // namespace PrinterSetup

bool choosePrinterForJob(QPrinter& printer)
{
    PrinterSetup::applyTo(printer);
    return prompt().choosePrinter(printer);
}
