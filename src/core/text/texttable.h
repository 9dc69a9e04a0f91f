// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of a window by control name: one row per value control, named by the
// control's objectName, in the window's order. Texts are the program's own single-byte
// (Windows-1252) strings; a window, a report and the command-line tool show them as they are.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pq {

class TextTable {
public:
    using Row = std::pair<std::string, std::string>;

    TextTable() = default;
    // Rows in the order given; a repeated name keeps its first place and its last text.
    TextTable(std::initializer_list<Row> rows);

    // Appends a row; a name already in the table has its text replaced in place.
    void Set(std::string_view name, std::string text);
    // The text of a control. Throws std::out_of_range for a name the table does not hold.
    const std::string& Text(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The text of a control, for changing it; a new name is appended with an empty text.
    std::string& operator[](std::string_view name);
    // Removes the control's row, if there is one.
    void erase(std::string_view name);

    const std::vector<Row>& Rows() const { return m_rows; }
    std::size_t size() const { return m_rows.size(); }

private:
    const Row* find(std::string_view name) const;
    std::vector<Row> m_rows;
};

} // namespace pq
