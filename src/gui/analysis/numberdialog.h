// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small dialog that asks for a whole number: a prompt, one edit that takes digits only,
// OK and Cancel. The Debt Analysis window asks its plus amount with it.

#include "gui/platform/modalrunner.h"

#include <QDialog>
#include <QString>

#include <memory>

class QKeyEvent;

namespace Ui {
class TGetIntDlg;
}

namespace pq {

class Platform;

class TGetIntDlg : public QDialog {
    Q_OBJECT

public:
    explicit TGetIntDlg(Platform& platform, QWidget* parent = nullptr);
    ~TGetIntDlg() override;

    // Shows the dialog with `title` as its caption and `prompt` above the edit, the edit
    // holding `value` (all of it selected) and taking at most `maxLength` digits. When the
    // user closes it with OK, value becomes the number in the edit; otherwise it stays.
    void AskNumber(const QString& title, const QString& prompt, int maxLength, int& value);

    // The help topic F1 opens: the help of what the number is asked for (the contents when
    // none is given).
    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }

    // How the dialog is shown modally (see ModalRunner).
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

public slots:
    void FormActivate();
    void OKBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // True when the key is refused (it is then used up, with a beep).
    bool FormKeyPress(const QKeyEvent* event);

    Platform& m_platform;
    ModalRunner m_runModal = RunModalLoop;
    QString m_title;
    QString m_prompt;
    QString m_helpTopic;
    // The controls of numberdialog.ui: Label1, Edit1, OKBtn and CancelBtn.
    std::unique_ptr<Ui::TGetIntDlg> m_ui;
};

} // namespace pq
