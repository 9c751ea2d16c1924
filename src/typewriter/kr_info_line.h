#pragma once

#include <QString>

#include "model/project.h"

namespace ink {

// The caption over the typewriter: which scene is typed into and where it
// stands in the manuscript. The scene's title is set in bold.
struct KRInfoLine {
    QString text;
    qsizetype titleFrom = 0;
    qsizetype titleLength = 0;

    static KRInfoLine of(const Project &project, const Scene &scene);
};

// The two heading lines printed at the top of a fresh sheet.
struct KRSheetHeading {
    QString chapter;  // "CHAPTER 3 · THE FLOOD"
    QString scene;    // the scene's title in capitals

    static KRSheetHeading of(const Project &project, const Scene &scene);
};

}  // namespace ink
