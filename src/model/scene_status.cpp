/*
 * Maps scene statuses to their stored texts and back. The switch in rawValue() is the one place
 * that holds the texts; sceneStatusFrom() tries each entry of allSceneStatuses() against it, so a
 * new status needs both a case and a list entry to be readable.
 */
#include "model/scene_status.h"

namespace ink {

QString rawValue(SceneStatus status)
{
    switch (status) {
    case SceneStatus::Idea: return QStringLiteral("idea");
    case SceneStatus::Outlined: return QStringLiteral("outlined");
    case SceneStatus::Drafted: return QStringLiteral("drafted");
    case SceneStatus::Revised: return QStringLiteral("revised");
    case SceneStatus::Final: return QStringLiteral("final");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("idea");
}

std::optional<SceneStatus> sceneStatusFrom(const QString &text)
{
    for (const SceneStatus status : allSceneStatuses()) {
        if (rawValue(status) == text)
            return status;
    }
    return std::nullopt;
}

const QList<SceneStatus> &allSceneStatuses()
{
    static const QList<SceneStatus> all{SceneStatus::Idea, SceneStatus::Outlined, SceneStatus::Drafted,
                                        SceneStatus::Revised, SceneStatus::Final};
    return all;
}

} // namespace ink
