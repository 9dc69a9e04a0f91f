#include "cli/cli.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const pq::SystemClock clock;
    const int status = pq::cli::RunCli(args, std::cout, std::cerr, clock);
    std::cout.flush();
    return status;
}
