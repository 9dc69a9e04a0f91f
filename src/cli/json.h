#pragma once
// A small JSON writer for the command-line tool: objects with one key per line, arrays on
// one line, strings escaped as the standard asks (quote, backslash and control characters).
// Texts are expected in UTF-8 and passed through.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pq::cli {

// The JSON text of a string, quotes included.
std::string JsonString(std::string_view utf8);

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : m_out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void String(std::string_view utf8);
    void Number(std::int64_t value);
    // Key and string value together.
    void Field(std::string_view key, std::string_view utf8)
    {
        Key(key);
        String(utf8);
    }

private:
    struct Level {
        bool array;
        int count;
    };
    void beforeValue();
    void newline();

    std::ostream& m_out;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

} // namespace pq::cli
