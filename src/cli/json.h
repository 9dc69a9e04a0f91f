// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON output of the command-line tool. Documents are nlohmann::ordered_json values (keys
// keep the order they were added in), written in the tool's layout: one key per line, two
// spaces per level, arrays on one line, a newline after the document. Texts are UTF-8.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace pq::cli {

using Json = nlohmann::ordered_json;

// The text of a document in the tool's layout.
// One value as JsonText writes it inside a document, `depth` levels in (an element of the
// top array is at depth 1), without the newline that ends a document. A long array is
// written element by element with it, so no tree of the whole is built: freeing a large
// tree takes memory of its own, which a program short of memory may not have.
std::string JsonElementText(const Json& value, std::size_t depth);

std::string JsonText(const Json& document);

} // namespace pq::cli
