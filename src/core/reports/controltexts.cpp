#include "core/reports/controltexts.h"

#include <stdexcept>

namespace pq {

const std::string& TextOf(const ControlTexts& texts, std::string_view control)
{
    const auto found = texts.find(control);
    if (found == texts.end())
        throw std::out_of_range("The report has no text for " + std::string(control) + ".");
    return found->second;
}

} // namespace pq
