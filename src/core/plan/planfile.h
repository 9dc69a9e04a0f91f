// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan file on disk: exactly one 1916-byte PlanRecord (core/plan/planrecord.h holds its
// layout), tagged "PQL" at bytes 11 to 13. Reading checks and reads the file in one go;
// writing goes through the one writer of whole files (core/io/wholefile.h).

#include "core/io/fileowners.h"
#include "core/plan/planrecord.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace pq {

// A plan file that could not be opened, created, read or written. The message is the
// system's own text for the failure, with the path in front.
class PlanFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the file once and reads its bytes once: the record when the file is a plan file,
// nothing when it is none (what CheckPlanFile answers false for). What was checked is what is
// read, even when the file is replaced meanwhile. Throws PlanFileError when the file cannot
// be opened or read, is a folder, or grows shorter than its size while it is read.
std::optional<PlanRecord> ReadCheckedPlanFile(const std::string& path);

// Opens the file once and reads it once, up to `most` + 1 bytes (so a larger file shows as
// larger than `most`): its bytes, or nothing when it is not a regular file (a pipe, a device,
// a socket: refused before it is opened, so nothing waits on it). Throws PlanFileError when
// the file cannot be opened or read, or is a folder.
std::optional<std::string> ReadPlanFileBytes(const std::string& path, std::size_t most);

// False when the file is not a regular file (a pipe, a device, a socket: refused before it
// is opened, so nothing waits on it), is not exactly 1916 bytes, or bytes 11 to 13 are not
// "PQL". Throws PlanFileError when the file cannot be opened or read, or is a folder.
bool CheckPlanFile(const std::string& path);

// Reads the first 1916 bytes of a regular file, whatever they hold. Throws PlanFileError on
// failure, and when the file is shorter or is no regular file.
void ReadPlanFile(const std::string& path, PlanRecord& record);

// Writes the record as the whole file. The bytes go to a hidden temporary file in the same
// folder (".<name>.XXXXXX.saving"), which is flushed to disk and then renamed over the
// target, so a failure leaves an existing plan file untouched. Throws PlanFileError on
// failure (the temporary file is removed). Refuses a target that is not a regular file, a
// symbolic link that leads nowhere, and a link another user placed in a shared sticky folder.
// The new file keeps the permissions (less set-user-ID and set-group-ID), the owner and the
// group of the file it replaces, as far as the process may set them. After the rename,
// temporary files of the same plan that the user's earlier, interrupted saves left behind
// are removed.
void WritePlanFile(const std::string& path, const PlanRecord& record);
void WritePlanFile(const std::string& path, const PlanRecord& record, const FileOwners& owners);

// Deletes a plan file. Throws PlanFileError with the system's message when it cannot.
void DeletePlanFile(const std::string& path);

} // namespace pq
