#pragma once

#include "model/project.h"

#include <QString>
#include <QStringList>

namespace ink::test {

// Small novels written as text, so a test shows its manuscript at a glance:
// "A(a1 a2) |P1 B(b1) C()" is chapter A holding scenes a1 and a2, then part
// divider P1, then chapters B and C. The ids are the names.
inline Project novel(const QString &shape)
{
    Project p;
    QString word;
    bool inChapter = false;
    auto flush = [&] {
        if (word.isEmpty())
            return;
        if (inChapter) {
            Scene s;
            s.id = word;
            s.title = word;
            p.chapters.last().scenes.append(s);
        } else {
            Chapter c;
            c.id = word.startsWith(QLatin1Char('|')) ? word.mid(1) : word;
            if (word.startsWith(QLatin1Char('|')))
                c.kind = QStringLiteral("part");
            p.chapters.append(c);
        }
        word.clear();
    };
    for (QChar ch : shape) {
        if (ch == QLatin1Char('(')) {
            flush();
            inChapter = true;
        } else if (ch == QLatin1Char(')')) {
            flush();
            inChapter = false;
        } else if (ch == QLatin1Char(' ')) {
            flush();
        } else {
            word += ch;
        }
    }
    flush();
    return p;
}

// The novel written back in the same form.
inline QString shapeOf(const Project &p)
{
    QStringList out;
    for (const Chapter &c : p.chapters) {
        if (c.isPart()) {
            out << QLatin1Char('|') + c.id;
            continue;
        }
        QStringList ids;
        for (const Scene &s : c.scenes)
            ids << s.id;
        out << c.id + QLatin1Char('(') + ids.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out.join(QLatin1Char(' '));
}

// Gives the scene its text and the word count that goes with it.
inline void setText(Project &p, const QString &sceneId, const QString &text)
{
    for (Chapter &c : p.chapters)
        for (Scene &s : c.scenes)
            if (s.id == sceneId) {
                s.text = text;
                s.words = wordCount(text);
            }
}

} // namespace ink::test
