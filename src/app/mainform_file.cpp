// The File menu of the main window, the save question and the file name in the status bar.

#include "app/mainform.h"

#include "platform/platform.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

namespace pq {

void TMainForm::ShowFileName()
{
    // The file-name part of the path: what follows the last folder separator.
    const QString path = QString::fromStdString(m_plan.PlanFilePath);
    StatusBarFileName->setText(path.isEmpty() ? QString() : QFileInfo(path).fileName());
    m_plan.PlanFileTitle = StatusBarFileName->text().toStdString();
}

void TMainForm::menuFileClick()
{
    const bool anyCreditors = m_plan.CreditorCount > 0;
    menuSave->setEnabled(anyCreditors);
    menuSaveAs->setEnabled(anyCreditors);
}

void TMainForm::menuExitClick()
{
    close();
}

void TMainForm::FormCloseQuery(bool& canClose)
{
    canClose = AskToSave();
}

// Until the file commands are built, they refuse with the simple beep and nothing is asked
// before the plan is left.

bool TMainForm::AskToSave()
{
    return true;
}

void TMainForm::menuNewClick()
{
    m_platform.beep();
}

void TMainForm::menuOpenClick()
{
    m_platform.beep();
}

void TMainForm::menuSaveClick()
{
    m_platform.beep();
}

void TMainForm::menuSaveAsClick()
{
    m_platform.beep();
}

void TMainForm::menuDeleteClick()
{
    m_platform.beep();
}

} // namespace pq
