// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program run as a process of its own, for the tests of its start and of plan
// files handed between copies. A test target that includes this defines PAYQUELL_EXE, the
// program's path.

#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "support/testplan.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <string>

namespace pq::testing {

// One start of the program, its diagnostics (standard error) collected as they come; killed
// at the end of the test if it still runs.
class Copy {
public:
    explicit Copy(const QProcessEnvironment& environment, const QStringList& arguments = {},
                  const QString& workingFolder = {}, const QString& program = QStringLiteral(PAYQUELL_EXE))
    {
        m_process.setProcessEnvironment(environment);
        if (!workingFolder.isEmpty())
            m_process.setWorkingDirectory(workingFolder);
        QObject::connect(&m_process, &QProcess::readyReadStandardError,
                         [this] { m_log += QString::fromUtf8(m_process.readAllStandardError()); });
        m_process.start(program, arguments);
    }
    ~Copy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    QProcess& process() { return m_process; }
    const QString& log() const { return m_log; }
    // Whether the text shows up in the diagnostics within the time.
    bool waitForLog(const QString& text, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_log.contains(text) && waited.elapsed() < timeoutMs)
            QTest::qWait(20);
        return m_log.contains(text);
    }

private:
    QProcess m_process;
    QString m_log;
};

// A plan file of `creditors` creditors (C1, C2, ...) at `path`; the path.
inline QString writeCreditorsPlan(const QString& path, int creditors)
{
    PlanValues plan = emptyPlan();
    for (int i = 1; i <= creditors; ++i)
        addCreditor(plan, "C" + std::to_string(i), 10, 1000.0L * i, 50, 15);
    WritePlanFile(path.toStdString(), recordOf(plan));
    return path;
}

} // namespace pq::testing
