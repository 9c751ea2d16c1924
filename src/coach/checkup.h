#pragma once

#include "model/project.h"
#include "store/app_view.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace ink {

// A story check-up worked out on the machine: what the novel still lacks and
// which stage of the book the writer has reached.
namespace Checkup {

// Where a check-up row's button leads.
struct Action {
    enum class Kind { go, character, map };
    Kind kind = Kind::go;
    AppView page = AppView::desk; // for go
    QString characterId;          // for character

    static Action goTo(AppView page) { return {Kind::go, page, {}}; }
    static Action character(const QString &id) { return {Kind::character, AppView::chars, id}; }
    static Action map() { return {Kind::map, AppView::chars, {}}; }
    bool operator==(const Action &) const = default;
};

struct Item {
    QUuid id; // fresh for every item of every run
    bool ok = false;
    QString title;
    QString tip;
    Action action;
    QString actionLabel;
};

struct Act {
    QString title;
    QString advice;
    QString guide; // a CoachData guide key
};

struct Result {
    QList<Item> checks;
    Act act;
    double pct = 0; // words written over the goal, not capped
};

Result run(const Project &project);

} // namespace Checkup

} // namespace ink
