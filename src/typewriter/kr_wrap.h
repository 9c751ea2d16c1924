#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace ink {

// The lines of paper a text is typed onto, `width` characters wide (below 1
// counts as 1). Characters are what the writer sees (grapheme clusters); a
// line feed always starts a new line; words break at white space, and a word
// longer than a line is cut into whole lines. Spaces that fit stay at the end
// of a line, the spaces at a break vanish, a tab counts as four spaces.
// Always at least one line.
QStringList krWrap(QStringView text, int width);

// krWrap from one text to the next, for a text the writer types on at its
// end: the lines of the text before are kept up to the last word start the
// two texts share, and only what follows it is laid out again.
class KRKeptWrap
{
public:
    // Where laying out can go on from: the start of a paragraph, or of a word
    // after white space. What follows such a point changes nothing before it,
    // so a text that holds the same characters up to `keyEnd` (the paragraph's
    // line feed, or the word's first character) is laid out alike up to it.
    struct Point {
        qsizetype at = 0;
        qsizetype keyEnd = 0;
        qsizetype lines = 0;  // finished before it
        QString line;         // its line so far
        qsizetype lineCols = 0;
    };

    // As krWrap(text, width).
    QStringList wrap(const QString &text, int width);
    // How many characters (UTF-16) of its text the last wrap laid out.
    qsizetype laidOut() const { return laidOut_; }

private:
    QString text_;
    int width_ = 0;
    QStringList lines_;
    // In order, the last paragraph's start and the word starts of its last lines.
    QList<Point> points_;
    qsizetype laidOut_ = 0;
};

}  // namespace ink
