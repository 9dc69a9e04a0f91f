// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/pdfreport.h"

#include "core/io/wholefile.h"
#include "print/qtcodepage.h"

#include <QBuffer>
#include <QDate>
#include <QLocale>

namespace pq {

WholeFileRules ReportFileRules()
{
    WholeFileRules rules;
    rules.notDone = "no report is written";
    return rules;
}

void WritePdfReport(const std::string& path, const std::function<void(ReportCanvas&)>& print,
                    const PdfCanvasOptions& options, const FileOwners& owners)
{
    const WholeFileRules rules = ReportFileRules();
    CheckWriteTarget(path, owners, rules); // before the job: a refused target costs no work
    // The inner scope destroys the canvas before the bytes are handed on. Its destructor ends a
    // job that is still open, so the PDF data are complete.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        const std::unique_ptr<QtReportCanvas> canvas = openPdfCanvas(&buffer, options);
        print(*canvas); // on an exception nothing is written
    }
    WriteFileWhole(path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())), owners,
                   rules);
}

// The date is formatted by the system locale. Characters Windows-1252 lacks become "?" through
// toCp1252.
std::string ShortDateText(const CalendarDate& date)
{
    return toCp1252(QLocale::system().toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat));
}

} // namespace pq
