#pragma once

#include <optional>

#include "theme/scr_flow.h"

namespace ink {

// The wrapping row of the companion screens' chips and dots: left to right at
// their ideal sizes, a new line when the next would pass the right edge, lines
// `lineSpacing` apart (`spacing` when none is given).
class PetFlowLayout : public ScrFlow
{
public:
    explicit PetFlowLayout(qreal spacing, std::optional<qreal> lineSpacing = std::nullopt,
                           QWidget *parent = nullptr)
        : ScrFlow(spacing, lineSpacing.value_or(spacing), parent)
    {
    }
};

} // namespace ink
