#include "app/toast_view.h"

#include <QEvent>
#include <QPainter>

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
    const QSize size(metrics.horizontalAdvance(text_) + 28, metrics.height() + 18);
    const QWidget *host = parentWidget();
    const int rest = host->height() - 20 - size.height();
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
    p.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace ink
