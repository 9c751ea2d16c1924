#pragma once

#include "model/json_value.h"
#include "model/text_helpers.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace ink {

// A member of a novel's cast. The profile entries are stored as members of the
// character's own object, beside "id" and "name".
struct StoryCharacter {
    // One profile field. The cast page lays out size classes 0 and 1 together
    // and class 2 apart.
    struct Field {
        QString key;
        QString label;
        int sizeClass;
    };
    static const QList<Field> &fields();
    // The roles the dossier offers, in menu order; a stored role may be any text.
    static const QStringList &roles();

    QString id = uid();
    QString name;
    QString role = QStringLiteral("Supporting");
    QMap<QString, QString> info; // profile field key -> text
    std::optional<QString> photo; // JPEG data URL
    JSONValue::Object extra;

    static std::optional<StoryCharacter> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const StoryCharacter &) const = default;
};

} // namespace ink
