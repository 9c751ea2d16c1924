#include "planning/plan_index_card.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "planning/plan_text.h"
#include "theme/font_family.h"
#include "theme/pill.h"
#include "theme/theme.h"

namespace ink {

namespace {

constexpr qreal padX = 12;
constexpr qreal titleTop = 10;
constexpr qreal titleBlock = 38;
constexpr qreal synopsisTop = 5;
constexpr qreal lineStep = 22; // 14.7 of type and 7.3 between lines
constexpr int maxLines = 5;
constexpr qreal minGap = 6;
constexpr qreal footerTop = 8;
constexpr qreal footerBottom = 10;
constexpr qreal footerSpacing = 6;
constexpr qreal firstRule = 59;
constexpr qreal previewWidth = 220;

QFont titleFont()
{
    return fontFamily(QStringLiteral("Courier Prime"), 14.5, true, false);
}

QFont synopsisFont(bool placeholder)
{
    return fontFamily(QStringLiteral("Courier Prime"), 13, false, placeholder);
}

// Whether a text set in a fixed-pitch face takes one cell per character: no
// combining marks, surrogates or wide characters, which may fall back to
// other faces.
bool takesOneCellEach(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; });
}

// Word wrap by character cells, as a fixed-pitch face sets it: words that do
// not fit go to the next line, a word longer than a line is cut anywhere.
// At most `maxLines` lines; `more` tells whether text was left over.
QStringList wrapInCells(const QString &text, int columns, int maxLines, bool *more)
{
    QStringList lines;
    *more = false;
    const auto push = [&](const QString &line) {
        if (lines.size() == maxLines) {
            *more = true;
            return false;
        }
        lines.append(line);
        return true;
    };
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (line.isEmpty() || line.size() + 1 + word.size() > columns) {
                if (!line.isEmpty() && !push(line))
                    return lines;
                line.clear();
                while (word.size() > columns) {
                    if (!push(word.left(columns)))
                        return lines;
                    word = word.mid(columns);
                }
                line = word;
            } else {
                line += QLatin1Char(' ') + word;
            }
        }
        if (!push(line))
            return lines;
    }
    return lines;
}

QFont footerFont(QFont::Weight weight)
{
    QFont font = systemFont(11.5, weight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

qreal footerHeight()
{
    const qreal text = QFontMetricsF(footerFont(QFont::Normal)).height();
    return footerTop + std::max(Pill::measure(QStringLiteral("Idea")).height(), text) + footerBottom;
}

} // namespace

PlanIndexCard::PlanIndexCard(const Scene &scene, const std::optional<QString> &povName)
    : scene_(scene), pov_(povName)
{
}

QString PlanIndexCard::titleText() const
{
    return scene_.title.isEmpty() ? QStringLiteral("Untitled scene") : scene_.title;
}

QString PlanIndexCard::synopsisText() const
{
    return scene_.synopsis.isEmpty() ? QStringLiteral("No synopsis yet.") : scene_.synopsis;
}

QString PlanIndexCard::wordsText() const
{
    return fmt(scene_.words) + QStringLiteral(" w");
}

const PlanIndexCard::Lines &PlanIndexCard::synopsisLines(qreal width) const
{
    if (lines_.width != width)
        lines_ = Lines::wrap(*this, width);
    return lines_;
}

PlanIndexCard::Lines PlanIndexCard::Lines::wrap(const PlanIndexCard &card, qreal width)
{
    Lines out;
    out.width = width;
    const QString text = card.synopsisText();
    const QFont font = synopsisFont(card.scene_.synopsis.isEmpty());
    const qreal lineWidth = std::max<qreal>(1, width - 2 * padX);
    // The synopsis face's cell, or 0 when it is not of fixed pitch; the
    // same for every card, so looked up once.
    static const qreal cell = [&font] {
        return QFontInfo(font).fixedPitch() ? QFontMetricsF(font).horizontalAdvance(QLatin1Char('M')) : 0.0;
    }();
    if (cell > 0 && takesOneCellEach(text)) {
        // Counting cells needs no shaping: a board of hundreds of cards is
        // measured at every width without setting its synopses.
        const int columns = std::max(2, int(lineWidth / cell));
        bool more = false;
        out.text = wrapInCells(text, columns, maxLines, &more);
        if (more) {
            QString &last = out.text.last();
            last = last.left(columns - 1) + QStringLiteral("\u2026");
        }
        return out;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0; n < maxLines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        QString piece = text.mid(line.textStart(), line.textLength());
        if (n == maxLines - 1 && line.textStart() + line.textLength() < text.size()) {
            // The fifth line ends the synopsis: what follows is cut with an ellipsis.
            piece = QFontMetricsF(font).elidedText(text.mid(line.textStart()).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                                   Qt::ElideRight, lineWidth);
        }
        while (piece.endsWith(QLatin1Char('\n')))
            piece.chop(1);
        out.text.append(piece);
    }
    layout.endLayout();
    return out;
}

qreal PlanIndexCard::heightFor(qreal width) const
{
    if (const std::optional<qreal> known = heights_.find(width))
        return *known;
    // The type is the same on every card: its measures are taken once.
    static const qreal lineHeight = QFontMetricsF(synopsisFont(false)).height();
    static const qreal footer = footerHeight();
    // Lines counted at a width the face is not drawn at leave the drawn ones alone.
    const qsizetype n = width == lines_.width ? lines_.text.size() : Lines::wrap(*this, width).text.size();
    const qreal synopsis = n == 0 ? 0 : (n - 1) * lineStep + lineHeight;
    const qreal height = std::max(minHeight, std::ceil(titleBlock + synopsisTop + synopsis + minGap + footer));
    // A board asks a few widths again and again: the face's own, the one
    // with or without a scroll bar, and the size hint's.
    heights_.keep(width, height);
    return height;
}

QList<qreal> PlanIndexCard::ruleLines(qreal height)
{
    QList<qreal> lines;
    for (qreal y = firstRule; y < height; y += lineStep)
        lines.append(y);
    return lines;
}

void PlanIndexCard::paint(QPainter &p, const QRectF &face, const Theme &theme) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.paper);
    p.drawRoundedRect(face, cornerRadius, cornerRadius);
    // Rules run edge to edge; one that meets the rounded bottom corners
    // stops short of them (cheaper than clipping every card to its corners).
    for (qreal y : ruleLines(face.height())) {
        const qreal inset = y + 1 > face.height() - cornerRadius ? cornerRadius : 0;
        p.fillRect(QRectF(face.left() + inset, face.top() + y, face.width() - 2 * inset, 1), theme.rule);
    }
    p.fillRect(QRectF(face.left(), face.top() + headerRule, face.width(), 1), theme.ruleRed);

    const qreal textWidth = face.width() - 2 * padX;
    static const QFont title = titleFont();
    p.setFont(title);
    p.setPen(theme.ink);
    const QFontMetricsF titleMetrics(title);
    p.drawText(QPointF(face.left() + padX, face.top() + titleTop + titleMetrics.ascent()),
               titleMetrics.elidedText(titleText(), Qt::ElideRight, textWidth));

    const bool placeholder = scene_.synopsis.isEmpty();
    static const QFont synopsisType = synopsisFont(false);
    static const QFont placeholderType = synopsisFont(true);
    const QFont &synopsis = placeholder ? placeholderType : synopsisType;
    p.setFont(synopsis);
    p.setPen(placeholder ? theme.muted : theme.ink);
    const qreal ascent = QFontMetricsF(synopsis).ascent();
    const QStringList &lines = synopsisLines(face.width()).text;
    for (qsizetype i = 0; i < lines.size(); ++i)
        p.drawText(QPointF(face.left() + padX, face.top() + titleBlock + synopsisTop + ascent + i * lineStep),
                   lines[i]);

    // The footer sits on the bottom edge: status, point of view, then words at the right.
    const QString status = PlanText::statusLabel(scene_.status);
    const QSizeF pill = Pill::measure(status);
    static const qreal rowHeight = footerHeight() - footerTop - footerBottom;
    const qreal rowTop = face.bottom() - footerBottom - rowHeight;
    const qreal centreY = rowTop + rowHeight / 2;
    qreal x = face.left() + padX;
    Pill::paint(p, QRectF(QPointF(x, centreY - pill.height() / 2), pill), status, theme.statusColor(scene_.status));
    x += pill.width() + footerSpacing;

    static const QFont words = footerFont(QFont::Normal);
    const QFontMetricsF wordsMetrics(words);
    const QString wordsLabel = wordsText();
    const qreal wordsWidth = wordsMetrics.horizontalAdvance(wordsLabel);
    const qreal right = face.right() - padX;
    if (pov_) {
        static const QFont name = footerFont(QFont::DemiBold);
        const QFontMetricsF nameMetrics(name);
        const qreal room = right - wordsWidth - 4 - footerSpacing - x;
        if (room > 0) {
            p.setFont(name);
            p.setPen(theme.ink);
            p.drawText(QPointF(x, centreY - nameMetrics.height() / 2 + nameMetrics.ascent()),
                       nameMetrics.elidedText(*pov_, Qt::ElideRight, room));
        }
    }
    p.setFont(words);
    p.setPen(theme.muted);
    p.drawText(QPointF(right - wordsWidth, centreY - wordsMetrics.height() / 2 + wordsMetrics.ascent()), wordsLabel);
    p.restore();
}

QPixmap PlanIndexCard::dragPreview(const Scene &scene, const Theme &theme, qreal devicePixelRatio)
{
    const PlanIndexCard card(scene, std::nullopt);
    const QSizeF size(previewWidth, card.heightFor(previewWidth));
    QPixmap pixmap((size * devicePixelRatio).toSize());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setOpacity(0.9);
    card.paint(p, QRectF(QPointF(0, 0), size), theme);
    return pixmap;
}

} // namespace ink
