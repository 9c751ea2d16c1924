/*
 * Paints the cover image with rounded corners and turns mouse input into drag signals. A left
 * press sets pressed_, moves report only while it is set, and the left release clears it. The
 * signals carry the pointer's y together with the widget's height, so the receiver can work out a
 * fraction without knowing the widget.
 */
#include "publish/cover_preview.h"

#include "theme/soft_shadow.h"
#include "theme/theme_context.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ink {

namespace {
constexpr qreal cornerRadius = 6;
} // namespace

CoverPreview::CoverPreview(QWidget *parent) : QWidget(parent), shadow_(new SoftShadow(this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    shadow_->setColor(QColor(0, 0, 0, qRound(0.25 * 255)));
    shadow_->setBlurRadius(14);
    shadow_->setOffset(QPointF(0, 6));
    shadow_->setCornerRadius(cornerRadius);
    setTakesPointer(true);
    // The placeholder colour is read from the theme at paint time, so a repaint is enough to
    // follow a change.
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, qOverload<>(&QWidget::update));
}

void CoverPreview::setImage(const QImage &image)
{
    image_ = image;
    update();
}

void CoverPreview::setTakesPointer(bool takes)
{
    takesPointer_ = takes;
    setCursor(takes ? Qt::OpenHandCursor : Qt::ArrowCursor);
    setAccessibleName(takes ? QStringLiteral("Cover preview") : QStringLiteral("Your uploaded cover"));
}

void CoverPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    if (image_.isNull()) {
        p.fillPath(frame, ThemeContext::current().line);
        return;
    }
    // The clip rounds the image's corners, since drawImage itself fills the whole rectangle.
    p.setClipPath(frame);
    p.drawImage(QRectF(rect()), image_);
}

void CoverPreview::mousePressEvent(QMouseEvent *event)
{
    if (!takesPointer_ || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The press already reports a position, so a click without a move counts too. During the drag
    // y can be below 0 or above the height, because Qt keeps sending moves to the pressed widget.
    pressed_ = true;
    emit dragged(event->position().y(), height());
}

void CoverPreview::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed_)
        emit dragged(event->position().y(), height());
}

void CoverPreview::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressed_ || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    emit released();
}

} // namespace ink
