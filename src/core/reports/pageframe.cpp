// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/pageframe.h"

#include "core/number/rounding.h"

#include <stdexcept>

namespace pq {

namespace {

// Nearest integer of a product or quotient, halves to the even neighbour.
int nearest(long double value)
{
    // roundHalfEven decides the half cases, so 247.5 becomes 248 and 246.5 becomes 246.
    return static_cast<int>(roundHalfEven(value));
}

// IdentityOf indexes this table by a ReportKind's numeric value, so the rows must stay in the
// enum's order: the sixth row belongs to ReportKind::OrderComparison.
const ReportIdentity kIdentities[] = {
    {"Payquell - Payment Schedule", "Monthly Payment Schedule", "Printing Payment Schedule",
     PageOrientation::Landscape, 14, 48, HeaderVariant::A},
    {"Payquell - Balance Report", "Monthly Balance Report", "Printing Balance Report",
     PageOrientation::Landscape, 14, 48, HeaderVariant::A},
    {"Payquell - Summary Report", "Payoff Summary Report", "Printing Summary Report",
     PageOrientation::Portrait, 8, 60, HeaderVariant::B},
    {"Payquell - Debt Reduction Report", "Debt Reduction Report", "Printing Debt Reduction Report",
     PageOrientation::Portrait, 14, 60, HeaderVariant::C},
    {"Payquell - Individual Debt Analysis", "Individual Debt Analysis Report",
     "Printing Individual Debt Analysis", PageOrientation::Portrait, 14, 60, HeaderVariant::C},
    {"Payquell - Order Comparison", "Order Comparison Report", "Printing Order Comparison",
     PageOrientation::Portrait, 14, 60, HeaderVariant::C},
    {"Payquell - Balance Chart", "Balance Chart", "Printing Balance Chart", PageOrientation::Landscape, 14,
     48, HeaderVariant::A},
    {"Payquell - Progress Report", "Progress Report", "Printing Progress Report", PageOrientation::Portrait,
     14, 60, HeaderVariant::C},
};

void requireUsablePage(int width, int height, int resolutionX, int resolutionY)
{
    // A printer that reports no page or no resolution cannot be laid out on; say so rather
    // than divide by zero.
    if (width <= 0 || height <= 0 || resolutionX <= 0 || resolutionY <= 0)
        throw std::runtime_error("The printer reports no usable page size or resolution.");
}

} // namespace

const ReportIdentity& IdentityOf(ReportKind report)
{
    // report must be one of the eight ReportKind enumerators, which match the table's eight rows.
    return kIdentities[static_cast<int>(report)];
}

std::string ReportStrategyName(std::uint8_t strategy)
{
    switch (strategy) {
    case 0: return "Annual Percentage Rate";
    case 1: return "Quick Elimination";
    default: return "Custom";
    }
}

std::string ReportPledgeText(long double pledge)
{
    return std::to_string(wholeDollars(pledge));
}

PageGeometry LandscapeGeometry(int width, int height, int resolutionX, int resolutionY)
{
    requireUsablePage(width, height, resolutionX, resolutionY);
    PageGeometry g;
    g.Width = width;
    g.Height = height;
    g.ResolutionX = resolutionX;
    g.ResolutionY = resolutionY;
    // Tenth comes from the vertical resolution alone and is truncated: 300 pixels per inch gives
    // 30.
    g.Tenth = resolutionY / 10;
    g.Left = nearest(width * 0.075L);
    // Worked case: a 3000 by 2400 page at 300 by 300 pixels per inch is whole inches both ways.
    // That gives Left 225, Right nearest(3000 × 0.955) = 2865, Top 6 × 30 = 180 and Bottom 2400 −
    // 60 = 2340. A fractional page takes Right at 0.98 instead, with margins of nine and five
    // tenths.
    const bool fractionalWidth = width % resolutionX != 0;
    g.Right = nearest(width * (fractionalWidth ? 0.98L : 0.955L));
    const bool fractionalHeight = height % resolutionY != 0;
    g.Top = (fractionalHeight ? 9 : 6) * g.Tenth;
    g.Bottom = height - (fractionalHeight ? 5 : 2) * g.Tenth;
    // The landscape grid is fixed at 14 units and 48 lines. In the case above, ColumnUnit is
    // nearest(2640 / 14) = 189 and LineHeight is 2400 / 48 = 50.
    g.ColumnUnit = nearest(static_cast<long double>(g.PrintableWidth()) / 14);
    g.LineHeight = nearest(static_cast<long double>(height) / 48);
    return g;
}

PageGeometry PortraitGeometry(int width, int height, int resolutionX, int resolutionY, int units)
{
    requireUsablePage(width, height, resolutionX, resolutionY);
    PageGeometry g;
    g.Width = width;
    g.Height = height;
    g.ResolutionX = resolutionX;
    g.ResolutionY = resolutionY;
    g.Tenth = resolutionY / 10;
    // Portrait margins are fixed fractions of the page: 7.5% left, right and top, and 2.5% at the
    // bottom. Only the column count comes from the caller; the 60 lines are fixed.
    g.Left = nearest(width * 0.075L);
    g.Right = nearest(width * 0.925L);
    g.Top = nearest(height * 0.075L);
    g.Bottom = nearest(height * 0.975L);
    g.ColumnUnit = nearest(static_cast<long double>(g.PrintableWidth()) / units);
    g.LineHeight = nearest(static_cast<long double>(height) / 60);
    return g;
}

// m_identity refers into the static table, so it outlives the frame; the canvas is held by
// reference and must outlive the frame.
ReportFrame::ReportFrame(ReportCanvas& canvas, ReportKind report, HeaderFacts facts)
    : m_canvas(canvas), m_identity(IdentityOf(report)), m_facts(std::move(facts))
{
}

void ReportFrame::Begin()
{
    // The orientation goes to the canvas before its page size and resolution are read, and the
    // geometry is built from those values. A printer reporting zeros throws here, before beginJob
    // is reached.
    m_canvas.setOrientation(m_identity.Orientation);
    m_canvas.setJobTitle(m_identity.JobTitle);
    const int w = m_canvas.pageWidth();
    const int h = m_canvas.pageHeight();
    const int rx = m_canvas.resolutionX();
    const int ry = m_canvas.resolutionY();
    m_geometry = m_identity.Orientation == PageOrientation::Landscape
                     ? LandscapeGeometry(w, h, rx, ry)
                     : PortraitGeometry(w, h, rx, ry, m_identity.Units);
    // A counter of 0 tells PageHeader that the next page is the one beginJob opened, so it must
    // not call newPage.
    m_pageCounter = 0;
    m_x = 0;
    m_y = 0;
    m_canvas.beginJob();
    // This uses SetFont, not setFont, so m_points and m_style start as 10-point regular for
    // TextRightWithin to restore.
    SetFont(10, fontstyle::Regular);
}

void ReportFrame::End()
{
    if (!m_canvas.aborted())
        m_canvas.endJob();
}

void ReportFrame::setFont(const char* name, int points, int style)
{
    ReportFont font;
    font.name = name;
    font.pointSize = points;
    font.style = style;
    // Per ReportFont, point sizes are true on paper when the pixels per inch are the vertical
    // resolution.
    font.pixelsPerInch = m_geometry.ResolutionY;
    m_canvas.setFont(font);
}

void ReportFrame::SetFont(int points, int style)
{
    // The remembered size and style are what TextRightWithin restores after shrinking; the private
    // setFont leaves them alone.
    m_points = points;
    m_style = style;
    setFont("Arial", points, style);
}

void ReportFrame::drawText(int x, int y, const std::string& text)
{
    // Every text call ends here, so once the job reports it was aborted, nothing more reaches the
    // canvas.
    if (!m_canvas.aborted())
        m_canvas.textOut(x, y, text);
}

void ReportFrame::TextAt(int x, const std::string& text)
{
    drawText(x, m_y, text);
}

void ReportFrame::TextRightAt(int edge, const std::string& text)
{
    drawText(edge - m_canvas.textWidth(text), m_y, text);
}

void ReportFrame::TextRightWithin(int edge, int room, const std::string& text)
{
    int width = m_canvas.textWidth(text);
    // A text that fits, or any text once the job is aborted, takes no shrinking and leaves the
    // font untouched.
    if (width <= room || m_canvas.aborted()) {
        drawText(edge - width, m_y, text);
        return;
    }
    const int points = m_points;
    const int style = m_style;
    // Example: room 180 and a 9-point figure 200 wide tries 8, 7 and 6 points and stops at the
    // first size that fits. If even 6 points is wider, it is printed at 6 and reaches left of the
    // room.
    for (int smaller = points - 1; width > room && smaller >= MinFittingPoints; --smaller) {
        setFont("Arial", smaller, style);
        width = m_canvas.textWidth(text);
    }
    drawText(edge - width, m_y, text);
    // The caller's font comes back through SetFont, so m_points and m_style hold the same values
    // as before.
    SetFont(points, style);
}

void ReportFrame::TextCentred(int from, int to, const std::string& text)
{
    // Each term is halved separately: from 100, to 900 and a text 200 wide give 450 − 100 + 50 =
    // 400, so the text spans 400 to 600, centred on 500. Odd values can lose a pixel to integer
    // division.
    drawText(to / 2 - m_canvas.textWidth(text) / 2 + from / 2, m_y, text);
}

void ReportFrame::PageHeader()
{
    // The first page is the one beginJob opened, so only later pages call newPage.
    if (m_pageCounter > 0 && !m_canvas.aborted())
        m_canvas.newPage();
    ++m_pageCounter;
    const PageGeometry& g = m_geometry;
    m_y = g.Top;
    m_x = g.Left;

    // The product, its trademark sign raised a little, the maker's notice right after it.
    SetFont(10, fontstyle::Bold | fontstyle::Italic);
    drawText(g.Left, g.Top, ProductName);
    // m_x follows the product name so the trademark sign and the notice run on after it.
    m_x = g.Left + m_canvas.textWidth(ProductName);
    const std::string trademark(1, TrademarkSymbol);
    // The sign is drawn in the Symbol font, an eighth of a line higher. SetFont then returns to
    // Arial and sets m_points and m_style again.
    setFont("Symbol", 10, fontstyle::Bold | fontstyle::Italic);
    drawText(m_x, g.Top - g.LineHeight / 8, trademark);
    m_x += m_canvas.textWidth(trademark);
    SetFont(10, fontstyle::Bold | fontstyle::Italic);
    drawText(m_x, g.Top, MakerNotice);
    TextRightAt(g.Right, MakerContact);

    const std::string title = m_identity.PageTitle;
    const std::string strategy = "Strategy:  " + m_facts.StrategyName;
    const std::string date = "Date Prepared:  " + m_facts.DatePrepared;
    const std::string pledge = "Pledge Money:  $" + m_facts.PledgeText;
    const std::string page = "Page " + std::to_string(m_pageCounter);
    // After the header, Y stands 3 lines below Top for variant A and 4 lines below for B and C;
    // each report measures its own first line from there.
    switch (m_identity.Header) {
    case HeaderVariant::A:
        Down(2);
        SetFont(9, fontstyle::Bold);
        TextAt(g.Left, strategy);
        SetFont(14, fontstyle::Bold);
        TextCentred(g.Left, g.Right, title);
        SetFont(9, fontstyle::Bold);
        TextRightAt(g.Right, date);
        Down(1);
        m_x = g.Left;
        TextAt(g.Left, pledge);
        TextRightAt(g.Right, page);
        break;
    case HeaderVariant::B:
        Down(2);
        SetFont(14, fontstyle::Bold);
        TextCentred(g.Left, g.Right, title);
        Down(1);
        SetFont(9, fontstyle::Bold);
        TextAt(g.Left, strategy);
        TextRightAt(g.Right, date);
        Down(1);
        TextAt(g.Left, pledge);
        TextRightAt(g.Right, page);
        break;
    case HeaderVariant::C:
        Down(3);
        SetFont(14, fontstyle::Bold);
        TextCentred(g.Left, g.Right, title);
        Down(1);
        SetFont(9, fontstyle::Bold);
        TextRightAt(g.Right, date);
        break;
    }
}

} // namespace pq
