// SPDX-License-Identifier: GPL-3.0-or-later
// Writes plan files for the figure-identity check (scripts/compare-figures): realistic and
// awkward plans drawn from a seed, the same files for the same seed on every run.
//
//   plangen --seed S --count N --out DIR
//
// The plans mix cards and loans, one to thirty creditors, zero and very high rates, tiny
// and huge balances, payments below the monthly interest (the never-ending guard stops
// those runs), empty balances, cents, each strategy and both repayment plans.

#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

namespace {

// A small generator of our own (splitmix64), so the files do not depend on the standard
// library's distributions.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // low..high, both included
    long long between(long long low, long long high)
    {
        return low + static_cast<long long>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    // true in `percent` cases of a hundred
    bool chance(int percent) { return between(1, 100) <= percent; }
    long double cents(long long lowDollars, long long highDollars)
    {
        return static_cast<long double>(between(lowDollars * 100, highDollars * 100)) / 100.0L;
    }

private:
    std::uint64_t m_state;
};

std::string nameFor(Dice& dice, int slot)
{
    static const char* const stems[] = {"Visa", "Master", "Store",   "Car Loan",  "Mortgage",  "Student",
                                        "Gas",  "Dept",   "Caf\xE9", "\"Q\", Co", "M\xFCller", "Bank"};
    std::string name = stems[dice.between(0, 11)];
    if (dice.chance(30))
        name += " " + std::to_string(slot);
    if (dice.chance(5))
        name = ""; // an empty name
    if (dice.chance(5))
        name = "ABCDEFGHIJKL"; // the full twelve characters
    return name.substr(0, 12);
}

long double balanceFor(Dice& dice)
{
    switch (dice.between(0, 19)) {
    case 0: return dice.chance(50) ? 0.0L : dice.cents(0, 5); // nothing or almost nothing owed
    case 1:
    case 2: return dice.cents(100000, 10000000);                        // large
    case 3: return static_cast<long double>(dice.between(1, 9)) * 1e8L; // very large
    case 4:
    case 5: return dice.cents(1, 300);
    default: return dice.cents(300, 25000);
    }
}

long double aprFor(Dice& dice)
{
    switch (dice.between(0, 9)) {
    case 0: return 0.0L;
    case 1: return dice.cents(30, 99);
    case 2: return static_cast<long double>(dice.between(0, 30));
    default: return dice.cents(2, 29);
    }
}

void addCreditor(Dice& dice, pq::PlanValues& plan, bool belowInterest)
{
    const int i = ++plan.CreditorCount;
    const bool loan = dice.chance(35);
    const long double balance = balanceFor(dice);
    const long double apr = aprFor(dice);
    const long double monthlyInterest = balance * apr / 1200.0L;
    long double payment = 0.0L;
    long double cap = 0.0L;
    if (belowInterest) {
        // below the month's interest: the balance grows and the guard stops the run
        payment = std::floor(monthlyInterest * static_cast<long double>(dice.between(10, 95)) / 100.0L);
    } else if (loan) {
        payment =
            std::ceil(monthlyInterest) + static_cast<long double>(dice.between(1, 40)) * balance / 1000.0L;
        payment = std::round(payment);
    } else {
        // a card's statement payment: the month's interest and 1 % to 4 % of the balance
        const long double share = apr / 1200.0L + static_cast<long double>(dice.between(10, 40)) / 1000.0L;
        payment = std::round(std::max(balance * share, 10.0L));
    }
    if (dice.chance(5))
        payment = dice.cents(1, 50); // cents on the payment
    if (loan)
        cap = payment;
    else
        cap =
            dice.chance(10) ? payment : static_cast<long double>(dice.between(dice.chance(10) ? 0 : 10, 50));
    if (!loan && cap > payment)
        cap = payment;

    plan.CreditorName[i] = nameFor(dice, i);
    plan.Apr[i] = apr;
    plan.Balance[i] = balance;
    plan.Payment[i] = payment;
    plan.PaymentCap[i] = cap;
    plan.PayoffRatio[i] = pq::PayoffRatioOf(plan.Payment[i], plan.Balance[i]);
    plan.CreditorKind[i] = loan ? pq::kind::LoanMortgage : pq::kind::CreditCard;
}

pq::PlanValues planFor(Dice& dice)
{
    pq::PlanValues plan;
    plan.StartMonth = static_cast<std::int16_t>(dice.between(1, 12));
    plan.Strategy = static_cast<std::uint8_t>(dice.between(0, 2));
    plan.RepaymentPlan = dice.chance(50) ? pq::repayment::Deferred : pq::repayment::Immediate;
    switch (dice.between(0, 5)) {
    case 0: plan.PledgeMoney = 0.0L; break;
    case 1: plan.PledgeMoney = dice.cents(1000, 100000); break;
    default: plan.PledgeMoney = static_cast<long double>(dice.between(1, 800)); break;
    }
    int count = 0;
    switch (dice.between(0, 5)) {
    case 0: count = 1; break;
    case 1: count = pq::MaxCreditors; break;
    case 2: count = static_cast<int>(dice.between(15, 30)); break;
    default: count = static_cast<int>(dice.between(2, 12)); break;
    }
    // In a fifth of the plans one creditor's payment stays below its interest.
    const int belowInterest = dice.chance(20) ? static_cast<int>(dice.between(1, count)) : 0;
    for (int k = 1; k <= count; ++k)
        addCreditor(dice, plan, k == belowInterest);
    return plan;
}

int usage()
{
    std::fputs("usage: plangen --seed S --count N --out DIR\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t seed = 1;
    long count = -1;
    std::string out;
    for (int a = 1; a + 1 < argc; a += 2) {
        const std::string option = argv[a];
        if (option == "--seed")
            seed = std::strtoull(argv[a + 1], nullptr, 10);
        else if (option == "--count")
            count = std::strtol(argv[a + 1], nullptr, 10);
        else if (option == "--out")
            out = argv[a + 1];
        else
            return usage();
    }
    if (argc % 2 == 0 || count < 0 || out.empty())
        return usage();
    try {
        std::filesystem::create_directories(out);
        for (long n = 0; n < count; ++n) {
            // each plan from its own seed, so plan n is the same whatever the count
            Dice dice(seed * 1000003ULL + static_cast<std::uint64_t>(n));
            const pq::PlanValues plan = planFor(dice);
            pq::PlanRecord record;
            pq::StorePlanRecord(plan, record);
            char name[32];
            std::snprintf(name, sizeof name, "plan-%04ld.PQL", n);
            pq::WritePlanFile((std::filesystem::path(out) / name).string(), record);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plangen: %s\n", e.what());
        return 1;
    }
    return 0;
}
