// SPDX-License-Identifier: GPL-3.0-or-later
// The help window and its pages, the About box and the splash window, driven under the
// offscreen platform. Each window is also saved as a PNG under screenshots/ beside the test
// program, to be looked at.

#include "gui/app/aboutbox.h"
#include "gui/app/splashwindow.h"
#include "gui/platform/artwork.h"
#include "gui/platform/helpviewer.h"
#include "gui/platform/qtplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;

using namespace pq;

namespace {

// Tests the help viewer, its topic lookup and pages, the About box, the splash window and the
// application icon, and saves each window's image as a PNG under screenshots/ beside the test
// program. The helpers read help pages straight from the Qt resource system, pull out their hrefs
// with a regular expression and look for named anchors, so link checks need no browser. After each
// test function, cleanup deletes whatever viewer helpViewer() returns, so no window or history
// carries from one test into the next. runModalAskingForHelp builds a small dialog and runs a
// callback inside its exec() loop, which lets the modal tests act while the dialog blocks input.
QString screenshotPath(const QString& name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/") + name);
}

QString pageText(const QUrl& url)
{
    QFile file(QLatin1Char(':') + url.path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every href of a page, resolved against it.
QList<QUrl> linksOf(const QUrl& page)
{
    QList<QUrl> links;
    // Only double-quoted href values are captured. Resolving against the page turns a relative
    // "glossary.html#x" into qrc:/help/glossary.html#x, which keeps the qrc scheme that the link
    // test requires.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const auto& m : href.globalMatch(pageText(page)))
        links << page.resolved(QUrl(m.captured(1)));
    return links;
}

// A plain text search: only an anchor written as name="..." counts, and it may match anywhere in
// the page source.
bool hasAnchor(const QUrl& page, const QString& name)
{
    return pageText(page).contains(QStringLiteral("name=\"%1\"").arg(name));
}

// Takes the URL by value and clears its fragment, so page#a and page#b both stand for the same
// page file.
QUrl withoutFragment(QUrl url)
{
    url.setFragment(QString());
    return url;
}

// Samples every second pixel in each direction, a quarter of the image, and counts distinct RGB
// values; a window filled with one colour gives 1.
int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

class HelpAboutTest : public QObject {
    Q_OBJECT

    static void runModalAskingForHelp(QWidget& mainWindow, QDialog& dialog,
                                      const std::function<void(QPushButton*)>& during);

private slots:
    void cleanup();
    void topicsMapToPages_data();
    void topicsMapToPages();
    void eachContextOpensItsPage_data();
    void eachContextOpensItsPage();
    void everyLinkLeadsToAPageAndAnchor();
    void everyPageIsReachableFromTheContents();
    void oneWindowIsReusedAndRaised();
    void backForwardAndContentsButtons();
    void keyboardFollowsLinksAndMovesThroughHistory();
    void helpFromAModalDialogIsUsableBesideIt_data();
    void helpFromAModalDialogIsUsableBesideIt();
    void helpOpenBeforeAModalDialogStaysUsable();
    void helpOutlivesItsOwner();
    void aboutBoxTexts();
    void aboutBoxIsFixedCentredAndClosesWithOk();
    void splashWindow();
    void applicationIcon();
};

// Runs after every test function; deleting the viewer here keeps one test's window, position and
// page history from reaching the next.
void HelpAboutTest::cleanup()
{
    delete helpViewer();
}

void HelpAboutTest::topicsMapToPages_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("page");
    // This row and the next show that the topic lookup ignores letter case; the last two show that
    // unknown and empty topics fall back to the contents page.
    QTest::newRow("payment cap") << "PaymentCap"
                                 << "paymentcap.html";
    QTest::newRow("letter case ignored") << "paymentcap"
                                         << "paymentcap.html";
    QTest::newRow("debt reduction") << "DebtReductionScreen"
                                    << "debtreduction.html";
    QTest::newRow("payments and balances") << "PmtBalScreen"
                                           << "paymentsbalances.html";
    QTest::newRow("debt analysis") << "DebtAnalysisScreen"
                                   << "debtanalysis.html";
    QTest::newRow("unknown") << "NoSuchTopic"
                             << "contents.html";
    QTest::newRow("empty") << ""
                           << "contents.html";
}

void HelpAboutTest::topicsMapToPages()
{
    QFETCH(QString, topic);
    QFETCH(QString, page);
    QCOMPARE(helpTopicUrl(topic), QUrl(u"qrc:/help/"_s + page));
    // The numeric overload is checked in every row: both 1 and 77 give the contents page.
    QCOMPARE(helpTopicUrl(1), QUrl(u"qrc:/help/contents.html"_s));
    QCOMPARE(helpTopicUrl(77), QUrl(u"qrc:/help/contents.html"_s));
}

void HelpAboutTest::eachContextOpensItsPage_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("mustExplain");
    QTest::newRow("contents") << ""
                              << "Payquell Help"
                              << "Getting started";
    QTest::newRow("PaymentCap") << "PaymentCap"
                                << "Payquell Help - Entering a creditor and the payment cap"
                                << "whichever is greater";
    QTest::newRow("DebtReductionScreen") << "DebtReductionScreen"
                                         << "Payquell Help - The Debt Reduction window"
                                         << "Minimum Payment Held Constant";
    QTest::newRow("PmtBalScreen") << "PmtBalScreen"
                                  << "Payquell Help - The Payments & Balances window"
                                  << "Remaining Balance";
    QTest::newRow("DebtAnalysisScreen") << "DebtAnalysisScreen"
                                        << "Payquell Help - The Debt Analysis window"
                                        << "Payment Held Const Plus $";
}

void HelpAboutTest::eachContextOpensItsPage()
{
    QFETCH(QString, topic);
    QFETCH(QString, title);
    QFETCH(QString, mustExplain);
    // An empty topic in the data stands for the numeric context 1; the source check below picks
    // the same overload, so each row compares like with like.
    if (topic.isEmpty())
        openHelp(nullptr, 1);
    else
        openHelp(nullptr, topic);
    HelpViewer* viewer = helpViewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), title);
    QVERIFY2(viewer->HelpText->toPlainText().contains(mustExplain),
             qPrintable(viewer->HelpText->toPlainText().left(200)));
    QCOMPARE(viewer->HelpText->source(), topic.isEmpty() ? helpTopicUrl(1) : helpTopicUrl(topic));

    // The screenshot is named after the topic, e.g. help-PaymentCap.png, or help-contents.png for
    // the numeric case.
    const QString file =
        topic.isEmpty() ? QStringLiteral("help-contents.png") : QStringLiteral("help-%1.png").arg(topic);
    QVERIFY(viewer->grab().save(screenshotPath(file)));
}

void HelpAboutTest::everyLinkLeadsToAPageAndAnchor()
{
    const QDir pages(QStringLiteral(":/help"));
    const QStringList files = pages.entryList({QStringLiteral("*.html")});
    // Requiring at least five pages makes a missing or misplaced resource folder fail here instead
    // of passing with nothing to check.
    QVERIFY(files.size() >= 5);
    for (const QString& file : files) {
        const QUrl page(QStringLiteral("qrc:/help/") + file);
        const QList<QUrl> links = linksOf(page);
        QVERIFY2(!links.isEmpty(), qPrintable(file));
        for (const QUrl& link : links) {
            // Every link must stay inside the resources: no page may point to a web address or a
            // file outside the program.
            QCOMPARE(link.scheme(), QStringLiteral("qrc"));
            const QUrl target = withoutFragment(link);
            QVERIFY2(QFile::exists(QLatin1Char(':') + target.path()),
                     qPrintable(file + u" links to missing "_s + link.toString()));
            if (link.hasFragment())
                QVERIFY2(hasAnchor(target, link.fragment()),
                         qPrintable(file + u" links to missing anchor "_s + link.toString()));
        }
        // Each page is titled, and it renders.
        QTextBrowser browser;
        // Each page is loaded into a fresh browser, so documentTitle comes from the page's own
        // title and the 400-character floor rejects pages that are stubs or fail to render.
        browser.setSource(page);
        QVERIFY2(!browser.documentTitle().isEmpty(), qPrintable(file));
        QVERIFY(browser.toPlainText().size() > 400);
    }
}

void HelpAboutTest::everyPageIsReachableFromTheContents()
{
    QSet<QString> seen;
    // A breadth-first walk from the contents page over every link. Fragments are stripped and
    // pages are keyed by file name, so a page reached through several anchors is read only once.
    QList<QUrl> queue{helpContentsUrl()};
    while (!queue.isEmpty()) {
        const QUrl page = withoutFragment(queue.takeFirst());
        // Stylesheet links are skipped because they lead to no further pages.
        if (page.fileName().endsWith(QLatin1String(".css")) || seen.contains(page.fileName()))
            continue;
        seen.insert(page.fileName());
        queue << linksOf(page);
    }
    // Any HTML page in the resource folder that the walk never reached fails the test with its
    // name.
    const QStringList files = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    for (const QString& file : files)
        QVERIFY2(seen.contains(file), qPrintable(file + u" cannot be reached from the contents"_s));
}

void HelpAboutTest::oneWindowIsReusedAndRaised()
{
    QWidget owner;
    owner.show();
    openHelp(&owner, 1);
    HelpViewer* first = helpViewer();
    QVERIFY(first);
    // Closing only hides the viewer; the next openHelp must bring the same object back with the
    // new topic's page.
    first->close();
    QVERIFY(!first->isVisible());

    openHelp(&owner, QStringLiteral("PmtBalScreen"));
    QCOMPARE(helpViewer(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->currentPage(), helpTopicUrl(QStringLiteral("PmtBalScreen")));
    openHelp(&owner, QStringLiteral("PaymentCap"));
    QCOMPARE(helpViewer(), first);
    // A screen reader meets it as a window with its title, not as a pane.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(first);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), first->windowTitle());

    // Counting top-level HelpViewer widgets proves that reopening never makes a second help
    // window.
    int viewers = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        viewers += qobject_cast<HelpViewer*>(w) != nullptr;
    QCOMPARE(viewers, 1);
}

void HelpAboutTest::backForwardAndContentsButtons()
{
    openHelp(nullptr, 1);
    HelpViewer* viewer = helpViewer();
    // A fresh viewer on its first page has no history, so both history buttons start disabled.
    QVERIFY(!viewer->btnBack->isEnabled());
    QVERIFY(!viewer->btnForward->isEnabled());

    // Setting the source on the browser directly also goes into the history and retitles the
    // window from the page's title.
    viewer->HelpText->setSource(QUrl(QStringLiteral("qrc:/help/glossary.html")));
    QVERIFY(viewer->btnBack->isEnabled());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Payquell Help - Words and figures explained"));

    QTest::mouseClick(viewer->btnBack, Qt::LeftButton);
    QCOMPARE(viewer->currentPage(), helpContentsUrl());
    QVERIFY(viewer->btnForward->isEnabled());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Payquell Help"));

    QTest::mouseClick(viewer->btnForward, Qt::LeftButton);
    QCOMPARE(viewer->currentPage().fileName(), QStringLiteral("glossary.html"));
    QVERIFY(!viewer->btnForward->isEnabled());

    QTest::mouseClick(viewer->btnContents, Qt::LeftButton);
    QCOMPARE(viewer->currentPage(), helpContentsUrl());

    // Asking for a topic while the window is open adds to the same history.
    openHelp(nullptr, QStringLiteral("DebtAnalysisScreen"));
    // Without that history entry, Back would not lead to the contents page here.
    QTest::mouseClick(viewer->btnBack, Qt::LeftButton);
    QCOMPARE(viewer->currentPage(), helpContentsUrl());
}

void HelpAboutTest::keyboardFollowsLinksAndMovesThroughHistory()
{
    openHelp(nullptr, 1);
    HelpViewer* viewer = helpViewer();
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    // Activating the viewer must put the keyboard focus in the page text, or the keys below would
    // go to no widget.
    QCOMPARE(QApplication::focusWidget(), viewer->HelpText);

    // Tab moves to the first link, Enter follows it.
    QTest::keyClick(viewer->HelpText, Qt::Key_Tab);
    QTest::keyClick(viewer->HelpText, Qt::Key_Return);
    // On the contents page the first link in tab order leads to mainwindow.html.
    QCOMPARE(viewer->currentPage().fileName(), QStringLiteral("mainwindow.html"));

    // History after the Tab and Return is contents, mainwindow; Alt+Left goes back and Alt+Right
    // goes forward again.
    QTest::keyClick(viewer->HelpText, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(viewer->currentPage(), helpContentsUrl());
    QTest::keyClick(viewer->HelpText, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(viewer->currentPage().fileName(), QStringLiteral("mainwindow.html"));
    // Alt+Home opens the contents as a new entry, so the history becomes contents, mainwindow,
    // contents, and Alt+B below lands on mainwindow.html.
    QTest::keyClick(viewer->HelpText, Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(viewer->currentPage(), helpContentsUrl());
    // Mnemonics of the buttons (a mnemonic clicks its button after a short animation).
    QTest::keyClick(viewer->HelpText, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(viewer->currentPage().fileName(), QStringLiteral("mainwindow.html"));
    QTest::keyClick(viewer->HelpText, Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(viewer->currentPage(), helpContentsUrl());

    // Escape in the page text hides the viewer.
    QTest::keyClick(viewer->HelpText, Qt::Key_Escape);
    QVERIFY(!viewer->isVisible());
}

// Where the first link of the shown page is, in the browser's viewport.
static QPoint firstLinkPoint(QTextBrowser* browser)
{
    // Walks every block and fragment of the shown document and stops at the first anchor fragment
    // with a non-empty href, skipping anchors that only carry a name.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref().isEmpty())
                continue;
            QTextCursor cursor(browser->document());
            // One character into the fragment puts the cursor inside the link instead of on its
            // left boundary; cursorRect gives viewport coordinates, which is what a click on
            // viewport() needs. With no link, a null point comes back and the click follows
            // nothing.
            cursor.setPosition(fragment.position() + 1);
            return browser->cursorRect(cursor).center();
        }
    return {};
}

// A modal dialog in the middle of a main window, with its buttons on the right edge as the
// program's dialogs have them. Help is asked for from inside its modal loop; `during` runs
// there, then the dialog is closed.
void HelpAboutTest::runModalAskingForHelp(QWidget& mainWindow, QDialog& dialog,
                                          const std::function<void(QPushButton*)>& during)
{
    // The label takes all stretch, so the Help button sits at the dialog's right edge.
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Fields"), &dialog), 1);
    auto* help = new QPushButton(QStringLiteral("Help"), &dialog);
    layout->addWidget(help);
    dialog.resize(420, 240);
    // The zero-delay timer fires once exec() is running its event loop. If the dialog never
    // becomes active the callback is skipped, but reject() still ends the loop, so exec() always
    // returns.
    QTimer::singleShot(0, &dialog, [&dialog, help, during] {
        if (QTest::qWaitForWindowActive(&dialog))
            during(help);
        dialog.reject();
    });
    // The main window is shown first so the dialog opens over a visible parent.
    mainWindow.show();
    dialog.exec();
}

void HelpAboutTest::helpFromAModalDialogIsUsableBesideIt_data()
{
    QTest::addColumn<QSize>("mainSize");
    QTest::addColumn<bool>("roomBeside"); // the main window in the top left corner
    QTest::addColumn<bool>("deleteDialogAfter");
    QTest::newRow("room beside the dialog") << QSize(480, 360) << true << false;
    QTest::newRow("dialog deleted after closing") << QSize(480, 360) << true << true;
    // The main window fills the screen: the dialog in its middle leaves too little room on
    // every side, and the help goes beside the dialog's buttons.
    QTest::newRow("main window maximal") << QSize(4000, 4000) << false << false;
}

void HelpAboutTest::helpFromAModalDialogIsUsableBesideIt()
{
    QFETCH(QSize, mainSize);
    QFETCH(bool, roomBeside);
    QFETCH(bool, deleteDialogAfter);
    QtPlatform platform;
    QWidget mainWindow;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The 4000 by 4000 row is clipped to the available screen, making the main window as large as
    // the screen allows.
    mainWindow.resize(mainSize.boundedTo(screen.size()));
    // In the top left corner the centred dialog leaves free screen beside it; centred on the
    // screen, it leaves none.
    mainWindow.move(roomBeside ? screen.topLeft() : screen.center() - mainWindow.rect().center());
    auto* dialog = new QDialog(&mainWindow);

    QRect dialogFrame, helpFrame, buttonFrame;
    bool active = false, visible = false;
    QUrl pageAfterClick;
    int scrolledTo = 0;
    // The callback only records values; the checks run after exec() returns, in the test function
    // itself, with the dialog already closed.
    runModalAskingForHelp(mainWindow, *dialog, [&](QPushButton* helpButton) {
        QTest::mouseClick(helpButton, Qt::LeftButton); // the button takes the focus, as clicked
        // The click above only moves the focus to the button; the help is opened through the
        // platform object as the program's dialogs would open it.
        platform.showHelp(QStringLiteral("PaymentCap"));
        HelpViewer* viewer = helpViewer();
        visible = viewer->isVisible();
        active = QTest::qWaitForWindowActive(viewer);
        dialogFrame = dialog->frameGeometry();
        // The button's rectangle is taken in global coordinates so it can be compared with the
        // window frames.
        buttonFrame = QRect(helpButton->mapToGlobal(QPoint(0, 0)), helpButton->size());
        helpFrame = viewer->frameGeometry();
        // Mouse input reaches it although the dialog is modal: the scroll bar pages down and a
        // link is followed.
        QScrollBar* bar = viewer->HelpText->verticalScrollBar();
        // A click 30 pixels above the bottom of the scroll bar track pages down; a value above 0
        // shows that the mouse reached the help window despite the modal dialog.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 30));
        scrolledTo = bar->value();
        // Scrolling back to the top keeps the first link inside the viewport for the click that
        // follows.
        bar->setValue(0);
        QTest::mouseClick(viewer->HelpText->viewport(), Qt::LeftButton, {}, firstLinkPoint(viewer->HelpText));
        pageAfterClick = viewer->currentPage();
    });
    QVERIFY(visible);
    QVERIFY(active);
    QVERIFY(scrolledTo > 0);
    QVERIFY2(pageAfterClick != helpTopicUrl(QStringLiteral("PaymentCap")),
             qPrintable(pageAfterClick.toString()));
    // The help may never cover the Help button; it must avoid the whole dialog only when the
    // screen has room beside it.
    QVERIFY(!helpFrame.intersects(buttonFrame));
    if (roomBeside)
        QVERIFY2(!helpFrame.intersects(dialogFrame),
                 qPrintable(u"help %1,%2 %3x%4 over dialog %5,%6 %7x%8"_s.arg(helpFrame.x())
                                .arg(helpFrame.y())
                                .arg(helpFrame.width())
                                .arg(helpFrame.height())
                                .arg(dialogFrame.x())
                                .arg(dialogFrame.y())
                                .arg(dialogFrame.width())
                                .arg(dialogFrame.height())));
    QVERIFY(screen.contains(helpFrame));
    // Readable: not squeezed to a strip.
    QVERIFY(helpFrame.width() >= 300);
    QVERIFY(helpFrame.height() >= 300);

    // The help stays open when the dialog closes, and when it is deleted.
    if (deleteDialogAfter)
        delete dialog;
    QVERIFY(helpViewer());
    QVERIFY(helpViewer()->isVisible());
    delete helpViewer();
}

void HelpAboutTest::helpOpenBeforeAModalDialogStaysUsable()
{
    // Opened from the main window, the help window is still usable once a modal dialog is up.
    QWidget mainWindow;
    mainWindow.resize(400, 300);
    mainWindow.show();
    openHelp(&mainWindow, 1);
    QDialog dialog(&mainWindow);
    QUrl pageAfterClick;
    // The help was opened before the dialog; following a link in it while the dialog's loop runs
    // shows that the modal dialog does not block it.
    runModalAskingForHelp(mainWindow, dialog, [&](QPushButton*) {
        HelpViewer* viewer = helpViewer();
        QTest::mouseClick(viewer->HelpText->viewport(), Qt::LeftButton, {}, firstLinkPoint(viewer->HelpText));
        pageAfterClick = viewer->currentPage();
    });
    QVERIFY2(pageAfterClick != helpContentsUrl(), qPrintable(pageAfterClick.toString()));
}

void HelpAboutTest::helpOutlivesItsOwner()
{
    // The window that asked for help goes; the help window stays and is reused.
    auto* owner = new QWidget;
    owner->show();
    openHelp(owner, QStringLiteral("PaymentCap"));
    HelpViewer* viewer = helpViewer();
    QVERIFY(viewer);
    // Deleting the owner leaves the viewer alive, and a later request with no owner reuses it and
    // shows the contents page.
    delete owner;
    QCOMPARE(helpViewer(), viewer);
    openHelp(nullptr, 1);
    QCOMPARE(helpViewer(), viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->currentPage(), helpContentsUrl());
}

void HelpAboutTest::aboutBoxTexts()
{
    TAboutBox about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QCOMPARE(about.ProductName->text(), QStringLiteral("Payquell"));
    QCOMPARE(about.TradeMark->text(), QStringLiteral("TM"));
    QCOMPARE(about.Version->text(), QStringLiteral("Version 1.1"));
    QCOMPARE(about.Licence->text(),
             QStringLiteral("Free software under the GNU GPL, version 3 or later; there is no warranty."));
    QCOMPARE(about.OKButton->text(), QStringLiteral("&OK"));
    QVERIFY(about.OKButton->isDefault());
    QVERIFY(!about.ProgramIcon->pixmap().isNull());
    // The label must carry the object name ProductName, which the clipping check below prints when
    // it fails.
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("ProductName")), about.ProductName);

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The "TM" is small, right after the name and raised above the middle of the name.
    QVERIFY(about.TradeMark->font().pointSizeF() < about.ProductName->font().pointSizeF() / 2);
    const QRect name = about.ProductName->geometry();
    const QRect tm = about.TradeMark->geometry();
    QVERIFY(tm.left() >= name.right() - 2 && tm.left() <= name.right() + 8);
    // A smaller y means higher on screen, so the mark's centre sits above the name's centre.
    QVERIFY(tm.center().y() < name.center().y());
    // Nothing is clipped: every label has the room its text asks for.
    for (QLabel* label : {about.ProductName, about.TradeMark, about.Version, about.Comments, about.Licence})
        QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->objectName()));
    QVERIFY(about.grab().save(screenshotPath(QStringLiteral("about.png"))));
}

void HelpAboutTest::aboutBoxIsFixedCentredAndClosesWithOk()
{
    TAboutBox about;
    // Neither minimise, maximise nor context-help buttons may appear in the title bar.
    QVERIFY(!(about.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!(about.windowFlags() & Qt::WindowContextHelpButtonHint));
    bool centred = false;
    bool fixed = false;
    // Run once exec() has shown the box, so the geometry checked is the shown one; centred means
    // within 2 pixels Manhattan distance of the available area's centre, and fixed means equal
    // minimum and maximum sizes.
    QTimer::singleShot(0, &about, [&] {
        const QRect area = about.screen()->availableGeometry();
        centred = (about.geometry().center() - area.center()).manhattanLength() <= 2;
        fixed = about.minimumSize() == about.maximumSize();
        QTest::mouseClick(about.OKButton, Qt::LeftButton);
    });
    QCOMPARE(about.exec(), int(QDialog::Accepted));
    QVERIFY(centred);
    QVERIFY(fixed);

    // Enter takes the default button too.
    QTimer::singleShot(0, &about, [&] { QTest::keyClick(&about, Qt::Key_Return); });
    QCOMPARE(about.exec(), int(QDialog::Accepted));
}

void HelpAboutTest::splashWindow()
{
    TStartFrm splash;
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    // The splash has no title bar and none of its buttons.
    QVERIFY(!(splash.windowFlags() &
              (Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)));
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // A fixed 363 by 120 window on a ground of RGB 0, 64, 128, with Image1 filling it and its
    // picture centred.
    QCOMPARE(splash.size(), QSize(363, 120));
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(0, 64, 128));
    QCOMPARE(splash.Image1->geometry(), splash.rect());
    QCOMPARE(splash.Image1->alignment(), Qt::AlignCenter);
    const QRect area = splash.screen()->availableGeometry();
    QVERIFY((splash.geometry().center() - area.center()).manhattanLength() <= 2);

    const QImage shot = splash.grab().toImage();
    QVERIFY(shot.save(screenshotPath(QStringLiteral("splash.png"))));
    // More than 50 colours on the sampled grid means a picture is drawn, not only the plain
    // ground.
    QVERIFY(distinctColours(shot) > 50); // a picture, not a plain ground
    // The ground stays the window's dark blue near the edges.
    const QColor corner = shot.pixelColor(shot.width() / 2, shot.height() - 3);
    QVERIFY2(corner.red() < 30 && corner.blue() > 70, qPrintable(corner.name()));
}

void HelpAboutTest::applicationIcon()
{
    const QIcon icon = pq::applicationIcon();
    QVERIFY(!icon.isNull());
    // The icon must offer a 32 by 32 size.
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    const QImage big = applicationIconImage(256);
    QVERIFY(big.save(screenshotPath(QStringLiteral("icon-256.png"))));
    // At 256 pixels the corner pixel must be fully transparent and the centre pixel fully opaque.
    QCOMPARE(big.pixelColor(0, 0).alpha(), 0); // rounded corners are see-through
    QCOMPARE(big.pixelColor(128, 128).alpha(), 255);
    // The 16-pixel image is only saved, to be looked at.
    QVERIFY(applicationIconImage(16).save(screenshotPath(QStringLiteral("icon-16.png"))));
}

QTEST_MAIN(HelpAboutTest)
#include "help_about_test.moc"
