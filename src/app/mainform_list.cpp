// The creditor list commands of the main window.

#include "app/mainform.h"

#include "platform/platform.h"

namespace pq {

// Until the list commands are built, each one refuses with the simple beep.

void TMainForm::sgridCreditorInfoClick() {}

void TMainForm::btnAddClick()
{
    m_platform.beep();
}

void TMainForm::btnEditClick()
{
    m_platform.beep();
}

void TMainForm::btnDeleteClick()
{
    m_platform.beep();
}

void TMainForm::btnMoveUpClick()
{
    m_platform.beep();
}

void TMainForm::btnMoveDnClick()
{
    m_platform.beep();
}

void TMainForm::btnSortClick()
{
    m_platform.beep();
}

void TMainForm::IndividualBtnClick()
{
    m_platform.beep();
}

void TMainForm::MultipleBtnClick()
{
    m_platform.beep();
}

} // namespace pq
