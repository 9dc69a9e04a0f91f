// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The years a plan can start in, and the last year its schedule can reach: the longest
// schedule runs 1200 months (the never-ending guard), so a plan that starts in December of
// LastStartYear ends by November of LastPlanYear, and every month label has a four-digit
// year. A date a plan is asked to be debt-free by lies within FirstStartYear..LastPlanYear.

namespace pq {

constexpr int FirstStartYear = 1900;
constexpr int LastStartYear = 9899;
constexpr int LastPlanYear = 9999;

} // namespace pq
