// Payquell: plans the repayment of a household's debts.

#include "gui/app/singleinstance.h"
#include "gui/app/startup.h"
#include "gui/platform/qtplatform.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    // A limit on file sizes (ulimit -f) then fails a save with "File too large", shown as any
    // failed save with the plan kept on screen, instead of ending the program and losing it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    pq::QtPlatform platform;
    pq::StartupOptions options;
    options.instanceFolder = pq::defaultInstanceFolder();
    return pq::runPayquell(platform, options);
}
