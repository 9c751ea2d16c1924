/*
 * Breaks text into lines of a given number of grapheme clusters. wrapFrom cuts the text at its
 * line feeds and hands each paragraph to a ParagraphWrapper, which gathers clusters into runs of
 * white space or of word characters and places a run whole once the kind changes. krWrap lays out
 * from the very start; KRKeptWrap::wrap first looks for a kept Point that still holds, trims its
 * lines back to it and lays out from there. Both go through the same code, so a resumed layout
 * equals a full one.
 */
#include "typewriter/kr_wrap.h"

#include <algorithm>

#include <QTextBoundaryFinder>

namespace ink {

namespace {

// The first code point decides for the whole cluster, so a space with a combining mark on it still
// counts as white space.
bool isWhiteSpace(QStringView cluster)
{
    if (cluster.isEmpty())
        return false;
    const char32_t first = cluster.front().isHighSurrogate() && cluster.size() > 1
                               ? QChar::surrogateToUcs4(cluster[0], cluster[1])
                               : cluster.front().unicode();
    return QChar::isSpace(first);
}

// Lays out one paragraph (no line feeds in it), run by run, from a point of
// it on.
class ParagraphWrapper
{
public:
    using Point = KRKeptWrap::Point;

    // `points`, where given, gets each word start after white space.
    ParagraphWrapper(int width, QStringList &out, QList<Point> *points)
        : w_(width), out_(out), points_(points)
    {
    }

    // Lays out text[from.at, end) onto `out`, which holds from.lines lines.
    void wrap(QStringView text, const Point &from, qsizetype end)
    {
        text_ = text;
        line_ = from.line;
        lineCols_ = from.lineCols;
        // The finder sees only the part from from.at on, so its boundaries are relative and
        // from.at is added back below.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data() + from.at, end - from.at);
        qsizetype at = from.at;
        for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
            const qsizetype to = from.at + next;
            if (to <= at)
                continue;
            const QStringView cluster = text.mid(at, to - at);
            const bool space = isWhiteSpace(cluster);
            // The finished run is placed before the word start is marked: the Point records out_,
            // line_ and lineCols_, which must already cover everything before `at`.
            if (!run_.isEmpty() && space != runIsSpace_) {
                place();
                if (points_ && !space)
                    markWordStart(at, cluster);
            }
            if (run_.isEmpty())
                runIsSpace_ = space;
            run_.append({at, to});
            at = to;
        }
        // The last run meets no change of kind, so it is placed here. A paragraph without clusters
        // skips this and still yields its one, empty line.
        if (!run_.isEmpty())
            place();
        out_.append(line_);
    }

private:
    struct Cluster {
        qsizetype from, to;
    };

    void markWordStart(qsizetype at, QStringView cluster)
    {
        // The key stops after the first code point because isWhiteSpace looks no further: the rest
        // of the word may change and the point still holds.
        const qsizetype firstChar = cluster.front().isHighSurrogate() && cluster.size() > 1 ? 2 : 1;
        points_->append({at, at + firstChar, out_.size(), line_, lineCols_});
    }

    QStringView text(qsizetype first, qsizetype count) const
    {
        return text_.mid(run_[first].from, run_[first + count - 1].to - run_[first].from);
    }

    void place()
    {
        if (runIsSpace_)
            placeSpaces();
        else
            placeWord();
        run_.clear();
    }

    void placeWord()
    {
        qsizetype start = 0;
        qsizetype left = run_.size();
        // At width 10, a word of 25 clusters after "ab " first sends out "ab ", then two full
        // lines of 10, and leaves 5 for the line in progress. A word of exactly 10 is not cut.
        while (left > w_) {
            if (!line_.isEmpty()) {
                out_.append(line_);
                clearLine();
            }
            out_.append(text(start, w_).toString());
            start += w_;
            left -= w_;
        }
        if (lineCols_ + left > w_) {
            out_.append(line_);
            clearLine();
        }
        line_ += text(start, left);
        lineCols_ += left;
    }

    void placeSpaces()
    {
        QString expanded;
        qsizetype cols = 0;
        for (const Cluster &c : run_) {
            const QStringView cluster = text_.mid(c.from, c.to - c.from);
            if (cluster == u"\t") {
                expanded += QStringLiteral("    ");
                cols += 4;
            } else {
                expanded += cluster;
                cols += 1;
            }
        }
        // The run stays or goes as a whole. At width 10 with 8 columns used, a tab makes 12, so
        // the line ends without it and the next word starts at column 0.
        if (lineCols_ + cols <= w_) {
            line_ += expanded;
            lineCols_ += cols;
        } else {
            out_.append(line_);
            clearLine();
        }
    }

    void clearLine()
    {
        line_.clear();
        lineCols_ = 0;
    }

    const qsizetype w_;
    QStringList &out_;
    QList<Point> *points_;
    QStringView text_;
    QString line_;
    qsizetype lineCols_ = 0;
    QList<Cluster> run_;
    bool runIsSpace_ = false;
};

// Lays out text from `from`, a point of its first paragraph, to its end
// onto `lines`; `points`, where given, gets the points laid past, a
// paragraph's start dropping those of the paragraph before.
void wrapFrom(QStringView text, const KRKeptWrap::Point &from, int width, QStringList &lines,
              QList<KRKeptWrap::Point> *points)
{
    KRKeptWrap::Point start = from;
    while (true) {
        const qsizetype feed = text.indexOf(u'\n', start.at);
        ParagraphWrapper(width, lines, points).wrap(text, start, feed < 0 ? text.size() : feed);
        if (feed < 0)
            break;
        // The key takes in the line feed itself, so the point fails once that feed is gone.
        start = {feed + 1, feed + 1, lines.size(), {}, 0};
        if (points)
            *points = {start};
    }
}

}  // namespace

QStringList krWrap(QStringView text, int width)
{
    QStringList lines;
    wrapFrom(text, {}, std::max(1, width), lines, nullptr);
    return lines;
}

QStringList KRKeptWrap::wrap(const QString &text, int width)
{
    const int w = std::max(1, width);
    // Searched from the back, to find the latest point whose key both texts share. The points
    // reach back no further than the last paragraph's start, so a change before that finds none
    // and everything is laid out anew.
    const auto kept = std::find_if(points_.rbegin(), points_.rend(), [&](const Point &point) {
        const QStringView key = QStringView(text_).left(point.keyEnd);
        return point.keyEnd <= text.size() && QStringView(text).left(point.keyEnd) == key;
    });
    Point from;
    if (w != width_ || kept == points_.rend()) {
        lines_.clear();
        points_ = {from};
    } else {
        from = *kept;
        // kept.base() is the point after the kept one: that one stays and the later ones go, to be
        // marked again on the way.
        points_.erase(kept.base(), points_.end());
        lines_.resize(from.lines);
    }
    text_ = text;
    width_ = w;
    laidOut_ = text.size() - from.at;
    wrapFrom(text, from, w, lines_, &points_);
    // Past the last two lines a text is seldom taken back: their points go,
    // the paragraph's start stays.
    const qsizetype firstKeptLine = lines_.size() - 2;
    // The first entry is the paragraph's start and is passed over. With 10 lines the limit is 8,
    // so the points on the ninth and tenth lines stay.
    points_.erase(std::remove_if(points_.begin() + 1, points_.end(),
                                 [&](const Point &point) { return point.lines < firstKeptLine; }),
                  points_.end());
    return lines_;
}

}  // namespace ink
