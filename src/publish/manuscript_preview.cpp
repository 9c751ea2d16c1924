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
#include <vector>

namespace ink {

namespace {

const QString face = QStringLiteral("Courier Prime");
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
    , shadow_(new SoftShadow(this))
{
    setAccessibleName(QStringLiteral("Manuscript preview"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    shadow_->setBlurRadius(10);
    shadow_->setOffset(QPointF(0, 4));
    shadow_->setCornerRadius(radius);
    updateShadow();
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, [this] {
        updateShadow();
        update();
    });
    setProject(project);
}

ManuscriptPreview::~ManuscriptPreview() = default;

void ManuscriptPreview::updateShadow()
{
    shadow_->setColor(QColor(0, 0, 0, int(std::lround(255 * (ThemeContext::current().dark ? 0.3 : 0.08)))));
}

void ManuscriptPreview::setProject(const Project &project)
{
    project_ = project;
    items_ = items(project_);
    laid_.reset();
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
    const QFont base = fontFamily(face, 13.5, false, false);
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
        format.setFont(fontFamily(face, 13.5, run.b || para.kind == u"h", run.i || para.kind == u"quote"));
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
    if (laid_ && laid_->width == width)
        return *laid_;
    laid_ = std::make_unique<Laid>();
    Laid &laid = *laid_;
    laid.width = width;
    const qreal inner = std::max<qreal>(1, width - 2 * padX);
    qreal y = padY;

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
    const QFont small = fontFamily(face, 12, false, false);
    const qreal headerHeight = add(author, small, padX, inner, Qt::AlignLeft, true);
    add(wordsLine(project_), small, padX, inner, Qt::AlignRight, true);
    y += headerHeight + titleSpace;
    y += add(orFallback(project_.title, QStringLiteral("Untitled")), fontFamily(face, 17, true, false), padX, inner,
             Qt::AlignHCenter, false);
    y += 6;
    y += add(QStringLiteral("by ") + author, fontFamily(face, 14, false, false), padX, inner, Qt::AlignHCenter,
             false);
    y += titleSpace;
    laid.ruleY = y;
    y += 1;

    for (const Item &item : items_) {
        switch (item.kind) {
        case Item::Kind::heading: {
            QFont font = fontFamily(face, 13, false, false);
            font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
            y += item.flag ? 60 : 44;
            y += add(item.text.toUpper(), font, padX, inner, Qt::AlignHCenter, false);
            y += 18;
            break;
        }
        case Item::Kind::center:
            y += 4;
            y += add(item.text, fontFamily(face, 13.5, false, item.flag), padX, inner, Qt::AlignHCenter, false);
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
            y += add(text, fontFamily(face, 13.5, false, false), padX + inset, inner - 2 * inset, alignment, false,
                     formats, paraLineSpacing);
            y += 2;
            break;
        }
        case Item::Kind::more:
            y += 10;
            y += add(QStringLiteral("\u2026 and the rest of the manuscript"), fontFamily(face, 13, false, false), padX,
                     inner, Qt::AlignHCenter, true);
            y += 10;
            break;
        }
    }
    laid.height = std::ceil(y + padY);
    return laid;
}

int ManuscriptPreview::heightForWidth(int width) const
{
    return int(laidOut(width).height);
}

QSize ManuscriptPreview::sizeHint() const
{
    return {440, heightForWidth(440)};
}

QSize ManuscriptPreview::minimumSizeHint() const
{
    return {int(2 * padX) + 40, 0};
}

void ManuscriptPreview::resizeEvent(QResizeEvent *)
{
    // The sheet's height follows its width.
    if (laidOut(width()).height != height())
        updateGeometry();
}

void ManuscriptPreview::paintEvent(QPaintEvent *event)
{
    const Theme &theme = ThemeContext::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF sheet = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(sheet, radius, radius);
    painter.fillPath(shape, theme.paper);
    painter.setPen(QPen(theme.line, 1));
    painter.drawPath(shape);

    const Laid &laid = laidOut(width());
    painter.fillRect(QRectF(padX, laid.ruleY, width() - 2 * padX, 1), theme.line);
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
