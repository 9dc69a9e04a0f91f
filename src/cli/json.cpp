#include "cli/json.h"

#include <cstdio>

namespace pq::cli {

std::string JsonString(std::string_view utf8)
{
    std::string out = "\"";
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20 || u == 0x7F) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::newline()
{
    m_out << '\n' << std::string(m_levels.size() * 2, ' ');
}

void JsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    if (level.count++ > 0)
        m_out << ',';
}

void JsonWriter::BeginObject()
{
    beforeValue();
    m_out << '{';
    m_levels.push_back({false, 0});
}

void JsonWriter::EndObject()
{
    const bool empty = m_levels.back().count == 0;
    m_levels.pop_back();
    if (!empty)
        newline();
    m_out << '}';
    if (m_levels.empty())
        m_out << '\n';
}

void JsonWriter::BeginArray()
{
    beforeValue();
    m_out << '[';
    m_levels.push_back({true, 0});
}

void JsonWriter::EndArray()
{
    m_levels.pop_back();
    m_out << ']';
}

void JsonWriter::Key(std::string_view key)
{
    beforeValue();
    newline();
    m_out << JsonString(key) << ": ";
    m_afterKey = true;
}

void JsonWriter::String(std::string_view utf8)
{
    beforeValue();
    m_out << JsonString(utf8);
}

void JsonWriter::Number(std::int64_t value)
{
    beforeValue();
    m_out << value;
}

} // namespace pq::cli
