#include "app/toast_view.h"

#include <QEvent>
#include <QPainter>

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
    connect(&timer_, &QTimer::timeout, this, [this] {
        text_.clear();
        hide();
    });
    parent->installEventFilter(this);
    hide();
}

void ToastView::say(const QString &text)
{
    text_ = text;
    place();
    show();
    raise();
    update();
    timer_.start(showMs);
}

void ToastView::place()
{
    const QFontMetrics metrics(toastFont());
    const QSize size(metrics.horizontalAdvance(text_) + 28, metrics.height() + 18);
    const QWidget *host = parentWidget();
    setGeometry((host->width() - size.width()) / 2, host->height() - 20 - size.height(), size.width(),
                size.height());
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
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(t.ink);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    p.setPen(t.paper);
    p.setFont(toastFont());
    p.drawText(rect(), Qt::AlignCenter, text_);
}

} // namespace ink
