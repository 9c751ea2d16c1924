#include "model/counter_settings.h"

namespace ink {

QMap<QString, qint64> CounterSettings::defaultGoals()
{
    return {{QStringLiteral("session"), 500},
            {QStringLiteral("scene"), 1500},
            {QStringLiteral("chapter"), 4000}};
}

}  // namespace ink
