// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/helpviewer.h"

#include "gui/platform/artwork.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeySequence>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <optional>

// The help pages live in the program's resources (resources/payquell.qrc); a static library
// has to register them itself.
static void registerHelpPages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(payquell);
        return true;
    }();
    (void)registered;
}

namespace pq {

namespace {

QPointer<HelpViewer> s_viewer;

QUrl pageUrl(const QString& page)
{
    return QUrl(QStringLiteral("qrc:/help/") + page);
}

// Context strings name the pages of the windows' Help buttons; like the help files of old,
// they are matched without regard to letter case.
const QHash<QString, QString>& topicPages()
{
    static const QHash<QString, QString> pages = {
        {QStringLiteral("paymentcap"), QStringLiteral("paymentcap.html")},
        {QStringLiteral("debtreductionscreen"), QStringLiteral("debtreduction.html")},
        {QStringLiteral("pmtbalscreen"), QStringLiteral("paymentsbalances.html")},
        {QStringLiteral("debtanalysisscreen"), QStringLiteral("debtanalysis.html")},
        {QStringLiteral("compareordersscreen"), QStringLiteral("compareorders.html")},
        {QStringLiteral("balancechartscreen"), QStringLiteral("balancechart.html")},
        {QStringLiteral("importcreditorsscreen"), QStringLiteral("importcsv.html")},
        {QStringLiteral("plannedchangesscreen"), QStringLiteral("plannedchanges.html")},
        {QStringLiteral("progressscreen"), QStringLiteral("progress.html")},
        {QStringLiteral("contents"), QStringLiteral("contents.html")},
    };
    return pages;
}

enum class Side { Right, Left, Below, Above };

// The help window's outer frame on one side of `avoid`, within `area`: as large as `preferred`
// allows, level with the top (or left) of what it goes beside. Nothing when that side has less
// room than `minimum`.
std::optional<QRect> besideOf(const QRect& area, const QRect& avoid, Side side, const QSize& preferred,
                              const QSize& minimum)
{
    constexpr int Gap = 8;
    QRect strip = area;
    switch (side) {
    case Side::Right: strip.setLeft(avoid.right() + 1 + Gap); break;
    case Side::Left: strip.setRight(avoid.left() - 1 - Gap); break;
    case Side::Below: strip.setTop(avoid.bottom() + 1 + Gap); break;
    case Side::Above: strip.setBottom(avoid.top() - 1 - Gap); break;
    }
    if (strip.width() < minimum.width() || strip.height() < minimum.height())
        return std::nullopt;
    QRect frame(QPoint(0, 0), preferred.boundedTo(strip.size()));
    switch (side) {
    case Side::Right: frame.moveTopLeft(QPoint(strip.left(), avoid.top())); break;
    case Side::Left: frame.moveTopRight(QPoint(strip.right(), avoid.top())); break;
    case Side::Below: frame.moveTopLeft(QPoint(avoid.left(), strip.top())); break;
    case Side::Above: frame.moveBottomLeft(QPoint(avoid.left(), strip.bottom())); break;
    }
    frame.moveLeft(std::clamp(frame.left(), strip.left(), strip.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), strip.top(), strip.bottom() - frame.height() + 1));
    return frame;
}

// The largest of the four places beside `avoid` that has `minimum` room.
std::optional<QRect> largestBeside(const QRect& area, const QRect& avoid, const QSize& preferred,
                                   const QSize& minimum)
{
    std::optional<QRect> best;
    for (Side side : {Side::Right, Side::Left, Side::Below, Side::Above}) {
        const auto frame = besideOf(area, avoid, side, preferred, minimum);
        if (frame && (!best || frame->width() * frame->height() > best->width() * best->height()))
            best = frame;
    }
    return best;
}

// Where the help window's frame goes for the window that asked: beside that window where the
// screen has room for a readable page; otherwise beside the window's buttons, so that OK,
// Cancel and the rest stay in sight and in reach; on a screen too small even for that, in the
// largest place left beside the buttons.
QRect helpFrameFor(const QRect& area, const QSize& preferred, const QRect& ownerFrame, const QRect& buttons)
{
    const QSize readable(360, 280);
    if (ownerFrame.isValid()) {
        if (const auto frame = largestBeside(area, ownerFrame, preferred, readable))
            return *frame;
    }
    const QRect keepClear = buttons.isValid() ? buttons : ownerFrame;
    if (keepClear.isValid()) {
        if (const auto frame = largestBeside(area, keepClear, preferred, readable))
            return *frame;
        if (const auto frame = largestBeside(area, keepClear, preferred, QSize(1, 1)))
            return *frame;
    }
    QRect frame(QPoint(0, 0), preferred.boundedTo(area.size()));
    frame.moveCenter(area.center());
    return frame;
}

// The buttons of a window (push, radio, check), as one rectangle on the screen.
QRect buttonsOf(const QWidget* owner)
{
    QRect all;
    for (const QAbstractButton* button : owner->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(owner) && button->window() == owner)
            all |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    }
    return all;
}

void placeBeside(HelpViewer* viewer, const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame the window manager adds, as known from the window that asked (the help window
    // has none before it is first shown).
    QMargins frameMargins;
    if (viewer->isVisible()) {
        const QRect frame = viewer->frameGeometry(), inner = viewer->geometry();
        frameMargins = QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                frame.right() - inner.right(), frame.bottom() - inner.bottom());
    } else if (owner) {
        const QRect frame = owner->frameGeometry(), inner = owner->geometry();
        frameMargins = QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                frame.right() - inner.right(), frame.bottom() - inner.bottom());
    }
    const QSize preferred = viewer->sizeHint().expandedTo(viewer->size()).grownBy(frameMargins);
    const QRect frame =
        helpFrameFor(screen->availableGeometry(), preferred, owner ? owner->frameGeometry() : QRect(),
                     owner ? buttonsOf(owner) : QRect());
    const QRect inner = frame.marginsRemoved(frameMargins);
    viewer->resize(inner.size());
    viewer->move(frame.topLeft()); // a window's position is that of its frame
}

// The help window is no child of any window, so it goes with none of them; it is kept
// "transient" for the topmost modal window, which then does not block it: the page can be
// read, scrolled and followed while a dialog waits for its answer.
void keepUsable(HelpViewer* viewer, QWindow* asking = nullptr)
{
    QWindow* handle = viewer->windowHandle();
    if (!handle)
        return;
    QWindow* owner = QGuiApplication::modalWindow();
    if (!owner)
        owner = asking;
    if (!owner) {
        owner = handle->transientParent();
        if (owner && !owner->isVisible())
            owner = nullptr; // no longer a window to stay beside
    }
    if (owner && (owner == handle || handle->isAncestorOf(owner, QWindow::IncludeTransients)))
        owner = nullptr;
    if (handle->transientParent() != owner)
        handle->setTransientParent(owner);
}

void open(QWidget* parent, const QUrl& url)
{
    registerHelpPages();
    QWidget* owner = parent ? parent->window() : nullptr;
    const bool fresh = s_viewer.isNull();
    if (fresh) {
        s_viewer = new HelpViewer;
        s_viewer->winId(); // its window exists from now on, to be made transient
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, s_viewer,
                         [viewer = s_viewer.data()] { keepUsable(viewer); });
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, s_viewer, &QObject::deleteLater);
    }
    HelpViewer* viewer = s_viewer;
    if (owner == viewer)
        owner = nullptr;
    keepUsable(viewer, owner ? owner->windowHandle() : nullptr);
    viewer->showTopic(url);
    const bool overOwner = owner && owner->isModal() && viewer->isVisible() &&
                           viewer->frameGeometry().intersects(owner->frameGeometry());
    if (fresh || !viewer->isVisible() || overOwner)
        placeBeside(viewer, owner);
    viewer->showNormal();
    viewer->raise();
    viewer->activateWindow();
    viewer->HelpText->setFocus();
}

// A window of its own that is no main window or dialog reads to screen readers as a pane
// inside some other window ("filler"): the help window says it is a window.
QAccessibleInterface* helpWindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("pq::HelpViewer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

QUrl helpContentsUrl()
{
    return pageUrl(QStringLiteral("contents.html"));
}

QUrl helpTopicUrl(int contextNumber)
{
    (void)contextNumber; // the contents (1) is the only numbered topic
    return helpContentsUrl();
}

QUrl helpTopicUrl(const QString& contextString)
{
    const auto it = topicPages().constFind(contextString.trimmed().toLower());
    return it == topicPages().constEnd() ? helpContentsUrl() : pageUrl(*it);
}

void openHelp(QWidget* parent, int contextNumber)
{
    open(parent, helpTopicUrl(contextNumber));
}

void openHelp(QWidget* parent, const QString& contextString)
{
    open(parent, helpTopicUrl(contextString));
}

HelpViewer* helpViewer()
{
    return s_viewer;
}

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    registerHelpPages();
    static const bool readsAsWindow = [] {
        QAccessible::installFactory(helpWindowAccessible);
        return true;
    }();
    (void)readsAsWindow;
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Payquell Help"));
    setWindowIcon(applicationIcon());
    setAttribute(Qt::WA_QuitOnClose, false);

    auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        b->setAutoDefault(false);
        return b;
    };
    btnContents = button("btnContents", QStringLiteral("&Contents"),
                         QStringLiteral("Show the list of topics (Alt+Home)"));
    btnBack =
        button("btnBack", QStringLiteral("&Back"), QStringLiteral("Go back to the previous page (Alt+Left)"));
    btnForward =
        button("btnForward", QStringLiteral("&Forward"), QStringLiteral("Go forward again (Alt+Right)"));
    btnBack->setEnabled(false);
    btnForward->setEnabled(false);

    HelpText = new QTextBrowser(this);
    HelpText->setObjectName(QStringLiteral("HelpText"));
    HelpText->setAccessibleName(QStringLiteral("Help page"));
    HelpText->setOpenLinks(true);
    HelpText->setOpenExternalLinks(true);
    HelpText->setFrameShape(QFrame::NoFrame);
    HelpText->document()->setDocumentMargin(14);
    // The pages' style sheet fixes dark text and dark headings; the page under them is fixed
    // white with them, so a dark desktop does not put them on a dark field.
    QPalette page = HelpText->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        page.setColor(group, QPalette::Base, Qt::white);
        page.setColor(group, QPalette::Text, QColor(0x1a, 0x1a, 0x1a));
        page.setColor(group, QPalette::Link, QColor(0x00, 0x50, 0xa0));
        page.setColor(group, QPalette::LinkVisited, QColor(0x50, 0x30, 0x90));
    }
    HelpText->setPalette(page);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    bar->addWidget(btnContents);
    bar->addWidget(btnBack);
    bar->addWidget(btnForward);
    bar->addStretch(1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(line);
    layout->addWidget(HelpText, 1);

    connect(btnContents, &QPushButton::clicked, this, [this] { showTopic(helpContentsUrl()); });
    connect(btnBack, &QPushButton::clicked, HelpText, &QTextBrowser::backward);
    connect(btnForward, &QPushButton::clicked, HelpText, &QTextBrowser::forward);
    connect(HelpText, &QTextBrowser::backwardAvailable, btnBack, &QPushButton::setEnabled);
    connect(HelpText, &QTextBrowser::forwardAvailable, btnForward, &QPushButton::setEnabled);
    connect(HelpText, &QTextBrowser::sourceChanged, this, &HelpViewer::updateTitle);

    auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Back, [this] { HelpText->backward(); });
    shortcut(QKeySequence::Forward, [this] { HelpText->forward(); });
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Home), [this] { showTopic(helpContentsUrl()); });
    shortcut(QKeySequence::HelpContents, [this] { showTopic(helpContentsUrl()); }); // help on help
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
    shortcut(QKeySequence::Close, [this] { close(); });

    resize(QSize(660, 640));
}

void HelpViewer::showTopic(const QUrl& url)
{
    if (HelpText->source() == url)
        HelpText->scrollToAnchor(url.fragment()); // back to the top (or anchor) of the page
    else
        HelpText->setSource(url);
    if (url.fragment().isEmpty())
        HelpText->verticalScrollBar()->setValue(0);
    updateTitle();
}

QUrl HelpViewer::currentPage() const
{
    return HelpText->source();
}

void HelpViewer::updateTitle()
{
    const QString title = HelpText->documentTitle();
    setWindowTitle(title.isEmpty() || title == QLatin1String("Contents")
                       ? QStringLiteral("Payquell Help")
                       : QStringLiteral("Payquell Help - ") + title);
}

} // namespace pq
