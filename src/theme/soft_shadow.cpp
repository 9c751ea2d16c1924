#include "theme/soft_shadow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <deque>
#include <functional>
#include <vector>

namespace ink {

namespace {

// One pass of a running-sum box blur over the alpha bytes, along rows or columns.
void boxBlur(QImage &alpha, int radius, bool horizontal)
{
    const int w = alpha.width();
    const int h = alpha.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    uchar *bits = alpha.bits();
    const qsizetype stride = alpha.bytesPerLine();
    // From one pixel of a line to the next, and from one line to the next.
    const qsizetype step = horizontal ? 1 : stride;
    const qsizetype next = horizontal ? stride : 1;
    std::vector<int> source(length);
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        uchar *first = bits + line * next;
        for (int i = 0; i < length; ++i)
            source[i] = first[i * step];
        int sum = 0;
        for (int i = 0; i <= radius && i < length; ++i)
            sum += source[i];
        for (int i = 0; i < length; ++i) {
            first[i * step] = uchar(sum / window);
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            sum += (entering < length ? source[entering] : 0) - (leaving >= 0 ? source[leaving] : 0);
        }
    }
}

// Three box passes come close to a Gaussian of standard deviation `sigma`.
void gaussianBlur(QImage &alpha, qreal sigma)
{
    const int radius = int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0));
    if (radius < 1)
        return;
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, radius, true);
        boxBlur(alpha, radius, false);
    }
}

// One upright patch: what it is drawn from, and its pixels.
struct Patch
{
    QSize canvas;
    QSizeF box;
    QPointF offset;
    qreal corner = 0;
    qreal blur = 0;
    QRgb color = 0;
    QImage image;

    bool sameLook(const Patch &other) const
    {
        return canvas == other.canvas && box == other.box && offset == other.offset && corner == other.corner
               && blur == other.blur && color == other.color;
    }
};

// Panels of one look cast the same corners whatever their size: their patch
// is blurred once for all of them. A few looks are kept.
QImage sharedPatch(Patch wanted, const std::function<QImage()> &render)
{
    static std::deque<Patch> kept;
    for (const Patch &patch : kept)
        if (patch.sameLook(wanted))
            return patch.image;
    wanted.image = render();
    kept.push_back(wanted);
    if (kept.size() > 24)
        kept.pop_front();
    return wanted.image;
}

} // namespace

SoftShadow::SoftShadow(QWidget *target)
    : QWidget(target->parentWidget())
    , target_(target)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

void SoftShadow::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    invalidate();
}

void SoftShadow::setBlurRadius(qreal radius)
{
    if (radius == blurRadius_)
        return;
    blurRadius_ = radius;
    invalidate();
    follow();
}

void SoftShadow::setOffset(const QPointF &offset)
{
    if (offset == offset_)
        return;
    offset_ = offset;
    invalidate();
    follow();
}

void SoftShadow::setCornerRadius(qreal radius)
{
    if (radius == cornerRadius_)
        return;
    cornerRadius_ = radius;
    invalidate();
}

void SoftShadow::setRotation(qreal degrees)
{
    rotation_ = degrees;
    invalidate();
    follow();
}

void SoftShadow::setScale(qreal scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    invalidate();
}

void SoftShadow::setOpacity(qreal opacity)
{
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    update();
}

int SoftShadow::margin() const
{
    const QSize size = target_ ? target_->size() : QSize();
    // A turned rectangle reaches past its bounds by up to sin(angle) of its other side.
    const qreal turn = std::abs(std::sin(rotation_ * M_PI / 180.0)) * std::max(size.width(), size.height()) / 2;
    return int(std::ceil(blurRadius_ * 1.5 + std::max(std::abs(offset_.x()), std::abs(offset_.y())) + turn)) + 1;
}

void SoftShadow::follow()
{
    if (!target_)
        return;
    if (parentWidget() != target_->parentWidget()) {
        setParent(target_->parentWidget());
        invalidate();
    }
    if (!parentWidget() || target_->isHidden()) {
        hide();
        return;
    }
    const int m = margin();
    setGeometry(target_->geometry().adjusted(-m, -m, m, m));
    stackUnder(target_);
    show();
}

void SoftShadow::invalidate()
{
    cache_ = QImage();
    update();
}

bool SoftShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Resize:
            invalidate();
            follow();
            break;
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
        // A widget hidden before its window first shows gets no Hide: its
        // shadow would stay, a grey patch where the widget never is.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QImage SoftShadow::render(const QSize &canvas, const QPainterPath &shape, qreal blurRadius, const QColor &color)
{
    QImage alpha(canvas, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape, Qt::black);
    }
    gaussianBlur(alpha, blurRadius / 2);
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter tint(&image);
    tint.drawImage(0, 0, alpha);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    return image;
}

QImage SoftShadow::renderAt(const QSize &canvas, const QSizeF &box) const
{
    const QRectF shape(QPointF(0, 0), box);
    QTransform place;
    place.translate(margin() + offset_.x() + shape.center().x(), margin() + offset_.y() + shape.center().y());
    place.rotate(rotation_);
    place.scale(scale_, scale_);
    place.translate(-shape.center().x(), -shape.center().y());
    QPainterPath path;
    path.addRoundedRect(shape, cornerRadius_, cornerRadius_);
    return render(canvas, place.map(path), blurRadius_, color_);
}

int SoftShadow::patchEdge() const
{
    // Past the rounded corner and the blur's reach (three box passes of at
    // most half the radius each), every row and column of the shadow repeats.
    const qreal reach = std::max(std::abs(offset_.x()), std::abs(offset_.y())) + cornerRadius_ + 1.5 * blurRadius_;
    return margin() + int(std::ceil(reach)) + 2;
}

void SoftShadow::paintEvent(QPaintEvent *)
{
    if (!target_ || color_.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setOpacity(opacity_);
    if (rotation_ != 0 || scale_ != 1) {
        if (cache_.size() != size())
            cache_ = renderAt(size(), QSizeF(target_->size()));
        painter.drawImage(0, 0, cache_);
        return;
    }
    // Blurring a large panel's whole shadow costs frames: a small copy whose
    // middle row and column are stretched draws the same pixels.
    const int edge = patchEdge();
    const int side = 2 * edge + 1;
    const QSize patch(std::min(width(), side), std::min(height(), side));
    if (cache_.size() != patch) {
        const QSizeF box = QSizeF(target_->size()) - QSizeF(size() - patch);
        cache_ = sharedPatch({patch, box, offset_, cornerRadius_, blurRadius_, color_.rgba(), {}},
                             [this, patch, box] { return renderAt(patch, box); });
    }
    const auto cuts = [edge](int full, int part) {
        if (full == part)
            return std::vector<std::pair<int, int>>{{0, 0}, {full, full}};
        return std::vector<std::pair<int, int>>{{0, 0}, {edge, edge}, {full - edge, edge + 1}, {full, part}};
    };
    const auto stretch = [&](QPainter &onto) {
        const auto xs = cuts(width(), patch.width());
        const auto ys = cuts(height(), patch.height());
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            for (size_t j = 0; j + 1 < ys.size(); ++j) {
                const QRect target(QPoint(xs[i].first, ys[j].first),
                                   QPoint(xs[i + 1].first - 1, ys[j + 1].first - 1));
                const QRect source(QPoint(xs[i].second, ys[j].second),
                                   QPoint(xs[i + 1].second - 1, ys[j + 1].second - 1));
                onto.drawImage(target, cache_, source);
            }
        }
    };
    // A small widget's shadow, repainted with whatever moves beneath it, is
    // kept stretched out whole: the nine pieces, which do not overlap, are
    // then copied in one go with the same pixels.
    const qreal ratio = devicePixelRatioF();
    if (width() * height() * ratio * ratio > keptWholePixels) {
        stretch(painter);
        return;
    }
    const Stretched from{cache_.cacheKey(), ratio, int(painter.renderHints())};
    if (stretched_.size() != size() * ratio || from != stretchedFrom_) {
        stretched_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        stretched_.setDevicePixelRatio(ratio);
        stretched_.fill(Qt::transparent);
        QPainter onto(&stretched_);
        onto.setRenderHints(painter.renderHints());
        stretch(onto);
        stretchedFrom_ = from;
    }
    painter.drawImage(0, 0, stretched_);
}

} // namespace ink
