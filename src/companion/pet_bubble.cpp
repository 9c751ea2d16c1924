/*
 * Draws a speech bubble above a companion and keeps it there. setText picks the words, follow
 * sizes and places the widget, and the spring drives presence_, which paintEvent turns into scale
 * and opacity. Moves and other changes of the companion, seen by eventFilter, run follow again.
 * text_ is what was asked for, while shown_ keeps the old words until settle reaches 0. follow and
 * bubbleRect must measure with the same font, flags and width, or the bubble no longer fits its
 * widget.
 */
#include "companion/pet_bubble.h"

#include "platform/system_appearance.h"
#include "theme/soft_shadow.h"
#include "theme/spring.h"
#include "theme/theme_context.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace ink {

namespace {

constexpr qreal insetX = 11, insetY = 7, corner = 12, shadowBlur = 8, shadowDrop = 3;
constexpr int lift = 8;
// Room for the shadow around the bubble.
constexpr int shadowRoom = 14;
// A critically damped spring of response 0.3 s.
constexpr double springResponse = 0.3;
constexpr double smallest = 0.6;

QFont bubbleFont()
{
    QFont font;
    font.setPixelSize(13); // 12.5 points, rounded to whole pixels
    font.setWeight(QFont::Medium);
    return font;
}

QTextOption centredWrap()
{
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    return option;
}

} // namespace

PetBubble::PetBubble(QWidget *companion)
    : QWidget(companion->parentWidget()), companion_(companion), spring_(new SpringValue(springResponse, 1, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    companion->installEventFilter(this);
    // As a sibling the bubble is not owned by the companion, so it has to arrange its own
    // deletion.
    connect(companion, &QObject::destroyed, this, &QObject::deleteLater);
    spring_->jump(0);
    connect(spring_, &SpringValue::changed, this, [this] {
        if (spring_->moving()) {
            presence_ = spring_->value();
            update();
        } else {
            // At rest the target is taken in place of the value, since settle compares with 0
            // exactly and a tiny remainder would keep the bubble open.
            settle(spring_->target());
        }
    });
    hide();
}

void PetBubble::moveTo(double presence)
{
    if (SystemAppearance::shared().reduceMotion())
        spring_->jump(presence);
    else
        spring_->setTarget(presence);
}

void PetBubble::settle(double presence)
{
    presence_ = presence;
    if (presence_ == 0) {
        shown_.clear();
        hide();
    }
    update();
}

int PetBubble::frameWidth(int side)
{
    // Sides up to 112 get the floor: 100 gives 160, raised to 180, while 150 gives 240.
    return std::max(int(std::lround(1.6 * side)), 180);
}

void PetBubble::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    if (!text.isEmpty())
        shown_ = text;
    follow();
    moveTo(text.isEmpty() ? 0 : 1);
}

bool PetBubble::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == companion_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QRectF PetBubble::bubbleRect() const
{
    const qreal frame = width() - 2 * shadowRoom;
    const QFontMetricsF metrics(bubbleFont());
    const qreal textRoom = frame - 2 * insetX;
    const QRectF text = metrics.boundingRect(QRectF(0, 0, textRoom, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, shown_);
    // Rounded up so that the text drawn later has at least its measured width and does not wrap
    // anew. With a frame of 180 and text 60.3 wide, w is 61 + 22 = 83.
    const qreal w = std::min(std::ceil(text.width()) + 2 * insetX, frame);
    const qreal h = std::ceil(text.height()) + 2 * insetY;
    return QRectF(shadowRoom + (frame - w) / 2, height() - shadowRoom - h, w, h);
}

void PetBubble::follow()
{
    if (!companion_)
        return;
    // setParent hides the widget; the show() at the end brings it back.
    if (parentWidget() != companion_->parentWidget())
        setParent(companion_->parentWidget());
    if (!parentWidget() || shown_.isEmpty() || !companion_->isVisible()) {
        hide();
        return;
    }
    const int frame = frameWidth(companion_->width());
    const QFontMetricsF metrics(bubbleFont());
    const QRectF text = metrics.boundingRect(QRectF(0, 0, frame - 2 * insetX, 1e6),
                                             Qt::AlignHCenter | Qt::TextWordWrap, shown_);
    const int h = int(std::ceil(text.height() + 2 * insetY));
    const QRect anchor = companion_->geometry();
    const int left = anchor.center().x() - frame / 2;
    const int bottom = anchor.top() - lift;
    // The shadow room of 14 exceeds the lift of 8, so the widget reaches 6 pixels into the
    // companion. raise() keeps it on top there, and clicks still pass through it.
    setGeometry(left - shadowRoom, bottom - h - shadowRoom, frame + 2 * shadowRoom, h + 2 * shadowRoom);
    raise();
    show();
}

void PetBubble::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bubble = bubbleRect();
    // Runs from 0.6 at presence 0 to 1 at presence 1; half way gives 0.8.
    const double scale = smallest + (1 - smallest) * std::clamp(presence_, 0.0, 1.0);
    const QPointF anchor(bubble.center().x(), bubble.bottom());
    p.setOpacity(std::clamp(presence_, 0.0, 1.0));
    // Moving the origin to the anchor, scaling and moving back keeps the bottom centre fixed while
    // the rest grows.
    p.translate(anchor);
    p.scale(scale, scale);
    p.translate(-anchor);
    QPainterPath shape;
    shape.addRoundedRect(bubble, corner, corner);
    p.drawImage(QPointF(0, shadowDrop),
                SoftShadow::render(size(), shape, shadowBlur, QColor::fromRgbF(0, 0, 0, 0.18f)));
    p.fillPath(shape, t.paper);
    p.setPen(QPen(t.line, 1));
    p.drawPath(shape);
    p.setPen(t.ink);
    p.setFont(bubbleFont());
    p.drawText(bubble.adjusted(insetX, insetY, -insetX, -insetY), shown_, centredWrap());
}

} // namespace ink
