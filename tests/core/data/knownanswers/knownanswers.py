#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Known answers for the debt-reduction scenarios, the single-debt policies, the four payoff
orders side by side, the pledge sweep, the value steps of the balance charts and plans with
planned changes, worked out without the program's code, and written as policies.csv,
scenarios.csv, orders.csv, sweep.csv, valuesteps.csv and changes.csv beside this file (the
GoogleTest
tests/core/knownanswers/knownanswers_test.cpp reads them).

Three kinds of row, each saying where it comes from in its `source` column:

  hand      worked out by hand (zero-rate debts, one-month payoffs, a declining payment that
            reaches its cap); the derivation is in the comment of the case below. Exact.
  formula   the standard amortisation formulas for a fixed payment P on a balance B at the
            monthly rate r, in exact arithmetic (no rounding to cents):
                months      n = ceil(-ln(1 - rB/P) / ln(1 + r))
                balance after k payments  B_k = B(1+r)^k - P((1+r)^k - 1)/r
                interest    (n - 1)P + B_{n-1}(1+r) - B
            The program rounds each month's interest to cents, so its interest may differ by
            what that rounding explains: at most half a cent a month, grown at (1+r) until the
            end, 0.005((1+r)^n - 1)/r dollars (plus half a dollar where the figure is in whole
            dollars). That bound is the row's tolerance.
  worked    the worked card of the program's design notes (APR 18, 1,000.00, payment 25.00,
            cap 15.00, plus 20), a published example. Exact.

Every row is also recomputed here by an exact model of the program's arithmetic (fractions:
6-byte reals with halves away from zero, 80-bit intermediate results with halves to even,
cents and dollars with halves to even, the payment rules), and the script stops if a hand or
worked answer disagrees with the model, or a formula answer lies outside its tolerance of it:
the model is checked against the independent answers before any row is written. Rows of the
kind `model` come from the model alone (cases no hand or formula reaches, such as a
declining payment with interest, or the pledge money under a Deferred plan).

Run it with any Python 3 to rewrite the tables: python3 knownanswers.py
"""
import csv
import math
import os
from fractions import Fraction as F

HERE = os.path.dirname(os.path.abspath(__file__))


# ---- The arithmetic ---------------------------------------------------------------------------

def round_bits(x, bits, halves_even):
    """X rounded to BITS significant bits."""
    x = F(x)
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    m = abs(x)
    e = m.numerator.bit_length() - m.denominator.bit_length()
    # 2^e <= m < 2^(e+1)
    if F(2) ** e > m:
        e -= 1
    elif F(2) ** (e + 1) <= m:
        e += 1
    scale = F(2) ** (bits - 1 - e)
    scaled = m * scale
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > F(1, 2) or (rest == F(1, 2) and (not halves_even or whole % 2 == 1)):
        whole += 1
    return sign * F(whole) / scale


def ext(x):
    """An 80-bit extended result: 64 significant bits, halves to even."""
    return round_bits(x, 64, True)


def r6(x):
    """Stored into a 6-byte real: 40 significant bits, halves away from zero."""
    return round_bits(x, 40, False)


def round_even(x):
    """To the nearest integer, exact halves to the even neighbour."""
    x = F(x)
    whole = math.floor(x)
    rest = x - whole
    if rest > F(1, 2) or (rest == F(1, 2) and whole % 2 == 1):
        whole += 1
    return whole


def trunc(x):
    x = F(x)
    return math.floor(x) if x >= 0 else -math.floor(-x)


def to_cents(x):
    """Round(x × 100) ÷ 100, the division in extended precision."""
    return ext(F(round_even(ext(x * 100))) / 100)


def monthly_rate(apr):
    """(Apr ÷ 12 × 100000, rounded) ÷ 10^7, kept in a 6-byte real."""
    return r6(ext(F(round_even(ext(ext(apr / 12) * 100000))) / 10 ** 7))


class Creditor:
    def __init__(self, apr, balance, payment, cap=None):
        self.apr = r6(F(apr))
        self.balance = r6(F(balance))
        self.payment = r6(F(payment))
        self.cap = r6(F(cap if cap is not None else payment))
        self.ratio = r6(ext(self.payment / self.balance)) if self.balance != 0 else F(0)

    def text(self):
        return ":".join(money_text(v) for v in (self.apr, self.balance, self.payment, self.cap))


# ---- The single-debt policies -----------------------------------------------------------------

def policy(c, which, plus=0):
    """One run of Standard, Plus, Const or ConstPlus: payments, interest, money paid, average."""
    rate = monthly_rate(c.apr)
    b = c.balance
    base = r6(c.payment + plus) if which in ("Plus", "ConstPlus") else c.payment
    payments, interest_paid, money_paid = 0, F(0), F(0)
    p = base
    while True:
        interest = r6(to_cents(ext(b * rate)))
        b = r6(ext(b + interest))
        if p >= b:
            p = b
        b = r6(ext(b - p))
        interest_paid = r6(ext(interest_paid + interest))
        money_paid = r6(ext(money_paid + p))
        payments += 1
        if b <= 0:
            break
        assert payments < 5000, "a run that never ends"
        if which in ("Standard", "Plus"):
            p = base if base == c.cap else r6(round_even(ext(b * c.ratio)))
            if p < c.cap:
                p = c.cap
            if which == "Plus":
                p = r6(ext(p + plus))
        else:
            p = base
    average = ext(F(trunc(ext(ext(money_paid / payments) * 100))) / 100)
    return payments, interest_paid, money_paid, average


# ---- The debt-reduction scenarios -------------------------------------------------------------

def sequential(creditors, constant, rate_changes=None):
    """MP (constant False) and MPP: each debt on its own; months is the longest.
    `rate_changes` maps a debt's index to {month n: APR from that month on}."""
    months, total_interest, total_paid = 0, F(0), F(0)
    for index, c in enumerate(creditors):
        rate = monthly_rate(c.apr)
        new_rates = (rate_changes or {}).get(index, {})
        b, p, m = c.balance, c.payment, 0
        debt_interest, debt_paid = F(0), F(0)
        while True:
            if m + 1 in new_rates:
                rate = monthly_rate(r6(F(new_rates[m + 1])))
            interest = r6(to_cents(ext(rate * b)))
            b = r6(ext(b + interest))
            if p >= b:
                p = b
            b = r6(ext(b - p))
            debt_interest = r6(ext(debt_interest + interest))
            debt_paid = r6(ext(debt_paid + p))
            m += 1
            months = max(months, m)
            if b <= 0:
                break
            assert m < 5000, "a run that never ends"
            if c.payment == c.cap:
                p = c.payment
            elif not constant:
                p = r6(round_even(ext(c.ratio * b)))
            if p < c.cap:
                p = c.cap
        total_interest = r6(ext(total_interest + debt_interest))
        total_paid = r6(ext(total_paid + debt_paid))
    return months, round_even(total_interest), round_even(total_paid)


def roll_over(creditors, pledge=0, deferred=False, changes=None, apr_order=False):
    """FPN (pledge 0) and FPP: all debts together, freed money rolling on in visiting order.

    `changes` maps a month n of the run to what takes effect in it: "pledge" (the pledge from
    then on), "extras" (the month's extra payments, as listed) and "rates" ({debt index: APR}).
    Extra payments and pledge changes belong to FPP only (the caller leaves them out of FPN).
    With `apr_order` (the plan's strategy is the APR one) a month with a rate change sorts the
    visiting order again by the exchange sort of the APR strategy on the rates then in force."""
    changes = changes or {}
    pledge = r6(F(pledge))
    aprs = [c.apr for c in creditors]
    rates = [monthly_rate(c.apr) for c in creditors]
    q = [r6(round_even(c.payment)) for c in creditors]
    S = [c.balance for c in creditors]
    B = [c.balance for c in creditors]
    P = list(q)
    order = list(range(len(creditors)))
    total_balance = round_even(sum_real(c.balance for c in creditors))
    R = sum_real(B)
    n, TP = 0, 0
    while R > 0:
        n += 1
        assert n < 5000, "a run that never ends"
        month = changes.get(n, {})
        if "pledge" in month:
            pledge = r6(F(month["pledge"]))
        for i, apr in month.get("rates", {}).items():
            aprs[i] = r6(F(apr))
            rates[i] = monthly_rate(aprs[i])
        if apr_order and month.get("rates"):
            for top in range(len(order) - 1, 0, -1):
                for k in range(1, top + 1):
                    front, back = order[k - 1], order[k]
                    if aprs[front] < aprs[back] or (aprs[front] == aprs[back] and
                                                    creditors[front].ratio < creditors[back].ratio):
                        order[k - 1], order[k] = back, front
        this_pledge = F(0) if deferred and n == 1 else pledge
        pool = F(0)
        for i in order:
            S[i] = B[i]
            if B[i] > 0:
                B[i] = r6(to_cents(ext(ext(S[i] * rates[i]) + S[i])))
                if B[i] > q[i]:
                    P[i] = q[i]
                    B[i] = r6(ext(B[i] - P[i]))
                else:
                    pool = r6(ext(pool + ext(q[i] - B[i])))
                    P[i] = B[i]
                    B[i] = F(0)
            else:
                P[i] = F(0)
                pool = r6(ext(pool + q[i]))
                B[i] = F(0)
        pool = r6(ext(pool + this_pledge))
        for extra in month.get("extras", []):
            pool = r6(ext(pool + r6(F(extra))))
        for i in order:
            B[i] = r6(ext(ext(rates[i] * S[i]) + S[i]))
            if B[i] > 0:
                pool = r6(ext(pool + P[i]))
                P[i] = pool
                if B[i] > P[i]:
                    pool = F(0)
                    B[i] = r6(ext(B[i] - P[i]))
                else:
                    P[i] = B[i]
                    pool = r6(ext(pool - P[i]))
                    B[i] = F(0)
        TP += sum(round_even(p) for p in P)
        R = sum_real(B)
    return n, TP - total_balance, TP


def sum_real(values):
    total = F(0)
    for v in values:
        total = r6(ext(total + v))
    return total


# ---- The amortisation formula -----------------------------------------------------------------

def annuity(balance, payment, rate):
    """Months and total interest of a fixed payment, in exact arithmetic; and the tolerance
    (dollars) that rounding each month's interest to cents explains."""
    B, P, r = F(balance), F(payment), F(rate)
    if r == 0:
        n = -(-B // P)
        return int(n), F(0), F(0)
    n = math.ceil(-math.log(1 - float(r * B / P)) / math.log(1 + float(r)))
    growth = (1 + r) ** (n - 1)
    left = B * growth - P * (growth - 1) / r  # after n - 1 payments
    assert 0 < left * (1 + r) <= P, "the logarithm's months are off by one"
    interest = (n - 1) * P + left * (1 + r) - B
    bound = F(5, 1000) * ((1 + r) ** n - 1) / r
    return n, interest, bound


# ---- The cases --------------------------------------------------------------------------------

def money_text(x):
    return "%.2f" % float(F(round_even(F(x) * 100)) / 100)


def cents(x):
    return F(round_even(F(x) * 100), 100)


POLICY_FIELDS = ["case", "apr", "balance", "payment", "cap", "plus", "policy", "payments", "interest",
                 "money_paid", "average", "money_saved", "time_saved", "tolerance", "source"]
SCENARIO_FIELDS = ["case", "creditors", "pledge", "repayment", "scenario", "months", "interest",
                   "money_paid", "tolerance", "source"]


def policy_rows():
    rows = []

    def add(case, c, which, plus, expect, source, tolerance=F(0)):
        """expect: payments, interest, money paid, average (Standard) or None for "not
        checked"; the model must agree within the tolerance."""
        got = policy(c, which, plus)
        for name, want, have in zip(("payments", "interest", "money paid", "average"), expect, got):
            if want is None:
                continue
            slack = 0 if name == "payments" else tolerance
            assert abs(F(want) - cents(have)) <= slack, (case, which, name, want, float(have))
        standard = policy(c, "Standard")
        row = dict(case=case, apr=money_text(c.apr), balance=money_text(c.balance),
                   payment=money_text(c.payment), cap=money_text(c.cap), plus=str(plus), policy=which,
                   payments=str(expect[0]) if expect[0] is not None else "",
                   interest=money_text(expect[1]) if expect[1] is not None else "",
                   money_paid=money_text(expect[2]) if expect[2] is not None else "",
                   average=money_text(expect[3]) if len(expect) > 3 and expect[3] is not None else "",
                   money_saved="", time_saved="", tolerance=money_text(tolerance), source=source)
        if which != "Standard" and tolerance == 0:
            row["money_saved"] = money_text(standard[2] - got[2])
            row["time_saved"] = str(standard[0] - got[0])
        rows.append(row)

    # The worked card of the design notes: Standard 113 payments (9 yr 5 mo), 925.26 interest,
    # 1,925.26 paid, average 17.03; Plus 35, 271.33, 1,271.33, saving 653.93 and 6 yr 6 mo;
    # Const 62, 538.66, 1,538.66, saving 386.60 and 4 yr 3 mo; ConstPlus 28, 225.54, 1,225.54,
    # saving 699.72 and 7 yr 1 mo. Its declining payment reaches the cap of 15 once the balance
    # is below 580 (Round(b × 0.025) < 15).
    card = Creditor(18, 1000, 25, 15)
    src = "worked: the design notes' worked card (APR 18, 1,000.00, payment 25.00, cap 15.00, plus 20)"
    add("worked card", card, "Standard", 20, (113, F("925.26"), F("1925.26"), F("17.03")), src)
    add("worked card", card, "Plus", 20, (35, F("271.33"), F("1271.33")), src)
    add("worked card", card, "Const", 20, (62, F("538.66"), F("1538.66")), src)
    add("worked card", card, "ConstPlus", 20, (28, F("225.54"), F("1225.54")), src)
    saved = {r["policy"]: (r["money_saved"], r["time_saved"]) for r in rows}
    assert saved == {"Standard": ("", ""), "Plus": ("653.93", "78"), "Const": ("386.60", "51"),
                     "ConstPlus": ("699.72", "85")}, saved

    # Zero rate, a declining payment that reaches its cap, by hand: balance 1,000, payment 100
    # (ratio 0.1), cap 60. Month 1 pays 100 (900 left); then Round(b × 0.1): 90 (810), 81
    # (729), 73 (656), 66 (590); month 6 Round(59.0) = 59 is below the cap, so 60 from there
    # on: 530, 470, 410, 350, 290, 230, 170, 110, 50; month 15 pays the last 50. 15 payments,
    # 1,000.00 paid, no interest, average Int(1000 / 15 × 100) / 100 = 66.66. Const pays 100
    # ten times: 5 payments sooner, nothing saved. ConstPlus with 25 pays 125 eight times.
    # Plus with 25: month 1 pays 125 (875); then Round(b × 0.1) + 25: 88 + 25 = 113 (762),
    # 76 + 25 = 101 (661), 66 + 25 = 91 (570), 57 is below the cap, so 60 + 25 = 85 from
    # there on: 485, 400, 315, 230, 145, 60, and month 11 pays the last 60: 11 payments.
    zero = Creditor(0, 1000, 100, 60)
    src = "hand: zero rate, the declining payment reaches its cap in month 6"
    add("zero-rate card reaching its cap", zero, "Standard", 25, (15, 0, 1000, F("66.66")), src)
    add("zero-rate card reaching its cap", zero, "Plus", 25, (11, 0, 1000), src)
    add("zero-rate card reaching its cap", zero, "Const", 25, (10, 0, 1000), src)
    add("zero-rate card reaching its cap", zero, "ConstPlus", 25, (8, 0, 1000), src)

    # Zero rate, a loan: 1,050 at 100 a month is 10 payments of 100 and one of 50; with 5 more
    # a month, 10 payments of 105.
    loan = Creditor(0, 1050, 100)
    src = "hand: zero-rate loan, 1,050.00 at 100.00 a month"
    add("zero-rate loan", loan, "Standard", 5, (11, 0, 1050, F("95.45")), src)
    add("zero-rate loan", loan, "ConstPlus", 5, (10, 0, 1050), src)

    # Paid off by the first payment: 500.00 at 12 % (1 % a month) with 600.00 a month: 5.00
    # interest, one payment of 505.00, which is also the average.
    once = Creditor(12, 500, 600)
    src = "hand: one-month payoff, 500.00 at 1 % a month, payment 600.00"
    add("one-month payoff", once, "Standard", 5, (1, 5, 505, 505), src)
    add("one-month payoff", once, "ConstPlus", 5, (1, 5, 505), src)

    # The amortisation formula: a fixed payment (a loan, whose cap is its payment, pays the
    # same under Standard and Const).
    for case, apr, balance, payment, rate in (
            ("30-year mortgage 200,000.00 at 6 %", 6, 200000, F("1199.11"), F(5, 1000)),
            ("car loan 20,000.00 at 4.5 % paid 400.00 a month", F("4.5"), 20000, 400, F(375, 100000)),
            # 17.99 % a year is 1.49917 % a month after the rate's rounding to five decimals
            # of a percent: the formula is given that rate.
            ("card 5,000.00 at 17.99 % paid 150.00 a month", F("17.99"), 5000, 150, F(149917, 10 ** 7))):
        n, interest, bound = annuity(balance, payment, rate)
        c = Creditor(apr, balance, payment)
        assert monthly_rate(c.apr) == r6(rate)
        src = ("formula: months -ln(1 - rB/P)/ln(1 + r) = %.4f, interest (n-1)P + B_(n-1)(1+r) - B "
               "at r = %s; tolerance 0.005((1+r)^n - 1)/r" % (
                   -math.log(1 - float(F(rate) * balance / payment)) / math.log(1 + float(rate)), float(rate)))
        for which in ("Standard", "Const"):
            add(case, c, which, 5, (n, interest, interest + balance), src, tolerance=bound)

    # The rest from the model alone: a declining payment with interest at a rounded rate.
    card2 = Creditor(F("19.99"), F("2345.67"), F("58.64"), 20)
    for which in ("Standard", "Plus", "Const", "ConstPlus"):
        got = policy(card2, which, 15)
        add("card 2,345.67 at 19.99 %, cap 20.00", card2, which, 15,
            (got[0], cents(got[1]), cents(got[2]), cents(got[3]) if which == "Standard" else None),
            "model: knownanswers.py, the design's arithmetic in exact fractions")
    return rows


def scenario_rows():
    rows = []

    def add(case, creditors, pledge, deferred, which, expect, source, tolerance=F(0)):
        if which == "MP":
            got = sequential(creditors, False)
        elif which == "MPP":
            got = sequential(creditors, True)
        else:
            got = roll_over(creditors, pledge if which == "FPP" else 0, deferred)
        for name, want, have in zip(("months", "interest", "money paid"), expect, got):
            slack = 0 if name == "months" else tolerance
            assert abs(F(want) - have) <= slack, (case, which, name, want, have)
        rows.append(dict(case=case, creditors="|".join(c.text() for c in creditors), pledge=money_text(pledge),
                         repayment="Deferred" if deferred else "Immediate", scenario=which,
                         months=str(expect[0]), interest=str(round_even(expect[1])),
                         money_paid=str(round_even(expect[2])), tolerance=money_text(tolerance), source=source))

    # Two zero-rate loans, 300 and 1,000, each paid 100 a month, in this plan order.
    # MP and MPP: each on its own, 3 and 10 months: 10 months, 1,300 paid.
    # FPN: 300/1000, 200/900, 100/800, 0/700 (month 3); then the second gets both payments:
    # 500, 300, 100, and month 7 pays the last 100: 7 months.
    # FPP with 50 pledged, Immediate: month 1 the pool of 50 goes to the first debt in plan
    # order: 150/900; month 2 the first pays 100 and, as it still owes 50, takes the pool of
    # 50: 0/800; month 3 the second gets 100 + 100 + 50 = 250: 550; then 300, 50, and month 6
    # pays the last 50: 6 months. Deferred: month 1 without pledge (200/900); month 2
    # 100 + 50 to the first (50/800); month 3 the first pays its last 50, and 50 of its 100
    # with the pledge go to the second: 800 - 100 - 100 = 600; then 350, 100, and month 6
    # pays the last 100: 6 months. Every scenario pays 1,300 and no interest.
    two = [Creditor(0, 300, 100), Creditor(0, 1000, 100)]
    src = "hand: two zero-rate loans, 300.00 and 1,000.00 at 100.00 a month each"
    for which, months in (("MP", 10), ("MPP", 10), ("FPN", 7), ("FPP", 6)):
        add("two zero-rate loans", two, 50, False, which, (months, 0, 1300), src)
    add("two zero-rate loans", two, 50, True, "FPP", (6, 0, 1300), src + ", pledge deferred")

    # A pledge that is never used: everything paid in month 1, Deferred (the design says FPP
    # then equals FPN). 500.00 at 1 % a month with 600.00: 5.00 interest, 505.00 paid.
    once = [Creditor(12, 500, 600)]
    src = "hand: one-month payoff, 500.00 at 1 % a month, payment 600.00"
    for which in ("MP", "MPP", "FPN"):
        add("one-month payoff", once, 80, True, which, (1, 5, 505), src)
    add("one-month payoff", once, 80, True, "FPP", (1, 5, 505), src + ", pledge deferred past the payoff")

    # The zero-rate card reaching its cap (policies above): MP 15 months, MPP 10.
    card = [Creditor(0, 1000, 100, 60)]
    src = "hand: zero rate, the declining payment reaches its cap in month 6"
    add("zero-rate card reaching its cap", card, 0, False, "MP", (15, 0, 1000), src)
    add("zero-rate card reaching its cap", card, 0, False, "MPP", (10, 0, 1000), src)

    # The amortisation formula on a mortgage of 200,000.00 at 6 % paid 1,200.00 a month (a
    # whole-dollar payment, as FPN pays). MP rounds each month's interest to cents; FPN's
    # second pass does not, and rounds each payment to whole dollars, the last one too.
    n, interest, bound = annuity(200000, 1200, F(5, 1000))
    mortgage = [Creditor(6, 200000, 1200)]
    src = ("formula: months -ln(1 - rB/P)/ln(1 + r) at r = 0.005, interest (n-1)P + B_(n-1)(1+r) - B; "
           "tolerance %s")
    for which, slack, why in (("MP", bound + F(1, 2), "0.005((1+r)^n - 1)/r + 0.50"),
                              ("MPP", bound + F(1, 2), "0.005((1+r)^n - 1)/r + 0.50"),
                              ("FPN", F(1), "1.00 (the last payment and the interest in whole dollars)")):
        add("30-year mortgage 200,000.00 at 6 %", mortgage, 0, False, which, (n, interest, interest + 200000),
            src % why, tolerance=slack)

    # From the model alone: three debts with interest, the pledge Immediate and Deferred.
    three = [Creditor(F("21.5"), F("1850.40"), F("55.51"), 25), Creditor(F("7.25"), 9000, F("180.25")),
             Creditor(F("13.9"), F("640.10"), 30, 10)]
    for which, deferred in (("MP", False), ("MPP", False), ("FPN", False), ("FPP", False), ("FPP", True)):
        got = (sequential(three, which == "MPP") if which in ("MP", "MPP")
               else roll_over(three, F("75.5") if which == "FPP" else 0, deferred))
        add("three debts", three, F("75.5"), deferred, which, got,
            "model: knownanswers.py, the design's arithmetic in exact fractions")
    return rows


# ---- The four payoff orders ------------------------------------------------------------------

def exchange_sort(creditors, in_front):
    """The program's exchange sort: for n from the count down to 2, for k from 2 up to n,
    neighbours k - 1 and k (1-based) change places when the front one belongs behind."""
    out = list(creditors)
    for n in range(len(out), 1, -1):
        for k in range(1, n):
            if in_front(out[k - 1], out[k]):
                out[k - 1], out[k] = out[k], out[k - 1]
    return out


def in_order(creditors, order):
    """APR: the highest rate first, then the higher payoff ratio; Quick: the higher payoff
    ratio first; Balance: the smallest balance first; Custom: the plan's own order."""
    if order == "Apr":
        return exchange_sort(creditors, lambda a, b: a.apr < b.apr or (a.apr == b.apr and a.ratio < b.ratio))
    if order == "Quick":
        return exchange_sort(creditors, lambda a, b: a.ratio < b.ratio)
    if order == "Balance":
        return exchange_sort(creditors, lambda a, b: a.balance > b.balance)
    return list(creditors)


ORDER_FIELDS = ["case", "creditors", "pledge", "repayment", "order", "months", "interest", "money_paid",
                "best_interest", "source"]


def order_rows():
    rows = []

    def add(case, creditors, pledge, expect, source):
        """expect: per order, FPP's months, interest and money paid (whole dollars); the orders
        whose interest is the least are the best of the interest row."""
        least = min(e[1] for e in expect.values())
        for order, (months, interest, paid) in expect.items():
            got = roll_over(in_order(creditors, order), pledge)
            assert (months, interest, paid) == got, (case, order, (months, interest, paid), got)
            rows.append(dict(case=case, creditors="|".join(c.text() for c in creditors), pledge=money_text(pledge),
                             repayment="Immediate", order=order, months=str(months), interest=str(interest),
                             money_paid=str(paid), best_interest="yes" if interest == least else "no",
                             source=source))

    # In the plan's order: A 1,000.00 at 12 % (1 % a month) paid 100.00 (payoff ratio 0.1),
    # B 300.00 at 0 % paid 100.00 (ratio 1/3); 400.00 pledged, Immediate. APR puts A first,
    # as the plan does (Custom); Quick (the higher ratio) and Balance (the smaller) put B
    # first. Every month the pool (the pledge, and the payment of a debt paid off) goes to the
    # first debt that still owes; payments count in whole dollars.
    # A first: month 1, A owes 1,010.00 and is paid 100 + 400 = 500 (510.00 left), B is paid
    # 100 (200 left): 600 paid. Month 2, A owes 515.10, paid 500 (15.10 left); B 100 (100
    # left): 600. Month 3, A owes 15.251 (the second pass keeps the fraction of a cent) and is
    # paid it, 15 in whole dollars; B its last 100: 115. 3 months, 1,315 paid, 15 interest.
    # B first: month 1, B is paid 100 + 400 = 500, its last 300, and the 200 over go to A with
    # its own 100: A 1,010.00 - 300 = 710.00; 600 paid. Month 2, A owes 717.10 and gets its 100,
    # B's 100 and the pledge: 600 (117.10 left). Month 3, A owes 118.271, paid in full, 118.
    # 3 months, 1,318 paid, 18 interest. The least interest is A first's: APR and Custom.
    two = [Creditor(12, 1000, 100), Creditor(0, 300, 100)]
    add("a loan at 1 % a month and an interest-free one", two, 400,
        {"Apr": (3, 15, 1315), "Quick": (3, 18, 1318), "Balance": (3, 18, 1318), "Custom": (3, 15, 1315)},
        "hand: 1,000.00 at 1 % a month and 300.00 at 0 %, 100.00 a month each, 400.00 pledged")

    # Without interest the order changes nothing: 600 + 200 + 300 owed, 100 + 20 + 100 paid
    # each month and 100 pledged, 320 a month in all whichever debt takes the pool: 1,100 / 320
    # is 3.4, so 4 months; every order ties.
    free = [Creditor(0, 600, 100), Creditor(0, 200, 20), Creditor(0, 300, 100)]
    add("three interest-free loans", free, 100,
        {"Apr": (4, 0, 1100), "Quick": (4, 0, 1100), "Balance": (4, 0, 1100), "Custom": (4, 0, 1100)},
        "hand: 1,100.00 owed without interest, 320.00 paid a month in any order")
    return rows


# ---- The pledge sweep -------------------------------------------------------------------------

SWEEP_FIELDS = ["case", "creditors", "start", "from", "to", "step", "pledge", "months", "debt_free_date",
                "money_paid", "source"]


def sweep_rows():
    rows = []
    # The two zero-rate loans of the scenarios (300.00 and 1,000.00, 100.00 a month each),
    # from Jan 2027, at 0, 50, 100 and 150 dollars a month. 200 a month and the pledge pay
    # 1,300 in all; the pool only moves it between the loans. 0: FPN's 7 months (Jul 2027).
    # 50: 6 (scenarios above, Jun 2027). 100: the first loan takes 100 + 100 (100 left), the
    # second 100 (900); month 2 the first pays its last 100 and its pool of 100 goes to the
    # second: 700; then 400 and 100, paid in month 5 (May 2027). 150: 300 - 250 = 50 and 900;
    # month 2 the first pays its 50, the second 300: 600; then 250, paid in month 4 (Apr
    # 2027). Each month the sum is 200 + pledge, so ceil(1,300 / (200 + pledge)): 7, 6, 5, 4.
    two = [Creditor(0, 300, 100), Creditor(0, 1000, 100)]
    src = "hand: two zero-rate loans, 300.00 and 1,000.00 at 100.00 a month each, from Jan 2027"
    for pledge, months, date in ((0, 7, "Jul 2027"), (50, 6, "Jun 2027"), (100, 5, "May 2027"),
                                 (150, 4, "Apr 2027")):
        got = roll_over(two, pledge)
        assert got == (months, 0, 1300), (pledge, got)
        assert months == -(-1300 // (200 + pledge))
        rows.append(dict(case="two zero-rate loans", creditors="|".join(c.text() for c in two), start="2027-01",
                         **{"from": "0", "to": "15000", "step": "5000"}, pledge=money_text(pledge),
                         months=str(months), debt_free_date=date, money_paid="1300", source=src))
    return rows


# ---- The value steps of the balance charts ----------------------------------------------------

STEP_FIELDS = ["case", "maximum", "intervals", "step", "top", "source"]


def step_rows():
    """The value axis takes the first step of 1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, ...
    (from 10 on: 1, 2, 2.5 and 5 times a power of ten) that covers the largest balance in at
    most the given number of intervals: ceil(maximum / step) <= intervals; the top is that
    many steps. Worked for each row in its source."""
    steps = []
    power = 1
    while power <= 10 ** 6:
        steps += [power, 2 * power] + ([power // 10 * 25] if power >= 10 else []) + [5 * power]
        power *= 10
    cases = [
        ("no balance", 0, 5, 1, 1, "hand: nothing to show, one step of 1"),
        ("one dollar", 1, 5, 1, 1, "hand: 1 / 1 = 1 interval"),
        ("seven dollars in five", 7, 5, 2, 8, "hand: by 1 seven intervals; by 2, 7 / 2 = 3.5, four"),
        ("ten in five", 10, 5, 2, 10, "hand: by 1 ten; by 2 exactly five"),
        ("eleven in five", 11, 5, 5, 15, "hand: by 2, 5.5 is six; by 5, 2.2 is three"),
        ("a hundred in four", 100, 4, 25, 100, "hand: by 10 ten, by 20 five, by 25 four"),
        ("a hundred and twenty in eight", 120, 8, 20, 120, "hand: by 10 twelve, by 20 six"),
        ("23,456 in five", 23456, 5, 5000, 25000,
         "hand: by 2,000 11.7 is twelve, by 2,500 9.4 is ten, by 5,000 4.7 is five"),
        ("25,000 in eight", 25000, 8, 5000, 25000, "hand: by 2,500 exactly ten, by 5,000 five"),
        ("25,000 in ten", 25000, 10, 2500, 25000, "hand: by 2,000 12.5 is thirteen, by 2,500 ten"),
        ("seven in none", 7, 0, 10, 10, "hand: fewer than one interval counts as one: by 10, one"),
    ]
    rows = []
    for case, maximum, intervals, step, top, source in cases:
        if maximum > 0:
            wanted = max(1, intervals)
            first = next(s for s in steps if -(-maximum // s) <= wanted)
            assert (first, -(-maximum // first) * first) == (step, top), (case, first)
        rows.append(dict(case=case, maximum=str(maximum), intervals=str(intervals), step=str(step), top=str(top),
                         source=source))
    return rows


CHANGE_FIELDS = ["case", "creditors", "pledge", "repayment", "strategy", "changes", "scenario", "months",
                 "interest", "money_paid", "source"]


def change_rows():
    """Plans with planned changes. A change is written kind:month:amount, month n of the run
    (the test dates it start month + n - 1), a rate change rate:debt:month:APR (debt 1 first);
    changes are separated by "|"."""
    rows = []

    def add(case, creditors, pledge, deferred, strategy, changes, which, expect, source):
        by_month, rate_changes = {}, {}
        for change in changes.split("|") if changes else []:
            parts = change.split(":")
            # Pledge and rate changes take effect from month 2 on (month 1 is the plan's own),
            # extra payments from month 1: earlier ones are not used.
            if int(parts[2 if parts[0] == "rate" else 1]) < (1 if parts[0] == "extra" else 2):
                continue
            if parts[0] == "rate":
                debt, n, apr = int(parts[1]) - 1, int(parts[2]), F(parts[3])
                by_month.setdefault(n, {}).setdefault("rates", {})[debt] = apr
                rate_changes.setdefault(debt, {})[n] = apr
            elif parts[0] == "extra":
                by_month.setdefault(int(parts[1]), {}).setdefault("extras", []).append(F(parts[2]))
            else:
                by_month.setdefault(int(parts[1]), {})["pledge"] = F(parts[2])
        if which in ("MP", "MPP"):
            got = sequential(creditors, which == "MPP", rate_changes)
        else:
            fpp = which == "FPP"
            # Extra payments and pledge changes belong to FPP only.
            months = {n: (m if fpp else {"rates": m.get("rates", {})}) for n, m in by_month.items()}
            got = roll_over(creditors, pledge if fpp else 0, deferred, months, strategy == "apr")
        for name, want, have in zip(("months", "interest", "money paid"), expect, got):
            if want is not None:
                assert F(want) == have, (case, which, name, want, have)
        rows.append(dict(case=case, creditors="|".join(c.text() for c in creditors), pledge=money_text(pledge),
                         repayment="Deferred" if deferred else "Immediate", strategy=strategy, changes=changes,
                         scenario=which, months=str(got[0]), interest=str(round_even(got[1])),
                         money_paid=str(round_even(got[2])), source=source))

    two = [Creditor(0, 300, 100), Creditor(0, 1000, 100)]

    # The two zero-rate loans of the scenarios (300 and 1,000 at 100 a month each, 50 pledged)
    # with an extra payment of 200 in month 3. FPP: month 1 leaves 150/900 and month 2 0/800,
    # as without it; month 3 the first debt's 100 (it owes nothing), the pledge of 50 and the
    # extra 200 make a pool of 350, which with the second debt's own 100 pays 450: 350 left;
    # month 4 pays 250 (100 left) and month 5 the last 100: 5 months instead of 6, 1,300 paid
    # and no interest. FPN and MP take no extra payment: 7 and 10 months as without it.
    src = "hand: two zero-rate loans, an extra payment of 200.00 in month 3"
    add("extra payment in month 3", two, 50, False, "custom", "extra:3:200.00", "FPP", (5, 0, 1300), src)
    add("extra payment in month 3", two, 50, False, "custom", "extra:3:200.00", "FPN", (7, 0, 1300), src)
    add("extra payment in month 3", two, 50, False, "custom", "extra:3:200.00", "MP", (10, 0, 1300), src)

    # Deferred, the pledge 50 becoming 150 from month 2. Month 1 pays no pledge: 200/900.
    # Month 2: a pool of 150 and the first debt's own 100 pay its 200, 50 left over, which with
    # the second debt's 100 pays 150: 0/750. Months 3 to 4 pay 100 + 150 + 100 = 350 a month
    # (400, 50 left) and month 5 the last 50: 5 months instead of 6.
    src = "hand: two zero-rate loans, Deferred, the pledge 150.00 from month 2"
    add("pledge change under Deferred", two, 50, True, "custom", "pledge:2:150.00", "FPP", (5, 0, 1300), src)
    # A pledge change in the start month is not used: 6 months, as without it.
    add("pledge change in the start month", two, 50, True, "custom", "pledge:1:150.00", "FPP", (6, 0, 1300),
        "hand: a pledge change dated in the start month is not used")
    # An extra payment of 100 in month 1 of a Deferred plan is paid although the pledge is not:
    # month 1 pays 100 + 100 on the first debt (100/900); month 2 pays its last 100 and the
    # pool's 50 left with the second debt's 100 pays 150: 0/750; then 250 a month: 500, 250, 0
    # in month 5.
    add("extra payment in month 1 under Deferred", two, 50, True, "custom", "extra:1:100.00", "FPP",
        (5, 0, 1300), "hand: Deferred keeps the pledge of month 1, not its extra payments")

    # A 0 % card whose rate becomes 24 % in month 7, beside a loan of 2,000.00 at 12 % (1 % a
    # month), each paid 100 a month, 100 pledged, under the APR strategy: the loan is first.
    # Months 1 to 6 the loan takes the pool: 1,820.00, 1,638.20, 1,454.58, 1,269.13, 1,081.82,
    # 892.64; the card pays 100 a month: 400 left. Month 7 the card's 24 % puts it first: its
    # 400 grows to 408 and takes the pledge: 208; the loan pays its own 100 (801.56). Month 8:
    # 212.16 less 200: 12.16; the loan 709.58. Month 9 the card's last 12.40 frees 87.60,
    # which with the pledge pays the loan 287.60: 429.08; month 10 the loan pays 300: 133.37;
    # month 11 pays it off: 11 months. Kept in the plan's order (the Custom Arrangement) the
    # loan keeps the pool, the card pays 100 a month at 24 % and both end in month 11 too, at
    # more interest. The interest and money paid in whole dollars are the model's.
    pair = [Creditor(12, 2000, 100), Creditor(0, 1000, 100)]
    src = "hand (months) and model: a 0 % card rising to 24 % in month 7, the APR order sorted again"
    add("promotional rate ending in month 7", pair, 100, False, "apr", "rate:2:7:24.00", "FPP",
        (11, None, None), src)
    add("promotional rate ending in month 7, plan order kept", pair, 100, False, "custom", "rate:2:7:24.00",
        "FPP", (11, None, None), src.replace("the APR order sorted again", "the plan's order kept"))
    # The card alone (MP): 400 left after month 6, then 408.00 - 100, 314.16 - 100,
    # 214.16 + 4.28 - 100, 118.44 + 2.37 - 100, and month 11 pays the last 20.81 + 0.42:
    # 8.00 + 6.16 + 4.28 + 2.37 + 0.42 = 21.23 of interest; the loan alone takes longer.
    add("promotional rate ending in month 7", pair, 100, False, "apr", "rate:2:7:24.00", "MP", (None, None, None),
        "model: the loan and the card each on its own, the card at 24 % from month 7")
    assert sequential([pair[1]], False, {0: {7: F(24)}}) == (11, 21, 1021)
    return rows


def write(name, fields, rows):
    with open(os.path.join(HERE, name), "w", newline="") as f:
        f.write("# Written by knownanswers.py; see there where each row comes from.\n")
        writer = csv.DictWriter(f, fieldnames=fields, lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)


if __name__ == "__main__":
    write("policies.csv", POLICY_FIELDS, policy_rows())
    write("scenarios.csv", SCENARIO_FIELDS, scenario_rows())
    write("orders.csv", ORDER_FIELDS, order_rows())
    write("sweep.csv", SWEEP_FIELDS, sweep_rows())
    write("valuesteps.csv", STEP_FIELDS, step_rows())
    write("changes.csv", CHANGE_FIELDS, change_rows())
    print("policies.csv, scenarios.csv, orders.csv, sweep.csv, valuesteps.csv and changes.csv written")
