// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's creditor list as a table: a row per slot of the plan (thirty, the rows
// after the creditors empty), a fixed first column of row numbers, then the name, the rate
// and the three amounts as the list shows them (ListedCreditorRow). Read from the plan
// document whenever a cell is shown, never copied: the document is the list's only state.
//
// A cell shows its text without control characters, cut with an ellipsis where its column
// is too narrow (the whole text is then its tooltip); screen readers are told the whole
// text. How wide a column is and what font it shows comes from the view, through the fitter.

#include <QAbstractTableModel>
#include <QBrush>
#include <QString>

#include <functional>

namespace pq {

class PlanDocument;

class CreditorListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int NumberColumn = 0;
    static constexpr int NameColumn = 1;
    static constexpr int AprColumn = 2;
    static constexpr int BalanceColumn = 3;
    static constexpr int PaymentColumn = 4;
    static constexpr int CapColumn = 5;
    static constexpr int ColumnCount = 6;
    // The role under which a cell gives the list's whole text (the rate and the amounts
    // padded as the list pads them, the name with what a screen does not show).
    static constexpr int ListTextRole = Qt::UserRole;

    // The document must outlive the model.
    explicit CreditorListModel(const PlanDocument& document, QObject* parent = nullptr);

    // How a column shows a text in the room it has: (column, whole text) to what is shown.
    // Without one a text is shown whole.
    using Fitter = std::function<QString(int column, const QString& whole)>;
    void setFitter(Fitter fitter) { m_fit = std::move(fitter); }
    // The colours of the fixed column of row numbers.
    void setNumberColours(const QBrush& ground, const QBrush& text);

    // The list's whole text of a cell: " 3" for the third row's number, the texts of
    // ListedCreditorRow for the creditor's cells, empty below the list.
    QString listText(int row, int column) const;

    // Every cell is shown again from the document (after any change of the plan).
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const PlanDocument& m_document;
    Fitter m_fit;
    QBrush m_numberGround;
    QBrush m_numberText;
};

} // namespace pq
