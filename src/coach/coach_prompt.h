#pragma once

#include "model/project.h"

#include <QList>
#include <QString>
#include <optional>

namespace ink {

// What the coach sends about a novel and how it reads an outline back. Pure
// functions over values; every length counts UTF-16 units and no cut splits a
// user-perceived character.
namespace CoachPrompt {

// One ready-made question, shown as a chip.
struct Ask {
    QString id;
    QString label;
    std::optional<QString> question; // none for "outline", whose task is built in prompt()
};

// The nine asks in chip order. The id "custom" (a typed question) has no row.
const QList<Ask> &asks();
// The label of the first ask with the id; empty when none has it.
QString labelOf(const QString &askId);

struct OutlineScene {
    QString title;
    QString synopsis;
    bool operator==(const OutlineScene &) const = default;
};

// A chapter of an outline the model wrote.
struct OutlineChapter {
    QString title;
    QList<OutlineScene> scenes;
    bool operator==(const OutlineChapter &) const = default;
};

constexpr qsizetype contextLimit = 24000;
constexpr qsizetype requestLimit = 200000;
constexpr qsizetype outlineChapterLimit = 40;

// The whole prompt for an ask id (or "custom" with the typed question).
QString prompt(const QString &ask, const std::optional<QString> &custom, const Project &project,
               const std::optional<QString> &sceneID);
// A plain-text digest of the novel, at most contextLimit units. The current
// scene, when asked for, is kept whole and the entries before it give way.
QString storyContext(const Project &project, const std::optional<QString> &sceneID, bool includeScene);

// The longest prefix (suffix) of whole characters at most n units long.
QString jsSlice(const QString &text, qsizetype n);
QString jsSliceEnd(const QString &text, qsizetype n);

// The chapters of the JSON object between the reply's first "{" and last "}";
// none when there is no readable {"chapters": [...]} there.
std::optional<QList<OutlineChapter>> parseOutline(const QString &reply);

} // namespace CoachPrompt

} // namespace ink
