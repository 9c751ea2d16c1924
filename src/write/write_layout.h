#pragma once

#include "model/project.h"

#include <QString>

namespace ink {

// Where the writing screen puts the binder, the page and the inspector for a
// window width. The page always keeps at least leastPageWidth beside a docked
// inspector; in a narrow (compact) window the two columns become panels laid
// over the page on request.
struct WriteLayout
{
    enum class Inspector { none, docked, floating };
    enum class Panel { none, binder, inspector };

    struct Inputs
    {
        qreal width = 0;
        bool zen = false;
        bool binder = true;         // the writer wants the binder column
        bool inspector = false;     // the writer wants the inspector column
        bool overlayBinder = false; // panels asked for in a compact window
        bool overlayInspector = false;
    };

    bool compact = false;
    bool binderColumn = false;
    Inspector inspector = Inspector::none;
    qreal pageWidth = 0;
    Panel panel = Panel::none;

    static constexpr qreal binderWidth = 256;
    static constexpr qreal inspectorWidth = 290;
    static constexpr qreal rule = 1;
    static constexpr qreal leastPageWidth = 440;
    static constexpr qreal compactLimit = 720;
    static constexpr qreal binderPanelWidth = 290;
    static constexpr qreal inspectorPanelWidth = 300;

    // A window at most 720 wide is compact; 720 itself is.
    static bool isCompact(qreal width) { return width <= compactLimit; }
    static WriteLayout decide(const Inputs &in);

    bool operator==(const WriteLayout &) const = default;
};

// A fingerprint of the novel's shape: its id, then per entry of the chapter
// list its id and its scene ids ("p1c1:s1,s2|c2:"). Titles and texts do not
// enter it, so typing never changes it. Empty without a novel.
QString writeStructureKey(const Project *project);

} // namespace ink
