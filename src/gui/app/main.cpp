// SPDX-License-Identifier: GPL-3.0-or-later
// Payquell: plans the repayment of a household's debts.

#include "gui/app/singleinstance.h"
#include "gui/app/startup.h"
#include "gui/platform/qtplatform.h"
#include "payquell_version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// The command line: the options every program has, and at most one plan file. The version
// option is our own, so that it prints the licence after the version.
QCommandLineOption describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Plans the repayment of a household's debts.\n") +
                                     QString::fromUtf8(pq::LicenceSummary));
    parser.addHelpOption();
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("plan"), QStringLiteral("A plan file (.PQL) to open."),
                                 QStringLiteral("[PLAN.PQL]"));
    return version;
}

// --help and --version answer without a display.
bool onlyAsksForUsage(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        for (const char* option : {"-h", "--help", "-?", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

// The plan file as the bytes the command line gave (QApplication has taken Qt's own options
// out): decoded and encoded again, a name that is not UTF-8 would name another file or none.
QByteArray planArgument(int argc, char* argv[])
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        QByteArray arg(argv[i]);
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || arg.size() < 2 || !arg.startsWith('-'))
            return arg;
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    // A limit on file sizes (ulimit -f) then fails a save with "File too large", shown as any
    // failed save with the plan kept on screen, instead of ending the program and losing it.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication::setApplicationVersion(QString::fromUtf8(pq::ProgramVersion));
    if (onlyAsksForUsage(argc, argv)) {
        QCoreApplication usage(argc, argv);
        QCommandLineParser parser;
        const QCommandLineOption version = describe(parser);
        parser.process(usage); // --help and a wrong option print and end
        if (parser.isSet(version))
            std::printf("payquell %s\n%s", pq::ProgramVersion, pq::LicenceNotice);
        return 0;
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.payquell.Payquell"));
    QCommandLineParser parser;
    describe(parser);
    parser.process(app);
    if (parser.positionalArguments().size() > 1) {
        std::fputs("payquell: one plan file at most\n", stderr);
        parser.showHelp(2);
    }

    pq::QtPlatform platform;
    pq::StartupOptions options;
    options.instanceFolder = pq::defaultInstanceFolder();
    if (!parser.positionalArguments().isEmpty())
        options.planPath = planArgument(argc, argv);
    return pq::runPayquell(platform, options);
}
