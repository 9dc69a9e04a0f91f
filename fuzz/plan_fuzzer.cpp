// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the plan-file check, read and load, and arbitrary text to the
// decimal reader and the money parser. Aborts on any inconsistency.

#include "core/number/rounding.h"
#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "core/text/moneytext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

// Prints the name of the failed check and aborts, so the fuzzer keeps the input as a crash.
void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// The path is built once per process. The process id keeps parallel fuzzing processes from writing
// over each other's file, and /dev/shm is used when it is writable, otherwise /tmp.
const std::string& scratchFile()
{
    static const std::string path = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/payquell-fuzz-" + std::to_string(::getpid()) + ".PQL";
    return path;
}

void fuzzPlanFile(const std::uint8_t* data, std::size_t size)
{
    // Every input overwrites the same scratch file, because "wb" truncates it. If the file cannot
    // be opened, the input is skipped without any check.
    FILE* f = std::fopen(scratchFile().c_str(), "wb");
    if (!f)
        return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    std::optional<pq::PlanRecord> read;
    // A PlanFileError is an accepted refusal that ends this case; any other exception escapes and
    // ends the run.
    try {
        read = pq::ReadCheckedPlanFile(scratchFile());
    } catch (const pq::PlanFileError&) {
        return;
    }
    const bool valid = read.has_value();
    // The && stops before data[11] unless the size is exactly PlanRecordSize, so a short input is
    // never read past its end.
    check(valid == (size == pq::PlanRecordSize && data[11] == 'P' && data[12] == 'Q' && data[13] == 'L'),
          "the checked read agrees with the size and the tag");
    if (!valid)
        return;
    check(std::equal(read->Bytes.begin(), read->Bytes.end(), data),
          "the checked read holds the file's bytes");

    const pq::PlanRecord& record = *read;
    pq::PlanValues plan;
    pq::LoadPlanRecord(record, plan);
    check(plan.CreditorCount >= 0 && plan.CreditorCount <= pq::MaxCreditors, "count in range");
    check(plan.StartMonth >= 1 && plan.StartMonth <= 12, "month in range");
    check(plan.Strategy <= 2 && plan.RepaymentPlan <= 1, "strategy and plan in range");
    for (int i = 1; i <= plan.CreditorCount; ++i)
        check(plan.CreditorKind[i] == 1 || plan.CreditorKind[i] == 2, "kinds of slots in use");

    // Storing what was loaded and loading it again changes nothing more.
    pq::PlanRecord stored = record;
    // The first store may rewrite bytes of the record. The check is only that a second load and
    // store give the same bytes as the first.
    pq::StorePlanRecord(plan, stored);
    pq::PlanValues again;
    pq::LoadPlanRecord(stored, again);
    pq::PlanRecord storedAgain = stored;
    pq::StorePlanRecord(again, storedAgain);
    check(stored.Bytes == storedAgain.Bytes, "load and store are stable");
    // The reserved block travels unchanged.
    for (std::size_t i = pq::offset::ReservedTexts; i < pq::PlanRecordSize; ++i) {
        // A length byte is ReservedText7, ReservedText8, or any byte before ReservedText7 that
        // lies a multiple of 61 from ReservedTexts. Only the other reserved bytes must equal the
        // input.
        const bool lengthByte = i == pq::offset::ReservedText7 || i == pq::offset::ReservedText8 ||
                                (i < pq::offset::ReservedText7 && (i - pq::offset::ReservedTexts) % 61 == 0);
        if (!lengthByte)
            check(stored.Bytes[i] == data[i], "reserved bytes kept");
    }
}

void fuzzText(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pq::DecimalReading r = pq::ReadDecimal(text);
    check(std::isfinite(r.value), "a reading is finite");
    // A valid reading may be any finite value, but an invalid one must be exactly 0.
    check(r.valid || r.value == 0.0L, "an invalid text reads as 0");
    if (r.valid) {
        // The formatters run only on valid readings. Apart from the length of the two-decimal
        // text, their results are discarded, so they are exercised only for crashes and the
        // sanitizers.
        const std::string shown = pq::TwoDecimalText(r.value);
        check(!shown.empty() && shown.size() < 5000, "two-decimal text");
        (void)pq::FormatMoney(r.value);
        (void)pq::FormatMoneyColumn(r.value);
        (void)pq::wholeDollars(r.value);
    }
    // Real6Overflow is the only refusal allowed from the money parser. A parsed amount must fit
    // the 6-byte real and come back equal after toBytes and decode.
    try {
        const pq::Real6 money = pq::ParseMoneyText(text);
        check(pq::Real6::fits(money.value()), "money fits the 6-byte real");
        const pq::Real6::Bytes bytes = money.toBytes();
        check(pq::Real6::decode(bytes.data()) == money.value(), "encode and decode agree");
    } catch (const pq::Real6Overflow&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The same bytes serve as a whole plan file and as text, so one corpus drives both readers.
    fuzzPlanFile(data, size);
    fuzzText(data, size);
    return 0;
}
