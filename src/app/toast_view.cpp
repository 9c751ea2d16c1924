/*
 * Draws a message and moves it by one number, shown_, which sets both its height above the
 * window's bottom edge and its opacity. say() and sayUntilClosed() go through enter(), which
 * resets that number and calls slide(1); the timer or clear() calls slide(0). Each animation step
 * stores the number and calls place(), which measures the text, sets the geometry and asks for a
 * repaint. settle() runs at the end of either direction but hides the widget only after an exit.
 */
#include "app/toast_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

#include "platform/system_appearance.h"
#include "theme/kr_button_style.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

QFont toastFont()
{
    QFont font;
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    return font;
}

constexpr int sidePadding = 14;
constexpr int endPadding = 9;
constexpr int hostMargin = 20;
constexpr int buttonGap = 8;
// A text wider than the window goes on over more lines: a toast is read to
// its end, a file name it gives included.
constexpr int textFlags = Qt::AlignCenter | Qt::TextWordWrap;

QAbstractButton *addButton(QHBoxLayout *row, const QString &text, const QString &name)
{
    StyledButton *button = KRButtonStyle::make(text, false, true);
    button->setObjectName(name);
    // Reached with Tab, never taken by a click from the text being written.
    button->setFocusPolicy(Qt::TabFocus);
    row->addWidget(button);
    return button;
}

} // namespace

ToastView::ToastView(QWidget *parent)
    : QWidget(parent), buttons_(new QWidget(this))
{
    setObjectName(QStringLiteral("toast"));
    auto *row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(buttonGap);
    showFile_ = addButton(row, tr("Show in File Manager"), QStringLiteral("toastShowFile"));
    QAbstractButton *close = addButton(row, tr("Close"), QStringLiteral("toastClose"));
    // Both clicks are only passed on as signals: the message stays up until clear() is called or
    // another message replaces it.
    connect(showFile_, &QAbstractButton::clicked, this, &ToastView::showFileClicked);
    connect(close, &QAbstractButton::clicked, this, &ToastView::closeClicked);
    buttons_->hide();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { slide(0); });
    motion_.setDuration(motionMs);
    motion_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        shown_ = value.toReal();
        place();
    });
    connect(&motion_, &QVariantAnimation::finished, this, &ToastView::settle);
    // The parent's resizes reach place() through this filter, so the parent must not be null.
    parent->installEventFilter(this);
    hide();
}

void ToastView::say(const QString &text)
{
    enter(text, false, false);
    timer_.start(showMs);
}

void ToastView::sayUntilClosed(const QString &text, bool namesFile)
{
    enter(text, true, namesFile);
    // Stops a countdown left by an earlier say(), which would otherwise take this message away.
    timer_.stop();
}

void ToastView::clear()
{
    timer_.stop();
    slide(0);
}

void ToastView::enter(const QString &text, bool stays, bool namesFile)
{
    text_ = text;
    // A passing message lets clicks through to what lies under it; a staying one must take them
    // for its buttons to work.
    setAttribute(Qt::WA_TransparentForMouseEvents, !stays);
    showFile_->setVisible(namesFile);
    buttons_->setVisible(stays);
    shown_ = 0;
    show();
    raise();
    slide(1);
}

void ToastView::slide(qreal to)
{
    // A stopped animation does not emit finished, so settle() is not run for a movement cut short.
    // The new one starts from the current shown_, so an exit during the entrance does not jump.
    motion_.stop();
    if (SystemAppearance::shared().reduceMotion()) {
        shown_ = to;
        place();
        settle();
        return;
    }
    motion_.setStartValue(shown_);
    motion_.setEndValue(to);
    motion_.start();
}

void ToastView::settle()
{
    if (shown_ > 0)
        return;
    text_.clear();
    hide();
}

void ToastView::place()
{
    const QFontMetrics metrics(toastFont());
    const QWidget *host = parentWidget();
    // In a host 800 wide the text may take 800 - 2 * (20 + 14) = 732 pixels before it wraps.
    const int widest = std::max(1, host->width() - 2 * (hostMargin + sidePadding));
    const QRect text = metrics.boundingRect(QRect(0, 0, widest, 0), textFlags, text_);
    QSize size(text.width() + 2 * sidePadding, text.height() + 2 * endPadding);
    // isHidden() reads the row's own flag; isVisible() would also be false while the toast itself
    // is hidden.
    if (!buttons_->isHidden()) {
        const QSize row = buttons_->sizeHint();
        buttons_->setGeometry(0, size.height(), row.width(), row.height());
        size = QSize(std::max(size.width(), row.width() + 2 * sidePadding), size.height() + row.height() + endPadding);
        buttons_->move((size.width() - row.width()) / 2, buttons_->y());
    }
    // In a host 600 high, a toast 34 high rests at 600 - 20 - 34 = 546 and starts at 600; with
    // shown_ at 0.5 its top is at 573.
    const int rest = host->height() - hostMargin - size.height();
    const int below = host->height();
    setGeometry((host->width() - size.width()) / 2, qRound(below + (rest - below) * shown_), size.width(),
                size.height());
    update();
}

QRect ToastView::textRect() const
{
    const int bottom = buttons_->isHidden() ? height() : buttons_->y();
    return QRect(sidePadding, endPadding, width() - 2 * sidePadding, bottom - 2 * endPadding);
}

bool ToastView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void ToastView::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setOpacity(shown_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.ink);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    p.setPen(t.paper);
    p.setFont(toastFont());
    p.drawText(textRect(), textFlags, text_);
}

} // namespace ink
