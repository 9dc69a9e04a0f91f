// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json.h"

namespace pq::cli {

namespace {

void newline(std::string& out, std::size_t depth)
{
    out += '\n';
    out.append(depth * 2, ' ');
}

// A string or number as the library writes it. DEL is written as \u007f as well, as the
// tool always has: a name read from a file may hold one, and a reader may take it for
// a control character.
std::string scalarText(const Json& value)
{
    const std::string text = value.dump();
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\x7f')
            out += "\\u007f";
        else
            out += c;
    }
    return out;
}

void write(std::string& out, const Json& value, std::size_t depth)
{
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& item : value.items()) {
            if (!first)
                out += ',';
            first = false;
            newline(out, depth + 1);
            out += scalarText(Json(item.key()));
            out += ": ";
            write(out, item.value(), depth + 1);
        }
        if (!first)
            newline(out, depth);
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            if (!first)
                out += ',';
            first = false;
            write(out, element, depth + 1);
        }
        out += ']';
    } else {
        out += scalarText(value);
    }
}

} // namespace

std::string JsonElementText(const Json& value, std::size_t depth)
{
    std::string out;
    write(out, value, depth);
    return out;
}

std::string JsonText(const Json& document)
{
    std::string out;
    write(out, document, 0);
    out += '\n';
    return out;
}

} // namespace pq::cli
