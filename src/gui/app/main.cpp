// Payquell: plans the repayment of a household's debts.

#include "gui/app/singleinstance.h"
#include "gui/app/startup.h"
#include "gui/platform/qtplatform.h"

#include <QApplication>
#include <QCommandLineParser>

#include <csignal>

int main(int argc, char* argv[])
{
    // A limit on file sizes (ulimit -f) then fails a save with "File too large", shown as any
    // failed save with the plan kept on screen, instead of ending the program and losing it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("1.1"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plans the repayment of a household's debts."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("plan"), QStringLiteral("A plan file (.PQL) to open."),
                                 QStringLiteral("[PLAN.PQL]"));
    parser.process(app);
    if (parser.positionalArguments().size() > 1)
        parser.showHelp(2);

    pq::QtPlatform platform;
    pq::StartupOptions options;
    options.instanceFolder = pq::defaultInstanceFolder();
    if (!parser.positionalArguments().isEmpty())
        options.planPath = parser.positionalArguments().constFirst();
    return pq::runPayquell(platform, options);
}
