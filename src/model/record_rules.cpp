/*
 * Both readers ask for a blank default, so a missing value and a blank one take the same path to a
 * generated replacement.
 */
#include "model/record_rules.h"

#include "model/text_helpers.h"
#include "platform/clock.h"

namespace ink {

QString readId(const ObjectReader &r)
{
    const QString id = r.str(QStringLiteral("id"), QString());
    return id.isEmpty() ? uid() : id;
}

qint64 readTime(const ObjectReader &r, const QString &key)
{
    const qint64 time = r.integer(key, 0);
    return time == 0 ? Clock::nowMs() : time;
}

} // namespace ink
