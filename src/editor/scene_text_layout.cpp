/*
 * Stacks a document's paragraphs in one column and breaks lines mainly for those that are looked
 * at, while the rest of a long text stands at a reckoned height. Each paragraph has a row holding
 * the room above it, its height and whether it is laid out, and running sums over the rows turn a
 * row into a place and a place into a row. A query first rebuilds stale rows, then lays out what
 * it touches, corrects the sums and positions the paragraph layouts again. Heights that turn out
 * different are announced in a later turn of the event loop. An edit replaces the rows it touched,
 * or marks all of them stale.
 */
#include "editor/scene_text_layout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <optional>

namespace ink {

namespace {

// Lengths as the document's own layout keeps them: in 64ths of a pixel, cut
// towards zero, so that every line stands where that layout puts it; in 64
// bits, as a long text runs past what an int of 64ths holds.
qint64 fixed(qreal length)
{
    // A length of 1.3 gives 83.2 and is kept as 83, which reads back as 1.296875.
    return qint64(length * 64.0);
}

qreal real(qint64 length)
{
    return qreal(length) / 64.0;
}

// Further down than any page reaches: what lies below a change that moved it.
constexpr qreal farBelow = qreal(INT_MAX / 4);

// The dots per inch that the lengths in formats are given at.
qreal formatDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The result is a qreal, so callers that divide a whole device resolution by it keep the
    // fraction. Without a screen it is 100, never zero.
    return screen ? qRound(screen->logicalDotsPerInchY()) : 100;
}

// Left and right as a paragraph of this direction reads them.
Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeft;
    // Left and right are swapped for right-to-left text by flipping both bits: left alone becomes
    // right alone. The absolute flag then marks the result as literal, so passing it through again
    // would change nothing.
    if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        if (direction == Qt::RightToLeft)
            alignment ^= (Qt::AlignLeft | Qt::AlignRight);
        alignment |= Qt::AlignAbsolute;
    }
    return alignment;
}

// How far a line moves the next one down, how far it reaches itself, and
// how much higher than its place it is drawn.
struct LineSpacing
{
    qint64 advance = 0;
    qint64 reach = 0;
    qint64 raise = 0;
};

LineSpacing spacingOf(const QTextBlockFormat &format, const QTextLine &line, qreal scaling)
{
    // Leading counts here with its sign, whereas the line's own height ignores negative leading.
    // With such a font a line can therefore reach further down than it moves the next one.
    const qreal natural = qCeil(line.ascent() + line.descent() + line.leading());
    LineSpacing spacing{fixed(format.lineHeight(natural, scaling)), fixed(format.lineHeight(line.height(), scaling)), 0};
    if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
        spacing.raise = fixed(line.ascent() + std::max(line.leading(), qreal(0))) - spacing.advance * 4 / 5;
    else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
        spacing.raise = fixed(line.height()) - spacing.advance;
    return spacing;
}

} // namespace

// The reckoning is handed the same line breaking that real layout uses, so its samples and the
// final heights follow one set of rules.
SceneTextLayout::SceneTextLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document)
    , m_reckoning([this](const QTextBlock &block) { return measured(block); })
{
}

bool SceneTextLayout::hasPage() const
{
    // A size is null when width and height are both zero, so a negative width still counts as a
    // page; its lines are then not wrapped.
    return !document()->pageSize().isNull();
}

// ---- The rows

void SceneTextLayout::rebuildIfStale() const
{
    // Rows are indexed by paragraph number, so a count that differs from the document's would pair
    // paragraphs with the wrong rows. Queries call this before they read a row or a sum.
    if (m_stale || document()->pageSize().width() != m_width || qsizetype(m_rows.size()) != document()->blockCount())
        rebuild();
}

void SceneTextLayout::measurePage() const
{
    // Border and padding add to the margin on all four sides. A page 600 wide with side margins of
    // 20 and neither border nor padding has its text between 1280 and 38400 - 1280 = 37120, in
    // 64ths.
    const QTextFrameFormat frame = document()->rootFrame()->frameFormat();
    const qint64 edge = fixed(frame.border()) + fixed(frame.padding());
    m_width = document()->pageSize().width();
    m_left = fixed(frame.leftMargin()) + edge;
    m_right = fixed(m_width) - fixed(frame.rightMargin()) - edge;
    m_above = fixed(frame.topMargin()) + edge;
    m_below = fixed(frame.bottomMargin()) + edge;
}

void SceneTextLayout::rebuild() const
{
    m_stale = false;
    // The page's edges come first, as breaking lines below depends on them.
    measurePage();
    m_rows.assign(document()->blockCount(), Row{});
    m_laidOut = 0;
    qsizetype characters = 0;
    qsizetype row = 0;
    // This pass drops the old line breaks and counts the characters, which decides between laying
    // out everything and reckoning.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++row) {
        block.clearLayout();
        m_rows[row].margin = marginAbove(block);
        characters += block.length();
    }
    row = 0;
    // What was learned belongs to the former text and width.
    m_reckoning.clear();
    if (characters <= laidOutWhole) {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++row)
            m_rows[row] = Row{m_rows[row].margin, layOutLines(block), true};
        m_laidOut = qsizetype(m_rows.size());
    } else {
        // Learning has to come before the first height is reckoned. The rows stay marked as not
        // laid out, so their estimates are replaced once the paragraphs are looked at.
        m_reckoning.learn(*document());
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++row)
            m_rows[row].height = m_reckoning.reckoned(block);
    }
    sumRows();
    m_placedFrom = 0;
    place();
}

void SceneTextLayout::sumRows() const
{
    // Used when the number of rows changes; a change of height within the same rows is added to
    // the sums in place.
    std::vector<qint64> heights(m_rows.size());
    std::transform(m_rows.begin(), m_rows.end(), heights.begin(), [](const Row &r) { return r.margin + r.height; });
    m_sums.assign(heights);
}

// The room between two paragraphs is the larger of the one's room below and
// the other's room above; the first paragraph has none above it.
qint64 SceneTextLayout::marginAbove(const QTextBlock &block) const
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return 0;
    qreal margin = std::max(block.blockFormat().topMargin(), previous.blockFormat().bottomMargin());
    // Format lengths are scaled to the device being painted on: 16 pixels at 96 dots per inch
    // become 24 on a device of 144.
    if (margin > 0 && paintDevice())
        margin *= paintDevice()->logicalDpiY() / formatDpi();
    return fixed(margin);
}

ParagraphReckoning::Measured SceneTextLayout::measured(const QTextBlock &block) const
{
    const qsizetype row = block.blockNumber();
    // A paragraph looked at lays itself out: one laid out already is not laid out again.
    const bool laidOut = row < qsizetype(m_rows.size()) && m_rows[row].laidOut;
    ParagraphReckoning::Measured measured;
    measured.height = laidOut ? m_rows[row].height : layOutLines(block);
    const QTextLayout *layout = block.layout();
    measured.lines = layout->lineCount();
    // A block's length includes its paragraph separator, which takes no room in a line.
    measured.characters = block.length() - 1;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // The last line usually ends early, so it is kept out of the figures for full lines, where
        // it would pull the averages down.
        if (i + 1 < layout->lineCount()) {
            ++measured.fullLines;
            measured.fullCharacters += line.textLength();
            measured.fullWidth += line.naturalTextWidth();
        }
        measured.textWidth += line.naturalTextWidth();
        // The widest line is taken because a text indent can make the first one narrower than the
        // others.
        measured.lineWidth = std::max(measured.lineWidth, line.width());
    }
    // A sample's lines are dropped again, so that the paragraph agrees with its row, which still
    // says it is not laid out. The copy is a handle to the same paragraph, needed because clearing
    // is not a const call.
    if (!laidOut)
        QTextBlock(block).clearLayout();
    return measured;
}

// As the document's own layout lays out a paragraph: its indents and
// margins, the first line's indent, the alignment, the line spacing; a line
// too narrow for a word breaks the word.
qint64 SceneTextLayout::layOutLines(const QTextBlock &block) const
{
    // Breaks the paragraph into lines and returns its height in 64ths without the room above it.
    // It touches neither the row nor the sums nor the layout's position: callers see to those.
    QTextLayout *layout = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const Qt::LayoutDirection direction = block.textDirection();
    const qreal dpiScale = paintDevice() ? paintDevice()->logicalDpiY() / formatDpi() : 1;
    const qreal indentLength = format.indent() * document()->indentWidth() * dpiScale;
    const qint64 indent = format.indent() != 0 ? fixed(indentLength) : 0;
    // The indent lies on the side where reading starts: left for left-to-right text, right for the
    // other direction.
    const qint64 left = m_left + fixed(format.leftMargin()) + (direction == Qt::RightToLeft ? 0 : indent);
    const qint64 right = m_right - fixed(format.rightMargin()) - (direction == Qt::RightToLeft ? indent : 0);

    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(direction);
    option.setTabs(format.tabPositions());
    // A paragraph without an alignment of its own takes the document's default.
    const Qt::Alignment alignment = format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment()
                                                                                    : option.alignment();
    option.setAlignment(visualAlignment(direction, alignment));
    if (format.nonBreakableLines() || document()->pageSize().width() < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    // Read once before the loop, because the loop changes the option's wrap mode and a later line
    // must still know what was asked for.
    const bool breaksWords = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    const qreal scaling = paintDevice() && paintDevice()->logicalDpiY() != formatDpi() ? dpiScale : 1;

    qint64 y = 0;
    qint64 bottom = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        qint64 from = left;
        qint64 to = right;
        // The first line's indent also goes on the reading side; a negative one lets that line
        // hang out beyond the rest.
        if (line.lineNumber() == 0) {
            const qint64 textIndent = fixed(format.textIndent());
            if (direction == Qt::LeftToRight)
                from += textIndent;
            else
                to -= textIndent;
        }
        line.setLineWidth(real(to - from));
        // Compared in 64ths, so text that is over by less than one 64th still fits: 100.01 in a
        // room of 100 gives 6400 on both sides.
        if (fixed(line.naturalTextWidth()) > to - from) {
            if (breaksWords) {
                // This retry may cut inside a word. Afterwards the mode becomes word wrap, so the
                // following lines break between words first, and one that is too wide comes
                // through here again.
                option.setWrapMode(QTextOption::WrapAnywhere);
                layout->setTextOption(option);
            }
            // The line is never narrower than its room, but grows to the width of a text that
            // cannot fit.
            line.setLineWidth(std::max(line.naturalTextWidth(), real(to - from)));
            if (breaksWords) {
                option.setWrapMode(QTextOption::WordWrap);
                layout->setTextOption(option);
            }
        }
        const LineSpacing spacing = spacingOf(format, line, scaling);
        // Lines are placed relative to the paragraph's layout, which itself is put at the left
        // edge of the text; without the subtraction that edge would count twice.
        line.setPosition(QPointF(real(from - m_left), real(y - spacing.raise)));
        bottom = y + spacing.reach;
        y += spacing.advance;
    }
    layout->endLayout();
    // The last line may reach below the place where a next one would start, and the paragraph has
    // to contain it.
    return std::max(y, bottom);
}

bool SceneTextLayout::layOutRow(const QTextBlock &block) const
{
    // Expects a row that is not laid out yet, since it adds one to the count of those that are.
    // The result says whether the height differs from the one held before, in which case what lies
    // below has moved.
    const qsizetype row = block.blockNumber();
    const qint64 height = layOutLines(block);
    const bool changed = height != m_rows[row].height;
    m_rows[row].laidOut = true;
    ++m_laidOut;
    setHeight(row, height);
    // The row itself needs placing even if its height was reckoned exactly: its fresh layout has
    // no position yet, and a change of height marks just the rows below.
    m_placedFrom = std::min(m_placedFrom, row);
    return changed;
}

void SceneTextLayout::setHeight(qsizetype row, qint64 height) const
{
    const qint64 change = height - m_rows[row].height;
    if (change == 0)
        return;
    m_rows[row].height = height;
    m_sums.add(row, change);
    // A row's own top does not depend on its height, so placing starts at the next one.
    m_placedFrom = std::min(m_placedFrom, row + 1);
}

qint64 SceneTextLayout::top(qsizetype row) const
{
    // The top of the lines, below the room above them. With 20 pixels above the text, a first row
    // of 100 and a second with a margin of 16, the second row's top is 136.
    return m_above + m_sums.before(row) + m_rows[row].margin;
}

void SceneTextLayout::place() const
{
    // Brings the layouts' positions up to date from the first row whose place may be wrong. It has
    // to run after heights change and before a position is read.
    const qsizetype rows = qsizetype(m_rows.size());
    if (m_placedFrom < rows)
        placeRows(m_placedFrom, rows);
    m_placedFrom = rows;
}

void SceneTextLayout::placeRows(qsizetype from, qsizetype until) const
{
    qint64 y = m_above + m_sums.before(from);
    qsizetype row = from;
    for (QTextBlock block = document()->findBlockByNumber(int(row)); block.isValid() && row < until;
         block = block.next(), ++row) {
        const Row &r = m_rows[row];
        // Paragraphs not laid out get no position here but still push the following ones down by
        // their reckoned height.
        if (r.laidOut)
            block.layout()->setPosition(QPointF(real(m_left), real(y + r.margin)));
        y += r.margin + r.height;
    }
}

void SceneTextLayout::tellMovedBelow(qint64 y) const
{
    // A value of zero or more means an announcement is already waiting, so several moves in one
    // turn become one, from the highest place: 6400 and then 3200 give one repaint from 50 pixels
    // down.
    if (m_movedFrom >= 0) {
        m_movedFrom = std::min(m_movedFrom, y);
        return;
    }
    m_movedFrom = y;
    auto *self = const_cast<SceneTextLayout *>(this);
    // The signals wait for a later turn because callers may be in the middle of a query or of
    // painting. With the layout as the timer's context, nothing is sent once it is destroyed.
    QTimer::singleShot(0, self, [self] {
        // Cleared before the signals go out, so that a move caused by their receivers is announced
        // in its own turn.
        const qreal from = real(std::exchange(self->m_movedFrom, -1));
        emit self->documentSizeChanged(self->documentSize());
        emit self->update(QRectF(0, from, farBelow, farBelow));
    });
}

QTextBlock SceneTextLayout::laidOutBlockAt(qint64 y) const
{
    const qsizetype last = qsizetype(m_rows.size()) - 1;
    while (true) {
        // Laying out a row can change which row is at this place, so the search repeats. If a row
        // from 0 to 200 turns out 120 high, a place at 150 belongs to a later one. Each round lays
        // out one more row, so the loop ends. A place below the text gives the last row.
        const qsizetype row = std::min(m_sums.rowAt(y - m_above), last);
        const QTextBlock block = document()->findBlockByNumber(int(row));
        if (m_rows[row].laidOut)
            return block;
        if (layOutRow(block))
            tellMovedBelow(top(row));
    }
}

QRectF SceneTextLayout::rectOf(const QTextBlock &block) const
{
    // Reads the layout's stored position, so the paragraph must be laid out and placed beforehand.
    const QTextLayout *layout = block.layout();
    QRectF rect = layout->boundingRect();
    rect.moveTopLeft(layout->position());
    return rect;
}

// ---- What the text system asks

bool SceneTextLayout::isLaidOut(const QTextBlock &block) const
{
    if (!hasPage() || !block.isValid())
        return false;
    rebuildIfStale();
    const qsizetype row = block.blockNumber();
    return row >= 0 && row < qsizetype(m_rows.size()) && m_rows[row].laidOut;
}

bool SceneTextLayout::isAllLaidOut() const
{
    if (!hasPage())
        return false;
    rebuildIfStale();
    return m_laidOut == qsizetype(m_rows.size());
}

QTextBlock SceneTextLayout::blockAt(qreal y) const
{
    if (!hasPage())
        return document()->firstBlock();
    rebuildIfStale();
    // Answers from the heights as they stand and lays out nothing more, so the paragraph found can
    // differ once those above it have their true heights.
    const qsizetype row = std::min(m_sums.rowAt(fixed(y) - m_above), qsizetype(m_rows.size()) - 1);
    return document()->findBlockByNumber(int(row));
}

qreal SceneTextLayout::blockTop(const QTextBlock &block) const
{
    if (!hasPage() || !block.isValid())
        return 0;
    rebuildIfStale();
    return real(top(block.blockNumber()));
}

void SceneTextLayout::layOut(qreal top, qreal bottom) const
{
    if (!hasPage())
        return;
    rebuildIfStale();
    std::optional<qint64> moved;
    // Each height is corrected before the next top is read, so the walk continues until true
    // heights fill the range.
    for (QTextBlock block = laidOutBlockAt(fixed(top)); block.isValid(); block = block.next()) {
        const qsizetype row = block.blockNumber();
        if (real(this->top(row)) > bottom)
            break;
        // The first row that changed is enough, as everything it moved lies below it.
        if (!m_rows[row].laidOut && layOutRow(block) && !moved)
            moved = this->top(row);
    }
    place();
    if (moved)
        tellMovedBelow(*moved);
}

// ---- QAbstractTextDocumentLayout

QSizeF SceneTextLayout::documentSize() const
{
    if (!hasPage())
        return {};
    rebuildIfStale();
    // The height includes reckoned rows and so can change as paragraphs are laid out. A negative
    // page width is reported as zero.
    return QSizeF(std::max(m_width, 0.0), real(m_above + m_sums.total() + m_below));
}

QRectF SceneTextLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (frame != document()->rootFrame())
        return {};
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF SceneTextLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!hasPage() || !block.isValid())
        return {};
    rebuildIfStale();
    const qsizetype row = block.blockNumber();
    // Asking for a rectangle lays the paragraph out, and the placing that follows gives it the
    // position the rectangle is built from.
    if (!m_rows[row].laidOut && layOutRow(block))
        tellMovedBelow(top(row));
    place();
    return rectOf(block);
}

// Which character a point is at, as the document's own layout finds it: in
// the room above a paragraph, its start; below its lines, the next one's.
int SceneTextLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    if (!hasPage())
        return -1;
    rebuildIfStale();
    const QPointF at(real(fixed(point.x())), real(fixed(point.y())));
    const QTextBlock block = laidOutBlockAt(fixed(at.y()));
    place();
    const QTextLayout *layout = block.layout();
    const QRectF text = layout->boundingRect().translated(layout->position());
    int position = block.position();
    bool exact = false;
    // The block's length includes its separator, so adding it gives the start of the next
    // paragraph.
    if (at.y() > text.bottom()) {
        position += block.length();
    } else if (at.y() >= text.top()) {
        const QPointF inside = at - layout->position();
        int offset = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QRectF rect = line.naturalTextRect();
            // A point between two lines gets the end of the upper one: with lines of 40
            // characters, the first sets the offset to 40 and the later starts, 40 and 80, cannot
            // lower it.
            if (rect.top() > inside.y()) {
                offset = std::min(offset, line.textStart());
            } else if (rect.bottom() <= inside.y()) {
                offset = std::max(offset, line.textStart() + line.textLength());
            } else {
                // A hit is exact within the line's text, not in the empty space beside it.
                exact = rect.left() <= inside.x() && rect.right() >= inside.x();
                offset = line.xToCursor(inside.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                                             : QTextLine::CursorBetweenCharacters);
                break;
            }
        }
        position += offset;
    }
    if (accuracy == Qt::ExactHit && !exact)
        return -1;
    // The separator at the end is no place for a caret, while text being composed adds places.
    // Below a text of three characters the position comes to 4 and is cut to 3.
    const int last = document()->characterCount() - 1 + int(layout->preeditAreaText().size());
    return std::clamp(position, 0, last);
}

void SceneTextLayout::draw(QPainter *painter, const PaintContext &context)
{
    if (!hasPage())
        return;
    rebuildIfStale();
    const QSizeF size = documentSize();
    const QRectF page = QRectF(QPointF(0, 0), size).adjusted(real(m_left), 0, -(size.width() - real(m_right)), 0);
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), size);
    // A paragraph's layout keeps to the lines that cross its clip's height, but
    // takes an empty clip (a margin beside the page) for none and draws them all.
    const QRectF band = context.clip.isValid() ? QRectF(page.left(), clip.top(), page.width(), clip.height()) : page;
    std::optional<qint64> moved;
    for (QTextBlock block = laidOutBlockAt(fixed(clip.top())); block.isValid(); block = block.next()) {
        const qsizetype row = block.blockNumber();
        if (real(top(row)) > clip.bottom())
            break;
        if (!m_rows[row].laidOut && layOutRow(block) && !moved)
            moved = top(row);
        // Set during the walk, since the general placing runs after it. Laying out a row moves
        // just the rows below, so those already drawn stay right.
        block.layout()->setPosition(QPointF(real(m_left), real(top(row))));
        drawBlock(painter, context, block, band);
    }
    place();
    if (moved)
        tellMovedBelow(*moved);
}

// As the document's own layout draws a paragraph: its background, the
// selections that reach into it, its text, and the caret.
void SceneTextLayout::drawBlock(QPainter *painter, const PaintContext &context, const QTextBlock &block,
                                const QRectF &clip) const
{
    const QTextLayout *layout = block.layout();
    const QRectF rect = layout->boundingRect().translated(layout->position());
    if (context.clip.isValid() && (rect.bottom() < context.clip.y() || rect.top() > context.clip.bottom()))
        return;
    const QBrush background = block.blockFormat().background();
    if (background != Qt::NoBrush)
        painter->fillRect(rect, background);

    const int start = block.position();
    const int length = block.length();
    QList<QTextLayout::FormatRange> selections;
    for (const Selection &selection : context.selections) {
        // Ends are relative to the paragraph and may lie outside it: a selection from 5 to 30 over
        // a paragraph at 10 gives -5 to 20. Whatever overlaps the paragraph is passed on without
        // trimming.
        const int from = selection.cursor.selectionStart() - start;
        const int to = selection.cursor.selectionEnd() - start;
        if (from < length && to > 0 && to > from) {
            // A cursor with no selection but a full-width format marks the line it stands in.
            selections.append({from, to - from, selection.format});
        } else if (!selection.cursor.hasSelection() && selection.format.hasProperty(QTextFormat::FullWidthSelection)
                   && block.contains(selection.cursor.position())) {
            const QTextLine line = layout->lineForTextPosition(selection.cursor.position() - start);
            QTextLayout::FormatRange range{line.textStart(), line.textLength(), selection.format};
            // On the last line the range also takes in the separator: in a block of length 12, a
            // line of 3 characters from 8 ends at 11 and is made 4 long.
            if (range.start + range.length == length - 1)
                ++range.length;
            selections.append(range);
        }
    }

    const QPen pen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    layout->draw(painter, QPointF(0, 0), selections, clip);
    const int caret = context.cursorPosition;
    if ((caret >= start && caret < start + length) || (caret < -1 && !layout->preeditAreaText().isEmpty())) {
        // A caret below -1 counts places within the composed text: -2 is its start and -5 is three
        // characters further.
        const int at = caret < -1 ? layout->preeditAreaPosition() - (caret + 2) : caret - start;
        const QVariant width = property("cursorWidth");
        layout->drawCursor(painter, QPointF(0, 0), at, width.isValid() ? width.toInt() : 1);
    }
    painter->setPen(pen);
}

void SceneTextLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument *text = document();
    const int length = text->characterCount();
    if (!hasPage()) {
        m_stale = true;
        return;
    }
    const bool whole = from == 0 && charsRemoved == 0 && charsAdded == length;
    const qsizetype oldCount = qsizetype(m_rows.size());
    const qsizetype count = text->blockCount();
    const int first = text->findBlock(from).blockNumber();
    const int last = text->findBlock(std::clamp(from + charsAdded, 0, length - 1)).blockNumber();
    // The last row of the old numbering that the edit touched, found from the change in count.
    // Splitting paragraph 4 of 10 gives a last of 5 and an old last of 5 - 1 = 4; joining 4 and 5
    // gives 4 + 1 = 5.
    const qsizetype oldLast = last - (count - oldCount);
    // The whole text anew is laid out when it is next looked at: a new text
    // and its new width, one after the other, are reckoned once.
    if (whole || m_stale || text->pageSize().width() != m_width || first < 0 || last < first
        || oldLast < first - 1 || oldLast >= oldCount) {
        m_stale = true;
        tellMovedBelow(0);
        emit update(QRectF(0, 0, farBelow, farBelow));
        return;
    }

    // The old places are taken before the rows change, to tell afterwards whether the text below
    // moved and how much to repaint.
    const qint64 oldTop = m_above + m_sums.before(first);
    const qint64 oldBottom = m_above + m_sums.before(oldLast + 1);
    const qint64 oldTotal = m_sums.total();
    qsizetype laidInside = 0;
    for (qsizetype row = first; row <= oldLast; ++row)
        laidInside += m_rows[row].laidOut ? 1 : 0;
    // True when all rows outside the edit are laid out: with 10 of 10 laid out and one edited, 9
    // equals 9.
    const bool othersLaidOut = m_laidOut - laidInside == oldCount - (oldLast - first + 1);
    m_laidOut -= laidInside;
    // A paragraph edited in place keeps its height until it is laid out again.
    const bool inPlace = oldLast == first && last == first;
    const qint64 keptHeight = inPlace ? m_rows[first].height : 0;
    const auto rowHeight = [this](qsizetype row) { return m_rows[row].margin + m_rows[row].height; };
    std::vector<qint64> before;
    if (count == oldCount) {
        // One row past the edit is included, because its room above depends on the last edited
        // paragraph's room below.
        for (qsizetype row = first; row <= std::min<qsizetype>(last + 1, count - 1); ++row)
            before.push_back(rowHeight(row));
    }
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + oldLast + 1);
    m_rows.insert(m_rows.begin() + first, last - first + 1, Row{});
    qsizetype characters = 0;
    QTextBlock block = text->findBlockByNumber(first);
    for (int row = first; row <= last; ++row, block = block.next()) {
        block.clearLayout();
        m_rows[row].margin = marginAbove(block);
        characters += block.length();
    }
    const bool lastRow = last + 1 >= count;
    // The loop has left the block at the paragraph just under the edit, if there is one.
    const qint64 nextMargin = lastRow ? 0 : marginAbove(block);
    const bool nextMoved = !lastRow && nextMargin != m_rows[last + 1].margin;
    if (!lastRow)
        m_rows[last + 1].margin = nextMargin;
    // What was laid out, or a text laid out whole, is laid out again at once;
    // the rest keeps its height, or is reckoned.
    const bool now = characters <= laidOutWhole && (laidInside > 0 || othersLaidOut);
    block = text->findBlockByNumber(first);
    for (int row = first; row <= last; ++row, block = block.next()) {
        if (now) {
            m_rows[row].height = layOutLines(block);
            m_rows[row].laidOut = true;
            ++m_laidOut;
        } else if (!m_rows[row].laidOut) {
            m_rows[row].height = inPlace ? keptHeight : m_reckoning.reckoned(block);
        }
    }
    if (count == oldCount) {
        // With the same number of rows, the differences are enough to correct the sums without
        // adding up the whole text again.
        for (qsizetype i = 0; i < qsizetype(before.size()); ++i)
            m_sums.add(first + i, rowHeight(first + i) - before[i]);
    } else {
        sumRows();
    }
    const qint64 newBottom = m_above + m_sums.before(last + 1);
    const bool moved = newBottom != oldBottom || nextMoved;
    // What lies below the change stands where it stood unless the change moved it.
    if (moved)
        m_placedFrom = std::min<qsizetype>(m_placedFrom, first);
    // The edited rows have new layouts and need positions even when nothing below them moved; the
    // call after this one handles the rows that did.
    placeRows(first, last + 1);
    place();
    if (m_sums.total() != oldTotal)
        emit documentSizeChanged(documentSize());
    // If nothing moved, the repaint stops at the edit's lower end; otherwise it runs on past the
    // bottom of the page.
    const qreal bottom = moved ? farBelow : real(std::max(oldBottom, newBottom));
    emit update(QRectF(0, real(oldTop), farBelow, bottom - real(oldTop)));
}

} // namespace ink
