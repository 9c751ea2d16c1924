/*
 * A report holds at most one entry, so combining pieces costs one insert for each name a later
 * piece reports.
 */
#include "typewriter/kr_frames_key.h"

namespace ink {

KRFramesKey::Value KRFramesKey::report(const QString &name, const QRectF &frame, bool enabled)
{
    if (!enabled)
        return {};
    return {{name, frame}};
}

void KRFramesKey::reduce(Value &value, const Value &next)
{
    for (auto it = next.constBegin(); it != next.constEnd(); ++it)
        value.insert(it.key(), it.value());
}

}  // namespace ink
