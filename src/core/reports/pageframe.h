// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page frame every printed report shares: the page geometry taken from the printer's
// page and resolution, the page header with its three variants, fonts with true point sizes,
// text placement and the abort rule (once the job reports it was aborted, nothing more is
// drawn and the job is not ended again). Errors of the canvas are thrown on to the caller,
// which shows them and ends the run.

#include "core/reports/reportcanvas.h"

#include <cstdint>
#include <string>

namespace pq {

enum class ReportKind {
    PaymentSchedule,
    BalanceReport,
    PayoffSummary,
    DebtReduction,
    IndividualAnalysis,
    OrderComparison,
    BalanceChart,
    Progress
};

enum class HeaderVariant { A, B, C };

// What tells one report from another: its job title, the title on the page, the text the
// window's status box shows while it prints, and its frame.
struct ReportIdentity {
    const char* JobTitle;
    const char* PageTitle;
    const char* StatusText;
    PageOrientation Orientation;
    int Units;        // column units across the printable width
    int LinesPerPage; // the line height is the page height divided by this
    HeaderVariant Header;
};

const ReportIdentity& IdentityOf(ReportKind report);

// The page header's facts besides the title. Variant C shows only the date.
struct HeaderFacts {
    std::string StrategyName; // "Annual Percentage Rate", "Quick Elimination", "Custom"
    std::string PledgeText;   // whole dollars, no separators
    std::string DatePrepared; // today in the system's short date format
};

// The name of a plan's strategy as the reports print it; "Custom" for anything but 0 and 1.
std::string ReportStrategyName(std::uint8_t strategy);
// The pledge rounded to whole dollars (halves to the even neighbour), digits only.
std::string ReportPledgeText(long double pledge);

// The header's first line: the product, the maker's notice after its trademark sign, and
// the maker's contact text at the right edge.
inline constexpr const char* ProductName = "Payquell";
inline constexpr const char* MakerNotice = "  Household Debt Planner, Version 1.1";
inline constexpr const char* MakerContact = "The Payquell Project";
// The trademark sign in the Symbol font.
inline constexpr char TrademarkSymbol = '\xE4';

// The frame values, in device pixels.
struct PageGeometry {
    int Width = 0, Height = 0;
    int ResolutionX = 0, ResolutionY = 0;
    int Tenth = 0; // a tenth of an inch down the page
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    int ColumnUnit = 0;
    int LineHeight = 0;

    int PrintableWidth() const { return Right - Left; }
    // Column k of the grid: k column units right of the left margin.
    int Column(int k) const { return Left + k * ColumnUnit; }
};

// The landscape frame: 14 units, 48 lines. A page that is a whole number of inches wide
// keeps a wider right margin, one that is a whole number of inches high a smaller top and
// bottom margin.
PageGeometry LandscapeGeometry(int width, int height, int resolutionX, int resolutionY);
// The portrait frame: `units` across, 60 lines.
PageGeometry PortraitGeometry(int width, int height, int resolutionX, int resolutionY, int units);

// One report run on a canvas: Begin sets the page up and starts the job, PageHeader starts
// each page, the text calls place texts at the current line, End closes the job.
class ReportFrame {
public:
    ReportFrame(ReportCanvas& canvas, ReportKind report, HeaderFacts facts);

    // Orientation and job title, the frame values, page counter 0, the job started.
    void Begin();
    // Ends the job unless it was aborted (an aborted job is not ended a second time).
    void End();
    bool Aborted() const { return m_canvas.aborted(); }

    // A new page after the first, the page counter up by one, the header of the report's
    // variant. Afterwards Y stands on the header's last line.
    void PageHeader();

    // Arial at a point size and style, true on paper.
    void SetFont(int points, int style);
    // Texts on the current line; each is skipped once the job is aborted.
    void TextAt(int x, const std::string& text);
    // Ends at `edge`.
    void TextRightAt(int edge, const std::string& text);
    // Centred between `from` and `to`: X = to / 2 - width / 2 + from / 2.
    void TextCentred(int from, int to, const std::string& text);
    // Ends at `edge` and takes at most `room` pixels: a text wider than that (a figure of
    // nine digits and more in a year block) is printed a point smaller at a time, down to
    // MinFittingPoints, rather than run into its neighbour. The font is the same afterwards.
    void TextRightWithin(int edge, int room, const std::string& text);
    static constexpr int MinFittingPoints = 6;
    int TextWidth(const std::string& text) { return m_canvas.textWidth(text); }

    void Down(int lines) { m_y += lines * m_geometry.LineHeight; }
    void DownPixels(int pixels) { m_y += pixels; }
    int Y() const { return m_y; }

    const PageGeometry& Geometry() const { return m_geometry; }
    int PageCounter() const { return m_pageCounter; }
    const ReportIdentity& Identity() const { return m_identity; }

private:
    void drawText(int x, int y, const std::string& text);
    void setFont(const char* name, int points, int style);

    ReportCanvas& m_canvas;
    const ReportIdentity& m_identity;
    HeaderFacts m_facts;
    PageGeometry m_geometry;
    std::int16_t m_pageCounter = 0;
    int m_points = 10; // the Arial font in use
    int m_style = fontstyle::Regular;
    int m_x = 0;
    int m_y = 0;
};

} // namespace pq
