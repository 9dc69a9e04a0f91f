// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: caption "About", a fixed dialog border, centred on the screen; the program's
// picture, the product name "Payquell" with a small raised "TM", the line "Version 1.1", a
// line on what the program is for, the licence, and an OK button. Shown modally from the Help
// menu. The layout is aboutbox.ui.

#include <QDialog>

#include <memory>

class QLabel;
class QFrame;
class QPushButton;

namespace Ui {
class TAboutBox;
}

namespace pq {

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // The controls of aboutbox.ui, by their names.
    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* TradeMark;
    QLabel* Version;
    QLabel* Comments;
    QLabel* Licence;
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TAboutBox> m_ui;
};

} // namespace pq
