// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Write this file whole, safely": the one way the programs put a file on disk, whether a
// plan, a printed report or an exported schedule. The bytes go to a hidden temporary file in
// the same folder (".<name>.XXXXXX.saving", which the file dialogs never list), are flushed
// to disk and then renamed over the target, so a failure leaves an existing file as it was.
//
// Refused, with a message that says why, before anything is opened:
//   - a folder (the system's "Is a directory");
//   - a target that is not a regular file (a pipe, a socket, a device), so nothing waits on
//     a pipe and nothing is put in a device's place;
//   - a symbolic link whose chain ends at nothing, so no file is created at its end;
//   - a symbolic link in a world-writable sticky folder that belongs neither to the user nor
//     to the folder's owner (another user may have placed it to make the write overwrite one
//     of the user's files), as the kernel's protected-symlinks rule has it.
// Any other link is followed (up to 40), so the link stays and the file it leads to is
// replaced. Paths are bytes, as the file system has them: nothing here decodes a name.

#include "core/io/fileowners.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pq {

// A file that could not be written. The message is the path, a colon and the reason (the
// system's text for the failure, or why the target was refused).
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WholeFileRules {
    // What is not done when a target is refused, for the messages: "no plan is saved",
    // "no report is written".
    std::string notDone = "nothing is written";
    // Leftover temporary files of interrupted writes of the same target are removed after
    // the rename when they are at most this big (and the user's, and not locked by a write
    // that is running).
    std::uint64_t mostLeftoverBytes = std::numeric_limits<std::uint64_t>::max();
};

// The file a write of `path` replaces or creates: the path itself, or the end of its links.
// Throws FileWriteError when the target is refused (see above) or cannot be looked at.
std::string CheckWriteTarget(const std::string& path, const FileOwners& owners = FileOwners(),
                             const WholeFileRules& rules = {});

// Writes `bytes` as the whole file at `path`, as described above. A new file gets 0666 less
// the umask; a replaced one keeps its permissions (less set-user-ID and set-group-ID) and,
// as far as the process may set them, its owner and group. Throws FileWriteError on failure,
// with the temporary file removed.
void WriteFileWhole(const std::string& path, std::string_view bytes, const FileOwners& owners = FileOwners(),
                    const WholeFileRules& rules = {});

// True when both paths name the same existing file (after their links): a report must not
// be written over the plan it was made from.
bool IsSameFile(const std::string& a, const std::string& b);

} // namespace pq
