// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the headers of control names check at compile time: a name made of parts ("MP" "_"
// "DebtFreeDate") is spelt exactly as its parts say, so a misspelt constant does not build.

#include <string_view>

namespace pq {

// Whether `name` is the parts one after the other.
constexpr bool IsJoined(std::string_view name, std::string_view a, std::string_view b,
                        std::string_view c = {})
{
    return name.size() == a.size() + b.size() + c.size() && name.substr(0, a.size()) == a &&
           name.substr(a.size(), b.size()) == b && name.substr(a.size() + b.size()) == c;
}

} // namespace pq
