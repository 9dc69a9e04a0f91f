// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The value panels of a window bound to the control names of its core text table: each name
// to the label (or read-only edit) that shows its text (by default the one whose objectName
// is the name), with the caption screen readers hear before the value. A name without a label is a fault of
// the window: binding throws, naming it, when the window is made, so a misspelt name never shows as a
// silently blank panel.

#include "core/text/texttable.h"

#include <QString>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace pq {

// A panel that should be there and is not, or a text for a name no panel shows.
class MissingPanel : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class PanelBinder {
public:
    struct Binding {
        std::string_view name;
        QString caption;
    };

    // Binds each name to the label, or else the line edit, below `window` whose objectName is
    // the name. Throws MissingPanel naming every name that has neither. A panel starts with
    // the text its control holds; an empty caption is taken from the control's
    // payquellCaption property (what a layout file gives it).
    void bind(QWidget* window, const std::vector<Binding>& bindings);
    // Binds a name to a label of another name (the Payments & Balances window shows
    // "CDS_Plan" on PlanPanel). Throws MissingPanel for a null label.
    void bind(std::string_view name, QLabel* label, const QString& caption);
    // Binds a name to a read-only edit (Debt Analysis shows its figures in edits). Throws
    // MissingPanel for a null edit.
    void bind(std::string_view name, QLineEdit* edit, const QString& caption);

    bool has(std::string_view name) const;
    // The text a panel shows, or (during a deferred change) will show.
    const std::string& text(std::string_view name) const;

    // Gives a panel a text (the program's single-byte text). Shown at once, or, when
    // `deferred`, at the next showPending. Throws MissingPanel for a name not bound.
    void set(std::string_view name, const std::string& text, bool deferred = false);
    // Sets every row of the table that `take` accepts; a row whose name is not bound throws.
    void setRows(const TextTable& table, bool (*take)(std::string_view name) = nullptr);
    // Every bound panel from the table; a bound name the table lacks throws MissingPanel.
    void fill(const TextTable& table);
    // Shows the deferred texts; `repaintNow` paints each changed panel there and then.
    void showPending(bool repaintNow);

    // Every bound name with its text, in the order bound.
    TextTable texts() const;

private:
    struct Panel {
        QLabel* label;   // the panel is a label,
        QLineEdit* edit; // or else an edit
        QString caption;
        std::string text;
        bool pending;
    };
    Panel& panel(std::string_view name);
    void add(std::string_view name, Panel panel);
    static void show(const Panel& panel);
    std::map<std::string, Panel, std::less<>> m_panels;
    std::vector<std::string> m_order;
};

// Throws MissingPanel naming every name that has no label or line edit below `window`.
void RequireTextControls(const QWidget* window, const std::vector<std::string_view>& names);
// The text the label or line edit of that name shows; throws MissingPanel when there is none.
QString ShownText(const QWidget* window, std::string_view name);

} // namespace pq
