/*
 * Lays out and paints one novel's title page, and animates its lift under the pointer. The static
 * functions turn a project into the texts; paintEvent sets the header at the top and the foot line
 * at the bottom, measures both, and centres the title and byline between them. TitleLayout fits
 * the title for paintEvent and titleLines() alike, so both give the same lines. The card keeps its
 * own copy of the project, so a changed novel needs a new card.
 */
#include "planning/manuscript_card.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>

#include "theme/font_family.h"
#include "theme/paper_shadow.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

const QString typewriter = QStringLiteral("Courier Prime");
constexpr qreal titleSize = 19;
constexpr int titleLines = 5;
constexpr qreal titleSmallest = 0.7;

QString plural(qint64 n, const QString &word)
{
    return fmt(n) + QLatin1Char(' ') + word + (n == 1 ? QString() : QStringLiteral("s"));
}

// The lines of `text` in `font`, broken to `width`.
QList<QTextLine> breakLines(QTextLayout &layout, const QFont &font, qreal width)
{
    // The layout comes from the caller because the returned lines point into it; they are valid
    // just as long as it lives.
    layout.setFont(font);
    QTextOption option(Qt::AlignHCenter);
    // A word wider than the card is broken inside rather than run over its edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(line);
    }
    layout.endLayout();
    return lines;
}

// The title, shrunk (down to 0.7 of its size) until it takes at most five
// lines, else cut after the fifth with an ellipsis.
struct TitleLayout {
    QFont font;
    QStringList lines;
    qreal lineHeight = 0;

    TitleLayout(const QString &text, qreal width)
    {
        // Tries 1.0, 0.95, 0.9 and so on. The max() makes the last step land on exactly 0.7, so
        // the test below is met and the loop ends even if the title never fits.
        for (qreal scale = 1.0;; scale = std::max(titleSmallest, scale - 0.05)) {
            font = fontFamily(typewriter, titleSize * scale, true, false);
            QTextLayout layout(text);
            const QList<QTextLine> broken = breakLines(layout, font, width);
            const bool fits = broken.size() <= titleLines;
            if (fits || scale <= titleSmallest) {
                // The lines are copied as strings, as the layout ends with this pass. Trimming
                // takes off the space at a break, which could push a centred line to one side.
                for (qsizetype i = 0; i < std::min<qsizetype>(broken.size(), titleLines); ++i)
                    lines.append(text.mid(broken[i].textStart(), broken[i].textLength()).trimmed());
                // The fifth line is made anew from everything that starts there: for a title of
                // seven lines it gets lines five to seven, joined and then cut.
                if (!fits)
                    lines.last() = cutKeepingMark(text.mid(broken[titleLines - 1].textStart()).simplified(), width);
                break;
            }
        }
        lineHeight = QFontMetricsF(font).lineSpacing();
    }

    qreal height() const { return lines.size() * lineHeight; }

private:
    // The last line of a title too long for the card. A title may end in
    // marks that tell a novel from another of the same name, as a copy's or
    // a restored copy's: the words before them are cut, not the marks.
    QString cutKeepingMark(const QString &rest, qreal width) const
    {
        // One or more bracketed groups at the very end, each after a single space; simplified()
        // has already folded longer gaps. In "THE ROAD (COPY) (2)" it finds " (COPY) (2)".
        static const QRegularExpression marks(QStringLiteral("( \\([^()]*\\))+$"));
        const QFontMetricsF metrics(font);
        const QRegularExpressionMatch found = marks.match(rest);
        const qreal markWidth = found.hasMatch() ? metrics.horizontalAdvance(found.captured()) : 0;
        // A mark as long as a title is a title's own words.
        if (!found.hasMatch() || markWidth > width / 2)
            return metrics.elidedText(rest, Qt::ElideRight, width);
        // The words get what the mark leaves: at a width of 180 and a mark of 50 they are cut to
        // 130, and the mark follows whole.
        return metrics.elidedText(rest.left(found.capturedStart()), Qt::ElideRight, width - markWidth) + found.captured();
    }
};

} // namespace

ManuscriptCard::ManuscriptCard(const Project &project, QWidget *parent)
    : PageCard(parent), project_(project)
{
    setAccessibleName(QStringLiteral("Open ") + project.title);
    lift_.setDuration(liftMs);
    lift_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&lift_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setLift(v.toReal()); });
}

QString ManuscriptCard::headerLeft(const Project &project)
{
    return (project.author.isEmpty() ? QStringLiteral("Author") : project.author) + QLatin1Char('\n')
           + project.genre;
}

QString ManuscriptCard::wordsLabel(qint64 totalWords)
{
    return QStringLiteral("about ") + fmt(roundWords(totalWords)) + QStringLiteral(" words");
}

QString ManuscriptCard::titleText(const Project &project)
{
    return (project.title.isEmpty() ? QStringLiteral("Untitled") : project.title).toUpper();
}

QString ManuscriptCard::byline(const Project &project)
{
    return QStringLiteral("by ") + (project.author.isEmpty() ? QStringLiteral("—") : project.author);
}

QString ManuscriptCard::footLine(const Project &project)
{
    const QString dot = QStringLiteral(" · ");
    return plural(project.chaptersOnly().size(), QStringLiteral("chapter")) + dot
           + plural(project.allScenes().size(), QStringLiteral("scene")) + dot
           + QString::number(goalShare(project.totalWords(), project.target)) + QStringLiteral("% of goal");
}

qint64 ManuscriptCard::goalShare(qint64 totalWords, qint64 target)
{
    // A target below 1 counts as 1, which keeps the division defined. 33,350 words of 50,000 are
    // 66.7, rounded to 67; 60,000 of 50,000 give 120.
    const double divisor = target < 1 ? 1.0 : double(target);
    return std::llround(double(totalWords) / divisor * 100.0);
}

void ManuscriptCard::enterEvent(QEnterEvent *event)
{
    PageCard::enterEvent(event);
    hover(true);
}

void ManuscriptCard::leaveEvent(QEvent *event)
{
    PageCard::leaveEvent(event);
    hover(false);
}

void ManuscriptCard::hover(bool on)
{
    // A running animation is taken over from where it is, so a pointer leaving at a lift of 1.8
    // sinks from 1.8 and doesn't jump to 3 first. At rest the start is the opposite end. The state
    // must be read before stop(), which would make it look at rest.
    const qreal current = lift_.state() == QAbstractAnimation::Running ? lift_.currentValue().toReal()
                                                                        : (on ? 0.0 : qreal(liftPixels));
    lift_.stop();
    lift_.setStartValue(current);
    lift_.setEndValue(on ? qreal(liftPixels) : 0.0);
    lift_.start();
}

QRectF ManuscriptCard::contentRect() const
{
    return sheetRect().adjusted(18, 18, -18, -16);
}

QStringList ManuscriptCard::titleLines() const
{
    return TitleLayout(titleText(project_), contentRect().width()).lines;
}

void ManuscriptCard::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF sheet = sheetRect();
    // Painted back to front: the shadow, the sheet over it, then the texts, and the ribbon last.
    PaperShadow::paint(p, sheet, cornerRadius, t.dark);
    ScrPaint::roundedBox(p, sheet, cornerRadius, t.paper, Qt::transparent, 0);

    const QRectF content = contentRect();
    const qint64 total = project_.totalWords();

    // Header: author and genre against the word count.
    const QFont small = fontFamily(typewriter, 11, false, false);
    p.setFont(small);
    p.setPen(t.muted);
    const QFontMetricsF smallMetrics(small);
    const QString words = wordsLabel(total);
    // The word count keeps its own width unless the author would get less than a third.
    const qreal rightWidth = std::min(smallMetrics.horizontalAdvance(words) + 1, content.width() * 2 / 3 - 8);
    // With 210 of content the count gets at most 210 * 2 / 3 - 8 = 132, and the author then has
    // 210 - 132 - 8 = 70, a third. A count 100 wide takes 101 and leaves 101.
    const qreal leftWidth = content.width() - rightWidth - 8;
    const QRectF leftBox(content.topLeft(), QSizeF(leftWidth, content.height()));
    const QRectF rightBox(content.right() - rightWidth, content.top(), rightWidth, content.height());
    const int flags = Qt::TextWordWrap | Qt::AlignTop;
    const QRectF leftUsed = p.boundingRect(leftBox, flags | Qt::AlignLeft, headerLeft(project_));
    const QRectF rightUsed = p.boundingRect(rightBox, flags | Qt::AlignRight, words);
    p.drawText(leftBox, flags | Qt::AlignLeft, headerLeft(project_));
    p.drawText(rightBox, flags | Qt::AlignRight, words);
    const qreal headerBottom = content.top() + std::max(leftUsed.height(), rightUsed.height());

    // Foot line.
    const QRectF footUsed = p.boundingRect(content, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignBottom,
                                           footLine(project_));
    p.drawText(content, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignBottom, footLine(project_));

    // Title and byline, centred in the space between.
    const TitleLayout title(titleText(project_), content.width());
    const QFont bylineFont = fontFamily(typewriter, 13, false, false);
    const QFontMetricsF bylineMetrics(bylineFont);
    // The 10 between title and byline is added again below, before the byline is drawn; the two
    // must stay equal for the block to be centred.
    const qreal blockHeight = title.height() + 10 + bylineMetrics.height();
    // With the header ending at 60 and the foot starting at 260 the middle is 160; a block of 80
    // then starts at 120.
    const qreal middle = (headerBottom + footUsed.top()) / 2;
    qreal y = middle - blockHeight / 2;
    p.setPen(t.ink);
    p.setFont(title.font);
    for (const QString &line : title.lines) {
        p.drawText(QRectF(content.left(), y, content.width(), title.lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                   line);
        y += title.lineHeight;
    }
    y += 10;
    p.setFont(bylineFont);
    p.drawText(QRectF(content.left(), y, content.width(), bylineMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               bylineMetrics.elidedText(byline(project_), Qt::ElideRight, content.width()));

    if (showsRibbon(project_))
        paintRibbon(p, sheet);
}

void ManuscriptCard::paintRibbon(QPainter &painter, const QRectF &sheet) const
{
    const Theme &t = ThemeContext::current();
    QFont font = systemFont(10.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    const QString text = QStringLiteral("EXAMPLE");
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 16, metrics.height() + 6);
    // Starts 8 above the sheet, so it needs the card's margin there, and ends 12 short of the
    // right edge.
    const QRectF ribbon(QPointF(sheet.right() - size.width() - 12, sheet.top() - 8), size);
    ScrPaint::roundedBox(painter, ribbon, 4, t.ink, Qt::transparent, 0);
    painter.setFont(font);
    painter.setPen(t.paper);
    painter.drawText(ribbon, Qt::AlignCenter, text);
}

} // namespace ink
