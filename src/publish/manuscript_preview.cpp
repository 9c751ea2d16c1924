/*
 * Draws the start of a manuscript as one tall sheet that lays itself out gradually. setProject
 * turns the project into items and builds a Text for each, compiling a short beginning at once and
 * the whole on the thread pool, whose result takeRest joins on. Texts are laid out at the widget's
 * width on demand: paintEvent does those in view, and layOutSome, run by a zero-interval timer,
 * the others. Until then a text counts with an estimated height, so heightForWidth shifts as
 * layouts arrive and followHeight tells the parent. items_ and body_ stay in step, index for
 * index.
 */
#include "publish/manuscript_preview.h"

#include "model/text_helpers.h"
#include "theme/font_family.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QFutureWatcher>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>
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

// A face's character advance and line height, measured once: the sheet
// estimates many texts in a few faces.
struct Measure
{
    qreal advance = 1;
    qreal line = 1;
};

// Fonts are compared whole, so the heading face with its added letter spacing gets an entry of its
// own. The floor of 1 on the advance keeps the division in Text::estimate from meeting zero.
// Returned by value, because the vector moves its entries as it grows.
Measure measureOf(const QFont &font)
{
    static std::vector<std::pair<QFont, Measure>> measured;
    for (const auto &[known, measure] : measured)
        if (known == font)
            return measure;
    const QFontMetricsF metrics(font);
    const Measure measure{std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('M')) + font.letterSpacing()),
                          metrics.height()};
    measured.push_back({font, measure});
    return measure;
}

} // namespace

// One text of the sheet: laid out at one width at a time, else counted with
// a height estimated from the face's advance (the sheet's face is monospaced).
struct ManuscriptPreview::Text
{
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    qreal spacing = 0; // between its lines, beyond their own height
    qreal inset = 0;   // from both sides of the text column
    qreal before = 0, after = 0;
    bool muted = false;
    std::optional<Compile::Para> para; // the runs' formats, made when laid out

    std::unique_ptr<QTextLayout> layout;
    // No widget is -1 wide, so a new text starts out neither laid out nor estimated.
    int laidWidth = -1;
    qreal height = 0;
    mutable int guessedWidth = -1;
    mutable qreal guess = 0;

    // A widget 468 wide leaves 468 - 28 - 84 = 356 for the column, and a quote, inset by 28 on
    // both sides, gets 300. The floor of 1 keeps a very narrow widget from asking for a zero or
    // negative line width.
    static qreal column(int width) { return std::max<qreal>(1, width - 2 * shadowMargin - 2 * padX); }
    qreal lineWidth(int width) const { return std::max<qreal>(1, column(width) - 2 * inset); }
    bool laidAt(int width) const { return laidWidth == width; }

    // The real height once laid out at this width, else an estimate kept for the last width asked.
    // The estimate needs no other invalidation, since a changed project gets new Text objects.
    qreal heightAt(int width) const
    {
        if (laidAt(width))
            return height;
        if (guessedWidth != width) {
            guess = estimate(lineWidth(width));
            guessedWidth = width;
        }
        return guess;
    }

    void layOut(int width)
    {
        if (laidAt(width))
            return;
        // The QTextLayout is made once and kept: a new width only breaks its lines again. The
        // formats must come from the same paragraph as `text`, because their offsets count into
        // that string.
        if (!layout) {
            layout = std::make_unique<QTextLayout>(text, font);
            if (para) {
                QList<QTextLayout::FormatRange> formats;
                attributedText(*para, &formats);
                layout->setFormats(formats);
            }
            // Without the cache QTextLayout drops most of its shaping work after endLayout, and
            // every repaint would have to do it again.
            layout->setCacheEnabled(true);
        }
        height = layText(*layout, lineWidth(width), alignment, spacing);
        laidWidth = width;
    }

private:
    // Words filled greedily into lines of whole characters.
    qreal estimate(qreal width) const
    {
        const Measure measure = measureOf(font);
        const qsizetype perLine = std::max<qsizetype>(1, qsizetype(width / measure.advance));
        qsizetype lines = 1;
        qsizetype used = 0;
        for (const QStringView word : QStringView(text).tokenize(u' ')) {
            const qsizetype length = word.size();
            if (used > 0 && used + 1 + length <= perLine) {
                used += 1 + length;
                continue;
            }
            if (used > 0)
                ++lines;
            // Taking one off the length keeps an exact fit from opening an empty line: 20
            // characters at 10 to a line add one line and leave 10 used, not 0. The max covers the
            // empty words that doubled spaces produce.
            lines += (std::max<qsizetype>(length, 1) - 1) / perLine;
            used = length - (std::max<qsizetype>(length, 1) - 1) / perLine * perLine;
        }
        return qreal(lines) * measure.line + qreal(lines - 1) * spacing;
    }

    // Lays the text out in `width` and returns its height.
    static qreal layText(QTextLayout &layout, qreal width, Qt::Alignment alignment, qreal spacing)
    {
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        bool first = true;
        // createLine returns an invalid line once the text is used up. The width has to be set
        // before the height is read, as that is what fills the line. Spacing goes between lines
        // only, as in estimate, so both agree when the line count does.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            if (!first)
                y += spacing;
            first = false;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        return y;
    }
};

ManuscriptPreview::ManuscriptPreview(const Project &project, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Manuscript preview"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A repaint is enough for a new theme: colours are read while painting and no layout holds
    // one.
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, [this] { update(); });
    layingOut_.setSingleShot(true);
    layingOut_.setInterval(0);
    connect(&layingOut_, &QTimer::timeout, this, &ManuscriptPreview::layOutSome);
    setProject(project);
}

// Defined here, where Text is complete, since destroying the unique_ptrs in header_ and body_
// needs its full definition.
ManuscriptPreview::~ManuscriptPreview() = default;

void ManuscriptPreview::paintShadow(QPainter &painter, const QRectF &sheet)
{
    // The edge is 14 + 6 + 2 = 22 and the core 2 * 6 + 4 = 16, so the patch is 60 pixels square
    // whatever the sheet's size. Each corner piece must take in the margin and the whole rounded
    // corner, or stretching the edges would smear the curve.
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
    // The corners as they are and the edges stretched; the middle lies under
    // the opaque paper.
    const qreal xs[] = {outer.left(), outer.left() + edge, outer.right() - edge, outer.right()};
    const qreal ys[] = {outer.top(), outer.top() + edge, outer.bottom() - edge, outer.bottom()};
    const qreal us[] = {0, qreal(edge), w - edge, w};
    const qreal vs[] = {0, qreal(edge), h - edge, h};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1)
                painter.drawImage(QRectF(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]), shadowPatch_,
                                  QRectF(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]));
}

std::unique_ptr<ManuscriptPreview::Text> ManuscriptPreview::makeText(const QString &text, const QFont &font,
                                                                     Qt::Alignment alignment, qreal before,
                                                                     qreal after, bool muted)
{
    auto made = std::make_unique<Text>();
    made->text = text;
    made->font = font;
    made->alignment = alignment;
    made->before = before;
    made->after = after;
    made->muted = muted;
    return made;
}

std::unique_ptr<ManuscriptPreview::Text> ManuscriptPreview::bodyText(const Item &item)
{
    switch (item.kind) {
    case Item::Kind::heading: {
        // A copy, because the letter spacing set next must not reach the shared font that face
        // hands out.
        QFont font = face(13, false, false);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        return makeText(item.text.toUpper(), font, Qt::AlignHCenter, item.flag ? 60 : 44, 18);
    }
    case Item::Kind::center:
        return makeText(item.text, face(13.5, false, item.flag), Qt::AlignHCenter, 4, 4);
    case Item::Kind::para: {
        const Qt::Alignment alignment = item.para.align == u"center" ? Qt::AlignHCenter
                                        : item.para.align == u"right" ? Qt::AlignRight
                                                                       : Qt::AlignLeft;
        // Only the plain string is made here, enough for an estimate; the runs' formats wait in
        // `para` until layOut needs them.
        auto made = makeText(attributedText(item.para, nullptr), face(13.5, false, false), alignment, 2, 2);
        made->spacing = paraLineSpacing;
        made->inset = item.para.kind == u"quote" ? quoteInset : 0;
        made->para = item.para;
        return made;
    }
    case Item::Kind::more:
        break;
    }
    return makeText(QStringLiteral("\u2026 and the rest of the manuscript"), face(13, false, false), Qt::AlignHCenter,
                    10, 10, true);
}

void ManuscriptPreview::setProject(const Project &project)
{
    // The items come from the chapters and the options alone; a copy that
    // shares them with the shown novel compares at once.
    const bool sameSource = !body_.empty() && project.chapters == project_.chapters
                            && project.compile == project_.compile;
    QList<Item> items = items_;
    if (!sameSource) {
        // Only the beginning is compiled here, enough to fill the screen; the
        // rest comes from the thread pool (parsing the scenes of 121
        // paragraphs costs the best part of a frame).
        ++compiling_;
        bool cut = false;
        items = compiled(project, firstParagraphs, &cut);
        // Set afresh on each compile: a beginning that already holds the whole manuscript leaves
        // nothing pending and gets its closing line here.
        restPending_ = cut;
        if (cut)
            compileRest(project);
        else
            items.append(Item::center(QStringLiteral("# # #"), false));
    }
    // Compared before project_ is replaced, since it is the old state that is on the sheet.
    // Returning early keeps the finished layouts; past this point every Text is rebuilt and has to
    // be laid out again.
    const bool sameSheet = items == items_ && project.author == project_.author && project.title == project_.title
                           && wordsLine(project) == wordsLine(project_) && !body_.empty();
    project_ = project;
    if (sameSheet)
        return; // an edit the sheet does not show, such as the book's identifier
    items_ = std::move(items);

    const QString author = orFallback(project_.author, QStringLiteral("Author"));
    header_ = {makeText(author, face(12, false, false), Qt::AlignLeft, 0, 0, true),
               makeText(wordsLine(project_), face(12, false, false), Qt::AlignRight, 0, 0, true),
               makeText(orFallback(project_.title, QStringLiteral("Untitled")), face(17, true, false),
                        Qt::AlignHCenter, 0, 6),
               makeText(QStringLiteral("by ") + author, face(14, false, false), Qt::AlignHCenter, 0, 0)};

    body_.clear();
    body_.reserve(items_.size());
    for (const Item &item : items_)
        body_.push_back(bodyText(item));
    updateGeometry();
    update();
}

void ManuscriptPreview::compileRest(const Project &project)
{
    // The number of this compile, captured by value. setProject raises compiling_ whenever it
    // compiles anew, so a result that comes in late no longer matches and cannot overwrite newer
    // items.
    const quint64 compiling = compiling_;
    auto *watcher = new QFutureWatcher<QList<Item>>(this);
    connect(watcher, &QFutureWatcher<QList<Item>>::finished, this, [this, watcher, compiling] {
        watcher->deleteLater();
        // A compile that a newer one overtook is dropped.
        if (compiling == compiling_)
            takeRest(watcher->result());
    });
    // The worker holds its own copy of the project and calls a static function, so it never
    // touches the widget. It compiles from the start again, not from where the beginning stopped,
    // which is why takeRest compares the overlap.
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [project] { return items(project); }));
}

void ManuscriptPreview::takeRest(QList<Item> all)
{
    restPending_ = false;
    // The beginning on the sheet keeps its texts and their layouts.
    if (all.mid(0, items_.size()) != items_)
        body_.clear();
    // Starts at the first item without a text. With 30 items shown and 150 arriving, a matching
    // beginning adds items 30 to 149; if it differed, body_ was just emptied and all 150 are
    // built.
    for (qsizetype i = qsizetype(body_.size()); i < all.size(); ++i)
        body_.push_back(bodyText(all[i]));
    items_ = std::move(all);
    updateGeometry();
    update();
}

QList<ManuscriptPreview::Item> ManuscriptPreview::items(const Project &project)
{
    bool cut = false;
    QList<Item> out = compiled(project, paragraphLimit, &cut);
    out.append(cut ? Item::more() : Item::center(QStringLiteral("# # #"), false));
    return out;
}

QList<ManuscriptPreview::Item> ManuscriptPreview::compiled(const Project &project, int limit, bool *cut)
{
    const QString mark = orFallback(project.compile.sep, QStringLiteral("#"));
    QList<Item> out;
    // Only paragraphs count towards the limit, not headings or breaks. The test comes before the
    // next block is added, so a manuscript that ends right on its last allowed paragraph is not
    // cut, while even a lone heading after it sets `cut`.
    int paragraphs = 0;
    *cut = false;
    Compile::walk(project, [&](const Compile::Block &block) {
        if (paragraphs >= limit) {
            *cut = true;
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
    // This first range covers the indent and list prefix, which belong to no run. If blkPrefix
    // adds nothing, a plain paragraph of the runs "He " and "ran" gets the ranges 0+2, 2+3 and
    // 5+3, the 2 being the em spaces of the indent.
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

qreal ManuscriptPreview::headerHeight(int width) const
{
    // The title block is always laid out for real, never estimated, and paintEvent relies on this
    // call having done so before it draws. Author and word count share one line, so only the
    // author's height counts; the final 1 is the rule beneath.
    for (const std::unique_ptr<Text> &text : header_)
        text->layOut(width);
    return header_[0]->height + titleSpace + header_[2]->height + header_[2]->after + header_[3]->height
           + titleSpace + 1;
}

int ManuscriptPreview::heightForWidth(int width) const
{
    // Adds up the same distances in the same order as paintEvent; a change to one has to be made
    // in the other, or the sheet's end and its last text drift apart.
    qreal y = shadowMargin + padY + headerHeight(width);
    for (const std::unique_ptr<Text> &text : body_)
        y += text->before + text->heightAt(width) + text->after;
    return int(std::ceil(y + padY + shadowMargin));
}

bool ManuscriptPreview::isLaidOut() const
{
    return !restPending_
           && std::all_of(body_.begin(), body_.end(), [this](const auto &text) { return text->laidAt(width()); });
}

void ManuscriptPreview::layOutSome()
{
    constexpr qint64 sliceNs = 4'000'000; // well inside one frame
    QElapsedTimer slice;
    slice.start();
    // Each slice scans from the top and skips what is done, so a width change midway simply starts
    // the work over. The clock is read before a text, not during it: at 1.5 ms each, texts start
    // at 0, 1.5 and 3 ms, and the fourth waits for the next slice.
    for (const std::unique_ptr<Text> &text : body_) {
        if (text->laidAt(width()))
            continue;
        if (slice.nsecsElapsed() > sliceNs) {
            layingOut_.start();
            return;
        }
        text->layOut(width());
    }
    followHeight();
}

void ManuscriptPreview::followHeight()
{
    if (heightForWidth(width()) != height())
        updateGeometry();
}

QSize ManuscriptPreview::sizeHint() const
{
    // The height comes from heightForWidth at the width given: laying the
    // sheet out at a width it will not have is wasted.
    return {440 + 2 * shadowMargin, 0};
}

QSize ManuscriptPreview::minimumSizeHint() const
{
    // Comes to 2 * (42 + 14) + 40 = 152, which leaves a text column 40 wide.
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
    textsDrawn_ = 0;
    // True only on the first paint: it shows the bare sheet and queues another update, so that
    // frame is finished before any text is shaped.
    if (!std::exchange(onScreen_, true)) {
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
        return;
    }

    const int w = width();
    const qreal left = shadowMargin + padX;
    const QRectF exposed = event->rect();
    const auto draw = [&](const Text &text, qreal x, qreal y) {
        const QPointF origin(x + text.inset, y);
        // Needs a laid-out text, as `layout` is null before that. Texts wholly outside the exposed
        // area are skipped.
        const QRectF bounds = text.layout->boundingRect().translated(origin);
        if (bounds.bottom() < exposed.top() || bounds.top() > exposed.bottom())
            return;
        painter.setPen(text.muted ? theme.muted : theme.ink);
        text.layout->draw(&painter, origin);
        ++textsDrawn_;
    };
    qreal y = shadowMargin + padY;
    const qreal ruleY = y + headerHeight(w) - 1;
    draw(*header_[0], left, y);
    draw(*header_[1], left, y);
    y += header_[0]->height + titleSpace;
    draw(*header_[2], left, y);
    y += header_[2]->height + header_[2]->after;
    draw(*header_[3], left, y);
    painter.fillRect(QRectF(left, ruleY, w - 2 * left, 1), theme.line);
    y = ruleY + 1;

    // Texts in view are laid out now; what they push down moves with them.
    bool laidNow = false;
    for (const std::unique_ptr<Text> &text : body_) {
        y += text->before;
        // The estimate decides whether a text not yet laid out touches the exposed area. Once laid
        // out, its real height moves y, so the texts below are tested at their corrected places
        // within this same pass. Those out of view keep their estimates.
        const qreal guess = text->heightAt(w);
        if (!text->laidAt(w) && y + guess >= exposed.top() && y <= exposed.bottom()) {
            text->layOut(w);
            laidNow = true;
        }
        if (text->laidAt(w))
            draw(*text, left, y);
        y += text->heightAt(w) + text->after;
    }
    // Queued, so that the parent is asked for a new height after this paint has ended and not in
    // the middle of it.
    if (laidNow)
        QMetaObject::invokeMethod(this, &ManuscriptPreview::followHeight, Qt::QueuedConnection);
    // The rest waits until the sheet is on screen: a frame goes first.
    if (!isLaidOut())
        layingOut_.start();
}

} // namespace ink
