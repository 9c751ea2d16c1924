#pragma once

#include <QByteArray>
#include <QImage>

namespace ink {

struct Project;

// What the export writers need of cover pictures: reading uploaded bytes and
// drawing the generated cover (encoding is jpegData's). The generated cover is a
// plain card with the title, author and genre until the cover designer
// supplies its own drawing.
namespace CoverRenderer {

// The first picture of the bytes, scaled to at most 4096 pixels on its
// longer side; a null image when the bytes hold no readable picture.
QImage cgImage(const QByteArray &data);
// The generated cover of the novel at width by height pixels; null when the
// bitmap cannot be made.
QImage autoCover(const Project &project, int width, int height);

} // namespace CoverRenderer
} // namespace ink
