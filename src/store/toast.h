#pragma once

#include <QString>
#include <QUuid>

namespace ink {

// The one short message at the bottom of the window. Every toast gets a new
// id, so the same text said twice is shown twice.
struct Toast {
    QUuid id;
    QString text;

    static Toast make(const QString &text) { return {QUuid::createUuid(), text}; }

    bool operator==(const Toast &) const = default;
};

} // namespace ink
