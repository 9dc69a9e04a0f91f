#include "print/pdfreport.h"

#include "core/text/codepage.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <stdexcept>

namespace pq {

namespace {

std::string toCp1252(const QString& text)
{
    if (auto bytes = Utf8ToCp1252(text.toStdString()))
        return *bytes;
    return text.toLatin1().toStdString();
}

} // namespace

void WritePdfReport(const QString& path, const std::function<void(ReportCanvas&)>& print,
                    const PdfCanvasOptions& options)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false); // never write into the target itself
    const QString name = QFileInfo(path).fileName();
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(toCp1252(QStringLiteral("%1: %2").arg(name, file.errorString())));
    {
        const std::unique_ptr<QtReportCanvas> canvas = openPdfCanvas(&file, options);
        print(*canvas); // on an exception the unsaved file is discarded with `file`
    }
    if (!file.commit())
        throw std::runtime_error(toCp1252(QStringLiteral("%1: %2").arg(name, file.errorString())));
}

std::string ShortDateText(const CalendarDate& date)
{
    return toCp1252(QLocale::system().toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat));
}

} // namespace pq
