// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/payoff/graphscale.h"

#include "core/number/rounding.h"
#include "core/text/moneytext.h"

namespace pq {

std::int32_t GraphScale(std::int64_t v)
{
    constexpr std::int64_t cap = 9900000;
    // Values below 10, including negative ones, all get the smallest scale.
    if (v < 10)
        return 10; // 0, one digit, and (in hand-made plans) negative values
    if (v >= 10000000)
        return static_cast<std::int32_t>(cap);
    // The step is the place of the second digit. 4,321 uses 100 and gives (43 + 1) * 100 = 4,400.
    // A value already on a step still moves up, so 4,400 gives 4,500.
    std::int64_t step = 10;
    if (v >= 1000000)
        step = 100000;
    else if (v >= 100000)
        step = 10000;
    else if (v >= 10000)
        step = 1000;
    else if (v >= 1000)
        step = 100;
    // Near the cap the step can pass it: 9,950,000 gives 10,000,000, which is cut to 9,900,000.
    const std::int64_t scale = (v / step + 1) * step;
    return static_cast<std::int32_t>(scale > cap ? cap : scale);
}

std::array<std::string, 10> ScaleLabels(std::int32_t scale)
{
    std::array<std::string, 10> labels;
    if (scale == 0)
        return labels;
    for (int k = 10; k >= 1; --k) {
        // s * k / 10 in whole numbers: exact tenths stay exact (930 * 7 / 10 = 651).
        const std::int64_t value = static_cast<std::int64_t>(scale) * k / 10;
        labels[static_cast<std::size_t>(10 - k)] = FormatThousands(saturateToInt32(value));
    }
    return labels;
}

} // namespace pq
