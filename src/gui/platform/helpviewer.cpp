#include "gui/platform/helpviewer.h"

#include "gui/app/artwork.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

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
        {QStringLiteral("contents"), QStringLiteral("contents.html")},
    };
    return pages;
}

// The help window belongs to the window that asks for it, so that a modal window does not
// block it; it moves to the next window that asks, keeping its place on the screen.
void attachTo(HelpViewer* viewer, QWidget* parent)
{
    QWidget* owner = parent ? parent->window() : nullptr;
    if (owner == viewer)
        return;
    if (viewer->parentWidget() == owner)
        return;
    const bool wasVisible = viewer->isVisible();
    const QRect geometry = viewer->geometry();
    viewer->setParent(owner, viewer->windowFlags() | Qt::Window);
    if (wasVisible)
        viewer->setGeometry(geometry);
}

void placeBeside(HelpViewer* viewer, QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QSize size = viewer->size().boundedTo(area.size() - QSize(40, 60));
    viewer->resize(size);
    const QPoint centre = owner ? owner->frameGeometry().center() : area.center();
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(centre + QPoint(40, 30));
    frame.moveLeft(
        std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
    viewer->move(frame.topLeft());
}

void open(QWidget* parent, const QUrl& url)
{
    registerHelpPages();
    const bool fresh = s_viewer.isNull();
    if (fresh)
        s_viewer = new HelpViewer(parent ? parent->window() : nullptr);
    else
        attachTo(s_viewer, parent);
    HelpViewer* viewer = s_viewer;
    viewer->showTopic(url);
    if (fresh || !viewer->isVisible())
        placeBeside(viewer, viewer->parentWidget());
    viewer->showNormal();
    viewer->raise();
    viewer->activateWindow();
    viewer->HelpText->setFocus();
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
