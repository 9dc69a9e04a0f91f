// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who owns what, as the program sees it when it decides whether a file or folder is the
// user's own: a save follows links and removes leftovers by these answers, the one-copy
// guard trusts its folder by them. Tests answer for a second user here.

#include <string>

namespace pq {

class FileOwners {
public:
    virtual ~FileOwners() = default;
    // The user the process acts as (its effective user ID).
    virtual unsigned currentUser() const;
    // The owner of the file or folder at `path`, whose status gave `statusOwner`.
    virtual unsigned ownerOf(const std::string& path, unsigned statusOwner) const;
};

} // namespace pq
