// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/chartfile.h"

#include "core/io/wholefile.h"
#include "core/text/codepage.h"
#include "core/text/outputtext.h"
#include "print/chartpainter.h"
#include "print/pdfreport.h"
#include "print/qtcodepage.h"
#include "print/reportfonts.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>
#include <stdexcept>

namespace pq {

namespace {

[[noreturn]] void fail(const QString& why)
{
    // Failures leave as std::runtime_error, with the message converted to code page 1252 by
    // toCp1252.
    throw std::runtime_error(toCp1252(why));
}

// Sets the SVG resolution and the PNG's recorded density, and is handed to ChartFonts so text is
// sized for a 96 dpi screen.
constexpr int ScreenPixelsPerInch = 96;

WholeFileRules chartFileRules()
{
    WholeFileRules rules;
    // notDone is the only rule changed from the defaults for a chart file.
    rules.notDone = "no chart is written";
    return rules;
}

// Text for the SVG's title and description, which the generator writes as it is given: the
// names in it are text, never markup.
QString svgText(const std::string& cp1252)
{
    // The code page 1252 text becomes UTF-8 and passes through XmlText before Qt reads it as
    // UTF-8.
    return QString::fromStdString(XmlText(Cp1252ToUtf8(cp1252)));
}

// Every text of the drawing in its font, or ReportFontError: a picture of boxes is no chart.
void requireGlyphs(const ChartLayout& layout, const ChartFonts& fonts)
{
    // Names the drawing in the error RequireGlyphs raises.
    const QString what = QStringLiteral("chart");
    auto require = [&](const std::string& text, ChartFont font) {
        RequireGlyphs(fonts.font(font), fromCp1252(text), what);
    };
    // Checked from the finished layout: the title, both axes' tick labels, every legend name and
    // date, and every note.
    require(layout.Title.Text, layout.Title.Font);
    for (const ValueTick& tick : layout.ValueTicks)
        require(tick.Label, ChartFont::Label);
    for (const MonthTick& tick : layout.MonthTicks)
        require(tick.Label, ChartFont::Label);
    for (const LegendEntry& entry : layout.Legend) {
        require(entry.Name.Text, entry.Name.Font);
        require(entry.Date.Text, entry.Date.Font);
    }
    for (const ChartText& note : layout.Notes)
        require(note.Text, note.Font);
}

} // namespace

std::optional<ChartFileFormat> ChartFileFormatOf(const std::string& path)
{
    // Only '/' separates folders here. "out/chart.SVG" has the name chart.SVG and the suffix svg,
    // giving Svg; "out.d/chart" has no dot in its name and gives nullopt.
    const std::size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::size_t dot = name.rfind('.');
    QString suffix =
        dot == std::string::npos ? QString() : QString::fromLatin1(name.substr(dot + 1)).toLower();
    if (suffix == QLatin1String("svg"))
        return ChartFileFormat::Svg;
    if (suffix == QLatin1String("png"))
        return ChartFileFormat::Png;
    if (suffix == QLatin1String("pdf"))
        return ChartFileFormat::Pdf;
    return std::nullopt;
}

void WriteChartFile(const std::string& path, const ChartFileRequest& request)
{
    const std::optional<ChartFileFormat> format = ChartFileFormatOf(path);
    if (!format)
        throw FileWriteError(path + ": A chart is written as an .svg, .png or .pdf file.");
    if (*format == ChartFileFormat::Pdf) {
        // The report's writer applies the same rules to the target.
        WritePdfReport(path, [&](ReportCanvas& canvas) {
            PrintBalanceChart(canvas, request.Chart, request.Plan, request.DatePrepared);
        });
        return;
    }
    // Checking first means a target that cannot be written fails before any drawing is done.
    CheckWriteTarget(path, FileOwners(), chartFileRules()); // before the drawing is made
    const QRectF area(QPointF(0, 0), QSizeF(request.Size));
    // The whole file is built in this buffer and written once at the end, so a failure while
    // drawing writes nothing.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (*format == ChartFileFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(request.Size);
        svg.setViewBox(area);
        svg.setResolution(ScreenPixelsPerInch);
        svg.setTitle(svgText(request.Chart.Title));
        svg.setDescription(svgText(ChartSummaryText(request.Chart)));
        QPainter painter;
        if (!painter.begin(&svg))
            fail(QStringLiteral("The chart could not be drawn."));
        const ChartFonts fonts(ScreenPixelsPerInch, &svg);
        const ChartLayout layout = DrawChart(painter, area, request.Chart, fonts);
        // The painter is ended before the glyph check; a missing glyph then throws, and the SVG in
        // the buffer is never written.
        painter.end();
        requireGlyphs(layout, fonts);
    } else {
        QImage image(request.Size, QImage::Format_RGB32);
        // QImage is null when its pixels cannot be allocated for this size.
        if (image.isNull())
            fail(QStringLiteral("There is not enough memory for a picture of this size."));
        // 96 / 0.0254 is 3779.53 dots per metre, which rounds to 3780.
        const int dotsPerMetre = static_cast<int>(std::lround(ScreenPixelsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        {
            QPainter painter(&image);
            const ChartFonts fonts(ScreenPixelsPerInch, &image);
            // A missing glyph throws here, before the PNG is encoded or written.
            requireGlyphs(DrawChart(painter, area, request.Chart, fonts), fonts);
        }
        if (!image.save(&buffer, "PNG"))
            fail(QStringLiteral("The chart could not be drawn."));
    }
    buffer.close();
    // The same rules as the earlier check apply to the final write.
    WriteFileWhole(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                   FileOwners(), chartFileRules());
}

} // namespace pq
