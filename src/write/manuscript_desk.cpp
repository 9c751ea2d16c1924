#include "write/manuscript_desk.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "store/store.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// How far the shadows reach past the sheet (the soft one falls 6 down and
// spreads 9), and how far from its top and bottom edges the rounded corners
// of the sheet and its shadows still shape a row.
constexpr int reach = 20;
constexpr int edgeRows = 24;
constexpr int middleRows = 64;

// Copies the part of `piece` (its top left at `at`, logical) inside `area`.
void copyPiece(QPainter &painter, const QImage &piece, QPoint at, const QRect &area)
{
    const qreal ratio = piece.devicePixelRatio();
    const QRect shown = QRect(at, piece.deviceIndependentSize().toSize()) & area;
    ScrPaint::inRowBatches(shown, ratio, [&](const QRect &part) {
        const QRect source = QRectF(QPointF(part.topLeft() - at) * ratio, QSizeF(part.size()) * ratio).toRect();
        ScrPaint::unscaledImage(painter, part.topLeft(), piece, source);
    });
}

} // namespace

ManuscriptDesk::ManuscriptDesk(Store &store, BundledColumn *&sheet)
    : store_(store)
    , sheet_(sheet)
{
    setAutoFillBackground(false);
}

void ManuscriptDesk::paintSheet(QPainter &painter, const QRectF &page, bool dark, const QColor &paper)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const auto shadow = [&](qreal opacity, qreal radius, qreal dy) {
        // A blur drawn as one-point bands of falling opacity around the sheet.
        const int steps = std::max(1, int(radius));
        const QRectF cast = page.translated(0, dy);
        for (int i = 1; i <= steps; ++i) {
            QColor c(0, 0, 0);
            c.setAlphaF(opacity * 2 * (steps - i + 1) / (steps * (steps + 1.0)) * steps);
            QPainterPath band;
            band.setFillRule(Qt::OddEvenFill);
            band.addRoundedRect(cast.adjusted(-i, -i, i, i), 2 + i, 2 + i);
            band.addRoundedRect(cast.adjusted(1 - i, 1 - i, i - 1, i - 1), 1 + i, 1 + i);
            painter.fillPath(band, c);
        }
    };
    shadow(dark ? 0.3 : 0.08, 1, 1);
    shadow(dark ? 0.25 : 0.07, 9, 6);
    QPainterPath sheet;
    sheet.addRoundedRect(page, 2, 2);
    painter.fillPath(sheet, paper);
}

const ManuscriptDesk::Pieces &ManuscriptDesk::pieces(int width, qreal ratio, bool dark, const QColor &paper)
{
    if (pieces_.width == width && pieces_.ratio == ratio && pieces_.dark == dark && pieces_.paper == paper.rgba())
        return pieces_;
    // A sheet just long enough to hold both edges and the middle block.
    const QSize size(width + 2 * reach, 2 * (reach + edgeRows) + middleRows);
    QImage whole(size * ratio, QImage::Format_ARGB32_Premultiplied);
    whole.setDevicePixelRatio(ratio);
    whole.fill(Qt::transparent);
    {
        QPainter painter(&whole);
        paintSheet(painter, QRectF(reach, reach, width, size.height() - 2 * reach), dark, paper);
    }
    const auto rows = [&](int top, int count) {
        QImage piece = whole.copy(QRect(0, int(top * ratio), whole.width(), int(count * ratio)));
        piece.setDevicePixelRatio(ratio);
        return piece;
    };
    pieces_ = {width, ratio, dark, paper.rgba(), rows(0, reach + edgeRows), rows(reach + edgeRows, middleRows),
               rows(reach + edgeRows + middleRows, edgeRows + reach)};
    return pieces_;
}

void ManuscriptDesk::paintEvent(QPaintEvent *event)
{
    if (store_.zen() || !sheet_)
        return;
    const Theme &t = ThemeContext::current();
    QPainter painter(this);
    const QRect sheet = sheet_->geometry();
    const qreal ratio = devicePixelRatioF();
    // Kept pieces land on whole device pixels only at a whole scale; a short
    // sheet has no even middle to repeat.
    if (ratio != std::round(ratio) || sheet.height() < 2 * edgeRows) {
        painter.setClipRect(event->rect());
        // Only the stretch of a long sheet near what is repainted: its real
        // corners where they are in view, cut edges well outside the clip.
        const QRectF page = QRectF(sheet).intersected(QRectF(event->rect()).adjusted(-40, -40, 40, 40));
        if (!page.isEmpty())
            paintSheet(painter, page, t.dark, t.paper);
        return;
    }
    const Pieces &kept = pieces(sheet.width(), ratio, t.dark, t.paper);
    const int left = sheet.left() - reach;
    const int middleTop = sheet.top() + edgeRows;
    const int middleBottom = sheet.bottom() + 1 - edgeRows;
    const QRect middle(left, middleTop, kept.middle.deviceIndependentSize().toSize().width(), middleBottom - middleTop);
    for (const QRect &area : event->region()) {
        copyPiece(painter, kept.top, QPoint(left, sheet.top() - reach), area);
        copyPiece(painter, kept.bottom, QPoint(left, middleBottom), area);
        // The middle block repeated over the rows of the area between the edges.
        const QRect between = area & middle;
        if (between.isEmpty())
            continue;
        const int first = middleTop + (between.top() - middleTop) / middleRows * middleRows;
        for (int top = first; top <= between.bottom(); top += middleRows)
            copyPiece(painter, kept.middle, QPoint(left, top), between);
    }
}

} // namespace ink
