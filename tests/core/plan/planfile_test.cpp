// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/planfile.h"
#include "support/filesizelimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pq;
namespace fs = std::filesystem;

namespace {

class PlanFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("payquell-planfile-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    static std::vector<std::uint8_t> bytesOf(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeBytes(const std::string& p, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static PlanRecord samplePlan(long double balance = 1000.0L)
    {
        PlanValues plan;
        ClearPlan(plan, FixedClock({2026, 3, 1}));
        plan.CreditorCount = 1;
        plan.CreditorName[1] = "Visa";
        plan.Apr[1] = 18.0L;
        plan.Balance[1] = balance;
        plan.Payment[1] = 25.0L;
        plan.PaymentCap[1] = 15.0L;
        plan.PayoffRatio[1] = PayoffRatioOf(25.0L, balance);
        plan.CreditorKind[1] = kind::CreditCard;
        PlanRecord r;
        StorePlanRecord(plan, r);
        return r;
    }
    std::size_t filesInDir() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
};

} // namespace

TEST_F(PlanFile, WrittenPlanIs1916BytesWithTheTag)
{
    const std::string p = path("plan.PQL");
    WritePlanFile(p, samplePlan());
    const auto bytes = bytesOf(p);
    ASSERT_EQ(bytes.size(), 1916u);
    EXPECT_EQ(std::memcmp(&bytes[11], "PQL", 3), 0);
    EXPECT_TRUE(CheckPlanFile(p));
    EXPECT_EQ(filesInDir(), 1u) << "no temporary file may be left behind";

    // Writing twice gives identical files.
    const std::string q = path("again.PQL");
    WritePlanFile(q, samplePlan());
    EXPECT_EQ(bytesOf(q), bytes);
}

TEST_F(PlanFile, ReadingAndWritingBackReproducesEveryByte)
{
    std::vector<std::uint8_t> foreign(1916);
    for (std::size_t i = 0; i < foreign.size(); ++i)
        foreign[i] = static_cast<std::uint8_t>((i * 131 + 7) & 0xFF);
    foreign[0] = 9;
    foreign[1] = 0;
    foreign[8] = 0;
    foreign[9] = 3;
    foreign[10] = 0;
    std::memcpy(&foreign[11], "PQL", 3);
    for (std::size_t i = 0; i < 30; ++i) {
        foreign[14 + i * 13] = 5;
        foreign[1304 + i] = 1;
    }
    for (std::size_t t = 0; t < 6; ++t)
        foreign[1334 + t * 61] = 60;
    foreign[1700] = 1;
    foreign[1703] = 3;
    const std::string in = path("foreign.PQL");
    writeBytes(in, foreign);

    ASSERT_TRUE(CheckPlanFile(in));
    PlanRecord record;
    ReadPlanFile(in, record);
    PlanValues plan;
    LoadPlanRecord(record, plan);
    StorePlanRecord(plan, record);
    const std::string out = path("out.PQL");
    WritePlanFile(out, record);
    EXPECT_EQ(bytesOf(out), foreign);
}

TEST_F(PlanFile, CheckRefusesWrongSizesAndTags)
{
    std::vector<std::uint8_t> good(1916, 0);
    std::memcpy(&good[11], "PQL", 3);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool valid;
    };
    auto withTag = [&](const char* tag) {
        auto b = good;
        std::memcpy(&b[11], tag, 3);
        return b;
    };
    auto sized = [&](std::size_t n) {
        auto b = good;
        b.resize(n, 0);
        return b;
    };
    const Case cases[] = {
        {"1916 bytes, count 0, tag", good, true},  {"1915 bytes", sized(1915), false},
        {"1917 bytes", sized(1917), false},        {"empty", {}, false},
        {"lower-case tag", withTag("pql"), false}, {"P, Q and a space", withTag("PQ "), false},
    };
    for (const auto& c : cases) {
        const std::string p = path("check.PQL");
        writeBytes(p, c.bytes);
        EXPECT_EQ(CheckPlanFile(p), c.valid) << c.what;
        const std::optional<PlanRecord> read = ReadCheckedPlanFile(p);
        ASSERT_EQ(read.has_value(), c.valid) << c.what;
        if (read) {
            EXPECT_TRUE(std::equal(read->Bytes.begin(), read->Bytes.end(), c.bytes.begin(), c.bytes.end()));
        }
    }

    // An empty list with a correct tag reads as an empty plan.
    writeBytes(path("empty.PQL"), good);
    PlanRecord r;
    ReadPlanFile(path("empty.PQL"), r);
    PlanValues plan;
    LoadPlanRecord(r, plan);
    EXPECT_EQ(plan.CreditorCount, 0);
}

TEST_F(PlanFile, MissingFilesAndFoldersAreReportedWithTheSystemsMessage)
{
    try {
        CheckPlanFile(path("absent.PQL"));
        FAIL() << "no error for a missing file";
    } catch (const PlanFileError& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    EXPECT_THROW(CheckPlanFile(m_dir.string()), PlanFileError);
    PlanRecord r;
    EXPECT_THROW(ReadPlanFile(path("absent.PQL"), r), PlanFileError);
    EXPECT_THROW(WritePlanFile(path("no/such/folder/plan.PQL"), samplePlan()), PlanFileError);
    EXPECT_THROW(WritePlanFile(m_dir.string(), samplePlan()), PlanFileError);
}

// A write that fails half-way (here the file-size limit stops it after 100 bytes) leaves the
// previous plan file byte for byte as it was and no temporary file behind.
TEST_F(PlanFile, FailedWriteLeavesTheOldFileUntouched)
{
    const std::string p = path("plan.PQL");
    WritePlanFile(p, samplePlan(1000.0L));
    const auto before = bytesOf(p);

    bool threw = false;
    {
        const ScopedFileSizeLimit limit(100);
        try {
            WritePlanFile(p, samplePlan(2000.0L));
        } catch (const PlanFileError&) {
            threw = true;
        }
    }

    EXPECT_TRUE(threw);
    EXPECT_EQ(bytesOf(p), before);
    EXPECT_EQ(filesInDir(), 1u);
}

// Saving into a folder the user may not write to: the error is reported and the file kept.
// Root may write anywhere, so the write runs in a child that gives up root first.
TEST_F(PlanFile, WriteIntoReadOnlyFolderFailsAndKeepsTheFile)
{
    const std::string p = path("plan.PQL");
    WritePlanFile(p, samplePlan(1000.0L));
    const auto before = bytesOf(p);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(m_dir.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
    }
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        try {
            WritePlanFile(p, samplePlan(2000.0L));
        } catch (const PlanFileError& e) {
            ::_exit(std::strstr(e.what(), "Permission denied") ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error reported, 2: wrong message, 3: setuid failed";
    EXPECT_EQ(bytesOf(p), before);
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(PlanFile, WritingKeepsTheModeOfTheFileItReplaces)
{
    const std::string p = path("plan.PQL");
    WritePlanFile(p, samplePlan());
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
    WritePlanFile(p, samplePlan(5.0L));
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

namespace {

// Answers for a second user: the owner of the paths named here is the one given, whatever
// the file system says (the test cannot make files that belong to someone else).
class OtherUsersFiles : public FileOwners {
public:
    std::map<std::string, unsigned> owner;
    unsigned ownerOf(const std::string& path, unsigned statusOwner) const override
    {
        const auto it = owner.find(path);
        return it == owner.end() ? statusOwner : it->second;
    }
};

constexpr unsigned OtherUser = 4242;

// Makes a listening socket at `path`; the descriptor stays open for the test's lifetime.
void makeSocket(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
}

std::vector<std::string> hiddenFilesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().front() == '.')
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A name that is not a regular file is no plan, and says so at once: a pipe must not make the
// check wait for a writer, a device must not be read.
TEST_F(PlanFile, ThingsThatAreNotRegularFilesAreNoPlansAndAnsweredAtOnce)
{
    ASSERT_EQ(::mkfifo(path("pipe.PQL").c_str(), 0600), 0);
    makeSocket(path("socket.PQL"));
    fs::create_symlink(path("pipe.PQL"), path("link-to-pipe.PQL"));
    const std::vector<std::string> notRegular = {path("pipe.PQL"), path("socket.PQL"),
                                                 path("link-to-pipe.PQL"), "/dev/zero"};
    for (const std::string& p : notRegular) {
        auto checked = std::async(std::launch::async, [p] { return CheckPlanFile(p); });
        if (checked.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            // Give the blocked open its writer so the test can end.
            const int writer = ::open(path("pipe.PQL").c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            checked.wait();
            ADD_FAILURE() << p << ": the check waited";
            continue;
        }
        EXPECT_FALSE(checked.get()) << p;
        PlanRecord record;
        EXPECT_THROW(ReadPlanFile(p, record), PlanFileError) << p;
    }
}

// A save never puts a plan in the place of a pipe, a socket or a device, nor creates a file at
// the end of a link that leads nowhere; the message says why and nothing changes.
TEST_F(PlanFile, SavingOntoWhatIsNoRegularFileIsRefused)
{
    ASSERT_EQ(::mkfifo(path("pipe.PQL").c_str(), 0600), 0);
    makeSocket(path("socket.PQL"));
    fs::create_symlink(path("pipe.PQL"), path("link-to-pipe.PQL"));
    fs::create_symlink(path("gone.PQL"), path("dangling.PQL"));
    struct Case {
        std::string name;
        const char* message;
    };
    const Case cases[] = {
        {"pipe.PQL", "Not a plain file (a device, a pipe or a socket); no plan is saved in its place"},
        {"socket.PQL", "Not a plain file (a device, a pipe or a socket); no plan is saved in its place"},
        {"link-to-pipe.PQL",
         "Not a plain file (a device, a pipe or a socket); no plan is saved in its place"},
        {"dangling.PQL", "The symbolic link leads to no file; no plan is saved through it"},
    };
    for (const Case& c : cases) {
        try {
            WritePlanFile(path(c.name), samplePlan());
            ADD_FAILURE() << c.name << ": saved";
        } catch (const PlanFileError& e) {
            EXPECT_EQ(std::string(e.what()), path(c.name) + ": " + c.message);
        }
    }
    EXPECT_TRUE(fs::is_fifo(path("pipe.PQL")));
    EXPECT_TRUE(fs::is_socket(path("socket.PQL")));
    EXPECT_TRUE(fs::is_symlink(path("dangling.PQL")));
    EXPECT_FALSE(fs::exists(path("gone.PQL")));
    EXPECT_EQ(filesInDir(), 4u) << "no temporary file may be left behind";
}

// The file a save replaces may have been a program's: its set-user-ID and set-group-ID bits
// stay behind. Its owner and group stay when the process may keep them (root saving a
// user's plan gives it back to the user).
TEST_F(PlanFile, AReplacedFileKeepsOwnerAndGroupButNoSetIdBits)
{
    const std::string p = path("plan.PQL");
    WritePlanFile(p, samplePlan());
    ASSERT_EQ(::chmod(p.c_str(), 06750), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(p.c_str(), &before), 0);

    WritePlanFile(p, samplePlan(5.0L));
    struct stat after {};
    ASSERT_EQ(::stat(p.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0750u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

// A save that was cut off (here by the file-size signal at its default, which ends the process
// half-way through the write) leaves its hidden temporary file; the next save of that plan
// removes it and every other leftover of the plan's earlier saves that belongs to the user,
// but nothing else.
TEST_F(PlanFile, TheNextSaveRemovesTheLeftoversOfInterruptedSaves)
{
    const std::string p = path("plan.PQL");
    WritePlanFile(p, samplePlan(1000.0L));
    const auto before = bytesOf(p);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit tiny{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        WritePlanFile(p, samplePlan(2000.0L));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(bytesOf(p), before);
    const std::vector<std::string> cutOff = hiddenFilesIn(m_dir);
    ASSERT_EQ(cutOff.size(), 1u);
    EXPECT_EQ(cutOff[0].rfind(".plan.PQL.", 0), 0u) << cutOff[0];
    EXPECT_TRUE(cutOff[0].ends_with(".saving")) << cutOff[0];

    auto leave = [&](const std::string& name, std::size_t size) {
        writeBytes(path(name), std::vector<std::uint8_t>(size, 'x'));
    };
    leave(".plan.PQL.a1B2c3.saving", 1916); // the user's: removed
    leave(".plan.PQL.d4E5f6.saving", 0);    // the user's, cut off before a byte: removed
    leave(".plan.PQL.Other1.saving", 100);  // another user's: kept
    leave(".plan.PQL.Locked.saving", 100);  // a save running now: kept
    leave(".plan.PQL.backup", 100);         // not named as a temporary file: kept
    leave(".plan.PQL.Large1.saving", 1917); // larger than a plan, not one of ours: kept
    leave(".other.PQL.g7H8i9.saving", 100); // another plan's: kept
    leave("plan.PQL.j1K2l3", 100);          // visible: kept
    const int running = ::open(path(".plan.PQL.Locked.saving").c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    OtherUsersFiles owners;
    owners.owner[path(".plan.PQL.Other1.saving")] = OtherUser;

    WritePlanFile(p, samplePlan(3000.0L), owners);
    ::close(running);
    EXPECT_EQ(bytesOf(p), bytesOf([&] {
                  WritePlanFile(path("expected.PQL"), samplePlan(3000.0L));
                  return path("expected.PQL");
              }()));
    EXPECT_EQ(
        hiddenFilesIn(m_dir),
        (std::vector<std::string>{".other.PQL.g7H8i9.saving", ".plan.PQL.Large1.saving",
                                  ".plan.PQL.Locked.saving", ".plan.PQL.Other1.saving", ".plan.PQL.backup"}));
    EXPECT_TRUE(fs::exists(path("plan.PQL.j1K2l3")));
}

// In a folder everyone may write to and whose sticky bit keeps each user's files their own
// (/tmp), a symbolic link is followed only when it belongs to the user or to the folder's
// owner, as the kernel's protected-symlinks rule does: another user could have placed it to
// make the save overwrite one of the user's files. The other user is played by answering
// the owner checks (see OtherUsersFiles).
TEST_F(PlanFile, ALinkAnotherUserPlacedInASharedFolderIsNotFollowed)
{
    struct Case {
        const char* what;
        fs::perms folderMode;
        bool linkIsOthers;
        bool folderIsOthers;
        bool followed;
    };
    const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
    const Case cases[] = {
        {"another user's link in a shared sticky folder", shared, true, false, false},
        {"the user's own link there", shared, false, false, true},
        {"a link of the folder's owner", shared, true, true, true},
        {"another user's link, folder not sticky", fs::perms::all, true, false, true},
        {"another user's link, sticky folder only the owner writes",
         fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read | fs::perms::others_exec |
             fs::perms::sticky_bit,
         true, false, true},
    };
    const std::string notes = path("notes.txt");
    const std::string folder = path("shared");
    const std::string link = folder + "/plan.PQL";
    fs::create_directory(folder);
    fs::create_symlink(notes, link);
    for (const Case& c : cases) {
        writeBytes(notes, {'m', 'y', ' ', 'n', 'o', 't', 'e', 's'});
        fs::permissions(folder, c.folderMode);
        OtherUsersFiles owners;
        if (c.linkIsOthers)
            owners.owner[link] = OtherUser;
        if (c.folderIsOthers)
            owners.owner[folder] = OtherUser;
        try {
            WritePlanFile(link, samplePlan(), owners);
            EXPECT_TRUE(c.followed) << c.what << ": the link was followed";
            EXPECT_EQ(bytesOf(notes).size(), 1916u) << c.what;
        } catch (const PlanFileError& e) {
            EXPECT_FALSE(c.followed) << c.what << ": " << e.what();
            EXPECT_EQ(std::string(e.what()), link + ": The symbolic link was placed in this shared folder by "
                                                    "another user; it is not followed");
            EXPECT_EQ(bytesOf(notes), (std::vector<std::uint8_t>{'m', 'y', ' ', 'n', 'o', 't', 'e', 's'}))
                << c.what;
        }
        EXPECT_TRUE(fs::is_symlink(link)) << c.what;
        EXPECT_TRUE(hiddenFilesIn(folder).empty() && hiddenFilesIn(m_dir).empty()) << c.what;
    }
}
