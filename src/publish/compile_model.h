#pragma once

#include "model/compile_options.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace ink {

struct Project;
struct Scene;

// The one intermediate form of the manuscript that every output is written
// from: an ordered list of blocks built from a novel, with the headings, list
// prefix and file-name stem the writers share. Everything here is pure and
// may run on any thread.
namespace Compile {

// One stretch of a paragraph with uniform inline formatting.
struct Run
{
    QString t;
    bool b = false;
    bool i = false;
    bool u = false;
    bool s = false;

    bool operator==(const Run &) const = default;
};

// One paragraph: its text, its runs (at least one, none empty), its alignment
// ("center", "right", "justify" or empty for left), its kind ("h", "quote",
// "ul", "ol" or empty) and its number in a list (0 outside lists).
struct Para
{
    QString text;
    QList<Run> runs;
    QString align;
    QString kind;
    int n = 0;

    bool operator==(const Para &) const = default;
};

// One element of the compiled manuscript.
struct Block
{
    enum class Kind { Part, Chapter, SceneTitle, Para, Brk };

    Kind kind = Kind::Brk;
    int n = 0;     // part or chapter number
    QString title; // part, chapter or scene title
    Compile::Para para;

    static Block part(int n, const QString &title) { return {Kind::Part, n, title, {}}; }
    static Block chapter(int n, const QString &title) { return {Kind::Chapter, n, title, {}}; }
    static Block sceneTitle(const QString &title) { return {Kind::SceneTitle, 0, title, {}}; }
    static Block paragraph(const Compile::Para &p) { return {Kind::Para, 0, {}, p}; }
    static Block brk() { return {}; }

    bool operator==(const Block &) const = default;
};

// "Zero" to "Twenty", for part headings.
extern const std::array<QString, 21> numWords;

QList<Block> model(const Project &project);
// The blocks of `model` one at a time, in order, until `visit` returns false:
// a reader that needs only the beginning compiles no more than that.
void walk(const Project &project, const std::function<bool(const Block &)> &visit);
// The paragraphs and breaks of one scene's text.
QList<Block> sceneBlocks(const Scene &scene);

QString partHeading(int n, const QString &title);
QString chapterHeading(int n, const QString &title, const CompileOptions &options);
// "• " before a bulleted item, "3. " before numbered item 3, else nothing.
QString blkPrefix(const Para &para);
// A file-name stem: letters and numbers kept, every other run of characters
// one "-", at most 60 code units; "manuscript" when nothing is left.
QString slug(const QString &title);

// Characters that XML 1.0 cannot carry (C0 controls but tab and line feed,
// U+FFFE, U+FFFF, lone surrogates) are dropped by every writer's escaping so
// that a stray control character in a scene cannot make a file unreadable.
bool isWritable(char32_t scalar);

// Calls f(scalar) for each Unicode scalar of the text; a lone surrogate is
// passed as its own code unit (which isWritable refuses).
template <typename F>
void forEachScalar(QStringView text, F &&f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            f(char32_t(c.unicode()));
        }
    }
}

} // namespace Compile
} // namespace ink
