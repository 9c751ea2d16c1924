#pragma once

#include "model/project.h"

#include <QList>
#include <QString>

namespace ink {

// What new novels are made of: the structure templates a writer starts from,
// the one factory of new novels, and the example novel of a fresh library.
// Nothing here touches the Store; the caller adds what it gets.
namespace Examples {

// An outline a new novel starts from.
struct Template {
    struct SceneOutline {
        QString title;
        QString synopsis; // empty for none
    };
    struct ChapterOutline {
        QString title;
        QList<SceneOutline> scenes;
    };

    QString id; // stable key, stored as the chosen template
    QString name;
    QList<ChapterOutline> chapters;

    qsizetype sceneCount() const;
};

// The four templates in the order the new-novel sheet lists them; the first,
// "blank", is the fallback for an unknown id.
const QList<Template> &templates();
// The template with exactly this id (case-sensitive), else the first one.
const Template &templateFor(const QString &id);

// A new novel, not yet in the library: the template's chapters and scenes,
// all ideas with no words, with fresh identifiers. Title and author are used
// as given, except that an empty title becomes "Untitled Novel".
Project newProject(const QString &title, const QString &templateId, const QString &author);

// The example novel: a cast with dossiers and relations, tagged ideas, one
// written scene and two weeks of logged words, marked as the example. Its
// texts are fixed; identifiers, times and day keys come from the moment of
// the call.
Project makeExample();

} // namespace Examples

} // namespace ink
