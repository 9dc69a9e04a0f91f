// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A single-byte text with a fixed capacity, as the plan file stores texts: a length byte and
// up to N characters of Windows-1252. Assigning a longer text keeps its first N characters.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pq {

template <std::size_t N> class ShortString {
    static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");

public:
    static constexpr std::size_t Capacity = N;

    ShortString() { m_chars.fill(' '); }
    ShortString(std::string_view text) : ShortString() { assign(text); }

    ShortString& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }

    // Writes the length and the first characters; characters beyond the new length stay as
    // they were, as in the stored record.
    void assign(std::string_view text)
    {
        m_length = static_cast<std::uint8_t>(std::min(text.size(), N));
        std::copy_n(text.data(), m_length, m_chars.begin());
    }

    // Sets every character cell (also those beyond the length) and the length.
    void fill(char c, std::size_t length)
    {
        m_chars.fill(c);
        m_length = static_cast<std::uint8_t>(std::min(length, N));
    }

    std::size_t size() const { return m_length; }
    bool empty() const { return m_length == 0; }
    std::string str() const { return std::string(m_chars.data(), m_length); }
    std::string_view view() const { return std::string_view(m_chars.data(), m_length); }
    const std::array<char, N>& cells() const { return m_chars; }
    std::array<char, N>& cells() { return m_chars; }

    friend bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }

private:
    std::uint8_t m_length = 0;
    std::array<char, N> m_chars;
};

} // namespace pq
