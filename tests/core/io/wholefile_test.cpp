// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of whole files: the refusals of plan saves hold for every file (their
// message says what is not done), a report's leftovers are cleaned up whatever their size,
// and a file is recognised under a second name.

#include "core/io/wholefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace pq;
namespace fs = std::filesystem;

namespace {

// Owner id that OtherUsersFiles reports for the paths the test marks as placed by another user;
// the writer compares it with the owner the file system gives.
constexpr unsigned OtherUser = 4242;

// Answers for another user where the test says so.
class OtherUsersFiles : public FileOwners {
public:
    // Returns the owner from the map when the path is listed and otherwise the owner taken from
    // the file's status, so unlisted paths keep their real owner; the lookup is by exact string,
    // so a key must be spelled as the writer passes it.
    unsigned ownerOf(const std::string& path, unsigned statusOwner) const override
    {
        const auto it = owner.find(path);
        return it == owner.end() ? statusOwner : it->second;
    }
    std::map<std::string, unsigned> owner;
};

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name holds the process id and the test's name, so parallel runs and different tests
        // never share a folder; remove_all first clears what an interrupted earlier run left
        // behind.
        m_dir = fs::temp_directory_path() / ("payquell-wholefile-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    // Reads the bytes in binary mode; a missing file gives an empty string, since the stream fails
    // at once and the iterator range is empty.
    static std::string contents(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts only the names directly in m_dir, not those in subfolders, so the before-and-after
    // check sees files created at the top level.
    std::size_t entries() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
};

TEST_F(WholeFile, RefusedTargetsAreLeftAloneAndTheMessageSaysWhatIsNotDone)
{
    WholeFileRules rules;
    // This text is appended to the refusal messages; for example, it becomes "...; no report is
    // written in its place" for a pipe.
    rules.notDone = "no report is written";
    const std::string victim = path("victim.txt");
    std::ofstream(victim) << "mine";
    // ASSERT because without the pipe its case would fail for an unrelated reason.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // The link's target does not exist; the test later checks that no write created it.
    fs::create_symlink(path("nothing-here"), path("dangling"));
    fs::create_directory(path("folder"));
    fs::create_directory(path("shared"));
    // All permissions plus the sticky bit make "shared" a folder that anyone may write into, the
    // kind in which another user's links are refused.
    fs::permissions(path("shared"), fs::perms::all | fs::perms::sticky_bit);
    // A link in the shared folder that leads to victim; it is marked as another user's below, so
    // writing through it must leave "mine" in victim.
    fs::create_symlink(victim, path("shared/report.pdf"));
    // Another user's links to folders, in the shared folder: the target's folder, or a folder
    // further on the way, or a link that leads to one of those.
    fs::create_directories(path("elsewhere/sub"));
    fs::create_symlink(path("elsewhere"), path("shared/d"));
    // A relative target, resolved from m_dir, so "via" leads to elsewhere/sub only through the
    // other user's link shared/d.
    fs::create_symlink("shared/d/sub", path("via"));
    OtherUsersFiles owners;
    owners.owner[path("shared/report.pdf")] = OtherUser;
    owners.owner[path("shared/d")] = OtherUser;

    struct Case {
        std::string target, message;
    };
    // Each refusal is expected as "<target>: <message>"; the empty target gives the plain system
    // text.
    const Case cases[] = {
        {path("pipe"), "Not a plain file (a device, a pipe or a socket); no report is written in its place"},
        {"/dev/null", "Not a plain file (a device, a pipe or a socket); no report is written in its place"},
        {path("dangling"), "The symbolic link leads to no file; no report is written through it"},
        {path("folder"), "Is a directory"},
        {path("folder/"), "Is a directory"},
        {path("shared/report.pdf"),
         "The symbolic link was placed in this shared folder by another user; it is not followed"},
        {path("shared/d/report.pdf"),
         "The symbolic link was placed in this shared folder by another user; it is not followed"},
        {path("shared/d/sub/report.pdf"),
         "The symbolic link was placed in this shared folder by another user; it is not followed"},
        {path("via/report.pdf"),
         "The symbolic link was placed in this shared folder by another user; it is not followed"},
        {"", "No such file or directory"},
    };
    const std::size_t before = entries();
    for (const Case& c : cases) {
        // The check alone and the real write must both refuse, with the same message.
        for (const bool write : {false, true}) {
            try {
                if (write)
                    WriteFileWhole(c.target, "%PDF-1.4", owners, rules);
                else
                    CheckWriteTarget(c.target, owners, rules);
                // Reached only when neither call threw.
                ADD_FAILURE() << c.target << " was taken";
            } catch (const FileWriteError& e) {
                EXPECT_EQ(std::string(e.what()), c.target + ": " + c.message);
            }
        }
    }
    EXPECT_EQ(entries(), before) << "nothing was created";
    EXPECT_FALSE(fs::exists(path("nothing-here")));
    EXPECT_EQ(contents(victim), "mine");
    EXPECT_TRUE(fs::is_fifo(path("pipe")));
    // elsewhere/sub stays empty, so nothing was written through shared/d.
    EXPECT_TRUE(fs::is_empty(path("elsewhere/sub")));

    // The user's own links there are followed, and stay links.
    owners.owner.clear();
    // With the map empty, each path reports its real owner, the user running the test, so via and
    // shared/d now lead through to elsewhere/sub.
    WriteFileWhole(path("via/report.pdf"), "%PDF-1.4", owners, rules);
    EXPECT_EQ(contents(path("elsewhere/sub/report.pdf")), "%PDF-1.4");
    WriteFileWhole(path("shared/report.pdf"), "%PDF-1.4", owners, rules);
    EXPECT_EQ(contents(victim), "%PDF-1.4");
    // The write went through the link to victim and did not replace the link with a plain file.
    EXPECT_TRUE(fs::is_symlink(path("shared/report.pdf")));
}

TEST_F(WholeFile, LeftoversOfInterruptedWritesGoWithinTheRulesSize)
{
    const std::string target = path("report.pdf");
    // Shaped so that the writer takes it for the remains of an earlier save of report.pdf.
    const std::string leftover = path(".report.pdf.Ab12Cd.saving");
    // Two passes: the default limit, which the test expects to cover the 5000-byte leftover so
    // that it is removed, and 1916, below 5000, so that it is kept.
    for (const auto& [most, removed] :
         {std::pair<std::uint64_t, bool>{WholeFileRules{}.mostLeftoverBytes, true},
          std::pair<std::uint64_t, bool>{1916, false}}) {
        // Recreated on each pass, because the first pass removes it.
        std::ofstream(leftover) << std::string(5000, 'x');
        WholeFileRules rules;
        rules.mostLeftoverBytes = most;
        WriteFileWhole(target, "whole", FileOwners(), rules);
        EXPECT_EQ(contents(target), "whole");
        // The leftover must exist exactly when it was not to be removed; the limit is printed on
        // failure.
        EXPECT_EQ(fs::exists(leftover), !removed) << most;
    }
}

TEST_F(WholeFile, AFileIsKnownUnderAnyOfItsNames)
{
    const std::string plan = path("plan.pql");
    std::ofstream(plan) << "plan";
    std::ofstream(path("other.pql")) << "plan";
    fs::create_symlink(plan, path("link.pdf"));
    // A hard link is a second name for the same file, not a link that is resolved.
    fs::create_hard_link(plan, path("second.pdf"));
    EXPECT_TRUE(IsSameFile(plan, plan));
    EXPECT_TRUE(IsSameFile(path("link.pdf"), plan));
    EXPECT_TRUE(IsSameFile(path("second.pdf"), plan));
    // A spelling with "./" in it must still name the same file.
    EXPECT_TRUE(IsSameFile(path("./plan.pql"), plan));
    // Equal contents do not make the same file; identity is what is compared.
    EXPECT_FALSE(IsSameFile(path("other.pql"), plan));
    // A name with no file behind it gives false rather than an error.
    EXPECT_FALSE(IsSameFile(path("new.pdf"), plan));
}

} // namespace
