// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface a printed report is laid out on: text only, at device positions.
// The desktop program draws on a printer or a PDF file through Qt; tests record the calls.
// Texts are Windows-1252 bytes, as the plan stores them.

#include <string>

namespace pq {

enum class PageOrientation { Portrait, Landscape };

namespace fontstyle {
constexpr int Regular = 0;
constexpr int Bold = 1;
constexpr int Italic = 2;
constexpr int Underline = 4;
} // namespace fontstyle

struct ReportFont {
    std::string name = "Arial";
    int pointSize = 10;
    int style = fontstyle::Regular;
    int pixelsPerInch = 96; // point sizes are true on paper when this is the vertical resolution
};

class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;

    virtual void setOrientation(PageOrientation orientation) = 0;
    virtual void setJobTitle(const std::string& title) = 0;
    virtual void beginJob() = 0;
    virtual void endJob() = 0;
    virtual void newPage() = 0;
    virtual bool aborted() const = 0;
    // The file the last job that ended was written to, as the file system spells its path;
    // "" when the jobs go to a printer.
    virtual std::string writtenFile() const { return {}; }

    // The printable area in device pixels, and the logical pixels per inch.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int resolutionX() const = 0;
    virtual int resolutionY() const = 0;

    virtual void setFont(const ReportFont& font) = 0;
    virtual int textWidth(const std::string& text) = 0;
    virtual void textOut(int x, int y, const std::string& text) = 0;
};

} // namespace pq
