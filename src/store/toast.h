#pragma once

#include <QString>
#include <QUuid>

namespace ink {

// The one short message at the bottom of the window. Every toast gets a new
// id, so the same text said twice is shown twice. One the writer must see
// stays until they close it, and may name a file they can be shown.
struct Toast {
    QUuid id;
    QString text;
    bool stays = false;
    QString file; // none when it names no file

    static Toast make(const QString &text) { return {QUuid::createUuid(), text, false, {}}; }

    bool operator==(const Toast &) const = default;
};

} // namespace ink
