#pragma once

#include <QString>

namespace ink {

struct KRModel;

// Which pieces a drawn typewriter shows, from its model, whether the keyboard
// is shown and whether the stage is narrow.
struct KRBodyPieces {
    bool pinstripes = false;
    bool chrome = false;
    bool windows = false;
    bool spools = false;
    bool bell = false;
    bool basket = false;
    bool hood = false;
    bool display = false;
    bool decal = false;
    bool badgeOnHood = false;
    bool badgeOnCasing = false;
    bool keyboard = false;

    static KRBodyPieces of(const KRModel &model, bool keys, bool narrow);

    bool operator==(const KRBodyPieces &) const = default;
};

// The ribbon ink of the spools for a ribbon id: red, blue, else black.
QString krRibbonInk(const QString &ribbon);

}  // namespace ink
