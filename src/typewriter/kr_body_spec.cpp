/*
 * Starts every kind from one fallback set of measurements, then overwrites what differs for a kind
 * it recognises. An unmatched kind therefore ends up with usable numbers and no hood.
 */
#include "typewriter/kr_body_spec.h"

#include <algorithm>

namespace ink {

BodySpec::BodySpec(const QString &kind)
    : maxWidth(980), top(30), bottom(52), padTop(30), padBottom(22), tilt(16), basketY(-44), basketWidth(260),
      basketHeight(130), pinstripes(false), keyScale(1), electric(false)
{
    // Covers just the values that each named kind states. The basket fields, padBottom,
    // pinstripes, keyScale and electric keep their initialiser values unless a branch changes them
    // after this call.
    const auto set = [this](double maxW, double t, double b, double pt, double tl, std::optional<HoodSpec> h) {
        maxWidth = maxW;
        top = t;
        bottom = b;
        padTop = pt;
        tilt = tl;
        hood = h;
    };
    if (kind == QLatin1String("upright")) {
        set(980, 12, 26, 30, 10, std::nullopt);
        basketY = -78;
        basketWidth = 380;
        basketHeight = 190;
        pinstripes = true;
    } else if (kind == QLatin1String("compact")) {
        set(720, 18, 30, 24, 16, std::nullopt);
        // The other measurements of this row are not scaled by keyScale here.
        keyScale = 0.86;
    } else if (kind == QLatin1String("portable")) {
        set(860, 30, 52, 30, 16, HoodSpec{-24, 0.34, 44, 40, 8});
        basketWidth = 220;
        basketHeight = 110;
    } else if (kind == QLatin1String("flat")) {
        set(980, 22, 30, 18, 26, HoodSpec{-14, 0.72, 26, 14, 4});
        padBottom = 16;
        keyScale = 0.92;
    } else if (kind == QLatin1String("hood")) {
        set(980, 46, 62, 34, 16, HoodSpec{-46, 0.64, 84, 80, 14});
    } else if (kind == QLatin1String("boxy")) {
        set(980, 8, 18, 30, 16, HoodSpec{-30, 0.62, 56, 6, 2});
    } else if (kind == QLatin1String("plastic")) {
        set(980, 54, 64, 34, 16, HoodSpec{-36, 0.76, 64, 34, 10});
    } else if (kind == QLatin1String("electric")) {
        set(1000, 20, 30, 28, 8, HoodSpec{-58, 0.94, 96, 26, 6});
        electric = true;
    } else if (kind == QLatin1String("electronic")) {
        set(1000, 10, 18, 28, 8, HoodSpec{-42, 0.96, 72, 10, 4});
        electric = true;
    }
}

double BodySpec::bodyWidth(double offered) const
{
    // An offer of 1000 gives 980 for an ordinary body and 984 for an electric one. An offer of 10
    // would come to -10, so it gives 0.
    return std::max(0.0, std::min(offered - (electric ? 16 : 20), maxWidth));
}

}  // namespace ink
