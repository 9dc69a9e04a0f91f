// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A report canvas that draws nothing: it keeps every call in order, with a fixed font metric,
// so that tests can check where a report puts which text. The calls are kept in a Recording
// shared with the test, because a print run usually owns (and destroys) its canvas.

#include "core/reports/reportcanvas.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pq {

struct CanvasCall {
    enum class Kind { Orientation, JobTitle, BeginJob, EndJob, NewPage, Font, TextOut };
    Kind kind = Kind::TextOut;
    PageOrientation orientation = PageOrientation::Portrait; // Orientation
    std::string text;                                        // JobTitle, TextOut
    ReportFont font;                                         // Font, and the font of a TextOut
    int x = 0, y = 0;                                        // TextOut
    int page = 0; // the page the call landed on: 1 after BeginJob, +1 on every NewPage
};

// One text as it landed on the page.
struct CanvasText {
    int page;
    int x;
    int y;
    std::string text;
    ReportFont font;
};

struct Recording {
    std::vector<CanvasCall> calls;

    // The texts in the order they were drawn.
    std::vector<CanvasText> texts() const;
    // The texts drawn on one page (1-based).
    std::vector<CanvasText> textsOnPage(int page) const;
    // The first text equal to `text`, if any.
    std::optional<CanvasText> find(const std::string& text) const;
    // Pages the job printed: 0 before BeginJob.
    int pageCount() const;
    int count(CanvasCall::Kind kind) const;
    // The title of the last JobTitle call, or empty.
    std::string jobTitle() const;
    // The orientation in force at BeginJob (the last Orientation call before it).
    PageOrientation orientation() const;
};

// The page geometry the canvas reports. The defaults are a letter sheet with a quarter-inch
// unprintable edge (8 × 10.5 inches printable) at 600 dots per inch; landscape swaps them.
struct RecordingPage {
    int widthPixels = 4800;
    int heightPixels = 6300;
    int resolutionX = 600;
    int resolutionY = 600;
};

class RecordingCanvas final : public ReportCanvas {
public:
    explicit RecordingCanvas(RecordingPage page = {});

    // The calls made so far; stays valid after the canvas is destroyed.
    std::shared_ptr<const Recording> recording() const { return m_recording; }

    // The width of a text in the fixed metric: every byte is half an em wide, the em being
    // the font's point size at its pixels per inch, rounded to whole pixels; bold adds one
    // pixel per byte. (A 10 pt font at 600 dpi: 42 pixels a byte, 43 bold.)
    static int fixedTextWidth(const ReportFont& font, const std::string& text);

    // Makes aborted() answer true once this many texts have been drawn (a user abort).
    void abortAfterTexts(int count) { m_abortAfter = count; }
    // Makes beginJob throw std::runtime_error with this message (a printer that fails).
    // Like a real printer, the canvas also throws std::runtime_error when a job is begun
    // twice, or when a page is started, text drawn or the job ended outside a job.
    void failBeginJob(std::string message) { m_beginFailure = std::move(message); }

    void setOrientation(PageOrientation orientation) override;
    void setJobTitle(const std::string& title) override;
    void beginJob() override;
    void endJob() override;
    void newPage() override;
    bool aborted() const override;

    int pageWidth() const override;
    int pageHeight() const override;
    int resolutionX() const override { return m_page.resolutionX; }
    int resolutionY() const override { return m_page.resolutionY; }

    void setFont(const ReportFont& font) override;
    int textWidth(const std::string& text) override;
    void textOut(int x, int y, const std::string& text) override;

private:
    CanvasCall& add(CanvasCall::Kind kind);

    std::shared_ptr<Recording> m_recording = std::make_shared<Recording>();
    RecordingPage m_page;
    PageOrientation m_orientation = PageOrientation::Portrait;
    ReportFont m_font;
    int m_currentPage = 0;
    int m_textsDrawn = 0;
    int m_abortAfter = -1;
    std::string m_beginFailure;
};

} // namespace pq
