// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/printercanvas.h"

#include "core/io/wholefile.h"
#include "print/pdfreport.h"
#include "print/qtcodepage.h"
#include "print/qtreportcanvas.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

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

// A printer, or the PDF file the print dialog offers. A PDF file is made in memory and put on
// disk when the job has ended, through the same writer and rules as every other file: the
// file is never opened by the printer itself, so a pipe cannot hang the program and a link
// planted in a shared folder is not followed.
class PrinterTarget final : public PagedTarget {
public:
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer)
        : m_printer(std::move(printer)), m_chosenFile(m_printer->outputFileName())
    {
    }
    QPagedPaintDevice& device() override
    {
        if (m_pdf)
            return *m_pdf;
        return *m_printer;
    }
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
        if (!printsToFile())
            return;
        const std::string target = QFile::encodeName(m_printer->outputFileName()).toStdString();
        try {
            CheckWriteTarget(target, FileOwners(), ReportFileRules());
        } catch (const FileWriteError& e) {
            throw std::runtime_error(toCp1252(QString::fromLocal8Bit(e.what())));
        }
        m_bytes.clear();
        m_buffer = std::make_unique<QBuffer>(&m_bytes);
        m_buffer->open(QIODevice::WriteOnly);
        m_pdf = std::make_unique<QPdfWriter>(m_buffer.get());
        m_pdf->setCreator(QStringLiteral("Payquell"));
        m_pdf->setTitle(m_jobTitle);
        m_pdf->setResolution(m_printer->resolution());
        m_pdf->setPageLayout(m_printer->pageLayout());
    }
    void finishedJob() override
    {
        if (!m_pdf)
            return;
        m_pdf.reset();
        m_buffer.reset();
        const std::string target = QFile::encodeName(m_printer->outputFileName()).toStdString();
        try {
            WriteFileWhole(target,
                           std::string_view(m_bytes.constData(), static_cast<std::size_t>(m_bytes.size())),
                           FileOwners(), ReportFileRules());
        } catch (const FileWriteError& e) {
            throw std::runtime_error(toCp1252(QString::fromLocal8Bit(e.what())));
        }
        m_bytes.clear();
        m_written = target;
    }
    std::string writtenFile() const override { return m_written; }
    bool aborted() const override { return m_printer->printerState() == QPrinter::Aborted; }
    QString startFailure() const override
    {
        if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty())
            return QStringLiteral("The file %1 could not be written.")
                .arg(QFileInfo(m_printer->outputFileName()).fileName());
        return QStringLiteral("The printer %1 could not be started.").arg(m_printer->printerName());
    }

private:
    bool printsToFile() const
    {
        return m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty();
    }

    std::unique_ptr<QPrinter> m_printer;
    QByteArray m_bytes;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfWriter> m_pdf;
    QString m_chosenFile;
    QString m_jobTitle;
    std::string m_written;
    int m_jobs = 0;
};

// The print dialog looks at a file it is to print to by opening it, which waits for ever on a
// pipe and creates the file at the end of a dangling link. The target is checked first, by
// the rules every file the program writes follows; the dialog stays open when it is refused.
class PrintDialog final : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;
    void accept() override
    {
        const auto* fileName = findChild<QLineEdit*>(QStringLiteral("filename"));
        if (fileName != nullptr && fileName->isEnabled() && !fileName->text().isEmpty()) {
            QString path = fileName->text();
            if (QDir::isRelativePath(path)) // as the dialog takes it
                path = QDir::homePath() + QDir::separator() + path;
            try {
                CheckWriteTarget(QFile::encodeName(path).toStdString(), FileOwners(), ReportFileRules());
            } catch (const FileWriteError& e) {
                QMessageBox::warning(this, windowTitle(), QString::fromLocal8Bit(e.what()));
                return;
            }
        }
        QPrintDialog::accept();
    }
};

} // namespace

std::unique_ptr<ReportCanvas> choosePrinterCanvas(QWidget* parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    PrintDialog dialog(printer.get(), parent);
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
