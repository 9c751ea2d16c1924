#pragma once

#include <QList>
#include <QString>

namespace ink {

// The light Markdown a coach answer is written in, read line by line: what
// kind of line it is and the styled runs of its text. Nothing here is HTML.
namespace MarkdownText {

struct Line {
    enum class Kind { heading, bullet, numbered, paragraph, blank };
    Kind kind = Kind::blank;
    QString text; // what is shown, markers taken off
    bool operator==(const Line &) const = default;
};

Line classify(const QString &line);

struct Run {
    QString text;
    bool bold = false;
    bool italic = false;
    bool code = false;
    bool strike = false;
    QString link; // the target as written; empty for none
    bool operator==(const Run &) const = default;
};

// Emphasis, strong emphasis, code spans, strikethrough and links; anything
// unclosed stays as written. Blanks are kept. A line too long to be worth
// styling comes back as one plain run.
QList<Run> inlineRuns(const QString &text);

inline constexpr qsizetype styledLineLimit = 4000;

} // namespace MarkdownText

} // namespace ink
