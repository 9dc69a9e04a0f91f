// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/planfile.h"

#include "core/io/filehandle.h"
#include "core/io/wholefile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pq {

namespace {

[[noreturn]] void fail(const std::string& path, int error)
{
    throw PlanFileError(path + ": " + std::strerror(error));
}

// Opens a plan file for reading. Only a regular file is opened: a pipe would block the open
// until a writer comes, and opening a device can have effects of its own, so the type is
// looked at first and confirmed on the open file. Returns -1 as the handle of a file that is
// neither regular nor a folder; throws for a folder and for what cannot be opened.
FileHandle openRegularForReading(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        fail(path, errno);
    if (S_ISDIR(st.st_mode))
        fail(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        return FileHandle(-1);
    // Non-blocking, in case a pipe took the file's place since the look.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        fail(path, errno);
    FileHandle file(fd);
    if (::fstat(fd, &st) != 0)
        fail(path, errno);
    if (S_ISDIR(st.st_mode))
        fail(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        return FileHandle(-1);
    return file;
}

// Reads up to `size` bytes; returns how many were read.
std::size_t readUpTo(const std::string& path, int fd, std::uint8_t* into, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, into + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(path, errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace

std::optional<PlanRecord> ReadCheckedPlanFile(const std::string& path)
{
    FileHandle file = openRegularForReading(path);
    if (file.get() < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        fail(path, errno);
    if (st.st_size != static_cast<off_t>(PlanRecordSize))
        return std::nullopt;
    PlanRecord record;
    if (readUpTo(path, file.get(), record.Bytes.data(), PlanRecordSize) != PlanRecordSize)
        throw PlanFileError(path + ": " + "Read beyond end of file");
    if (!record.hasFileTag())
        return std::nullopt;
    return record;
}

std::optional<std::string> ReadPlanFileBytes(const std::string& path, std::size_t most)
{
    FileHandle file = openRegularForReading(path);
    if (file.get() < 0)
        return std::nullopt;
    std::string bytes;
    std::array<std::uint8_t, 16384> block{};
    while (bytes.size() <= most) {
        const std::size_t want = std::min(block.size(), most + 1 - bytes.size());
        const std::size_t got = readUpTo(path, file.get(), block.data(), want);
        bytes.append(reinterpret_cast<const char*>(block.data()), got);
        if (got < want)
            break;
    }
    return bytes;
}

bool CheckPlanFile(const std::string& path)
{
    return ReadCheckedPlanFile(path).has_value();
}

void ReadPlanFile(const std::string& path, PlanRecord& record)
{
    PlanRecord incoming;
    FileHandle file = openRegularForReading(path);
    if (file.get() < 0 || readUpTo(path, file.get(), incoming.Bytes.data(), PlanRecordSize) != PlanRecordSize)
        throw PlanFileError(path + ": " + "Read beyond end of file");
    record = incoming;
}

void DeletePlanFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0)
        fail(path, errno);
}

void WritePlanFile(const std::string& path, const PlanRecord& record)
{
    WritePlanFile(path, record, FileOwners());
}

void WritePlanFile(const std::string& path, const PlanRecord& record, const FileOwners& owners)
{
    WholeFileRules rules;
    rules.notDone = "no plan is saved";
    rules.mostLeftoverBytes = PlanRecordSize;
    try {
        WriteFileWhole(path,
                       std::string_view(reinterpret_cast<const char*>(record.Bytes.data()), PlanRecordSize),
                       owners, rules);
    } catch (const FileWriteError& e) {
        throw PlanFileError(e.what());
    }
}

} // namespace pq
