/*
 * Computes the writing screen's arrangement and a text key for the novel's structure, both purely
 * from their arguments, so equal input gives equal results that callers can compare.
 */
#include "write/write_layout.h"

#include <QStringList>

namespace ink {

WriteLayout WriteLayout::decide(const Inputs &in)
{
    WriteLayout out;
    out.compact = isCompact(in.width);
    out.pageWidth = in.width;
    if (in.zen)
        return out;
    if (out.compact) {
        // If both panels are asked for, the binder wins.
        if (in.overlayBinder)
            out.panel = Panel::binder;
        else if (in.overlayInspector)
            out.panel = Panel::inspector;
        return out;
    }
    qreal available = in.width;
    if (in.binder) {
        out.binderColumn = true;
        available -= binderWidth + rule;
    }
    out.pageWidth = available;
    if (!in.inspector)
        return out;
    // With the binder, a width of 1000 leaves 743, and 743 - 291 = 452 is enough to dock. A width
    // of 980 leaves 723, and 432 is under 440: the inspector floats and the page keeps all 723.
    if (available - (inspectorWidth + rule) >= leastPageWidth) {
        out.inspector = Inspector::docked;
        out.pageWidth = available - (inspectorWidth + rule);
    } else {
        out.inspector = Inspector::floating;
    }
    return out;
}

QString writeStructureKey(const Project *project)
{
    if (!project)
        return {};
    QStringList entries;
    for (const Chapter &c : project->chapters) {
        QStringList scenes;
        for (const Scene &s : c.scenes)
            scenes << s.id;
        entries << c.id + QLatin1Char(':') + scenes.join(QLatin1Char(','));
    }
    return project->id + entries.join(QLatin1Char('|'));
}

} // namespace ink
