// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help of the program: HTML pages built into the program, shown in one help window that
// every Help button and menu item reuses. Topics are asked for as the windows ask for them,
// by context number (1: the contents) or by context string ("PaymentCap",
// "DebtReductionScreen", "PmtBalScreen", "DebtAnalysisScreen", "CompareOrdersScreen",
// "BalanceChartScreen").

#include <QString>
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace pq {

// Opens the help window at a topic, or raises it there when it is already open. The window
// stays usable while any window is shown modally, and opens beside the window that asks
// (`parent`'s), clear of its buttons. Unknown topics open the contents.
void openHelp(QWidget* parent, int contextNumber);
void openHelp(QWidget* parent, const QString& contextString);

// The page of a topic; the contents page for a topic the help does not know.
QUrl helpTopicUrl(int contextNumber);
QUrl helpTopicUrl(const QString& contextString);
QUrl helpContentsUrl();

class HelpViewer;
// The help window, once it has been opened; nullptr before.
HelpViewer* helpViewer();

class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    void showTopic(const QUrl& url);
    QUrl currentPage() const;

    QPushButton* btnContents;
    QPushButton* btnBack;
    QPushButton* btnForward;
    QTextBrowser* HelpText;

private:
    void updateTitle();
};

} // namespace pq
