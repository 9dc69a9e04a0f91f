// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/chartfile.h"

#include "core/text/codepage.h"
#include "print/chartpainter.h"
#include "print/pdfreport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <stdexcept>

namespace pq {

namespace {

std::string toCp1252(const QString& text)
{
    if (auto bytes = Utf8ToCp1252(text.toStdString()))
        return *bytes;
    return text.toLatin1().toStdString();
}

[[noreturn]] void fail(const QString& path, const QString& why)
{
    throw std::runtime_error(toCp1252(QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), why)));
}

constexpr int ScreenPixelsPerInch = 96;

// Writes the bytes into a temporary file beside `path` that replaces it only once all of
// them are written. The drawing is made in memory first: the writers of SVG and PNG do not
// all notice a write that fails half-way.
void writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false); // never write into the target itself
    if (!file.open(QIODevice::WriteOnly))
        fail(path, file.errorString());
    // A short write is followed by another, which says why it stopped (a full disk, a limit
    // on file sizes). An uncommitted file is discarded.
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            fail(path, file.errorString());
        done += static_cast<qsizetype>(written);
    }
    if (!file.commit())
        fail(path, file.errorString());
}

} // namespace

std::optional<ChartFileFormat> ChartFileFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return ChartFileFormat::Svg;
    if (suffix == QLatin1String("png"))
        return ChartFileFormat::Png;
    if (suffix == QLatin1String("pdf"))
        return ChartFileFormat::Pdf;
    return std::nullopt;
}

void WriteChartFile(const QString& path, const ChartFileRequest& request)
{
    const std::optional<ChartFileFormat> format = ChartFileFormatOf(path);
    if (!format)
        fail(path, QStringLiteral("A chart is written as an .svg, .png or .pdf file."));
    if (*format == ChartFileFormat::Pdf) {
        // The report's writer applies the same rules to the target.
        WritePdfReport(path, [&](ReportCanvas& canvas) {
            PrintBalanceChart(canvas, request.Chart, request.Plan, request.DatePrepared);
        });
        return;
    }
    const QFileInfo target(path); // a link stands for what it points to
    if (target.exists() && !target.isFile() && !target.isDir())
        fail(path, QStringLiteral(
                       "Not a plain file (a device, a pipe or a socket); no chart is written in its place"));
    const QRectF area(QPointF(0, 0), QSizeF(request.Size));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (*format == ChartFileFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(request.Size);
        svg.setViewBox(area);
        svg.setResolution(ScreenPixelsPerInch);
        svg.setTitle(QString::fromStdString(Cp1252ToUtf8(request.Chart.Title)));
        svg.setDescription(QString::fromStdString(Cp1252ToUtf8(ChartSummaryText(request.Chart))));
        QPainter painter;
        if (!painter.begin(&svg))
            fail(path, QStringLiteral("The chart could not be drawn."));
        const ChartFonts fonts(ScreenPixelsPerInch, &svg);
        DrawChart(painter, area, request.Chart, fonts);
        painter.end();
    } else {
        QImage image(request.Size, QImage::Format_RGB32);
        if (image.isNull())
            fail(path, QStringLiteral("There is not enough memory for a picture of this size."));
        image.setDotsPerMeterX(static_cast<int>(ScreenPixelsPerInch / 0.0254 + 0.5));
        image.setDotsPerMeterY(static_cast<int>(ScreenPixelsPerInch / 0.0254 + 0.5));
        {
            QPainter painter(&image);
            const ChartFonts fonts(ScreenPixelsPerInch, &image);
            DrawChart(painter, area, request.Chart, fonts);
        }
        if (!image.save(&buffer, "PNG"))
            fail(path, QStringLiteral("The chart could not be drawn."));
    }
    buffer.close();
    writeWhole(path, bytes);
}

} // namespace pq
