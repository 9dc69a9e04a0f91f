// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/qtreportcanvas.h"

#include "print/qtcodepage.h"
#include "print/reportfonts.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QRawFont>

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pq {

namespace {

bool isSymbolFont(const ReportFont& font)
{
    return QString::fromStdString(font.name).compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

// The letters of the Symbol font are Greek, in the order of the Latin keyboard.
constexpr std::array<char16_t, 26> kSymbolUpper = {
    u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393', u'\u0397', u'\u0399',
    u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D', u'\u039F', u'\u03A0', u'\u0398', u'\u03A1',
    u'\u03A3', u'\u03A4', u'\u03A5', u'\u03C2', u'\u03A9', u'\u039E', u'\u03A8', u'\u0396'};
constexpr std::array<char16_t, 26> kSymbolLower = {
    u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3', u'\u03B7', u'\u03B9',
    u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD', u'\u03BF', u'\u03C0', u'\u03B8', u'\u03C1',
    u'\u03C3', u'\u03C4', u'\u03C5', u'\u03D6', u'\u03C9', u'\u03BE', u'\u03C8', u'\u03B6'};

QChar symbolCharacter(unsigned char byte)
{
    if (byte >= 'A' && byte <= 'Z')
        return QChar(kSymbolUpper[byte - 'A']);
    if (byte >= 'a' && byte <= 'z')
        return QChar(kSymbolLower[byte - 'a']);
    switch (byte) {
    case 0x22: return QChar(0x2200); // for all
    case 0x24: return QChar(0x2203); // there exists
    case 0x2D: return QChar(0x2212); // minus
    case 0xA3: return QChar(0x2264); // less or equal
    case 0xA5: return QChar(0x221E); // infinity
    case 0xAC: return QChar(0x2190); // arrows: left, up, right, down
    case 0xAD: return QChar(0x2191);
    case 0xAE: return QChar(0x2192);
    case 0xAF: return QChar(0x2193);
    case 0xB0: return QChar(0x00B0); // degree
    case 0xB1: return QChar(0x00B1); // plus-minus
    case 0xB3: return QChar(0x2265); // greater or equal
    case 0xB4: return QChar(0x00D7); // times
    case 0xB7: return QChar(0x2022); // bullet
    case 0xB8: return QChar(0x00F7); // divide
    case 0xB9: return QChar(0x2260); // not equal
    case 0xBB: return QChar(0x2248); // almost equal
    case 0xBC: return QChar(0x2026); // ellipsis
    case 0xD2:
    case 0xE2: return QChar(0x00AE); // registered, serif and sans serif
    case 0xD3:
    case 0xE3: return QChar(0x00A9); // copyright
    case 0xD4:
    case 0xE4: return QChar(0x2122); // trademark
    case 0xD6: return QChar(0x221A); // square root
    default: break;
    }
    // Digits and punctuation are those of ASCII; anything else is taken as Windows-1252.
    return fromCp1252(std::string(1, static_cast<char>(byte))).at(0);
}

void throwError(const QString& message)
{
    throw std::runtime_error(toCp1252(message));
}

// A painter whose end failed half-way cannot be destroyed (its engine is half torn down), so
// it is kept, reachable, for the life of the program: one per job that ran out of memory.
void keepForever(QPainter* painter)
{
    static auto* const kept = new std::vector<QPainter*>; // never freed, on purpose
    try {
        kept->push_back(painter);
    } catch (...) { // no memory for the list either: the painter is simply not freed
    }
}

} // namespace

QtReportCanvas::QtReportCanvas(std::unique_ptr<PagedTarget> target)
    : m_target(std::move(target)), m_painter(std::make_unique<QPainter>())
{
    setFont(ReportFont{});
}

QtReportCanvas::~QtReportCanvas()
{
    // A job left open by an error is ended; should that fail in turn (no memory left), the
    // job is given up, which must not end the program while the first error is on its way.
    try {
        if (m_painter->isActive())
            endPainter();
    } catch (...) {
    }
}

bool QtReportCanvas::endPainter()
{
    try {
        return m_painter->end();
    } catch (...) {
        // Qt's painter cannot be ended a second time once its end failed half-way (its
        // engine is left half torn down): it is given up without another call, and a fresh
        // one takes its place.
        keepForever(m_painter.release());
        m_painter = std::make_unique<QPainter>();
        throw;
    }
}

QString QtReportCanvas::displayText(const ReportFont& font, const std::string& bytes)
{
    if (!isSymbolFont(font))
        return fromCp1252(bytes);
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes)
        text += symbolCharacter(static_cast<unsigned char>(c));
    return text;
}

QFont QtReportCanvas::qtFont(const ReportFont& font)
{
    // The symbol font's characters are turned into Unicode (displayText), so any font with
    // those glyphs draws them; the sans serif of the reports does, and it embeds in PDF files
    // with its text intact, where the symbol fonts of a Linux desktop do not.
    const QString family = isSymbolFont(font) ? QStringLiteral("Arial") : fromCp1252(font.name);
    QFont qfont(family);
    qfont.setStyleHint(QFont::SansSerif);
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) {
        // The report font the program loads itself comes first, whatever the machine has;
        // should it be missing, a face with Arial's widths keeps the report's columns.
        QStringList families{family, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                             QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};
        if (const QString loaded = ReportFontFamily(); !loaded.isEmpty())
            families.prepend(loaded);
        qfont.setFamilies(families);
    }
    // Pixels of the em: the point size at the font's pixels per inch, as the printer does it.
    const long pixels = std::lround(font.pointSize * static_cast<double>(font.pixelsPerInch) / 72.0);
    qfont.setPixelSize(static_cast<int>(std::max(1L, pixels)));
    qfont.setBold((font.style & fontstyle::Bold) != 0);
    qfont.setItalic((font.style & fontstyle::Italic) != 0);
    qfont.setUnderline((font.style & fontstyle::Underline) != 0);
    qfont.setKerning(false); // a text measures the same alone and in a line
    return qfont;
}

void QtReportCanvas::requireJob(const char* what) const
{
    if (!m_painter->isActive())
        throwError(QStringLiteral("Cannot %1: no print job is in progress.").arg(QLatin1String(what)));
}

void QtReportCanvas::setOrientation(PageOrientation orientation)
{
    if (m_painter->isActive())
        throwError(QStringLiteral("The page orientation cannot change during a print job."));
    m_target->device().setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait);
}

void QtReportCanvas::setJobTitle(const std::string& title)
{
    m_target->setDocumentName(fromCp1252(title));
}

void QtReportCanvas::beginJob()
{
    if (m_painter->isActive())
        throwError(QStringLiteral("A print job is already in progress."));
    m_target->startingJob();
    if (!m_painter->begin(&m_target->device()))
        throwError(m_target->startFailure());
    m_painter->setFont(m_qfont);
    m_painter->setPen(Qt::black);
}

void QtReportCanvas::endJob()
{
    requireJob("end the print job");
    if (!endPainter())
        throwError(QStringLiteral("The print job could not be finished."));
    m_target->finishedJob();
}

void QtReportCanvas::newPage()
{
    requireJob("start a new page");
    if (!m_target->device().newPage())
        throwError(QStringLiteral("A new page could not be started."));
}

bool QtReportCanvas::aborted() const
{
    return m_target->aborted();
}

int QtReportCanvas::pageWidth() const
{
    return m_target->device().pageLayout().paintRectPixels(m_target->resolution()).width();
}

int QtReportCanvas::pageHeight() const
{
    return m_target->device().pageLayout().paintRectPixels(m_target->resolution()).height();
}

int QtReportCanvas::resolutionX() const
{
    return m_target->resolution();
}

int QtReportCanvas::resolutionY() const
{
    return m_target->resolution();
}

void QtReportCanvas::setFont(const ReportFont& font)
{
    m_font = font;
    m_qfont = qtFont(font);
    if (m_painter->isActive())
        m_painter->setFont(m_qfont);
}

int QtReportCanvas::textWidth(const std::string& text)
{
    QFontMetricsF metrics(m_qfont, &m_target->device());
    return static_cast<int>(std::lround(metrics.horizontalAdvance(displayText(m_font, text))));
}

void QtReportCanvas::textOut(int x, int y, const std::string& text)
{
    requireJob("print text");
    const QString shown = displayText(m_font, text);
    requireGlyphs(shown);
    QFontMetricsF metrics(m_qfont, &m_target->device());
    m_painter->drawText(QPointF(x, y + metrics.ascent()), shown);
}

// A machine without a usable font (an empty font configuration, no file descriptors left)
// would draw every character as a box and call the report done: such text fails the job.
void QtReportCanvas::requireGlyphs(const QString& text)
{
    if (!m_rawFontFor || *m_rawFontFor != m_qfont) {
        m_rawFont = QRawFont::fromFont(m_qfont);
        m_rawFontFor = m_qfont;
        // Qt's stand-in when it finds no font at all claims every character and draws boxes;
        // a real face has a character map.
        m_rawFontIsReal = m_rawFont.isValid() && !m_rawFont.fontTable("cmap").isEmpty();
    }
    for (const QChar c : text) {
        if (!c.isPrint() || c.isSpace() || (m_rawFontIsReal && m_rawFont.supportsCharacter(c)))
            continue;
        throw ReportFontError(toCp1252(
            QStringLiteral("The report's text cannot be drawn: no font has the character %1 (the report font "
                           "is loaded from %2; the package fonts-liberation2 installs it).")
                .arg(QString(c), ReportFontFolder())));
    }
}

namespace {

class PdfTarget final : public PagedTarget {
public:
    explicit PdfTarget(const QString& path) : m_path(path), m_writer(path) {}
    explicit PdfTarget(QIODevice* device) : m_writer(device) {}
    QPagedPaintDevice& device() override { return m_writer; }
    int resolution() const override { return m_writer.resolution(); }
    void setDocumentName(const QString& name) override { m_writer.setTitle(name); }
    QString startFailure() const override
    {
        if (m_path.isEmpty())
            return QStringLiteral("The PDF file could not be written.");
        return QStringLiteral("The file %1 could not be written.").arg(QFileInfo(m_path).fileName());
    }
    QPdfWriter& writer() { return m_writer; }

private:
    QString m_path;
    QPdfWriter m_writer;
};

} // namespace

namespace {

std::unique_ptr<QtReportCanvas> pdfCanvas(std::unique_ptr<PdfTarget> target, const PdfCanvasOptions& options)
{
    QPdfWriter& writer = target->writer();
    writer.setCreator(QStringLiteral("Payquell"));
    writer.setResolution(options.resolution);
    writer.setPageSize(options.pageSize);
    const double margin = options.marginInches;
    writer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Inch);
    return std::make_unique<QtReportCanvas>(std::move(target));
}

} // namespace

std::unique_ptr<QtReportCanvas> openPdfCanvas(const QString& path, const PdfCanvasOptions& options)
{
    return pdfCanvas(std::make_unique<PdfTarget>(path), options);
}

std::unique_ptr<QtReportCanvas> openPdfCanvas(QIODevice* device, const PdfCanvasOptions& options)
{
    return pdfCanvas(std::make_unique<PdfTarget>(device), options);
}

} // namespace pq
