// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/printercanvas.h"

#include "print/qtreportcanvas.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace pq {

namespace {

// The name of a PDF file for a later job on the same printer: the report's name (the job
// title without the product's) before a ".pdf" ending, or after the chosen name when it has
// none. "plan.pdf" and "Payquell - Balance Report" give "plan - Balance Report.pdf".
QString laterJobFileName(const QString& chosen, const QString& jobTitle)
{
    const QString product = QStringLiteral("Payquell - ");
    const QString report = jobTitle.startsWith(product) ? jobTitle.mid(product.size()) : jobTitle;
    const QString extension = QStringLiteral(".pdf");
    if (chosen.endsWith(extension, Qt::CaseInsensitive)) {
        const qsizetype stem = chosen.size() - extension.size();
        return chosen.left(stem) + QStringLiteral(" - ") + report + chosen.mid(stem);
    }
    return chosen + QStringLiteral(" - ") + report;
}

class PrinterTarget final : public PagedTarget {
public:
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer)
        : m_printer(std::move(printer)), m_chosenFile(m_printer->outputFileName())
    {
    }
    QPagedPaintDevice& device() override { return *m_printer; }
    int resolution() const override { return m_printer->resolution(); }
    void setDocumentName(const QString& name) override
    {
        m_printer->setDocName(name);
        m_jobTitle = name;
    }
    // A printer takes each job as its own; a PDF file holds one job, so the jobs after the
    // first go to files of their own beside the chosen one instead of replacing it.
    void startingJob() override
    {
        ++m_jobs;
        if (m_jobs > 1 && m_printer->outputFormat() == QPrinter::PdfFormat && !m_chosenFile.isEmpty())
            m_printer->setOutputFileName(laterJobFileName(m_chosenFile, m_jobTitle));
    }
    bool aborted() const override { return m_printer->printerState() == QPrinter::Aborted; }
    QString startFailure() const override
    {
        if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty())
            return QStringLiteral("The file %1 could not be written.")
                .arg(QFileInfo(m_printer->outputFileName()).fileName());
        return QStringLiteral("The printer %1 could not be started.").arg(m_printer->printerName());
    }

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_chosenFile;
    QString m_jobTitle;
    int m_jobs = 0;
};

} // namespace

std::unique_ptr<ReportCanvas> choosePrinterCanvas(QWidget* parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printerCanvas(std::move(printer));
}

std::unique_ptr<ReportCanvas> printerCanvas(std::unique_ptr<QPrinter> printer)
{
    return std::make_unique<QtReportCanvas>(std::make_unique<PrinterTarget>(std::move(printer)));
}

} // namespace pq
