#pragma once

// The library every page benchmark starts from: one empty novel, opened on
// the page measured.

#include "store/store.h"

#include <cstdio>

namespace ink::bench {

// False, said under `bench`, when the novel could not be opened.
inline bool openNewNovel(Store &store, const QString &title, AppView page, const char *bench)
{
    Project novel;
    novel.title = title;
    store.addProject(novel);
    store.open(novel, page);
    if (store.currentProject())
        return true;
    std::printf("%s: the novel could not be opened\n", bench);
    return false;
}

// Opens a novel of one chapter holding `scene` on the page measured.
inline void openSceneNovel(Store &store, const Scene &scene, AppView page)
{
    Chapter chapter;
    chapter.scenes = {scene};
    Project novel;
    novel.chapters = {chapter};
    store.addProject(novel);
    store.open(novel, page);
}

} // namespace ink::bench
