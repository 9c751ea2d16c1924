#pragma once

#include "model/author_state.h"
#include "model/cat_state.h"
#include "model/human_state.h"
#include "model/json_value.h"

#include <QMap>
#include <QString>
#include <optional>

namespace ink {

// The companion. Each kind keeps its own record, which stays when the user
// switches to another kind.
struct Pet {
    QString kind = QStringLiteral("monster");  // monster, plant, human, author, cat
    QString name = QStringLiteral("Inky");
    qint64 hue = 265;
    QString hat;
    qint64 stage = 0;
    QMap<QString, qint64> xpBy;     // kind -> words fed
    QMap<QString, qint64> stageBy;  // kind -> growth stage
    std::optional<HumanState> human;
    std::optional<AuthorState> author;
    std::optional<CatState> cat;
    JSONValue::Object extra;  // keys this record does not know, written back first

    // Empty when the value is not an object.
    static std::optional<Pet> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const Pet &) const = default;
};

}  // namespace ink
