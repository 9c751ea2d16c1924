#include "typewriter/kr_paper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/graphemes.h"
#include "typewriter/kr_catalog.h"

namespace ink {


// Every character's text is measured once per pass.
struct KRPaperPainter::Glyphs {
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> half;  // half the advance of each character
    double baselineFromCentre;

    explicit Glyphs(const KRPaper &paper)
        : font(fontFamily(paper.font, paper.fontSize, false, false)), metrics(font),
          baselineFromCentre((metrics.ascent() - metrics.descent()) / 2)
    {
    }

    void draw(QPainter &p, const QString &c, QPointF centre)
    {
        auto it = half.constFind(c);
        if (it == half.constEnd())
            it = half.insert(c, metrics.horizontalAdvance(c) / 2);
        p.drawText(QPointF(centre.x() - *it, centre.y() + baselineFromCentre), c);
    }
};

std::optional<QString> KRPaper::freshGlyph() const
{
    if (fresh <= 0 || lines.isEmpty() || lines.last().isEmpty())
        return std::nullopt;
    const QStringList last = graphemes(lines.last());
    if (last.isEmpty() || last.last() == QLatin1String(" "))
        return std::nullopt;
    return last.last();
}

QColor KRPaper::inkOf(const QString &ribbon)
{
    if (ribbon == QLatin1String("red"))
        return colorFromHex(QStringLiteral("#a51f2a"));
    if (ribbon == QLatin1String("blue"))
        return colorFromHex(QStringLiteral("#1d3a8c"));
    return colorFromHex(QStringLiteral("#1c1c22"));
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

void KRPaperPainter::paintLine(QPainter &p, const KRPaper &paper, int i, bool skipLast, Glyphs &glyphs) const
{
    const QStringList chars = graphemes(paper.lines[i]);
    const double y = paper.top() + paper.lh * (i + 0.5);
    for (int j = 0; j < chars.size(); ++j) {
        const QString &c = chars[j];
        if (c == QLatin1String(" ") || (skipLast && j == chars.size() - 1))
            continue;
        const double x = 48 + paper.cw * (j + 0.5);
        const int u = c.isEmpty() ? 0 : c.front().unicode();
        const int k = int((131LL * (paper.firstIndex + i) + 17LL * j + u) % 8);
        // Each glyph alone: opacity and turns never carry over to the next.
        p.save();
        switch (k) {
        case 0:
            glyphs.draw(p, c, {x, y + 0.5});
            break;
        case 1:
            p.translate(x, y - 0.6);
            p.rotate(-1.2);
            glyphs.draw(p, c, {0, 0});
            break;
        case 2:
            p.setOpacity(0.8);
            glyphs.draw(p, c, {x, y});
            break;
        case 3:
            p.translate(x + 0.4, y);
            p.rotate(0.9);
            glyphs.draw(p, c, {0, 0});
            break;
        case 4:
            p.setOpacity(0.9);
            glyphs.draw(p, c, {x, y + 0.8});
            break;
        case 5:
            glyphs.draw(p, c, {x, y});
            glyphs.draw(p, c, {x + 0.35, y});
            break;
        case 6:
            p.setOpacity(0.72);
            p.translate(x, y);
            p.rotate(-0.7);
            glyphs.draw(p, c, {0, 0});
            break;
        default:
            glyphs.draw(p, c, {x, y});
            glyphs.draw(p, c, {x, y + 0.3});
            break;
        }
        p.restore();
    }
}

QPixmap KRPaperPainter::picture(const KRPaper &paper, qreal dpr)
{
    KRPaper key = paper;
    key.lines.removeLast();
    key.fresh = 0;
    key.lines.append(QString::number(paper.lines.size()));  // the height, which the last line adds to
    if (pictured_ && *pictured_ == key && pictureDpr_ == dpr && !picture_.isNull())
        return picture_;
    const QSizeF size(paper.paperWidth, paper.height());
    QPixmap pix((size * dpr).toSize());
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintBackground(p, size, paper.paper);
    Glyphs glyphs(paper);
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
    for (int i = 0; i + 1 < paper.lines.size(); ++i)
        paintLine(p, paper, i, false, glyphs);
    p.end();
    picture_ = pix;
    pictured_ = key;
    pictureDpr_ = dpr;
    return picture_;
}

void KRPaperPainter::paint(QPainter &p, const KRPaper &paper, double dropIn, qreal dpr)
{
    if (paper.lines.isEmpty())
        return;
    const QRectF sheet(0, 0, paper.paperWidth, paper.height());
    // Two shadows: a hairline, and the sheet standing off the platen.
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 6; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, int(255 * 0.28 / 10)));
        p.drawRoundedRect(sheet.translated(0, 12 * i / 6.0).adjusted(-i * 1.5, -i, i * 1.5, i), 6, 6);
    }
    p.setBrush(QColor(0, 0, 0, 13));
    p.drawRect(sheet.adjusted(-0.5, -0.5, 0.5, 0.5));
    p.restore();

    p.drawPixmap(QPointF(0, 0), picture(paper, dpr));
    Glyphs glyphs(paper);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(glyphs.font);
    p.setPen(paper.ink);
    const std::optional<QString> fresh = paper.freshGlyph();
    const int last = int(paper.lines.size() - 1);
    paintLine(p, paper, last, fresh.has_value(), glyphs);
    if (fresh) {
        // The last character drops 4 points into its cell, shrinking from
        // 125 % and fading in over the first half.
        const int c = int(graphemes(paper.lines.last()).size());
        const QPointF centre(48 + paper.cw * (c - 0.5), paper.top() + paper.lh * (last + 0.5));
        p.setOpacity(std::min(2 * dropIn, 1.0));
        p.translate(centre.x(), centre.y() - 4 * (1 - dropIn));
        p.scale(1.25 - 0.25 * dropIn, 1.25 - 0.25 * dropIn);
        glyphs.draw(p, *fresh, {0, 0});
    }
    p.restore();
}

}  // namespace ink
