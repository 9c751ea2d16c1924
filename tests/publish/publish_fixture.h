/*
 * Builds scenes, chapters and novels in memory for tests, and prints blocks and strings readably
 * when an expectation fails. The builders nest, scenes into chapters and chapters into a novel,
 * and return plain values that a test can go on to change. Googletest finds the printers by the
 * namespace of their argument, so each stands beside its type.
 */
#pragma once

#include "model/project.h"
#include "publish/compile_model.h"

#include <QStringList>
#include <initializer_list>
#include <ostream>

namespace ink::test {

// A plain-text scene; its stored word count follows the text.
inline Scene plainScene(const QString &text, const QString &title = {})
{
    Scene s;
    s.title = title;
    s.text = text;
    s.words = wordCount(text);
    return s;
}

// A scene whose formatted text is `html`, stamped for `text`.
inline Scene htmlScene(const QString &html, const QString &text = QStringLiteral("x"))
{
    Scene s = plainScene(text);
    s.html = html;
    // The stamp is a hash of the plain text, not of the HTML; a test that changes the text
    // afterwards has to renew it to keep the two matching.
    s.hh = h32(text);
    return s;
}

inline Chapter chapter(const QString &title, std::initializer_list<Scene> scenes)
{
    Chapter c;
    c.title = title;
    c.scenes = scenes;
    return c;
}

inline Chapter partDivider(const QString &title)
{
    Chapter c;
    c.title = title;
    c.kind = QStringLiteral("part");
    return c;
}

inline Project novel(const QString &title, const QString &author,
                     std::initializer_list<Chapter> chapters)
{
    Project p;
    p.title = title;
    p.author = author;
    p.chapters = chapters;
    return p;
}

inline Compile::Para plainPara(const QString &text)
{
    // One unstyled run repeats the whole text, with no alignment, kind or list number.
    return {text, {Compile::Run{text}}, {}, {}, 0};
}

} // namespace ink::test

namespace ink::Compile {

inline void PrintTo(const Block &b, std::ostream *os)
{
    // Indexed by the block's kind, so the order has to follow the enum.
    static const char *names[] = {"part", "chapter", "sceneTitle", "para", "brk"};
    *os << names[int(b.kind)] << "(" << b.n << ", \"" << b.title.toStdString() << "\"";
    if (b.kind == Block::Kind::Para) {
        *os << " text=\"" << b.para.text.toStdString() << "\" kind=" << b.para.kind.toStdString()
            << " n=" << b.para.n << " align=" << b.para.align.toStdString() << " runs=";
        for (const Run &r : b.para.runs)
            *os << "[" << r.t.toStdString() << (r.b ? " b" : "") << (r.i ? " i" : "")
                << (r.u ? " u" : "") << (r.s ? " s" : "") << "]";
    }
    *os << ")";
}

} // namespace ink::Compile

// Qt can be built inside a namespace of its own; these macros place the printer there with
// QString.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
