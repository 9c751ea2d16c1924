/*
 * Derives the pieces to draw from a model and two flags, and the spool ink from a ribbon id,
 * keeping no state between calls.
 */
#include "typewriter/kr_body_pieces.h"

#include "typewriter/kr_body_spec.h"
#include "typewriter/kr_model.h"

namespace ink {

KRBodyPieces KRBodyPieces::of(const KRModel &model, bool keys, bool narrow)
{
    const BodySpec body(model.body);
    const bool bar = model.mech == QLatin1String("bar");
    const bool badge = model.badge && !model.badge->isEmpty();
    KRBodyPieces pieces;
    pieces.pinstripes = body.pinstripes;
    pieces.chrome = model.trim;
    pieces.windows = model.windows;
    pieces.spools = !model.electric && !narrow;
    pieces.bell = bar;
    // A bar machine on a narrow stage, or with some other body, loses the basket but keeps its
    // bell.
    pieces.basket = bar && !narrow &&
                    (model.body == QLatin1String("upright") || model.body == QLatin1String("compact") ||
                     model.body == QLatin1String("portable"));
    pieces.hood = body.hood.has_value();
    pieces.display = pieces.hood && model.body == QLatin1String("electronic");
    pieces.decal = model.decal.has_value();
    // The hood takes the badge when there is one, else the casing does, so both flags are never
    // set together; a missing or empty badge sets neither.
    pieces.badgeOnHood = badge && pieces.hood;
    pieces.badgeOnCasing = badge && !pieces.hood;
    pieces.keyboard = keys;
    return pieces;
}

QString krRibbonInk(const QString &ribbon)
{
    if (ribbon == QLatin1String("red"))
        return QStringLiteral("#a51f2a");
    if (ribbon == QLatin1String("blue"))
        return QStringLiteral("#1d3a8c");
    return QStringLiteral("#1c1c22");
}

}  // namespace ink
