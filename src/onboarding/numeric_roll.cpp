/*
 * Works out where each character of a changing count stands at a given progress and draws it
 * there. glyphs() does the geometry relative to the box and the baseline, and paint() adds the
 * position and the painter's own opacity.
 */
#include "onboarding/numeric_roll.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace ink {

namespace {

// How far a rolling character travels, in lines.
constexpr qreal travel = 0.6;

} // namespace

NumericRoll::NumericRoll(const QString &from, const QString &to, const QFont &font)
    : from_(from), to_(to), font_(font)
{
}

QList<NumericRoll::Glyph> NumericRoll::glyphs(qreal progress, qreal width) const
{
    const QFontMetricsF metrics(font_);
    const qreal in = std::clamp(progress, 0.0, 1.0);
    const qreal fromWidth = metrics.horizontalAdvance(from_);
    const qreal toWidth = metrics.horizontalAdvance(to_);
    // Both texts end where the centred text ends now.
    const qreal right = (width + fromWidth + (toWidth - fromWidth) * progress) / 2;
    const qreal rise = travel * metrics.height();
    const auto leftOf = [&](const QString &text, qsizetype index) {
        return right - metrics.horizontalAdvance(text.mid(index));
    };

    QList<Glyph> out;
    const qsizetype longest = std::max(from_.size(), to_.size());
    for (qsizetype fromEnd = 1; fromEnd <= longest; ++fromEnd) {
        // Counted from the right, "99" to "100" pairs 9 with 0 twice, then nothing with 1, which
        // only rolls in.
        const qsizetype f = from_.size() - fromEnd, t = to_.size() - fromEnd;
        const QString was = f >= 0 ? from_.mid(f, 1) : QString();
        const QString now = t >= 0 ? to_.mid(t, 1) : QString();
        if (was == now) {
            out.append({now, QPointF(leftOf(to_, t), 0), 1});
            continue;
        }
        if (!was.isEmpty())
            out.append({was, QPointF(leftOf(from_, f), -rise * progress), 1 - in});
        // Positions use the raw progress, so a spring can overshoot; opacity uses the clamped
        // value.
        if (!now.isEmpty())
            out.append({now, QPointF(leftOf(to_, t), rise * (1 - progress)), in});
    }
    return out;
}

void NumericRoll::paint(QPainter &painter, const QRectF &box, qreal progress) const
{
    const QFontMetricsF metrics(font_);
    const qreal baseline = box.center().y() - metrics.height() / 2 + metrics.ascent();
    const qreal opacity = painter.opacity();
    painter.setFont(font_);
    for (const Glyph &glyph : glyphs(progress, box.width())) {
        painter.setOpacity(opacity * glyph.opacity);
        painter.drawText(QPointF(box.left() + glyph.at.x(), baseline + glyph.at.y()), glyph.text);
    }
    painter.setOpacity(opacity);
}

} // namespace ink
