#include "app/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>
#include <utility>

#include "app/app_commands.h"
#include "app/page_registry.h"
#include "app/root_view.h"
#include "app/shell_commands.h"
#include "app/sidebar.h"
#include "app/toast_view.h"
#include "editor/write_controller.h"
#include "model/settings.h"
#include "store/store.h"
#include "theme/keyboard_focus.h"
#include "theme/retire_widget.h"
#include "theme/scroll_bar_presses.h"
#include "theme/wheel_scrolls.h"
#include "theme/scr_alert.h"
#include "theme/scr_themed.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

const QString sizeKey = QStringLiteral("windowSize");
constexpr QSize leastSize(900, 600);
constexpr QSize firstSize(1200, 800);
// The layouts nested within each other on a page settle one level a pass.
constexpr int settlingPasses = 4;

QSettings userDefaults()
{
    return QSettings(QStringLiteral("Inkvale"), QStringLiteral("Inkvale"));
}

// The look's ground with its soft colour glows, under the page.
class DetailBackground : public QWidget
{
public:
    explicit DetailBackground(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("detail"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.fillRect(rect(), t.bg);
        for (const ThemeGlow &glow : t.art) {
            const QPointF centre(glow.point.x() * width(), glow.point.y() * height());
            QRadialGradient gradient(centre, 700);
            QColor clear = glow.color;
            clear.setAlpha(0);
            gradient.setColorAt(0, glow.color);
            gradient.setColorAt(1, clear);
            p.fillRect(rect(), gradient);
        }
    }
};

} // namespace

MainWindow::MainWindow(ShellCommands &commands, Flush flush, QWidget *parent)
    : QMainWindow(parent), shell_(commands), flush_(std::move(flush))
{
    setMinimumSize(leastSize);
    resize(openingSize(QGuiApplication::primaryScreen()));
    root_ = new RootView(this);
    setCentralWidget(root_);
    content_ = new QWidget(root_);
    auto *contentLayout = new QVBoxLayout(content_);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal, content_);
    contentLayout->addWidget(split);
    // The sidebar keeps its width between 220 and 280 when dragged; only its
    // toggle and focus mode take it away.
    split->setChildrenCollapsible(false);
    split->setHandleWidth(1);
    sidebar_ = new Sidebar(split);
    detail_ = new DetailBackground(split);
    split->addWidget(sidebar_);
    split->addWidget(detail_);
    split->setStretchFactor(1, 1);
    split->setSizes({236, 964});
    root_->show(content_, 0);
    // Over the split view, not inside it: a splitter makes a pane of every child.
    toast_ = new ToastView(content_);
    commands_ = new AppCommands(shell_, menuBar());
    leaveZen_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    leaveZen_->setEnabled(false);
    connect(leaveZen_, &QShortcut::activated, this, [this] { shell_.toggleFocus(); });
    KeyboardFocus::install();
    WheelScrolls::install();
    ScrollBarPresses::install();
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, [this] { update(); });
    setInterfaceFont(Settings().uiFont);
    showPage(QString(), QString(), std::nullopt);
}

QSize MainWindow::openingSize(const QScreen *screen)
{
    QSize size = userDefaults().value(sizeKey).toSize();
    if (!size.isValid())
        size = firstSize;
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size());
    return size.expandedTo(leastSize);
}

void MainWindow::keepFrameOnScreen()
{
    if (isMaximized() || isFullScreen() || !screen())
        return;
    const QRect free = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    frameKnown_ = frame != inner;
    const QMargins edges(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
    const QSize size = inner.size().boundedTo(free.size().shrunkBy(edges)).expandedTo(minimumSize());
    if (size != inner.size())
        resize(size);
    QRect placed(frame.topLeft(), size.grownBy(edges));
    placed.moveRight(qMin(placed.right(), free.right()));
    placed.moveBottom(qMin(placed.bottom(), free.bottom()));
    placed.moveLeft(qMax(placed.left(), free.left()));
    placed.moveTop(qMax(placed.top(), free.top()));
    if (placed.topLeft() != frame.topLeft())
        move(placed.topLeft());
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    keepFrameOnScreen();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (!frameKnown_ && isVisible())
        keepFrameOnScreen();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The window system has a resized window painted whole at once, before
    // the next turn of the event loop: the layouts the new size asks for
    // settle first, and the widgets shown for it are painted with it. A turn
    // later they moved what had just been painted, and the window was painted
    // a second and a third time. A pass settles the layouts that asked before
    // it; a layout within a scroll area within a layout (the write bar's row)
    // asks its holder in the pass after.
    for (int pass = 0; pass < settlingPasses; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

void MainWindow::setInterfaceFont(const QString &family)
{
    ScrThemed::applyToApplication(family);
    ScrThemed::apply(this, family);
}

void MainWindow::showPage(const QString &raw, const QString &pid, const std::optional<QString> &novelTitle)
{
    const PageEntry &entry = PageRegistry::pageFor(raw);
    pageTitle_ = entry.needsNovel && novelTitle ? *novelTitle : entry.title;
    // The page waits behind the onboarding, and so does its title.
    if (!onboarding_)
        setWindowTitle(pageTitle_);
    // Leaving a page, or making one, may change what the window shows, which
    // comes back here: the page asked for is the one being put in place.
    const QString key = entry.raw + pid;
    if (key == pageKey_)
        return;
    pageKey_ = key;
    const bool sameNovel = pid == pagePid_;
    if (!entry.kept || !sameNovel)
        qDeleteAll(std::exchange(kept_, {}));
    if (page_) {
        // The keyboard focus goes with the page; hidden with it, it would
        // be handed on as Tab does, ringing the next control.
        if (QWidget *focus = QApplication::focusWidget(); focus && page_->isAncestorOf(focus))
            focus->clearFocus();
        if (entry.kept && sameNovel && PageRegistry::pageFor(pageRaw_).kept) {
            kept_.insert(pageRaw_, page_);
            page_->hide();
        } else {
            // What asked for the switch may be one of its own controls.
            retireWidget(std::exchange(page_, nullptr), detail_->layout());
        }
    }
    pageRaw_ = entry.raw;
    pagePid_ = pid;
    page_ = kept_.take(entry.raw);
    if (page_) {
        page_->show();
        return;
    }
    page_ = PageRegistry::build(entry.raw);
    page_->setParent(detail_);
    detail_->layout()->addWidget(page_);
}

void MainWindow::showOnboarding(QWidget *flow)
{
    onboarding_ = flow;
    setWindowTitle(QStringLiteral("Inkvale"));
    root_->show(flow, 0);
}

void MainWindow::enter()
{
    root_->show(content_, RootView::enterFadeMs);
    if (onboarding_)
        onboarding_->deleteLater();
    onboarding_ = nullptr;
    setWindowTitle(pageTitle_);
}

void MainWindow::setSidebarState(const SidebarState &state)
{
    sidebar_->setState(state);
    commands_->refresh();
}

void MainWindow::setZen(bool zen)
{
    if (zen_ && *zen_ != zen)
        sidebar_->setVisible(!zen);
    zen_ = zen;
    leaveZen_->setEnabled(zen);
}

void MainWindow::toggleSidebar()
{
    sidebar_->setHidden(!sidebar_->isHidden());
}

bool MainWindow::saveBeforeLeaving()
{
    const std::optional<QString> failure = flush_();
    if (!failure)
        return true;
    ScrAlert box(tr("Couldn't save"), tr("Couldn't save: %1").arg(*failure), this);
    box.setDetail(tr("Your latest changes are not in the library file. Quit anyway and lose them?"));
    QAbstractButton *quit = box.addButton(tr("Quit Anyway"), false);
    box.addButton(tr("Cancel"), true);
    box.exec();
    return box.clickedButton() == quit;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Keys still on their way to an editor reach their scene first, and are
    // saved with it: the window closes once they have.
    if (WriteController::shared().afterKeysAhead(this, [this] { close(); })) {
        event->ignore();
        return;
    }
    if (!saveBeforeLeaving()) {
        event->ignore();
        return;
    }
    userDefaults().setValue(sizeKey, isMaximized() || isFullScreen() ? normalGeometry().size() : size());
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        shell_.saveInBackground();
    QMainWindow::changeEvent(event);
}

} // namespace ink
