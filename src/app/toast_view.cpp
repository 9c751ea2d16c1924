#include "app/toast_view.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "platform/system_appearance.h"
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
// A text wider than the window goes on over more lines: a toast is read to
// its end, a file name it gives included.
constexpr int textFlags = Qt::AlignCenter | Qt::TextWordWrap;

} // namespace

ToastView::ToastView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("toast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { slide(0); });
    motion_.setDuration(300);
    motion_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        shown_ = value.toReal();
        place();
    });
    connect(&motion_, &QVariantAnimation::finished, this, &ToastView::settle);
    parent->installEventFilter(this);
    hide();
}

void ToastView::say(const QString &text)
{
    text_ = text;
    shown_ = 0;
    show();
    raise();
    slide(1);
    timer_.start(showMs);
}

void ToastView::slide(qreal to)
{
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
    const int widest = std::max(1, host->width() - 2 * (hostMargin + sidePadding));
    const QRect text = metrics.boundingRect(QRect(0, 0, widest, 0), textFlags, text_);
    const QSize size(text.width() + 2 * sidePadding, text.height() + 2 * endPadding);
    const int rest = host->height() - hostMargin - size.height();
    const int below = host->height();
    setGeometry((host->width() - size.width()) / 2, qRound(below + (rest - below) * shown_), size.width(),
                size.height());
    update();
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
    p.drawText(rect().adjusted(sidePadding, endPadding, -sidePadding, -endPadding), textFlags, text_);
}

} // namespace ink
