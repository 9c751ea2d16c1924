#pragma once

#include <QString>

namespace ink {

struct KRModel;

// How the decal line is set on a body kind.
struct KRDecalStyle {
    QString family;  // empty: the system font
    double size;
    bool bold;
    double tracking;
    static constexpr const char *ink = "#dcb65e";

    static KRDecalStyle of(const QString &body);
};

// How a model's badge is lettered and where it stands.
struct KRBadgeStyle {
    enum class Ink { PlateInk, Label, White, Hood };
    enum class Plate { None, Colors, Hood };

    QString text;  // empty: no badge
    double size;
    bool heavy;  // heavy, else bold
    double tracking;
    Ink ink;
    Plate plate;
    bool leading;        // stands at the left, 24 in, instead of the centre
    double bottomMargin;  // below the plate

    static KRBadgeStyle of(const KRModel &model);
};

}  // namespace ink
