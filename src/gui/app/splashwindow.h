// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window shown while the program creates its windows: no border, no caption
// buttons, 363 × 120 client pixels, centred on the screen, on the plan list's dark blue, with
// one picture control (Image1) that fills it and shows the picture centred. It handles no
// events of its own.

#include <QWidget>

class QLabel;

namespace pq {

class TStartFrm : public QWidget {
    Q_OBJECT

public:
    explicit TStartFrm(QWidget* parent = nullptr);

    QLabel* Image1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();
};

} // namespace pq
