#include "typewriter/kr_wrap.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace ink {

namespace {

bool isWhiteSpace(QStringView cluster)
{
    if (cluster.isEmpty())
        return false;
    const char32_t first = cluster.front().isHighSurrogate() && cluster.size() > 1
                               ? QChar::surrogateToUcs4(cluster[0], cluster[1])
                               : cluster.front().unicode();
    return QChar::isSpace(first);
}

// Lays out one paragraph (no line feeds in it), run by run.
class ParagraphWrapper
{
public:
    ParagraphWrapper(int width, QStringList &out) : w_(width), out_(out) {}

    void wrap(QStringView para)
    {
        para_ = para;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, para.data(), para.size());
        qsizetype from = 0;
        for (qsizetype to = finder.toNextBoundary(); to != -1; to = finder.toNextBoundary()) {
            if (to <= from)
                continue;
            const QStringView cluster = para.mid(from, to - from);
            const bool space = isWhiteSpace(cluster);
            if (!run_.isEmpty() && space != runIsSpace_)
                place();
            if (run_.isEmpty())
                runIsSpace_ = space;
            run_.append({from, to});
            from = to;
        }
        if (!run_.isEmpty())
            place();
        out_.append(line_);
    }

private:
    struct Cluster {
        qsizetype from, to;
    };

    QStringView text(qsizetype first, qsizetype count) const
    {
        return para_.mid(run_[first].from, run_[first + count - 1].to - run_[first].from);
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
            const QStringView cluster = para_.mid(c.from, c.to - c.from);
            if (cluster == u"\t") {
                expanded += QStringLiteral("    ");
                cols += 4;
            } else {
                expanded += cluster;
                cols += 1;
            }
        }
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
    QStringView para_;
    QString line_;
    qsizetype lineCols_ = 0;
    QList<Cluster> run_;
    bool runIsSpace_ = false;
};

}  // namespace

QStringList krWrap(QStringView text, int width)
{
    const int w = std::max(1, width);
    QStringList lines;
    qsizetype from = 0;
    while (true) {
        const qsizetype feed = text.indexOf(u'\n', from);
        const QStringView para = text.mid(from, (feed < 0 ? text.size() : feed) - from);
        ParagraphWrapper(w, lines).wrap(para);
        if (feed < 0)
            break;
        from = feed + 1;
    }
    return lines;
}

}  // namespace ink
