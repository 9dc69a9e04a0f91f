// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recordingcanvas.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pq {

// Only TextOut calls are kept, in draw order, each with the font in force when it was drawn,
// because add copies m_font into every call.
std::vector<CanvasText> Recording::texts() const
{
    std::vector<CanvasText> out;
    for (const CanvasCall& call : calls)
        if (call.kind == CanvasCall::Kind::TextOut)
            out.push_back({call.page, call.x, call.y, call.text, call.font});
    return out;
}

// Page numbers are 1-based. No text can carry page 0, because textOut throws outside a job.
std::vector<CanvasText> Recording::textsOnPage(int page) const
{
    std::vector<CanvasText> out = texts();
    std::erase_if(out, [page](const CanvasText& t) { return t.page != page; });
    return out;
}

// Matching is exact, and texts are searched in draw order, so a text drawn twice yields its first
// occurrence.
std::optional<CanvasText> Recording::find(const std::string& text) const
{
    for (const CanvasText& t : texts())
        if (t.text == text)
            return t;
    return std::nullopt;
}

// This is the highest page stamped on any call. Calls outside a job carry 0, so the result is 0 if
// no job began. With two jobs it is the larger page count of the two, not their sum.
int Recording::pageCount() const
{
    int pages = 0;
    for (const CanvasCall& call : calls)
        pages = std::max(pages, call.page);
    return pages;
}

int Recording::count(CanvasCall::Kind kind) const
{
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [kind](const CanvasCall& c) { return c.kind == kind; }));
}

// Every JobTitle call is scanned, so the last one wins, including one made after the job began.
std::string Recording::jobTitle() const
{
    std::string title;
    for (const CanvasCall& call : calls)
        if (call.kind == CanvasCall::Kind::JobTitle)
            title = call.text;
    return title;
}

// The scan stops at the first BeginJob, so only the first job's orientation is reported.
PageOrientation Recording::orientation() const
{
    PageOrientation orientation = PageOrientation::Portrait;
    for (const CanvasCall& call : calls) {
        if (call.kind == CanvasCall::Kind::BeginJob)
            break;
        if (call.kind == CanvasCall::Kind::Orientation)
            orientation = call.orientation;
    }
    return orientation;
}

RecordingCanvas::RecordingCanvas(RecordingPage page) : m_page(page) {}

// The em is round(pt × ppi / 72), done in integers: for 10 pt at 600 ppi, (12000 + 72) / 144 = 83.
// Then (83 + 1) / 2 gives 42 per byte, so "abc" is 126 pixels wide.
int RecordingCanvas::fixedTextWidth(const ReportFont& font, const std::string& text)
{
    // Half an em per byte, computed in integers so that every test can work it out by hand.
    const long em = (2L * font.pointSize * font.pixelsPerInch + 72) / 144;
    const long perByte = (em + 1) / 2 + ((font.style & fontstyle::Bold) ? 1 : 0);
    return static_cast<int>(perByte * static_cast<long>(text.size()));
}

// Each call is stamped with the current page and font. The returned reference is only valid until
// the next call is added.
CanvasCall& RecordingCanvas::add(CanvasCall::Kind kind)
{
    CanvasCall call;
    call.kind = kind;
    call.page = m_currentPage;
    call.font = m_font;
    m_recording->calls.push_back(std::move(call));
    return m_recording->calls.back();
}

void RecordingCanvas::setOrientation(PageOrientation orientation)
{
    if (m_currentPage > 0)
        throw std::runtime_error("The page orientation cannot change during a print job.");
    m_orientation = orientation;
    add(CanvasCall::Kind::Orientation).orientation = orientation;
}

void RecordingCanvas::setJobTitle(const std::string& title)
{
    add(CanvasCall::Kind::JobTitle).text = title;
}

// A scripted failure throws before anything is recorded, so the page stays 0. m_textsDrawn
// restarts at 0, so abortAfterTexts counts within each job.
void RecordingCanvas::beginJob()
{
    if (!m_beginFailure.empty())
        throw std::runtime_error(m_beginFailure);
    if (m_currentPage > 0)
        throw std::runtime_error("A print job is already in progress.");
    m_currentPage = 1;
    m_textsDrawn = 0;
    add(CanvasCall::Kind::BeginJob);
}

// EndJob is recorded before the page resets to 0, so it carries the job's last page number.
void RecordingCanvas::endJob()
{
    if (m_currentPage == 0)
        throw std::runtime_error("No print job is in progress.");
    add(CanvasCall::Kind::EndJob);
    m_currentPage = 0;
}

void RecordingCanvas::newPage()
{
    if (m_currentPage == 0)
        throw std::runtime_error("No print job is in progress.");
    // The page is incremented first, so the NewPage call carries the page it opens: 2 after the
    // first NewPage.
    ++m_currentPage;
    add(CanvasCall::Kind::NewPage);
}

bool RecordingCanvas::aborted() const
{
    // The value -1 means never abort. abortAfterTexts(0) makes aborted() true from the start of
    // every job.
    return m_abortAfter >= 0 && m_textsDrawn >= m_abortAfter;
}

int RecordingCanvas::pageWidth() const
{
    // In landscape the sides swap: with the default page, pageWidth is 6300 and pageHeight is
    // 4800.
    return m_orientation == PageOrientation::Portrait ? m_page.widthPixels : m_page.heightPixels;
}

int RecordingCanvas::pageHeight() const
{
    return m_orientation == PageOrientation::Portrait ? m_page.heightPixels : m_page.widthPixels;
}

void RecordingCanvas::setFont(const ReportFont& font)
{
    m_font = font;
    add(CanvasCall::Kind::Font);
}

int RecordingCanvas::textWidth(const std::string& text)
{
    return fixedTextWidth(m_font, text);
}

void RecordingCanvas::textOut(int x, int y, const std::string& text)
{
    if (m_currentPage == 0)
        throw std::runtime_error("No print job is in progress.");
    CanvasCall& call = add(CanvasCall::Kind::TextOut);
    call.x = x;
    call.y = y;
    call.text = text;
    // Drawing still records after the abort threshold; aborted() only reports it, and stopping is
    // up to the caller.
    ++m_textsDrawn;
}

} // namespace pq
