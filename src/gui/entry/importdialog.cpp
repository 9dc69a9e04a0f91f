// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entry/importdialog.h"

#include "core/plan/planrecord.h"
#include "gui/entry/importpreview.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/platform/platform.h"
#include "ui_importdialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>

namespace pq {

// Shows a sheet of debts read from a file and asks whether its good rows should join the plan.
// Execute hands the sheet to the preview model, which the dialog creates as its Qt child, builds
// the summary from the model's counts and names, and runs the dialog through the replaceable modal
// runner. After Execute returns true, Joining and NotFitting read that same model, so they
// describe the sheet last passed to Execute.
TImportCreditors::TImportCreditors(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_ui(std::make_unique<Ui::TImportCreditors>()),
      m_model(new ImportPreviewModel(this))
{
    m_ui->setupUi(this);
    applyFormLook(this, FontSizes::Points);
    setSizeGripEnabled(true);
    m_ui->GridRows->setModel(m_model);
    m_ui->GridRows->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->GridRows->horizontalHeader()->setStretchLastSection(true);

    connect(m_ui->ImportBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->HelpBtn, &QPushButton::clicked, this, &TImportCreditors::HelpBtnClick);
    addWindowKeys(this, WindowKeys{m_ui->HelpBtn, nullptr, nullptr}); // Esc is Cancel already
}

TImportCreditors::~TImportCreditors() = default;

bool TImportCreditors::Execute(const QString& fileName, const CreditorSheet& sheet, std::size_t room)
{
    // Resets the model, so the counts and names read next belong to this sheet; with room 2 and
    // three good rows, joining is 2 and notFitting names the third.
    m_model->setSheet(sheet, room);
    const std::size_t joining = m_model->joiningCount();
    const std::size_t refused = m_model->refusedCount();
    const QStringList notFitting = m_model->notFitting();

    QStringList summary;
    summary << (joining == 1
                    ? QStringLiteral("1 creditor of %1 joins the plan.").arg(fileName)
                    : QStringLiteral("%1 creditors of %2 join the plan.").arg(joining).arg(fileName));
    if (refused > 0)
        summary << (refused == 1
                        ? QStringLiteral("1 row is refused (marked red, its reason in the last column).")
                        : QStringLiteral(
                              "%1 rows are refused (marked red, their reasons in the last column).")
                              .arg(refused));
    if (!notFitting.isEmpty())
        summary << QStringLiteral(
                       "The plan holds %1 creditors at most, so these do not fit (marked yellow): %2.")
                       .arg(MaxCreditors)
                       .arg(notFitting.join(QStringLiteral(", ")));
    // With no row joining, the summary ends with this line, and Import is disabled below.
    if (joining == 0)
        summary << QStringLiteral("Nothing can be imported.");
    m_ui->LabelSummary->setText(summary.join(QLatin1Char('\n')));
    m_ui->LabelSummary->setAccessibleName(m_ui->LabelSummary->text());
    m_ui->ImportBtn->setEnabled(joining > 0);
    m_ui->ImportBtn->setAccessibleDescription(
        QStringLiteral("Adds the %1 creditors that join to the plan").arg(joining));

    // The first row is current (the list has the keyboard once shown); Import is the default.
    m_ui->GridRows->setCurrentIndex(m_model->index(0, 0));
    if (joining > 0)
        m_ui->ImportBtn->setDefault(true);
    // The joining count is checked as well, so true always means Joining() holds at least one
    // creditor, even if the dialog is accepted without the button.
    return m_runModal(*this) == QDialog::Accepted && joining > 0;
}

std::vector<CreditorEntry> TImportCreditors::Joining() const
{
    return m_model->joining();
}

QStringList TImportCreditors::NotFitting() const
{
    return m_model->notFitting();
}

void TImportCreditors::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is moved after the base handler, so the rows list rather than Import takes the
    // keyboard each time the dialog is shown.
    m_ui->GridRows->setFocus(Qt::OtherFocusReason);
}

void TImportCreditors::HelpBtnClick()
{
    m_platform.showHelp(QStringLiteral("ImportCreditorsScreen"));
}

} // namespace pq
