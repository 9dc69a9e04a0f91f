// SPDX-License-Identifier: GPL-3.0-or-later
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
    const QFileInfo target(path); // a link stands for what it points to
    const QString name = target.fileName();
    // The finished file replaces the target, so a device, a pipe or a socket of that name
    // (say -o /dev/null) would be swapped for a regular file: such a target is refused.
    if (target.exists() && !target.isFile() && !target.isDir())
        throw std::runtime_error(
            toCp1252(QStringLiteral("%1: Not a plain file (a device, a pipe or a socket); no report is "
                                    "written in its place")
                         .arg(name)));
    QSaveFile file(path);
    file.setDirectWriteFallback(false); // never write into the target itself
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
