#pragma once

#include <QString>
#include <optional>

namespace ink {

// The ribbon hood standing over the casing, placed from the casing's top edge.
struct HoodSpec {
    double y;  // negative is up
    double widthFactor;  // of the body width
    double height;
    double topRadius;
    double bottomRadius;
};

// The geometry of one body kind of drawn typewriter, in points.
struct BodySpec {
    double maxWidth;
    double top;  // corner radii of the casing
    double bottom;
    double padTop;
    double padBottom;  // below a shown keyboard
    double tilt;       // degrees about the top edge
    std::optional<HoodSpec> hood;
    double basketY;  // negative is up
    double basketWidth;
    double basketHeight;
    bool pinstripes;
    double keyScale;
    bool electric;  // a narrower side inset

    // The row of the kind; any kind not known, the empty one among them, gets the last row.
    explicit BodySpec(const QString &kind);

    // The casing's width for an offered width, never below 0.
    double bodyWidth(double offered) const;
};

}  // namespace ink
