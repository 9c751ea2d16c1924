#pragma once

#include "model/kr_settings.h"

namespace ink {

// The sizes the typewriter stage derives from its own size and the settings.
struct KRStageMetrics {
    bool narrow = false;     // 720 wide or less
    double fontSize = 17;    // the type size
    double cw = 10;          // one character's advance
    int cols = 60;           // characters per line
    double paperWidth = 0;   // cw × cols and the two margins
    double keySize = 20;     // a key cap of the drawn keyboard
    double lineHeight = 34;  // the line pitch

    static KRStageMetrics of(double width, double height, const KRSettings &kr);
};

}  // namespace ink
