#include "gui/platform/printercanvas.h"

#include "print/qtreportcanvas.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace pq {

namespace {

class PrinterTarget final : public PagedTarget {
public:
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}
    QPagedPaintDevice& device() override { return *m_printer; }
    int resolution() const override { return m_printer->resolution(); }
    void setDocumentName(const QString& name) override { m_printer->setDocName(name); }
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
    return std::make_unique<QtReportCanvas>(std::make_unique<PrinterTarget>(std::move(printer)));
}

} // namespace pq
