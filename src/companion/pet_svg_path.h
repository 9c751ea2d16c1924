#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>

namespace ink {

// A path as read from SVG path data, element by element: unlike QPainterPath
// it keeps zero-length segments, repeated moves and quadratic curves as written.
struct PetPath {
    enum class Kind { Move, Line, Quad, Cubic, Close };
    struct Element {
        Kind kind = Kind::Move;
        QPointF c1, c2; // control points: c1 for a quadratic, both for a cubic
        QPointF to;     // the end point (for Close, the subpath start)
        bool operator==(const Element &) const = default;
    };
    QList<Element> elements;

    QPainterPath toPainterPath() const;
    bool operator==(const PetPath &) const = default;
};

// The drawings' SVG path data reader: tolerant (every text gives a path, text it
// cannot read gives a partial or empty one) and cached by text, since the same
// texts are read again on every frame. Safe from any thread.
class PetSVGPath
{
public:
    PetSVGPath() = delete;

    static PetPath parse(const QString &text);
    static QPainterPath painterPath(const QString &text);

    // The cache, for tests.
    static qsizetype cacheSize();
    static void clearCache();

    // Above this many entries the cache is emptied before the next insertion.
    static constexpr qsizetype cacheLimit = 4000;
};

} // namespace ink
