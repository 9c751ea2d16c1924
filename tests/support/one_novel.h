#pragma once

#include "model/library.h"

#include <QList>
#include <QString>

namespace ink::test {

// A drafted scene of `title` holding `text`.
inline Scene draftedScene(const QString &title, const QString &text)
{
    Scene scene;
    scene.title = title;
    scene.status = QStringLiteral("drafted");
    scene.text = text;
    return scene;
}

// One novel of one chapter holding `scenes`, open on `view` ("library",
// "write") with the first of them as the writer's last, in the editor or on
// the typewriter, without sounds.
inline Library oneNovel(const QList<Scene> &scenes, const QString &view,
                        const QString &mode = QStringLiteral("editor"))
{
    Project novel;
    novel.title = QStringLiteral("Small");
    Chapter chapter;
    chapter.title = QStringLiteral("Chapter 1");
    chapter.scenes = scenes;
    novel.chapters = {chapter};
    Library library;
    library.projects = {novel};
    library.settings.sound = false;
    library.settings.editorMode = mode;
    UIState &ui = library.settings.ui;
    ui.view = view;
    ui.pid = novel.id;
    ui.sid = scenes.first().id;
    ui.focusId = scenes.first().id;
    return library;
}

} // namespace ink::test
