// Payquell: plans the repayment of a household's debts.

#include "gui/app/singleinstance.h"
#include "gui/app/startup.h"
#include "gui/platform/qtplatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    pq::QtPlatform platform;
    pq::StartupOptions options;
    options.instanceFolder = pq::defaultInstanceFolder();
    return pq::runPayquell(platform, options);
}
