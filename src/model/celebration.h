/*
 * A plain value record that carries the texts, numbers and people of one celebration.
 */
#pragma once

#include "model/person.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace ink {

// One celebration sheet waiting to be shown.
struct Celebration {
    // Each new record gets its own id, so two sheets with the same texts still compare unequal,
    // while a copy equals its source.
    QUuid id = QUuid::createUuid();
    QString kind;
    QString title;
    QString message;
    QString detail;
    QString eyebrow;
    std::optional<qint64> stage;
    qint64 tier = 0;
    qint64 books = 0;
    QString button;
    qint64 confetti = 0;
    QList<Person> people;

    bool operator==(const Celebration &) const = default;
};

} // namespace ink
