// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a plan file over and over, for scripts/kill-saves, which kills it at random moments
// and then checks what a killed save leaves behind.
//
//   plansaver PATH          saves versions 1, 2, 3, ... of a plan until it is killed
//   plansaver --once PATH   saves one version and ends
//   plansaver --check PATH  exit 0 when PATH is one whole version, 1 when it is torn
//
// Version n fills the record so that every part of it depends on n: the count, the names,
// the balances and all 200 reserved bytes. A file that mixes two versions, or is short, is
// told apart from a whole one.

#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace {

pq::PlanRecord version(std::uint32_t n)
{
    pq::PlanValues plan;
    pq::ClearPlan(plan, pq::FixedClock({2026, 1 + static_cast<int>(n % 12), 1}));
    plan.CreditorCount = static_cast<std::int16_t>(1 + n % pq::MaxCreditors);
    for (int i = 1; i <= plan.CreditorCount; ++i) {
        plan.CreditorName[i] = "V" + std::to_string(n);
        plan.Apr[i] = 10.0L;
        plan.Balance[i] = 1000.0L + n;
        plan.Payment[i] = 50.0L;
        plan.PaymentCap[i] = 50.0L;
        plan.PayoffRatio[i] = pq::PayoffRatioOf(50.0L, 1000.0L + n);
        plan.CreditorKind[i] = pq::kind::LoanMortgage;
    }
    for (std::size_t b = 0; b < plan.Reserved.Bytes.size(); ++b)
        plan.Reserved.Bytes[b] = static_cast<std::uint8_t>((n >> (8 * (b % 4))) & 0xFF);
    pq::PlanRecord record;
    pq::StorePlanRecord(plan, record);
    return record;
}

// The version a whole file holds (from its reserved bytes), or 0 when it is not whole or
// not there.
std::uint32_t versionOf(const std::string& path)
{
    if (!std::filesystem::exists(path))
        return 0;
    const std::optional<pq::PlanRecord> read = pq::ReadCheckedPlanFile(path);
    if (!read)
        return 0;
    const pq::PlanRecord& record = *read;
    const std::uint8_t* reserved = &record.Bytes[pq::offset::ReservedBytes];
    const std::uint32_t n =
        reserved[0] | reserved[1] << 8 | reserved[2] << 16 | std::uint32_t(reserved[3]) << 24;
    return n != 0 && version(n).Bytes == record.Bytes ? n : 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
            const std::uint32_t n = versionOf(argv[2]);
            std::printf("%u\n", n);
            return n != 0 ? 0 : 1;
        }
        if (argc == 3 && std::strcmp(argv[1], "--once") == 0) {
            const std::uint32_t last = versionOf(argv[2]);
            pq::WritePlanFile(argv[2], version(last + 1));
            return 0;
        }
        if (argc == 2) {
            std::uint32_t n = versionOf(argv[1]);
            for (;;)
                pq::WritePlanFile(argv[1], version(++n));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plansaver: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr, "usage: plansaver [--once | --check] PATH\n");
    return 2;
}
