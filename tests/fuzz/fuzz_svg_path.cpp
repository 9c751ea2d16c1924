// Any bytes through the drawings' SVG path reader: every point must be finite,
// no token may make more than four elements, and a cached read equals the first.

#include "companion/pet_svg_path.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdlib>

using namespace ink;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const PetPath path = PetSVGPath::parse(text);
    auto finite = [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    for (const PetPath::Element &element : path.elements) {
        if (!finite(element.to) || !finite(element.c1) || !finite(element.c2))
            std::abort();
    }
    // Tokens are at most one per byte of the text as the reader sees it.
    if (path.elements.size() > 4 * text.toUtf8().size())
        std::abort();
    if (PetSVGPath::parse(text) != path)
        std::abort();
    if (PetSVGPath::painterPath(text).elementCount() < 0)
        std::abort();
    return 0;
}
