/*
 * Paints a sheet and its shadow into an image once, then hands the same picture out again from a
 * cache. The key holds the size, margins, radius, pixel ratio, strip colour and the theme values
 * the painting reads, so a theme change leads to a new entry; a further theme value used in
 * paint() has to join the key as well.
 */
#include "planning/paper_ground.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>

#include "theme/paper_shadow.h"
#include "theme/theme_context.h"

namespace ink::PaperGround {

namespace {

constexpr qreal stripWidth = 3;
// Room for the grounds of a few screenfuls of cards of different heights.
constexpr qsizetype keptKilobytes = 8 * 1024;

void paint(QPainter &p, const QRectF &sheet, qreal cornerRadius, const std::optional<QColor> &strip)
{
    const Theme &t = ThemeContext::current();
    p.setRenderHint(QPainter::Antialiasing);
    PaperShadow::paint(p, sheet, cornerRadius, t.dark);
    QPainterPath shape;
    shape.addRoundedRect(sheet, cornerRadius, cornerRadius);
    p.fillPath(shape, t.paper);
    if (strip) {
        p.setClipPath(shape);
        p.fillRect(QRectF(sheet.left(), sheet.top(), stripWidth, sheet.height()), *strip);
    }
}

} // namespace

QImage image(const QSize &size, const QMargins &reach, qreal cornerRadius, const std::optional<QColor> &strip,
             qreal pixelRatio)
{
    static QCache<QString, QImage> kept(keptKilobytes);
    const Theme &t = ThemeContext::current();
    const QString key = QStringLiteral("%1x%2 %3,%4,%5,%6 r%7 @%8 %9 %10 %11")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(reach.left())
                            .arg(reach.top())
                            .arg(reach.right())
                            .arg(reach.bottom())
                            .arg(cornerRadius)
                            .arg(pixelRatio)
                            .arg(int(t.dark))
                            .arg(t.paper.rgba())
                            .arg(strip ? strip->rgba() : 0u);
    if (const QImage *found = kept.object(key))
        return *found;
    QImage ground((QSizeF(size) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painting stays in logical units: 200 by 100 at ratio 2 is 400 by 200
    // pixels, still painted as 200 by 100.
    ground.setDevicePixelRatio(pixelRatio);
    ground.fill(Qt::transparent);
    QPainter p(&ground);
    paint(p, QRectF(QRect(QPoint(), size).marginsRemoved(reach)), cornerRadius, strip);
    p.end();
    // The cache owns this copy and may delete it at once if it costs more than the whole limit, so
    // the caller gets `ground` and not the cached pointer.
    kept.insert(key, new QImage(ground), std::max<qsizetype>(1, ground.sizeInBytes() / 1024));
    return ground;
}

} // namespace ink::PaperGround
