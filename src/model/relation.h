#pragma once

#include "model/json_value.h"
#include "model/text_helpers.h"

#include <QList>
#include <QString>
#include <optional>

namespace ink {

// A relation between two characters of a novel.
struct Relation {
    // One row of the relation-type table: how the relation reads from a to b
    // and from b to a, and its group.
    struct Type {
        QString key;
        QString aToB;
        QString bToA;
        QString group;
    };
    static const QList<Type> &types();
    // A group of types with the label the type menu heads it with.
    struct Group {
        QString key;
        QString label;
    };
    static const QList<Group> &groups(); // in menu order

    QString id = uid();
    QString a; // character ids
    QString b;
    QString type = QStringLiteral("other"); // a key of types(), kept as read
    QString note;
    JSONValue::Object extra;

    // The row of the type; "other" for an empty or unknown type.
    const Type &info() const;

    static std::optional<Relation> fromJSON(const JSONValue &value);
    JSONValue toJSON() const;

    bool operator==(const Relation &) const = default;
};

} // namespace ink
