/*
 * Chooses how a machine's decal and badge are set, from its body kind and, for two machines, its
 * id. Both functions are plain lookups that hold no state. The badge's tracking, ink and plate are
 * each settled by a separate chain in which the first match wins.
 */
#include "typewriter/kr_lettering.h"

#include "typewriter/kr_model.h"

namespace ink {

KRDecalStyle KRDecalStyle::of(const QString &body)
{
    if (body == QLatin1String("upright"))
        return {QStringLiteral("Pacifico"), 22, false, 0};
    if (body == QLatin1String("compact") || body == QLatin1String("portable"))
        return {QStringLiteral("Cinzel"), 12, true, 4.2};
    return {QString(), 14, false, 0};
}

KRBadgeStyle KRBadgeStyle::of(const KRModel &model)
{
    const QString &body = model.body;
    // Two machines carry their maker's own lower-case lettering.
    const bool ownCase = model.id == QLatin1String("lettera22") || model.id == QLatin1String("valentine");
    const bool flat = body == QLatin1String("flat");
    const bool electric = body == QLatin1String("electric") || body == QLatin1String("electronic");
    // A model without a badge yields empty text, yet the other fields are still filled in.
    const QString text = model.badge.value_or(QString());

    KRBadgeStyle style;
    style.text = ownCase ? text : text.toUpper();
    style.size = flat ? 11 : 12;
    style.heavy = ownCase;
    // Tested before the body because both of these machines also match a body rule. "lettera22" is
    // flat: it gets 0.48 here, not 1.32, but keeps the flat size 11 and margin 5.
    if (ownCase)
        style.tracking = 0.48;
    else if (flat)
        style.tracking = 1.32;
    else if (body == QLatin1String("hood"))
        style.tracking = 2.64;
    else if (electric)
        style.tracking = 2.16;
    else
        style.tracking = 3.6;
    if (body == QLatin1String("plastic"))
        style.ink = Ink::White;
    else if (flat)
        style.ink = Ink::Label;
    else if (body == QLatin1String("hood"))
        style.ink = Ink::Hood;
    else
        style.ink = Ink::PlateInk;
    if (flat || body == QLatin1String("plastic"))
        style.plate = Plate::None;
    else if (body == QLatin1String("hood"))
        style.plate = Plate::Hood;
    else
        style.plate = Plate::Colors;
    style.leading = electric;
    style.bottomMargin = flat ? 5 : 9;
    return style;
}

}  // namespace ink
