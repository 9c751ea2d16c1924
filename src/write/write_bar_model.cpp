/*
 * Works out, as a plain value, what the write bar shows for a given project, scope, width and
 * settings. `make` sets the width flags first because the visibility flags are derived from them,
 * then fills in the breadcrumb, scope choices and count line through the static helpers. The code
 * here keeps nothing between calls.
 */
#include "write/write_bar_model.h"

#include "model/text_helpers.h"

namespace ink {

WriteBarModel WriteBarModel::make(const Inputs &in)
{
    WriteBarModel m;
    const std::optional<QString> &sid = in.settings.ui.sid;
    // At a width of 800 the bar is labelled but neither narrow nor wide: breadcrumb and segmented
    // picker, no count line.
    m.narrow = in.width < narrowBelow;
    m.labelled = in.width >= labelledFrom;
    m.wide = in.width >= wideFrom;
    m.typewriter = in.settings.editorMode == QLatin1String("typewriter");
    m.scopePicker = !m.typewriter && !in.compact;
    // Depends on the width alone, so it can be true while `scopePicker` is false; it matters only
    // when the picker is shown.
    m.scopeAsMenu = !m.labelled;
    m.breadcrumb = !m.narrow;
    m.countLine = m.wide && !in.compact;
    m.textSize = !m.typewriter && m.wide && !in.compact;
    m.crumb = wCrumb(in.project, sid);
    m.scopeItems = scopeItemsFor(in.project, sid);
    if (in.scope)
        m.scopeId = idOf(in.scope->mode);
    // The face stays "Book" without a scope, and also when the scope's id is not among the
    // choices.
    m.scopeFace = QStringLiteral("Book");
    for (const WSegItem &item : m.scopeItems) {
        if (item.id == m.scopeId) {
            m.scopeFace = item.label;
            break;
        }
    }
    m.count = countRuns(in.project, in.scope, sid, in.sessionStart);
    return m;
}

QList<WSegItem> WriteBarModel::scopeItemsFor(const Project &project, const std::optional<QString> &sid)
{
    const std::optional<Scene> scene = project.scene(sid);
    // Without a selected scene, Scene and Chapter are listed but disabled, Part is left out and
    // Book can still be picked.
    const bool selected = scene.has_value();
    bool underPart = false;
    if (scene) {
        if (const auto chapter = project.chapterOf(scene->id))
            underPart = project.partOf(chapter->id).has_value();
    }
    QList<WSegItem> items = {
        {QStringLiteral("scene"), QStringLiteral("Scene"), selected, QStringLiteral("Just this scene")},
        {QStringLiteral("chapter"), QStringLiteral("Chapter"), selected,
         QStringLiteral("The whole chapter as one continuous page")},
    };
    if (underPart)
        items.append({QStringLiteral("part"), QStringLiteral("Part"), true,
                      QStringLiteral("The whole part as one continuous page")});
    items.append({QStringLiteral("book"), QStringLiteral("Book"), true,
                  QStringLiteral("The whole book as one continuous page")});
    return items;
}

QString WriteBarModel::idOf(WScope::Mode mode)
{
    switch (mode) {
    case WScope::Mode::Book: return QStringLiteral("book");
    case WScope::Mode::Part: return QStringLiteral("part");
    case WScope::Mode::Chapter: return QStringLiteral("chapter");
    case WScope::Mode::Scene: return QStringLiteral("scene");
    }
    return {};
}

std::optional<WScope::Mode> WriteBarModel::modeOf(const QString &id)
{
    // Searching through `idOf` keeps the two mappings inverse. A new mode must be added to this
    // list as well as to that switch.
    for (WScope::Mode mode : {WScope::Mode::Book, WScope::Mode::Part, WScope::Mode::Chapter, WScope::Mode::Scene})
        if (idOf(mode) == id)
            return mode;
    return std::nullopt;
}

QList<WriteBarModel::CountRun> WriteBarModel::countRuns(const Project &project, const std::optional<WScope> &scope,
                                                        const std::optional<QString> &sid,
                                                        std::optional<qint64> sessionStart)
{
    const std::optional<Scene> scene = project.scene(sid);
    QList<CountRun> runs = {{fmt(scene ? scene->words : 0), true}, {QStringLiteral(" scene"), false}};
    // In scene scope a second number would only repeat the scene's own count.
    if (scope && scope->mode != WScope::Mode::Scene) {
        runs.append({QStringLiteral(" \u00B7 "), false});
        runs.append({fmt(wWords(project, scope->target)), true});
        runs.append({QLatin1Char(' ') + idOf(scope->mode), false});
    }
    // From 1000 words at the start to 1200 now reads "+200"; no session start reads "+0". A
    // negative delta gets no sign here, only what `fmt` writes.
    const qint64 delta = sessionStart ? project.totalWords() - *sessionStart : 0;
    runs.append({QStringLiteral(" \u00B7 session ") + (delta >= 0 ? QStringLiteral("+") : QString()) + fmt(delta),
                 false});
    return runs;
}

QString WriteBarModel::plain(const QList<CountRun> &runs)
{
    QString out;
    for (const CountRun &run : runs)
        out += run.text;
    return out;
}

} // namespace ink
