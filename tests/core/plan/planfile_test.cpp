#include "core/plan/planrecord.h"
#include "support/filesizelimit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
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
        WorkingPlan plan;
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
    for (int i = 0; i < 30; ++i) {
        foreign[14 + i * 13] = 5;
        foreign[1304 + i] = 1;
    }
    for (int t = 0; t < 6; ++t)
        foreign[1334 + t * 61] = 60;
    foreign[1700] = 1;
    foreign[1703] = 3;
    const std::string in = path("foreign.PQL");
    writeBytes(in, foreign);

    ASSERT_TRUE(CheckPlanFile(in));
    PlanRecord record;
    ReadPlanFile(in, record);
    WorkingPlan plan;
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
    }

    // An empty list with a correct tag reads as an empty plan.
    writeBytes(path("empty.PQL"), good);
    PlanRecord r;
    ReadPlanFile(path("empty.PQL"), r);
    WorkingPlan plan;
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
