// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/panelbinder.h"

#include "gui/kit/fittedtext.h"
#include "print/qtcodepage.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace pq {

void PanelBinder::bind(QWidget* window, const std::vector<Binding>& bindings)
{
    // Every missing name is gathered first, so a single exception lists all of them. Bindings made
    // before the throw stay in place.
    std::string missing;
    for (const Binding& b : bindings) {
        const QString objectName = QString::fromUtf8(b.name.data(), static_cast<qsizetype>(b.name.size()));
        auto caption = [&b](const QWidget* control) {
            // A control without the property gives an invalid QVariant, whose string is empty.
            return b.caption.isEmpty() ? control->property("payquellCaption").toString() : b.caption;
        };
        // findChild searches all descendants. A label is looked for first, so a label and an edit
        // sharing a name bind the label.
        if (auto* label = window->findChild<QLabel*>(objectName))
            bind(b.name, label, caption(label));
        else if (auto* edit = window->findChild<QLineEdit*>(objectName))
            bind(b.name, edit, caption(edit));
        else
            missing += (missing.empty() ? "" : ", ") + std::string(b.name);
    }
    if (!missing.empty())
        throw MissingPanel(window->objectName().toStdString() + " has no panel named " + missing);
}

namespace {

QString objectNameOf(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

void PanelBinder::bind(std::string_view name, QLabel* label, const QString& caption)
{
    if (!label)
        throw MissingPanel("no panel for " + std::string(name));
    // The panel starts with its control's current text, converted to the program's single-byte
    // text. It is shown back through fromCp1252.
    add(name, Panel{label, nullptr, caption, toCp1252(label->text()), false});
}

void PanelBinder::bind(std::string_view name, QLineEdit* edit, const QString& caption)
{
    if (!edit)
        throw MissingPanel("no panel for " + std::string(name));
    add(name, Panel{nullptr, edit, caption, toCp1252(edit->text()), false});
}

void PanelBinder::add(std::string_view name, Panel panel)
{
    // Binding a name again replaces its panel but keeps the name's first place in m_order. This
    // keeps m_order and m_panels holding the same names.
    const auto [at, added] = m_panels.insert_or_assign(std::string(name), std::move(panel));
    if (added)
        m_order.emplace_back(name);
    show(at->second);
}

void PanelBinder::show(const Panel& panel)
{
    // Exactly one of label and edit is set by the bind overloads, so the null test picks the
    // other.
    if (panel.label)
        showValue(panel.label, panel.caption, fromCp1252(panel.text), NotCalculatedYet());
    else
        showValue(panel.edit, panel.caption, fromCp1252(panel.text), NotCalculatedYet());
}

bool PanelBinder::has(std::string_view name) const
{
    return m_panels.find(name) != m_panels.end();
}

PanelBinder::Panel& PanelBinder::panel(std::string_view name)
{
    const auto found = m_panels.find(name);
    if (found == m_panels.end())
        throw MissingPanel("no panel named " + std::string(name));
    return found->second;
}

const std::string& PanelBinder::text(std::string_view name) const
{
    const auto found = m_panels.find(name);
    if (found == m_panels.end())
        throw MissingPanel("no panel named " + std::string(name));
    return found->second.text;
}

void PanelBinder::set(std::string_view name, const std::string& text, bool deferred)
{
    Panel& p = panel(name);
    // An unchanged text returns early without touching pending. A deferred "A" followed by an
    // immediate "A" therefore still waits for showPending.
    if (p.text == text)
        return;
    p.text = text;
    p.pending = deferred;
    if (!deferred)
        show(p);
}

void PanelBinder::setRows(const TextTable& table, bool (*take)(std::string_view name))
{
    // A null `take` accepts every row. An unbound row throws from set, and rows set before it keep
    // their new texts.
    for (const auto& [name, text] : table.Rows())
        if (!take || take(name))
            set(name, text);
}

void PanelBinder::fill(const TextTable& table)
{
    // Goes in bind order and throws at the first name the table lacks. Panels earlier in that
    // order are already set by then.
    for (const std::string& name : m_order) {
        if (!table.Has(name))
            throw MissingPanel("no text for the panel " + name);
        set(name, table.Text(name));
    }
}

void PanelBinder::showPending(bool repaintNow)
{
    // Goes in name order, the map's order, not in bind order.
    for (auto& [name, p] : m_panels) {
        if (!p.pending)
            continue;
        p.pending = false;
        show(p);
        // repaint paints synchronously, where the showValue above only leads to a later paint.
        if (repaintNow) {
            if (p.label)
                p.label->repaint();
            else
                p.edit->repaint();
        }
    }
}

TextTable PanelBinder::texts() const
{
    TextTable table;
    for (const std::string& name : m_order)
        table.Set(name, m_panels.find(name)->second.text);
    return table;
}

void RequireTextControls(const QWidget* window, const std::vector<std::string_view>& names)
{
    std::string missing;
    for (std::string_view name : names)
        if (!window->findChild<QLabel*>(objectNameOf(name)) &&
            !window->findChild<QLineEdit*>(objectNameOf(name)))
            missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty())
        throw MissingPanel(window->objectName().toStdString() + " has no control named " + missing);
}

QString ShownText(const QWidget* window, std::string_view name)
{
    // The edit is looked for before the label, the reverse of bind's order. The text is returned
    // as Qt holds it, without code-page conversion.
    if (const auto* edit = window->findChild<QLineEdit*>(objectNameOf(name)))
        return edit->text();
    if (const auto* label = window->findChild<QLabel*>(objectNameOf(name)))
        return label->text();
    throw MissingPanel(window->objectName().toStdString() + " has no control named " + std::string(name));
}

} // namespace pq
