// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/payoff/smallestamount.h"

#include <algorithm>

namespace pq {

std::optional<std::int64_t> SmallestEndingAmount(std::int64_t seed, std::int64_t floor, std::int64_t ceiling,
                                                 const std::function<bool(std::int64_t)>& ends)
{
    if (ceiling < floor)
        return std::nullopt;
    seed = std::clamp(seed, floor, ceiling);
    // An amount known to end (high) and one known not to (low); floor - 1 stands for "below
    // every amount", which never ends, and ceiling + 1 for "none ends".
    std::int64_t low = 0;
    std::int64_t high = 0;
    if (ends(seed)) {
        high = seed;
        low = floor - 1;
        for (std::int64_t stride = 1; high > floor;) {
            const std::int64_t probe = high - std::min(stride, high - floor);
            if (!ends(probe)) {
                low = probe;
                break;
            }
            high = probe;
            stride = stride > (ceiling - floor) / 2 ? ceiling - floor : stride * 2;
        }
    } else {
        low = seed;
        high = ceiling + 1;
        for (std::int64_t stride = 1; low < ceiling;) {
            const std::int64_t probe = low + std::min(stride, ceiling - low);
            if (ends(probe)) {
                high = probe;
                break;
            }
            low = probe;
            stride = stride > (ceiling - floor) / 2 ? ceiling - floor : stride * 2;
        }
        if (high > ceiling)
            return std::nullopt;
    }
    // ends(low) is false (or low lies below the floor), ends(high) is true.
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        if (ends(middle))
            high = middle;
        else
            low = middle;
    }
    return high;
}

} // namespace pq
