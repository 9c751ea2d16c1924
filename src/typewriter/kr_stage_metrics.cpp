/*
 * Works out the stage's sizes from its width, its height and the settings, keeping no state
 * between calls.
 */
#include "typewriter/kr_stage_metrics.h"

#include <algorithm>

#include "typewriter/typewriter_surface.h"

namespace ink {

KRStageMetrics KRStageMetrics::of(double width, double height, const KRSettings &kr)
{
    KRStageMetrics m;
    m.narrow = width <= 720;
    m.fontSize = m.narrow ? 15 : 17;
    m.cw = TypewriterSurface::charWidth(kr.font, m.fontSize);
    m.cols = TypewriterSurface::width(kr);
    m.paperWidth = m.cw * m.cols + 96;
    // The tighter side decides: 1000 by 700 gives min(36, 30.8) = 30.8.
    m.keySize = std::clamp(std::min(width * 0.036, height * 0.044), 20.0, 40.0);
    m.lineHeight = TypewriterSurface::linePitch;
    return m;
}

}  // namespace ink
