#include "typewriter/kr_paper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/graphemes.h"
#include "typewriter/kr_catalog.h"

namespace ink {


// The typed characters as little pictures, one per character and variant,
// kept while the typeface, its size, the ink and the screen stay the same:
// a line of type is then a row of copies rather than a row of text layouts.
struct KRPaperPainter::Glyphs {
    QString family;
    double size;
    QFont font;
    QFontMetricsF metrics;
    QColor ink;
    qreal dpr;
    double baselineFromCentre;
    QSize cell;
    QHash<QString, QPixmap> stamps;  // the character and its variant's digit
    mutable QHash<QString, double> advances;  // the dropping glyph is drawn as text at every frame

    Glyphs(const KRPaper &paper, qreal dpr)
        : family(paper.font), size(paper.fontSize), font(fontFamily(paper.font, paper.fontSize, false, false)),
          metrics(font), ink(paper.ink), dpr(dpr),
          baselineFromCentre((metrics.ascent() - metrics.descent()) / 2),
          cell(int(std::ceil(metrics.maxWidth())) + 10, int(std::ceil(metrics.height())) + 10)
    {
    }

    bool fits(const KRPaper &paper, qreal screen) const
    {
        return family == paper.font && size == paper.fontSize && ink == paper.ink && dpr == screen;
    }

    // Draws the character centred on the origin.
    void text(QPainter &p, const QString &c, QPointF centre) const
    {
        auto advance = advances.constFind(c);
        if (advance == advances.constEnd())
            advance = advances.insert(c, metrics.horizontalAdvance(c));
        p.drawText(QPointF(centre.x() - *advance / 2, centre.y() + baselineFromCentre), c);
    }

    const QPixmap &stamp(const QString &c, int k)
    {
        const QString key = c + QChar(u'0' + k);
        if (const auto it = stamps.constFind(key); it != stamps.constEnd())
            return *it;
        QPixmap pix(cell * dpr);
        pix.setDevicePixelRatio(dpr);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(ink);
        p.translate(cell.width() / 2.0, cell.height() / 2.0);
        switch (k) {
        case 0:
            text(p, c, {0, 0.5});
            break;
        case 1:
            p.translate(0, -0.6);
            p.rotate(-1.2);
            text(p, c, {0, 0});
            break;
        case 2:
            p.setOpacity(0.8);
            text(p, c, {0, 0});
            break;
        case 3:
            p.translate(0.4, 0);
            p.rotate(0.9);
            text(p, c, {0, 0});
            break;
        case 4:
            p.setOpacity(0.9);
            text(p, c, {0, 0.8});
            break;
        case 5:
            text(p, c, {0, 0});
            text(p, c, {0.35, 0});
            break;
        case 6:
            p.setOpacity(0.72);
            p.rotate(-0.7);
            text(p, c, {0, 0});
            break;
        default:
            text(p, c, {0, 0});
            text(p, c, {0, 0.3});
            break;
        }
        p.end();
        return *stamps.insert(key, pix);
    }
};

KRPaperPainter::KRPaperPainter() = default;
KRPaperPainter::~KRPaperPainter() = default;

KRPaperPainter::Glyphs &KRPaperPainter::glyphsFor(const KRPaper &paper, qreal dpr)
{
    if (!glyphs_ || !glyphs_->fits(paper, dpr))
        glyphs_ = std::make_unique<Glyphs>(paper, dpr);
    return *glyphs_;
}

std::optional<QString> KRPaper::freshGlyph(const QStringList &last) const
{
    if (fresh <= 0 || last.isEmpty() || last.last() == QLatin1String(" "))
        return std::nullopt;
    return last.last();
}

QColor KRPaper::inkOf(const QString &ribbon)
{
    // Asked at every frame of the paper window.
    static const QColor red = colorFromHex(QStringLiteral("#a51f2a"));
    static const QColor blue = colorFromHex(QStringLiteral("#1d3a8c"));
    static const QColor black = colorFromHex(QStringLiteral("#1c1c22"));
    if (ribbon == QLatin1String("red"))
        return red;
    if (ribbon == QLatin1String("blue"))
        return blue;
    return black;
}

void KRPaperPainter::paintBackground(QPainter &p, const QSizeF &size, const QString &paper)
{
    const QRectF whole(QPointF(0, 0), size);
    p.fillRect(whole, KRCatalog::paperColor(paper));
    if (paper == QLatin1String("parchment")) {
        const double s = std::max(size.width(), size.height());
        const auto stain = [&](const char *hex, QPointF at, double radius) {
            const QColor c = colorFromHex(QString::fromLatin1(hex));
            QRadialGradient g(QPointF(size.width() * at.x(), size.height() * at.y()), radius * s);
            g.setColorAt(0, c);
            g.setColorAt(1, withOpacity(c, 0));
            p.fillRect(whole, g);
        };
        stain("#f7e9c4", {0.2, 0.15}, 0.4);
        stain("#e6cf9a", {0.85, 0.8}, 0.45);
    } else if (paper == QLatin1String("graph")) {
        QPainterPath ruling;
        for (double x = 0; x < size.width(); x += 16)
            ruling.addRect(x, 0, 1, size.height());
        for (double y = std::fmod(size.height(), 16.0); y < size.height(); y += 16)
            ruling.addRect(0, y, size.width(), 1);
        QColor blue(60, 120, 200);
        blue.setAlphaF(0.18f);
        p.fillPath(ruling, blue);
    }
    paintGrain(p, size);
}

void KRPaperPainter::paintGrain(QPainter &p, const QSizeF &size)
{
    const int count = int(std::min(std::floor(size.width() * size.height() / 90), 9000.0));
    if (count <= 0)
        return;
    quint64 state = 0x538454127b096493ULL;
    const auto step = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return double(state >> 11) / 9007199254740992.0;
    };
    QPainterPath grain;
    for (int i = 0; i < count; ++i) {
        const double x = size.width() * step();
        const double y = size.height() * step();
        grain.addRect(x, y, 1, 1);
    }
    p.fillPath(grain, QColor(0, 0, 0, 13));
}

void KRPaperPainter::paintShadow(QPainter &p, QSizeF size, qreal dpr, const QRectF &area, const QRectF &hidden)
{
    const double m = shadowMargin;
    if (shadow_.isNull() || shadowSize_ != size || shadow_.devicePixelRatio() != dpr) {
        shadow_ = QPixmap(((size + QSizeF(2 * m, 2 * m)) * dpr).toSize());
        shadow_.setDevicePixelRatio(dpr);
        shadow_.fill(Qt::transparent);
        QPainter sp(&shadow_);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.translate(m, m);
        // Two shadows: a hairline, and the sheet standing off the platen.
        const QRectF sheet(QPointF(0, 0), size);
        sp.setPen(Qt::NoPen);
        for (int i = 6; i >= 1; --i) {
            sp.setBrush(QColor(0, 0, 0, int(255 * 0.28 / 10)));
            sp.drawRoundedRect(sheet.translated(0, 12 * i / 6.0).adjusted(-i * 1.5, -i, i * 1.5, i), 6, 6);
        }
        sp.setBrush(QColor(0, 0, 0, 13));
        sp.drawRect(sheet.adjusted(-0.5, -0.5, 0.5, 0.5));
        sp.end();
        const QRect shown = KRSprite::shownArea(shadow_.toImage());
        shadowShown_ = QRectF(QPointF(shown.topLeft()) / dpr - QPointF(m, m), QSizeF(shown.size()) / dpr);
        shadowSize_ = size;
    }
    // Only the rim around the sheet shows, and of it only where the shadows
    // reach: four strips of the picture, each cut to them, taken from it in
    // its own pixels, and none that lies all under what hides the sheet.
    const double w = size.width(), h = size.height();
    const QRectF strips[] = {{-m, -m, w + 2 * m, m}, {-m, h, w + 2 * m, m}, {-m, 0, m, h}, {w, 0, m, h}};
    for (const QRectF &strip : strips) {
        const QRectF shadow = strip & shadowShown_;
        if (!shadow.intersects(area))
            continue;
        // On whole device pixels, where a copy of part pixels puts them: a
        // clip rect that leaves less than a pixel of a part-pixel strip
        // would leave it out.
        const QRect pixels(qRound(shadow.x() * dpr), qRound(shadow.y() * dpr), qRound(shadow.width() * dpr),
                           qRound(shadow.height() * dpr));
        const QRectF onSheet(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr);
        if (!hidden.contains(onSheet))
            p.drawPixmap(onSheet, shadow_,
                         QRectF(QPointF(pixels.topLeft()) + QPointF(m, m) * dpr, QSizeF(pixels.size())));
    }
}

void KRPaperPainter::paintGlyphs(QPainter &p, const KRPaper &paper, int row, const QStringList &chars,
                                 qsizetype from, qsizetype to, Glyphs &glyphs) const
{
    const double y = paper.top() + paper.lh * (row + 0.5);
    const QSizeF half = QSizeF(glyphs.cell) / 2;
    // Whole device pixels, where the pictures copy straight.
    const auto pixel = [&glyphs](double v) { return std::round(v * glyphs.dpr) / glyphs.dpr; };
    for (qsizetype j = from; j < to; ++j) {
        const QString &c = chars[j];
        if (c == QLatin1String(" "))
            continue;
        const double x = 48 + paper.cw * (double(j) + 0.5);
        const int u = c.isEmpty() ? 0 : c.front().unicode();
        // The line's index in the whole text: a glyph keeps its look while the paper scrolls.
        const int k = int((131LL * (paper.firstIndex + row) + 17LL * j + u) % 8);
        p.drawPixmap(QPointF(pixel(x - half.width()), pixel(y - half.height())), glyphs.stamp(c, k));
    }
}

KRPaper KRPaper::still() const
{
    KRPaper still = *this;
    if (!still.lines.isEmpty())
        still.lines.removeLast();
    still.fresh = 0;
    still.lines.append(QString::number(lines.size()));  // the height, which the last line adds to
    return still;
}

QPixmap KRPaperPainter::picture(const KRPaper &paper, qreal dpr, const QStringList &last, qsizetype settled)
{
    const KRPaper key = paper.still();
    const QStringList typed = last.first(settled);
    const int row = int(paper.lines.size() - 1);
    if (pictured_ && *pictured_ == key && pictureDpr_ == dpr && !picture_.isNull() && typed.size() >= inked_.size()
        && typed.first(inked_.size()) == inked_) {
        // The line typed into grows by a glyph a key: each one that has
        // settled is stamped in, and a frame copies the sheet whole.
        if (typed.size() > inked_.size()) {
            QPainter p(&picture_);
            paintGlyphs(p, paper, row, last, inked_.size(), settled, glyphsFor(paper, dpr));
            inked_ = typed;
        }
        return picture_;
    }
    const QSizeF size(paper.paperWidth, paper.height());
    // Opaque, so that it copies straight onto the screen; the shadows are apart.
    QPixmap pix((size * dpr).toSize());
    pix.setDevicePixelRatio(dpr);
    pix.fill(KRCatalog::paperColor(paper.paper));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The stock is the same for every picture of a sheet this size.
    stock_.draw(p, {0, 0}, paper.paper, QRectF(QPointF(0, 0), size),
                [&](QPainter &stock) { paintBackground(stock, size, paper.paper); });
    Glyphs &glyphs = glyphsFor(paper, dpr);
    p.setFont(glyphs.font);
    p.setPen(paper.ink);
    if (paper.showHead) {
        QFont head = glyphs.font;
        head.setLetterSpacing(QFont::AbsoluteSpacing, paper.fontSize * 0.05);
        p.setFont(head);
        const QFontMetricsF hm(head);
        const double width = paper.paperWidth - 96;
        const QStringList heads{paper.head1, paper.head2};
        for (int row = 0; row < 2; ++row) {
            const QString text = hm.elidedText(heads[row], Qt::ElideRight, width);
            const QRectF cell(48, 44 + paper.lh * row, width, paper.lh);
            p.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
        p.setFont(glyphs.font);
    }
    for (int i = 0; i < row; ++i) {
        const QStringList chars = graphemes(paper.lines[i]);
        paintGlyphs(p, paper, i, chars, 0, chars.size(), glyphs);
    }
    paintGlyphs(p, paper, row, last, 0, settled, glyphs);
    p.end();
    picture_ = pix;
    pictured_ = key;
    inked_ = typed;
    pictureDpr_ = dpr;
    return picture_;
}

const QStringList &KRPaperPainter::lastLine(const QString &line)
{
    if (line != lastLine_) {
        lastLine_ = line;
        lastGlyphs_ = graphemes(line);
    }
    return lastGlyphs_;
}

QRectF KRPaperPainter::covered(const KRPaper &paper, qreal dpr)
{
    if (paper.lines.isEmpty())
        return {};
    // The sheet's picture, whole device pixels of it.
    const QSize pixels = (QSizeF(paper.paperWidth, paper.height()) * dpr).toSize();
    return {QPointF(0, 0), QSizeF(pixels) / dpr};
}

void KRPaperPainter::paint(QPainter &p, const KRPaper &paper, double dropIn, qreal dpr, const QRectF &area,
                           const QRectF &hidden)
{
    if (paper.lines.isEmpty())
        return;
    const QRectF sheet(0, 0, paper.paperWidth, paper.height());
    paintShadow(p, sheet.size(), dpr, area, hidden);
    // What hides the sheet's foot across its whole width hides every row of
    // it beneath its top: those are not copied. The cut is on whole device
    // pixels, so that the row above it copies whole.
    QRectF seen = area;
    if (hidden.left() <= sheet.left() && hidden.right() >= sheet.right()
        && hidden.bottom() >= std::min(seen.bottom(), sheet.bottom()))
        seen.setBottom(std::clamp(std::ceil(hidden.top() * dpr) / dpr, seen.top(), seen.bottom()));
    const QStringList &last = lastLine(paper.lines.last());
    const std::optional<QString> fresh = paper.freshGlyph(last);
    KRSprite::drawPart(p, {0, 0}, picture(paper, dpr, last, last.size() - (fresh ? 1 : 0)), seen);
    if (!fresh)
        return;
    // The last character drops 4 points into its cell, shrinking from 125 %
    // and fading in over the first half.
    Glyphs &glyphs = glyphsFor(paper, dpr);
    const QPointF centre(48 + paper.cw * (double(last.size()) - 0.5),
                         paper.top() + paper.lh * (double(paper.lines.size()) - 0.5));
    const QSizeF reach = QSizeF(glyphs.cell) * 1.25;
    if (!seen.intersects(QRectF(centre - QPointF(reach.width() / 2, reach.height() / 2 + 4), reach)))
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(glyphs.font);
    p.setPen(paper.ink);
    p.setOpacity(std::min(2 * dropIn, 1.0));
    p.translate(centre.x(), centre.y() - 4 * (1 - dropIn));
    p.scale(1.25 - 0.25 * dropIn, 1.25 - 0.25 * dropIn);
    glyphs.text(p, *fresh, {0, 0});
    p.restore();
}

}  // namespace ink
