// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/wholefile.h"

#include "core/io/filehandle.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pq {

namespace {

namespace fs = std::filesystem;

const char* const TemporarySuffix = ".saving";
constexpr int MostLinksFollowed = 40; // as the kernel does

[[noreturn]] void fail(const std::string& path, int error)
{
    throw FileWriteError(path + ": " + std::strerror(error));
}

void writeAll(const std::string& path, int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary files of a target are hidden beside it: ".<name>." then six random
// characters and ".saving". A long name is cut so the temporary name stays within the limit.
std::string temporaryPrefix(const std::string& fileName)
{
    return "." + fileName.substr(0, 200) + ".";
}

// Refuses a symbolic link that another user placed in a world-writable sticky folder (/tmp
// and the like), unless the folder is theirs: following it would let them choose where the
// user's file goes. `link` is the link's path, `st` its own status.
void refusePlantedLink(const std::string& path, const std::string& link, const struct stat& st,
                       const FileOwners& owners)
{
    const fs::path linkPath(link);
    const std::string folder = linkPath.has_parent_path() ? linkPath.parent_path().string() : ".";
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0)
        fail(path, errno);
    if ((folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH)) {
        const unsigned linkOwner = owners.ownerOf(link, st.st_uid);
        if (linkOwner != owners.currentUser() && linkOwner != owners.ownerOf(folder, folderStatus.st_uid))
            throw FileWriteError(path +
                                 ": The symbolic link was placed in this shared folder by another user; "
                                 "it is not followed");
    }
}

// The folders on the way to `file` walked as the system walks them, one name at a time, each
// link among them checked by refusePlantedLink before it is followed: a planted link to a
// folder (shared/d/x.svg, d another user's link) would send the file wherever its owner
// likes. A name that does not exist ends the walk; opening the file tells why.
void refusePlantedFolderLinks(const std::string& path, const std::string& file, const FileOwners& owners)
{
    const fs::path target(file);
    if (!target.has_parent_path())
        return;
    std::deque<std::string> rest;
    auto prepend = [&rest](const fs::path& names) {
        std::deque<std::string> ahead;
        for (const fs::path& name : names.relative_path())
            ahead.push_back(name.string());
        rest.insert(rest.begin(), ahead.begin(), ahead.end());
    };
    const fs::path folder = target.parent_path();
    fs::path walked = folder.is_absolute() ? fs::path("/") : fs::path();
    prepend(folder);
    for (int links = 0; !rest.empty();) {
        const std::string name = rest.front();
        rest.pop_front();
        if (name.empty() || name == ".")
            continue;
        const fs::path next = walked.empty() ? fs::path(name) : walked / name;
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0)
            return;
        if (!S_ISLNK(st.st_mode)) {
            walked = next;
            continue;
        }
        if (++links > MostLinksFollowed)
            fail(path, ELOOP);
        refusePlantedLink(path, next.string(), st, owners);
        std::string contents(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(next.c_str(), contents.data(), contents.size());
        if (n < 0)
            fail(path, errno);
        contents.resize(static_cast<std::size_t>(n));
        const fs::path linked(contents);
        if (linked.is_absolute())
            walked = "/";
        prepend(linked);
    }
}

// The file a write replaces: the name itself, or, when it is a symbolic link, the file at the
// end of its links, so the link stays. A link in a world-writable sticky folder (/tmp and the
// like) is followed only when it belongs to the user or to the folder's owner.
std::string resolveTarget(const std::string& path, const FileOwners& owners, const WholeFileRules& rules)
{
    std::string current = path;
    for (int links = 0;; ++links) {
        refusePlantedFolderLinks(path, current, owners);
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT && links > 0)
                throw FileWriteError(path + ": The symbolic link leads to no file; " + rules.notDone +
                                     " through it");
            if (errno == ENOENT)
                return current; // a new file
            fail(path, errno);
        }
        if (!S_ISLNK(st.st_mode))
            return current;
        if (links == MostLinksFollowed)
            fail(path, ELOOP);

        const fs::path link(current);
        refusePlantedLink(path, current, st, owners);

        std::string contents(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), contents.data(), contents.size());
        if (n < 0)
            fail(path, errno);
        contents.resize(static_cast<std::size_t>(n));
        const fs::path next(contents);
        current = next.is_absolute() || !link.has_parent_path() ? next.string()
                                                                : (link.parent_path() / next).string();
    }
}

// Removes the temporary files of earlier writes of the same target that were cut off (the
// program killed, the machine stopped) before their rename. Only the user's own regular
// files no bigger than the rules allow, named as this program names them, qualify, and only
// when no write holds their lock: a write running at the same time keeps its file.
void removeLeftoverTemporaries(int folder, const std::string& folderPath, const std::string& prefix,
                               const FileOwners& owners, const WholeFileRules& rules)
{
    const int listing = ::dup(folder);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    ::rewinddir(dir);
    const std::size_t suffixLength = std::strlen(TemporarySuffix);
    const std::size_t nameLength = prefix.size() + 6 + suffixLength;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != nameLength || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(prefix.size() + 6, suffixLength, TemporarySuffix) != 0)
            continue;
        const std::string random = name.substr(prefix.size(), 6);
        if (!std::all_of(random.begin(), random.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        const int fd =
            ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            continue;
        const FileHandle file(fd);
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
            static_cast<std::uint64_t>(st.st_size) > rules.mostLeftoverBytes ||
            owners.ownerOf((folderPath + "/").append(name), st.st_uid) != owners.currentUser())
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            continue; // a write in progress
        ::unlinkat(folder, name.c_str(), 0);
    }
    ::closedir(dir);
}

} // namespace

std::string CheckWriteTarget(const std::string& path, const FileOwners& owners, const WholeFileRules& rules)
{
    if (path.empty())
        fail(path, ENOENT);
    std::string target = resolveTarget(path, owners, rules);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            fail(path, EISDIR);
        if (!S_ISREG(existing.st_mode))
            throw FileWriteError(path + ": Not a plain file (a device, a pipe or a socket); " +
                                 rules.notDone + " in its place");
    } else if (errno != ENOENT) {
        fail(path, errno);
    }
    return target;
}

void WriteFileWhole(const std::string& path, std::string_view bytes, const FileOwners& owners,
                    const WholeFileRules& rules)
{
    const std::string target = CheckWriteTarget(path, owners, rules);

    mode_t mode = newFileMode();
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing) {
        if (!S_ISREG(existing.st_mode)) // took another's place since the check
            throw FileWriteError(path + ": Not a plain file (a device, a pipe or a socket); " +
                                 rules.notDone + " in its place");
        // No program is written here: set-user-ID and set-group-ID stay behind with the old file.
        mode = existing.st_mode & 0777;
    }

    const fs::path targetPath(target);
    const std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    const std::string prefix = temporaryPrefix(targetPath.filename().string());
    std::string temp =
        (targetPath.has_parent_path() ? folder + "/" : std::string()) + prefix + "XXXXXX" + TemporarySuffix;
    const int fd = ::mkostemps(temp.data(), static_cast<int>(std::strlen(TemporarySuffix)), O_CLOEXEC);
    if (fd < 0)
        fail(path, errno);
    FileHandle file(fd);
    try {
        // Held until the rename: a later write takes an unlocked temporary file for a leftover.
        // The lock sits on a duplicate, so closing the file (to hear its errors) keeps it.
        const FileHandle lock(::dup(fd));
        ::flock(fd, LOCK_EX);
        if (replacing && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
            // The owner as before when the process may give the file away (root), else at
            // least the group when the user belongs to it.
            if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
                (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
        }
        ::fchmod(fd, mode);
        writeAll(path, fd, bytes);
        if (::fsync(fd) != 0)
            fail(path, errno);
        if (const int error = file.close(); error != 0)
            fail(path, error);
        if (::rename(temp.c_str(), target.c_str()) != 0)
            fail(path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }

    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        removeLeftoverTemporaries(dir, folder, prefix, owners, rules);
        // Make the rename itself durable.
        ::fsync(dir);
        ::close(dir);
    }
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace pq
