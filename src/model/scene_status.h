#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace ink {

// How far a scene has come. Scenes store the raw text, so a status written by
// another edition survives a read and a write even when it is none of these.
enum class SceneStatus { Idea, Outlined, Drafted, Revised, Final };

// The raw value, which is also the status's identifier ("idea", "outlined", ...).
QString rawValue(SceneStatus status);
// The status whose raw value equals the text exactly, or nothing.
std::optional<SceneStatus> sceneStatusFrom(const QString &text);
// Every status, in order.
const QList<SceneStatus> &allSceneStatuses();

} // namespace ink
