// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/scheduleexport.h"

#include "core/io/wholefile.h"
#include "core/reduction/scenarios.h"
#include "core/reduction/schedulecsv.h"
#include "gui/platform/platform.h"

#include <QDir>
#include <QFile>

#include <optional>
#include <string>

namespace pq {

using namespace Qt::Literals::StringLiterals;

void ExportScheduleCsv(Platform& platform, QWidget* parent, const ReductionEngine& engine,
                       const QString& planFileTitle)
{
    FileDialogRequest request;
    request.title = u"Export Payments & Balances"_s;
    request.filter = u"CSV files [*.csv]|*.csv"_s;
    request.defaultExtension = u"csv"_s;
    request.confirmOverwrite = true;
    QString base = planFileTitle;
    if (base.endsWith(u".pql"_s, Qt::CaseInsensitive))
        base.chop(4);
    request.initialPath = (base.isEmpty() ? u"schedule"_s : base) + u".csv"_s;
    const std::optional<QString> path = platform.saveFileName(parent, request);
    if (!path || path->isEmpty())
        return;

    // Written whole or not at all: the file appears under its name only once every byte is
    // in, and a pipe, a device, a dangling link or a link another user planted in a shared
    // folder is refused.
    const std::string csv = ScheduleCsv(engine.Plan(), engine.Schedule());
    const std::string target = QFile::encodeName(*path).toStdString();
    WholeFileRules rules;
    rules.notDone = "nothing is exported";
    try {
        WriteFileWhole(target, csv, FileOwners(), rules);
    } catch (const FileWriteError& e) {
        const std::string message = e.what(); // "path: reason": the reason under the path
        const std::string reason = message.compare(0, target.size() + 2, target + ": ") == 0
                                       ? message.substr(target.size() + 2)
                                       : message;
        platform.beep();
        platform.messageBox(parent,
                            QDir::toNativeSeparators(*path) + u"\n"_s + QString::fromLocal8Bit(reason),
                            MessageKind::Error, MessageButtons::Ok);
    }
}

} // namespace pq
