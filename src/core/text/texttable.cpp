// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/texttable.h"

#include <stdexcept>
#include <vector>

namespace pq {

// Linear search in window order; a name is held at most once because every row is added through
// operator[].
const TextTable::Row* TextTable::find(std::string_view name) const
{
    for (const Row& row : m_rows)
        if (row.first == name)
            return &row;
    return nullptr;
}

TextTable::TextTable(std::initializer_list<Row> rows)
{
    for (const Row& row : rows)
        Set(row.first, row.second);
}

std::string& TextTable::operator[](std::string_view name)
{
    for (Row& row : m_rows)
        if (row.first == name)
            return row.second;
    // Appending can reallocate the rows, so references returned earlier by operator[] or Text may
    // no longer be valid.
    return m_rows.emplace_back(std::string(name), std::string()).second;
}

void TextTable::Set(std::string_view name, std::string text)
{
    (*this)[name] = std::move(text);
}

void TextTable::erase(std::string_view name)
{
    std::erase_if(m_rows, [&](const Row& row) { return row.first == name; });
}

const std::string& TextTable::Text(std::string_view name) const
{
    if (const Row* row = find(name))
        return row->second;
    // Reached only for a name the table lacks; Has lets a caller check first.
    throw std::out_of_range("no control named " + std::string(name) + " in the table");
}

bool TextTable::Has(std::string_view name) const
{
    return find(name) != nullptr;
}

} // namespace pq
