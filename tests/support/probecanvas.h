// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A printer that lets a window test look at the window each time a job begins; the calls go
// on to a recording canvas.

#include "support/recordingcanvas.h"

#include <functional>
#include <memory>

namespace pq {

class ProbeCanvas final : public ReportCanvas {
public:
    ProbeCanvas(std::unique_ptr<RecordingCanvas> inner, std::function<void()> duringJob)
        : m_inner(std::move(inner)), m_duringJob(std::move(duringJob))
    {
    }
    void setOrientation(PageOrientation o) override { m_inner->setOrientation(o); }
    void setJobTitle(const std::string& t) override { m_inner->setJobTitle(t); }
    void beginJob() override
    {
        m_duringJob();
        m_inner->beginJob();
    }
    void endJob() override { m_inner->endJob(); }
    void newPage() override { m_inner->newPage(); }
    bool aborted() const override { return m_inner->aborted(); }
    int pageWidth() const override { return m_inner->pageWidth(); }
    int pageHeight() const override { return m_inner->pageHeight(); }
    int resolutionX() const override { return m_inner->resolutionX(); }
    int resolutionY() const override { return m_inner->resolutionY(); }
    void setFont(const ReportFont& f) override { m_inner->setFont(f); }
    int textWidth(const std::string& t) override { return m_inner->textWidth(t); }
    void textOut(int x, int y, const std::string& t) override { m_inner->textOut(x, y, t); }

private:
    std::unique_ptr<RecordingCanvas> m_inner;
    std::function<void()> m_duringJob;
};

} // namespace pq
