// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs payquell-cli (or another program) as a process on plan files written by the test, in
// a folder of the test's own.

#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "support/testplan.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace pq::testing {

namespace fs = std::filesystem;

struct CliResult {
    int status = -1;
    std::string out, err;
};

inline std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("payquell-cli-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string writePlan(const std::string& name, const PlanValues& plan)
    {
        const fs::path path = m_dir / name;
        WritePlanFile(path.string(), pq::testing::recordOf(plan));
        return path.string();
    }

    std::string writeBytes(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Runs payquell-cli; its stdout and stderr are read back whole.
    CliResult run(std::vector<std::string> args, rlim_t fileSizeLimit = RLIM_INFINITY)
    {
        return runProgram(PAYQUELL_CLI, std::move(args), fileSizeLimit);
    }

    // Runs any program (looked up on the PATH) with the test's environment. The program
    // starts with every signal at its default action and, when given, a limit on the size
    // of the files it writes.
    CliResult runProgram(const std::string& program, std::vector<std::string> args,
                         rlim_t fileSizeLimit = RLIM_INFINITY)
    {
        const fs::path outPath = m_dir / "stdout.txt";
        const fs::path errPath = m_dir / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        // The child inherits the limit; this process writes nothing while it is set.
        rlimit unlimited{};
        ::getrlimit(RLIMIT_FSIZE, &unlimited);
        rlimit limited = unlimited;
        limited.rlim_cur = fileSizeLimit;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        posix_spawnattr_destroy(&attributes);
        CliResult r;
        if (spawned == 0) {
            int wstatus = 0;
            ::waitpid(pid, &wstatus, 0);
            r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        r.out = slurp(outPath);
        r.err = slurp(errPath);
        return r;
    }

    fs::path m_dir;
};

} // namespace pq::testing
