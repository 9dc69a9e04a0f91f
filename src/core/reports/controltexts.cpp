// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/controltexts.h"

#include <stdexcept>

namespace pq {

const std::string& TextOf(const ControlTexts& texts, std::string_view control)
{
    // Has is asked before Text, so a missing control fails here with an exception naming it.
    if (!texts.Has(control))
        throw std::out_of_range("The report has no text for " + std::string(control) + ".");
    return texts.Text(control);
}

} // namespace pq
