#pragma once

#include "model/project.h"
#include "model/settings.h"
#include "model/w_scope.h"

#include <QList>
#include <QString>
#include <optional>

namespace ink {

// One segment of a segmented control: the value it picks, its text, whether
// it can be picked and its tooltip (the label when none).
struct WSegItem
{
    QString id;
    QString label;
    bool enabled = true;
    std::optional<QString> help;
    bool operator==(const WSegItem &) const = default;
};

// What the write bar shows for a page width, a layout and the settings: which
// controls, the scope choices and the word-count line. Rebuilt on every change.
struct WriteBarModel
{
    struct Inputs
    {
        const Project &project;
        const std::optional<WScope> &scope;
        bool compact = false;
        qreal width = 0;
        const Settings &settings;
        std::optional<qint64> sessionStart; // the novel's words when the session began
    };

    // One run of the count line; the strong ones are the numbers, bold in ink.
    struct CountRun
    {
        QString text;
        bool strong = false;
        bool operator==(const CountRun &) const = default;
    };

    bool narrow = false;   // below 640: the row drops the breadcrumb
    bool labelled = false; // from 760: the segmented scope picker and the word "Focus"
    bool wide = false;     // from 900: the count line and the text-size buttons
    bool typewriter = false;

    bool scopePicker = false;
    bool scopeAsMenu = false;
    bool breadcrumb = false;
    bool countLine = false;
    bool textSize = false;

    QString crumb;
    QList<WSegItem> scopeItems;
    std::optional<QString> scopeId; // the id of the shown scope's mode
    QString scopeFace;              // the menu's face
    QList<CountRun> count;

    bool operator==(const WriteBarModel &) const = default;

    static WriteBarModel make(const Inputs &in);

    static QList<WSegItem> scopeItemsFor(const Project &project, const std::optional<QString> &sid);
    static QString idOf(WScope::Mode mode);
    // None for an id that names no mode.
    static std::optional<WScope::Mode> modeOf(const QString &id);
    static QList<CountRun> countRuns(const Project &project, const std::optional<WScope> &scope,
                                     const std::optional<QString> &sid, std::optional<qint64> sessionStart);
    static QString plain(const QList<CountRun> &runs);

    static constexpr qreal narrowBelow = 640;
    static constexpr qreal labelledFrom = 760;
    static constexpr qreal wideFrom = 900;
};

} // namespace ink
