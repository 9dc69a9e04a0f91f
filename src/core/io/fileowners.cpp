// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/fileowners.h"

#include <unistd.h>

namespace pq {

unsigned FileOwners::currentUser() const
{
    // The effective ID, not the real one.
    return ::geteuid();
}

unsigned FileOwners::ownerOf(const std::string&, unsigned statusOwner) const
{
    // The path is not consulted; the caller's own stat result is returned as it was given.
    return statusOwner;
}

} // namespace pq
