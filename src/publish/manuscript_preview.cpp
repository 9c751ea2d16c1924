#include "publish/manuscript_preview.h"

#include "model/text_helpers.h"
#include "theme/font_family.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <cmath>
#include <deque>
#include <vector>

namespace ink {

namespace {

const QString faceName = QStringLiteral("Courier Prime");
constexpr qreal padX = 42;
constexpr qreal padY = 34;
constexpr qreal titleSpace = 70;
constexpr qreal radius = 6;
constexpr qreal paraLineSpacing = 9;
constexpr qreal quoteInset = 28;

QString orFallback(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

// The sheet's few faces, made once: looking a family up for every run of
// every paragraph costs more than laying the text out.
const QFont &face(qreal size, bool bold, bool italic)
{
    struct Key
    {
        qreal size;
        bool bold, italic;
    };
    static std::deque<std::pair<Key, QFont>> made; // keeps the fonts in place as it grows
    for (const auto &[key, font] : made)
        if (key.size == size && key.bold == bold && key.italic == italic)
            return font;
    made.push_back({Key{size, bold, italic}, fontFamily(faceName, size, bold, italic)});
    return made.back().second;
}

} // namespace

// One laid-out text of the sheet, placed in the sheet's coordinates.
struct ManuscriptPreview::Piece
{
    std::unique_ptr<QTextLayout> layout;
    QPointF origin;
    bool muted = false;
};

struct ManuscriptPreview::Laid
{
    int width = -1;
    qreal height = 0;
    qreal ruleY = 0;
    std::vector<Piece> pieces;
};

ManuscriptPreview::ManuscriptPreview(const Project &project, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Manuscript preview"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, [this] { update(); });
    setProject(project);
}

ManuscriptPreview::~ManuscriptPreview() = default;

void ManuscriptPreview::paintShadow(QPainter &painter, const QRectF &sheet)
{
    constexpr int blur = 10;
    constexpr int core = 2 * int(radius) + 4; // the flat middle of the patch
    constexpr int edge = shadowMargin + int(radius) + 2;
    const bool dark = ThemeContext::current().dark;
    if (shadowPatch_.isNull() || shadowDark_ != dark) {
        const int side = 2 * edge + core;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(shadowMargin, shadowMargin + 4, side - 2 * shadowMargin, side - 2 * shadowMargin),
                             radius, radius);
        shadowPatch_ = SoftShadow::render(QSize(side, side), shape, blur,
                                          QColor(0, 0, 0, int(std::lround(255 * (dark ? 0.3 : 0.08)))));
        shadowDark_ = dark;
    }
    const QRectF outer = sheet.adjusted(-shadowMargin, -shadowMargin, shadowMargin, shadowMargin);
    const qreal w = shadowPatch_.width();
    const qreal h = shadowPatch_.height();
    // Nine pieces: the corners as they are, edges and middle stretched.
    const qreal xs[] = {outer.left(), outer.left() + edge, outer.right() - edge, outer.right()};
    const qreal ys[] = {outer.top(), outer.top() + edge, outer.bottom() - edge, outer.bottom()};
    const qreal us[] = {0, qreal(edge), w - edge, w};
    const qreal vs[] = {0, qreal(edge), h - edge, h};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            painter.drawImage(QRectF(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]), shadowPatch_,
                              QRectF(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]));
}

void ManuscriptPreview::setProject(const Project &project)
{
    project_ = project;
    items_ = items(project_);
    laid_.clear();
    updateGeometry();
    update();
}

QList<ManuscriptPreview::Item> ManuscriptPreview::items(const Project &project)
{
    const QString mark = orFallback(project.compile.sep, QStringLiteral("#"));
    QList<Item> out;
    int paragraphs = 0;
    bool cut = false;
    Compile::walk(project, [&](const Compile::Block &block) {
        if (paragraphs >= paragraphLimit) {
            cut = true;
            return false;
        }
        switch (block.kind) {
        case Compile::Block::Kind::Part:
            out.append(Item::heading(Compile::partHeading(block.n, block.title), true));
            break;
        case Compile::Block::Kind::Chapter:
            out.append(Item::heading(Compile::chapterHeading(block.n, block.title, project.compile), false));
            break;
        case Compile::Block::Kind::SceneTitle:
            out.append(Item::center(block.title, true));
            break;
        case Compile::Block::Kind::Para:
            out.append(Item::paragraph(block.para));
            ++paragraphs;
            break;
        case Compile::Block::Kind::Brk:
            out.append(Item::center(mark, false));
            break;
        }
        return true;
    });
    out.append(cut ? Item::more() : Item::center(QStringLiteral("# # #"), false));
    return out;
}

QString ManuscriptPreview::wordsLine(const Project &project)
{
    return QStringLiteral("about ") + fmt(roundWords(project.totalWords())) + QStringLiteral(" words");
}

QString ManuscriptPreview::attributedText(const Compile::Para &para, QList<QTextLayout::FormatRange> *formats)
{
    QString text;
    if (para.kind.isEmpty() && para.align != u"center" && para.align != u"right")
        text = QStringLiteral("\u2003\u2003");
    text += Compile::blkPrefix(para);
    const QFont base = face(13.5, false, false);
    if (formats) {
        formats->clear();
        QTextCharFormat plain;
        plain.setFont(base);
        formats->append({0, int(text.size()), plain});
    }
    for (const Compile::Run &run : para.runs) {
        const int start = int(text.size());
        text += run.t;
        if (!formats)
            continue;
        QTextCharFormat format;
        format.setFont(face(13.5, run.b || para.kind == u"h", run.i || para.kind == u"quote"));
        format.setFontUnderline(run.u);
        format.setFontStrikeOut(run.s);
        formats->append({start, int(run.t.size()), format});
    }
    return text;
}

namespace {

// Lays a text out in `width` and returns its height; lines are `spacing`
// apart beyond their own height.
qreal layText(QTextLayout &layout, qreal width, Qt::Alignment alignment, qreal spacing = 0)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    bool first = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (!first)
            y += spacing;
        first = false;
        line.setLineWidth(std::max<qreal>(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

const ManuscriptPreview::Laid &ManuscriptPreview::laidOut(int width) const
{
    // A layout pass asks at a few widths in turn: keep the last few.
    for (const std::unique_ptr<Laid> &kept : laid_)
        if (kept->width == width)
            return *kept;
    if (laid_.size() >= 3)
        laid_.erase(laid_.begin());
    laid_.push_back(std::make_unique<Laid>());
    Laid &laid = *laid_.back();
    laid.width = width;
    const qreal inner = std::max<qreal>(1, width - 2 * shadowMargin - 2 * padX);
    const qreal left = shadowMargin + padX;
    qreal y = shadowMargin + padY;

    const auto add = [&](const QString &text, const QFont &font, qreal x, qreal w, Qt::Alignment alignment,
                         bool muted, const QList<QTextLayout::FormatRange> &formats = {}, qreal spacing = 0) {
        Piece piece;
        piece.layout = std::make_unique<QTextLayout>(text, font);
        if (!formats.isEmpty())
            piece.layout->setFormats(QList<QTextLayout::FormatRange>(formats.begin(), formats.end()));
        const qreal height = layText(*piece.layout, w, alignment, spacing);
        piece.origin = QPointF(x, y);
        piece.muted = muted;
        laid.pieces.push_back(std::move(piece));
        return height;
    };

    const QString author = orFallback(project_.author, QStringLiteral("Author"));
    const QFont small = face(12, false, false);
    const qreal headerHeight = add(author, small, left, inner, Qt::AlignLeft, true);
    add(wordsLine(project_), small, left, inner, Qt::AlignRight, true);
    y += headerHeight + titleSpace;
    y += add(orFallback(project_.title, QStringLiteral("Untitled")), face(17, true, false), left, inner,
             Qt::AlignHCenter, false);
    y += 6;
    y += add(QStringLiteral("by ") + author, face(14, false, false), left, inner, Qt::AlignHCenter,
             false);
    y += titleSpace;
    laid.ruleY = y;
    y += 1;

    for (const Item &item : items_) {
        switch (item.kind) {
        case Item::Kind::heading: {
            QFont font = face(13, false, false);
            font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
            y += item.flag ? 60 : 44;
            y += add(item.text.toUpper(), font, left, inner, Qt::AlignHCenter, false);
            y += 18;
            break;
        }
        case Item::Kind::center:
            y += 4;
            y += add(item.text, face(13.5, false, item.flag), left, inner, Qt::AlignHCenter, false);
            y += 4;
            break;
        case Item::Kind::para: {
            QList<QTextLayout::FormatRange> formats;
            const QString text = attributedText(item.para, &formats);
            const qreal inset = item.para.kind == u"quote" ? quoteInset : 0;
            const Qt::Alignment alignment = item.para.align == u"center" ? Qt::AlignHCenter
                                            : item.para.align == u"right" ? Qt::AlignRight
                                                                           : Qt::AlignLeft;
            y += 2;
            y += add(text, face(13.5, false, false), left + inset, inner - 2 * inset, alignment, false,
                     formats, paraLineSpacing);
            y += 2;
            break;
        }
        case Item::Kind::more:
            y += 10;
            y += add(QStringLiteral("\u2026 and the rest of the manuscript"), face(13, false, false), left,
                     inner, Qt::AlignHCenter, true);
            y += 10;
            break;
        }
    }
    laid.height = std::ceil(y + padY + shadowMargin);
    return laid;
}

int ManuscriptPreview::heightForWidth(int width) const
{
    return int(laidOut(width).height);
}

QSize ManuscriptPreview::sizeHint() const
{
    // The height comes from heightForWidth at the width given: laying the
    // sheet out at a width it will not have is wasted.
    return {440 + 2 * shadowMargin, 0};
}

QSize ManuscriptPreview::minimumSizeHint() const
{
    return {int(2 * (padX + shadowMargin)) + 40, 0};
}

void ManuscriptPreview::paintEvent(QPaintEvent *event)
{
    const Theme &theme = ThemeContext::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF sheet = QRectF(rect()).adjusted(shadowMargin + 0.5, shadowMargin + 0.5, -shadowMargin - 0.5,
                                                 -shadowMargin - 0.5);
    paintShadow(painter, sheet);
    QPainterPath shape;
    shape.addRoundedRect(sheet, radius, radius);
    painter.fillPath(shape, theme.paper);
    painter.setPen(QPen(theme.line, 1));
    painter.drawPath(shape);

    const Laid &laid = laidOut(width());
    painter.fillRect(QRectF(shadowMargin + padX, laid.ruleY, width() - 2 * (shadowMargin + padX), 1), theme.line);
    const QRectF exposed = event->rect();
    for (const Piece &piece : laid.pieces) {
        const QRectF bounds = piece.layout->boundingRect().translated(piece.origin);
        if (bounds.bottom() < exposed.top() || bounds.top() > exposed.bottom())
            continue;
        painter.setPen(piece.muted ? theme.muted : theme.ink);
        piece.layout->draw(&painter, piece.origin);
    }
}

} // namespace ink
