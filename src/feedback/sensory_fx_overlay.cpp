#include "feedback/sensory_fx_overlay.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBackingStore>
#include <QBitArray>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "feedback/fx_canvas.h"
#include "feedback/sensory_fx.h"
#include "model/settings.h"
#include "platform/app_presence.h"
#include "platform/frame_pulse.h"
#include "platform/system_appearance.h"
#include "store/store.h"
#include "theme/window_pixels.h"

namespace ink {

namespace {

// Decoration only: screen readers are told it is not there.
class HiddenFromAccessibility : public QAccessibleWidget
{
public:
    explicit HiddenFromAccessibility(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::NoRole)
    {
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface *accessibleOverlay(const QString &className, QObject *object)
{
    if (className == QLatin1String("ink::SensoryFXOverlay") && object && object->isWidgetType())
        return new HiddenFromAccessibility(static_cast<QWidget *>(object));
    return nullptr;
}

// The changed strips as few rectangles: each group of cells holding any
// (side by side or corner to corner) as the one rectangle around its strips.
// The widgets beneath pay far more for each rectangle of a repaint than for
// its pixels: the snow along a margin, a hundred strips or more a frame, costs
// less repainted as one tall rectangle. A group whose rectangle would be
// mostly unchanged (lights strung along the top joining both margins) keeps
// its strips.
QRegion gathered(const QRegion &strips, QSize area)
{
    const int side = FXCanvas::cell;
    const int columns = area.width() / side + 1;
    const int rows = area.height() / side + 1;
    // Per cell, the bounds of its changed strips and their pixels.
    QList<QRect> bounds(columns * rows);
    QList<qint64> pixels(columns * rows);
    for (const QRect &strip : strips) {
        for (int row = strip.top() / side; row <= strip.bottom() / side && row < rows; ++row) {
            for (int column = strip.left() / side; column <= strip.right() / side && column < columns; ++column) {
                const QRect part = strip & QRect(column * side, row * side, side, side);
                bounds[row * columns + column] |= part;
                pixels[row * columns + column] += qint64(part.width()) * part.height();
            }
        }
    }
    constexpr int mostlyUnchanged = 3;
    QRegion result;
    QBitArray seen(columns * rows);
    QList<int> reached;
    for (int start = 0; start < columns * rows; ++start) {
        if (bounds[start].isNull() || seen.testBit(start))
            continue;
        QRect group;
        qint64 changed = 0;
        seen.setBit(start);
        reached = {start};
        while (!reached.isEmpty()) {
            const int at = reached.takeLast();
            group |= bounds[at];
            changed += pixels[at];
            const int row = at / columns, column = at % columns;
            for (int r = std::max(row - 1, 0); r <= std::min(row + 1, rows - 1); ++r) {
                for (int c = std::max(column - 1, 0); c <= std::min(column + 1, columns - 1); ++c) {
                    const int next = r * columns + c;
                    if (!bounds[next].isNull() && !seen.testBit(next)) {
                        seen.setBit(next);
                        reached.append(next);
                    }
                }
            }
        }
        if (qint64(group.width()) * group.height() <= mostlyUnchanged * changed)
            result += group;
        else
            result += strips & group;
    }
    return result;
}

// The device pixels of a rectangle of the overlay, within its image.
QRect devicePixels(const QRect &rect, const QImage &image)
{
    const qreal ratio = image.devicePixelRatio();
    return QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect() & image.rect();
}

// Cleared row by row in memory: a fill through the painter costs more to set
// up for each cell than the clearing itself.
void wipe(QImage &image, const QRegion &cells)
{
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QRect &cell : cells) {
        const QRect pixels = devicePixels(cell, image);
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            std::memset(bits + y * stride + pixels.left() * 4, 0, size_t(pixels.width()) * 4);
    }
}

}  // namespace

SensoryFXOverlay::SensoryFXOverlay(Store &store, QWidget *parent)
    : QWidget(parent)
    , store_(store)
    , sim_(std::make_unique<FXSim>(SensoryFX::shared()))
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleOverlay);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("sensoryOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    connect(&store_, &Store::settingsChanged, this, &SensoryFXOverlay::follow);
    connect(&store_, &Store::uiChanged, this, &SensoryFXOverlay::follow);
    connect(&AppPresence::shared(), &AppPresence::activeChanged, this, &SensoryFXOverlay::follow);
    follow();
}

void SensoryFXOverlay::follow()
{
    const Settings &settings = store_.settings();
    const QString mode = settings.fx ? settings.fx->mode : QStringLiteral("off");
    const bool wanted = mode != QLatin1String("off") && settings.ui.view == QLatin1String("write") && isVisible()
                        && AppPresence::shared().active();
    if (wanted) {
        // Listened to anew as the mode changes: each is woken as often as it is drawn.
        FramePulse::shared().listen(this, [this](int pulses) { pulse(pulses); }, FXSim::pulsesPerFrame(mode));
        return;
    }
    if (!running())
        return;
    FramePulse::shared().stop(this);
    frame_ = QImage();
    previous_ = QImage();
    backdrop_.clear();
    update(lastDrawn_);
    lastDrawn_ = QRegion();
    drawnBefore_ = QRegion();
}

bool SensoryFXOverlay::running() const
{
    return FramePulse::shared().hears(this);
}

void SensoryFXOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    follow();
}

void SensoryFXOverlay::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    follow();
}

void SensoryFXOverlay::pulse(int pulses)
{
    const FXSettings fx = store_.settings().fx.value_or(FXSettings());
    const int perFrame = FXSim::pulsesPerFrame(fx.mode);
    // A frame due within the pulses is drawn at the last of them, the
    // simulation moved unseen through those before.
    for (int i = 1; i <= pulses; ++i) {
        if (++pulsesUnseen_ >= perFrame && i == pulses) {
            pulsesUnseen_ = 0;
            step();
        } else {
            sim_->frameUnseen(fx, placeInWindow(), QSizeF(size()), SystemAppearance::shared().reduceMotion());
        }
    }
}

QPoint SensoryFXOverlay::placeInWindow() const
{
    return window() ? mapTo(window(), QPoint(0, 0)) : QPoint();
}

void SensoryFXOverlay::step()
{
    const Settings &settings = store_.settings();
    const qreal ratio = devicePixelRatioF();
    if (frame_.isNull() || frame_.deviceIndependentSize().toSize() != size()) {
        frame_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(ratio);
        frame_.fill(Qt::transparent);
        previous_ = frame_.copy();
        // Whatever was shown before is repainted away.
        lastDrawn_ = rect();
        drawnBefore_ = QRegion();
    }
    std::swap(frame_, previous_);
    QRegion drawn;
    {
        // Only the cells drawn into this image, two frames ago, hold anything to wipe.
        wipe(frame_, drawnBefore_);
        QPainter painter(&frame_);
        FXCanvas canvas(painter, size(), &stills_);
        sim_->frame(canvas, settings.fx.value_or(FXSettings()), placeInWindow(), QSizeF(size()),
                    SystemAppearance::shared().reduceMotion());
        drawn = canvas.drawn();
    }
    stills_.sweep();
    // Most of a still scene (an unlit bulb, the wire) comes out the same: the
    // window shows anew only where something moved or changed. Put on the
    // window straight, the strips cost their pixels; repainted, their
    // rectangles, which are then gathered.
    const QRegion strips = changed(drawn);
    if (const QRegion left = strips - putOnWindow(strips); !left.isEmpty())
        update(gathered(left, size()));
    drawnBefore_ = std::exchange(lastDrawn_, drawn);
}

QRegion SensoryFXOverlay::changed(const QRegion &drawn) const
{
    const int side = FXCanvas::cell;
    const uchar *const now = frame_.constBits();
    const uchar *const then = previous_.constBits();
    const qsizetype stride = frame_.bytesPerLine();
    // Cells are looked at in strips a few rows tall: a snowflake moving a
    // pixel changes a strip or two of its cell, and the widgets beneath repaint
    // far fewer rows (a scroll bar's groove fill goes to worker threads from
    // 96 rows up, a text view lays out every line the rows reach).
    constexpr int strip = 8;
    // Which cells were drawn last frame, looked up by column and row.
    const int columns = width() / side + 1;
    QBitArray before(columns * (height() / side + 1));
    for (const QRect &rect : lastDrawn_)
        for (int top = rect.top(); top <= rect.bottom(); top += side)
            for (int left = rect.left(); left <= rect.right(); left += side)
                before.setBit(top / side * columns + left / side);
    QRegion result;
    const QRegion all = drawn | lastDrawn_;
    const auto rects = QList<QRect>(all.begin(), all.end());
    // Rectangles of a region come in bands of one height, top to bottom, so
    // strip by strip, left to right, each found strip joins the end of the result.
    for (qsizetype first = 0; first < rects.size();) {
        qsizetype end = first;
        while (end < rects.size() && rects[end].top() == rects[first].top())
            ++end;
        const QRect &band = rects[first];
        for (int top = band.top(); top <= band.bottom(); top += strip) {
            for (qsizetype i = first; i < end; ++i) {
                for (int left = rects[i].left(); left <= rects[i].right(); left += side) {
                    const QRect part = QRect(left, top, side, strip) & rects[i];
                    // A cell that held nothing last frame is new wherever it is drawn now.
                    bool differs = !before.testBit(top / side * columns + left / side);
                    if (!differs) {
                        const QRect pixels = devicePixels(part, frame_);
                        const qsizetype from = pixels.top() * stride + pixels.left() * 4;
                        const size_t length = size_t(pixels.width()) * 4;
                        for (qsizetype y = 0; y < pixels.height() && !differs; ++y)
                            differs = std::memcmp(now + from + y * stride, then + from + y * stride, length) != 0;
                    }
                    if (differs)
                        result += part;
                }
            }
        }
        first = end;
    }
    return result;
}

QRegion SensoryFXOverlay::putOnWindow(const QRegion &cells)
{
    QWidget *window = this->window();
    QImage *image = backingImage(window);
    QWindow *handle = window->windowHandle();
    if (cells.isEmpty() || !updatesEnabled() || !image || !handle || !handle->isExposed()
        || drawnThroughEffect(this))
        return {};
    // The cells lie on whole pixels of the window only at a whole ratio.
    const qreal ratio = image->devicePixelRatio();
    if (ratio != std::round(ratio))
        return {};
    const QPoint origin = placeInWindow();
    if (!backdrop_.holdsWhole(*image, rect().translated(origin))) {
        // Repainted whole, the overlay keeps all of its backdrop anew.
        update();
        return {};
    }
    // The counter dock and what else stands over the page repaint over the frame.
    const QRegion shown = cells - coveredAbove(this, cells.boundingRect().translated(origin)).translated(-origin);
    const QRegion inWindow = shown.translated(origin);
    if (shown.isEmpty() || !(image = beginPaintOver(window, inWindow, backdrop_.bits())))
        return {};
    copyRegion(backdrop_.pixels(), backdrop_.area().topLeft(), *image,
               QTransform::fromScale(ratio, ratio).map(inWindow) & backdrop_.area());
    {
        QPainter painter(image);
        painter.translate(origin);
        painter.setClipRegion(shown);
        drawFrame(painter, shown);
    }
    QBackingStore *store = window->backingStore();
    store->endPaint();
    store->flush(inWindow, handle);
    emit shownOnWindow(shown);
    return shown;
}

void SensoryFXOverlay::paintEvent(QPaintEvent *event)
{
    if (frame_.isNull())
        return;
    QPainter painter(this);
    // Whatever Qt painted beneath passes through here: read before the frame goes over it.
    backdrop_.keep(painter, this, rect());
    drawFrame(painter, event->region());
}

void SensoryFXOverlay::drawFrame(QPainter &painter, const QRegion &cells) const
{
    const qreal ratio = frame_.devicePixelRatio();
    // Qt's raster engine hands a copy of 96 spans (rows, times the pieces of
    // the clip along each) or more to worker threads, whose wake-up costs far
    // more than the copy: a tall piece goes a few rows at a time, and short
    // pieces side by side go together, the clip keeping the gaps between them.
    constexpr int spans = 88;
    const QList<QRect> parts(cells.begin(), cells.end());
    for (qsizetype first = 0; first < parts.size();) {
        const QRect &band = parts[first];
        const int together = std::max(1, int(spans / (band.height() * ratio)));
        qsizetype end = first + 1;
        while (end < parts.size() && end - first < together && parts[end].top() == band.top()
               && parts[end].bottom() == band.bottom())
            ++end;
        const QRect part(band.topLeft(), QPoint(parts[end - 1].right(), band.bottom()));
        const int rows = std::max(1, int(spans / ratio));
        for (int top = part.top(); top <= part.bottom(); top += rows) {
            const QRect copy(part.left(), top, part.width(), std::min(rows, part.bottom() + 1 - top));
            painter.drawImage(copy, frame_, QRectF(copy.topLeft() * ratio, copy.size() * ratio));
        }
        first = end;
    }
}

}  // namespace ink
