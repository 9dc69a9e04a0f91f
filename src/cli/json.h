// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON output of the command-line tool. Documents are nlohmann::ordered_json values (keys
// keep the order they were added in), written in the tool's layout: one key per line, two
// spaces per level, arrays on one line, a newline after the document. Texts are UTF-8.

#include <nlohmann/json.hpp>

#include <string>

namespace pq::cli {

using Json = nlohmann::ordered_json;

// The text of a document in the tool's layout.
std::string JsonText(const Json& document);

} // namespace pq::cli
