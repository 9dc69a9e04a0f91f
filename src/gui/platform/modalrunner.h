// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a dialog is shown modally. The program runs the dialog's own event loop (exec()); a
// test puts in a function that drives the shown dialog and returns its result, so nothing
// blocks.

#include <QDialog>
#include <functional>

namespace pq {

using ModalRunner = std::function<int(QDialog&)>;

inline int RunModalLoop(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace pq
