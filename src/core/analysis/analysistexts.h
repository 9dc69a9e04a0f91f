// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts and graph values of the Debt Analysis window, made from a creditor of the plan
// and from the policies' results. The window, its report and the command-line tool take
// their texts from here.

#include "core/analysis/policy.h"
#include "core/payoff/guard.h"
#include "core/plan/planrecord.h"

#include <array>
#include <cstdint>
#include <string>

namespace pq {

// The record panel: "Record Number" index "of" count, and the creditor's six edits.
struct RecordTexts {
    std::string StatusBarIndex, StatusBarTotal;
    std::string Name, Apr, Balance, Payment, PaymentCap, PaymentPercent;
};

// For a slot outside 1..CreditorCount every creditor text is empty.
RecordTexts RecordPanelTexts(const PlanValues& plan, int index);

// "$" followed by the plus amount: the caption of the plus-amount button.
std::string PlusAmountCaption(int plusAmount);

// "Minimum Payment From Statement", "Minimum Payment Plus $5", "Payment Held Constant",
// "Payment Held Const Plus $5".
std::string PanelTitle(Policy policy, int plusAmount);

// The edits of a result panel. Average belongs to Standard; the savings to the others.
struct PolicyTexts {
    std::string Yr, Mo, Payments, Interest, Money;
    std::string Average;
    std::string MoneySaved, YrSaved, MoSaved;
};

// A run stopped by the never-ending guard shows NeverText (see guard.h) as its
// payoff years and NotApplicableText in every other edit, savings included; so do the
// savings of a run measured against a never-ending Standard run.
PolicyTexts ResultTexts(Policy policy, const PolicyResult& result);

// The top of the interest graph for Standard's interest: GraphScale of its whole dollars
// (truncated), so 925.26 gives 930 and ten million or more gives the cap of 9,900,000.
std::int32_t ScaleMaxFor(long double interestPaid);

// A policy's bar: the whole part of interest * columnHeight / scaleMax. A scale of 0 (no
// Standard run yet) or a negative interest gives 0; a height beyond 16 bits is held at
// 32767 (the window cuts a bar at its column's top).
std::int16_t PolicyBarHeight(long double interestPaid, std::int32_t scaleMax, int columnHeight = 198);

// The gauge: fullWidth * percent div 100, held within 0..fullWidth.
int PercentGaugeWidth(int fullWidth, std::int32_t percent);

} // namespace pq
