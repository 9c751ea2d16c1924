/*
 * Turns a symbol name into a tinted pixmap. The name is looked up in a table read from a bundled
 * tab-separated file, the row and the font weight pick an SVG resource, and the outline is
 * rendered and recoloured. Painting and icon building both go through the pixmap function, so
 * lookup, tinting and caching stay in one place. Parsed renderers live in a static hash and
 * finished pixmaps in QPixmapCache; the hash is changed without a lock, so calls belong on the GUI
 * thread.
 */
#include "platform/symbol_icon.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>
#include <memory>

namespace ink {

namespace {

struct Symbol
{
    QString icon;
    bool fill = false;
};

const QHash<QString, Symbol> &table()
{
    // Filled once, on first use. If the resource cannot be opened the table stays empty for the
    // rest of the run, and each name then counts as unknown.
    static const QHash<QString, Symbol> symbols = [] {
        QHash<QString, Symbol> rows;
        QFile file(QStringLiteral(":/icons/symbols.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return rows;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> fields = line.split('\t');
            // A row needs exactly three tab-separated fields or it is skipped; a later row for the
            // same name replaces the earlier one.
            if (fields.size() == 3)
                rows.insert(QString::fromUtf8(fields[0]), {QString::fromUtf8(fields[1]), fields[2] == "fill"});
        }
        return rows;
    }();
    return symbols;
}

QString resourceFor(const QString &name, QFont::Weight weight)
{
    const auto it = table().constFind(name);
    if (it == table().constEnd())
        return {};
    // Fill wins over weight: a filled symbol uses the same file whether the text beside it is
    // regular or bold.
    if (it->fill)
        return QStringLiteral(":/icons/fill/%1-fill.svg").arg(it->icon);
    if (weight >= QFont::DemiBold)
        return QStringLiteral(":/icons/bold/%1-bold.svg").arg(it->icon);
    return QStringLiteral(":/icons/regular/%1.svg").arg(it->icon);
}

QSvgRenderer *rendererFor(const QString &resource)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    // The lookup inserts an empty entry for a new resource. One that fails to load keeps its
    // invalid renderer here, so it is not parsed again. The hash owns the renderer; callers only
    // borrow the pointer.
    auto &renderer = renderers[resource];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(resource);
    return renderer->isValid() ? renderer.get() : nullptr;
}

} // namespace

bool SymbolIcon::exists(const QString &name)
{
    return table().contains(name);
}

QPixmap SymbolIcon::pixmap(const QString &name, qreal side, const QColor &color, qreal devicePixelRatio,
                           QFont::Weight weight)
{
    const QString resource = resourceFor(name, weight);
    // Rounded up so the picture is never short of pixels: a side of 15 at ratio 1.5 is 22.5, so
    // 23.
    const int pixels = int(std::ceil(side * devicePixelRatio));
    if (resource.isEmpty() || pixels <= 0)
        return {};
    // The key holds device pixels, not side and ratio, so 16 at ratio 2 and 32 at ratio 1 share
    // one entry.
    const QString key = QStringLiteral("ink-symbol:%1:%2:%3").arg(resource).arg(pixels).arg(color.rgba(), 0, 16);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        // Since entries are shared between ratios, the ratio is set on the copy handed out, here
        // and after the insert below.
        cached.setDevicePixelRatio(devicePixelRatio);
        return cached;
    }
    QSvgRenderer *renderer = rendererFor(resource);
    if (!renderer)
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this they would be tinted along with the
    // outline.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer->render(&painter, QRectF(0, 0, pixels, pixels));
        // The outlines are drawn in one colour: keep their coverage, paint it in ours.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    QPixmap result = QPixmap::fromImage(image);
    QPixmapCache::insert(key, result);
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

void SymbolIcon::paint(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color,
                       QFont::Weight weight)
{
    const qreal side = std::min(rect.width(), rect.height());
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pix = pixmap(name, side, color, ratio, weight);
    if (pix.isNull())
        return;
    // A rect 40 wide and 20 high at the origin gives a side of 20 and a target starting at x 10, y
    // 0.
    const QRectF target(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source is given in the pixmap's own pixels, so a rounded-up picture is scaled to the
    // exact logical side.
    painter.drawPixmap(target, pix, QRectF(pix.rect()));
    painter.restore();
}

QIcon SymbolIcon::icon(const QString &name, const QColor &color)
{
    QIcon result;
    // An unknown name adds no sizes and leaves the icon null.
    for (int side : {16, 24, 32, 48})
        if (const QPixmap pix = pixmap(name, side, color); !pix.isNull())
            result.addPixmap(pix);
    return result;
}

} // namespace ink
