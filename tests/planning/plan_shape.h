#pragma once

#include "model/project.h"

namespace ink::test {

// A chapter list from a short description: "P1,A:s1 s2,B" gives a divider P1
// (ids starting with P are dividers), chapter A holding scenes s1 and s2, and
// an empty chapter B; ids only, every title empty.
inline QList<Chapter> planChapters(const QString &shape)
{
    QList<Chapter> out;
    if (shape.isEmpty())
        return out;
    for (const QString &entry : shape.split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        Chapter chapter;
        chapter.id = parts[0];
        if (chapter.id.startsWith(QLatin1Char('P')))
            chapter.kind = QStringLiteral("part");
        if (parts.size() > 1) {
            for (const QString &sceneId : parts[1].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                Scene scene;
                scene.id = sceneId;
                chapter.scenes.append(scene);
            }
        }
        out.append(chapter);
    }
    return out;
}

// The same description back, so that whole lists compare in one line.
inline QString planShape(const Project &project)
{
    QStringList entries;
    for (const Chapter &chapter : project.chapters) {
        QStringList scenes;
        for (const Scene &scene : chapter.scenes)
            scenes.append(scene.id);
        entries.append(scenes.isEmpty() ? chapter.id : chapter.id + QLatin1Char(':') + scenes.join(QLatin1Char(' ')));
    }
    return entries.join(QLatin1Char(','));
}

} // namespace ink::test
