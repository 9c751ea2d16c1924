#pragma once

#include "companion/achievements.h"
#include "model/settings.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace ink {

// The prize catalogue: what each achievement awards and what a writer owns.
class Prizes
{
public:
    Prizes() = delete;

    struct Row {
        QString id, name;
    };

    static const QList<Row> &papers();
    static const QList<Row> &machines();
    static const QList<Row> &hats();
    // Kind to the ids everyone owns; "hat" holds the empty id, no accessory.
    static const QMap<QString, QStringList> &free();

    // The display name; an id no row has is its own name.
    static QString name(const QString &kind, const QString &id);
    static std::optional<Achievement> achievement(const QString &kind, const QString &id);
    static bool owned(const QString &kind, const QString &id, const Settings &settings);
};

} // namespace ink
