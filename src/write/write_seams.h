#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "model/project.h"
#include "model/w_scope.h"

class QWidget;

namespace ink {

class Store;
struct Settings;

// The views of other parts of the application that the writing screen hosts.
// Each is reached through this one place so that it can be filled in where it
// is built; until then each gives the least the screen needs (mostly an empty
// area of the right size).
namespace WriteSeams {

// The binder panel of a novel; `onPick` runs after the writer picks a row.
QWidget *binder(Store &store, const Project &project, std::function<void()> onPick);
// The scene card panel; `onClose` replaces turning the inspector setting off.
QWidget *inspector(Store &store, const Project &project, std::function<void()> onClose);
// The manuscript page of a scope: one scene editor per scene.
QWidget *manuscript(Store &store, const Project &project, const WScope &scope);
// Typewriter mode's surface, typing into one scene.
QWidget *typewriterSurface(Store &store, const QString &sceneId);
// The companion and word-counter dock floating over the page.
QWidget *counterDock(Store &store, bool compact);
// The goal confetti running from `start`.
QWidget *confetti(const QDateTime &start, const QList<QColor> &colors);
// The sensory typing effects, drawn over the page, never taking a click.
QWidget *sensoryOverlay(Store &store);

// The three sheets of the bars, over the window of `over`; each closes by
// calling `closed`.
QWidget *wordCounterSheet(Store &store, QWidget *over, std::function<void()> closed);
QWidget *sensoryModeSheet(Store &store, QWidget *over, std::function<void()> closed);
QWidget *typewriterModelSheet(Store &store, QWidget *over, std::function<void()> closed);

// Takes a hosted view off the screen. It may be running the click that
// replaced it, so it goes once that is done.
void discard(QPointer<QWidget> &view);

// After typewriter scrolling was switched: the editor active last puts its
// caret line where the new setting wants it, `delayMs` later.
void placeCaretAfterScrollingChange(int delayMs);

} // namespace WriteSeams

} // namespace ink
