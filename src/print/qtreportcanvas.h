// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report canvas on paper: any paged paint device, a PDF file here, a printer in the windows
// (printercanvas.h). Positions are device pixels measured from the top left of the printable
// area; a text is drawn with the top of its line at the given position, as the reports lay
// them out. This part links Qt Gui only, so the command line prints without widgets.

#include "core/reports/reportcanvas.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <memory>
#include <optional>

class QIODevice;
class QPagedPaintDevice;

namespace pq {

// What the canvas needs of the device it pages onto, beyond painting on it.
class PagedTarget {
public:
    virtual ~PagedTarget() = default;
    virtual QPagedPaintDevice& device() = 0;
    virtual int resolution() const = 0;
    virtual void setDocumentName(const QString& name) = 0;
    virtual bool aborted() const { return false; }
    // Called as each job begins, before painting on the device starts.
    virtual void startingJob() {}
    // Called once a job has ended without an error; throws when its output cannot be kept.
    virtual void finishedJob() {}
    // The file the last finished job was written to (the file system's bytes); "" for a printer.
    virtual std::string writtenFile() const { return {}; }
    // The error text when painting on the device cannot begin.
    virtual QString startFailure() const = 0;
};

class QtReportCanvas final : public ReportCanvas {
public:
    explicit QtReportCanvas(std::unique_ptr<PagedTarget> target);
    ~QtReportCanvas() override; // ends a job left open

    QtReportCanvas(const QtReportCanvas&) = delete;
    QtReportCanvas& operator=(const QtReportCanvas&) = delete;

    void setOrientation(PageOrientation orientation) override;
    void setJobTitle(const std::string& title) override;
    // Throws std::runtime_error when the printer or the file cannot be opened.
    void beginJob() override;
    void endJob() override;
    void newPage() override;
    bool aborted() const override;
    std::string writtenFile() const override { return m_target->writtenFile(); }

    int pageWidth() const override;
    int pageHeight() const override;
    int resolutionX() const override;
    int resolutionY() const override;

    void setFont(const ReportFont& font) override;
    int textWidth(const std::string& text) override;
    void textOut(int x, int y, const std::string& text) override;

    // The painter of the job in progress, for a report's pictures (the balance chart), in
    // the canvas's device pixels.
    QPainter& painter() { return *m_painter; }

    // The text a Windows-1252 string stands for in the given font. Texts in the "Symbol" font
    // follow that font's own code page (its 228 is a trademark sign); all others are
    // Windows-1252.
    static QString displayText(const ReportFont& font, const std::string& bytes);
    // The Qt font for a report font: the pixel size makes the point size true at the
    // font's pixels per inch.
    static QFont qtFont(const ReportFont& font);

private:
    void requireJob(const char* what) const;
    void requireGlyphs(const QString& text);
    bool endPainter();

    std::unique_ptr<PagedTarget> m_target;
    std::unique_ptr<QPainter> m_painter;
    ReportFont m_font;
    QFont m_qfont;
    QRawFont m_rawFont; // the face m_qfont is drawn with, to look its characters up
    std::optional<QFont> m_rawFontFor;
    bool m_rawFontIsReal = false;
};

struct PdfCanvasOptions {
    QPageSize pageSize = QPageSize(QPageSize::Letter);
    int resolution = 600;       // dots per inch
    double marginInches = 0.25; // the edge a printer cannot reach, on every side
};

// A canvas that writes the job into a PDF file at `path` (created or replaced when the job
// begins).
std::unique_ptr<QtReportCanvas> openPdfCanvas(const QString& path, const PdfCanvasOptions& options = {});
// The same into an open device, which must outlive the canvas (pdfreport.h writes a file
// this way, as a whole or not at all).
std::unique_ptr<QtReportCanvas> openPdfCanvas(QIODevice* device, const PdfCanvasOptions& options = {});

} // namespace pq
