#pragma once

#include <QMap>
#include <QRectF>
#include <QString>

namespace ink {

// Where the drawn keys and the return lever are, by name ("Q", " ",
// "Shift", "Shift2", "lever"), in the stage's own coordinates (its top-left
// corner is the origin), so that the virtual hands can reach for them.
struct KRFramesKey {
    using Value = QMap<QString, QRectF>;

    // What one piece reports: its frame under its name, or nothing when it
    // is not reporting.
    static Value report(const QString &name, const QRectF &frame, bool enabled);
    // Adds the reports of a piece combined later: its frames win.
    static void reduce(Value &value, const Value &next);
};

}  // namespace ink
