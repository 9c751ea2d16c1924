#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

namespace ink {

struct CoverDesign;
struct Project;

// Draws cover designs and handles cover pictures. Every function may run on
// any thread at once; the only shared state is the one-entry cache of the
// decoded background picture. Covers are laid out on a design space 1600
// units wide (scale = width / 1600) with y growing downward, and drawn the
// same, pixel for pixel, on every run.
namespace CoverRenderer {

// Where one text box landed, in output pixels from the top edge.
struct Extent
{
    double top = 0;
    double bottom = 0;
    bool operator==(const Extent &) const = default;
};
// Keyed "title", "sub" or "author"; a box with no text has no entry.
using TextBoxes = QMap<QString, Extent>;

// A transparent premultiplied RGBA bitmap of width by height pixels at 72
// dots per inch, so that a font's point size is its size in pixels. Null when
// it cannot be made.
QImage canvas(int width, int height);
// Draws the design over the whole width by height area of the painter, which
// must paint on a canvas; the painter's state is left as it was.
TextBoxes render(QPainter &painter, double width, double height, const CoverDesign &design,
                 const Project *project);
// The design drawn on a fresh canvas; null when the canvas cannot be made.
QImage image(int width, int height, const CoverDesign &design, const Project *project,
             TextBoxes *boxes = nullptr);

// The paper grain's dots, light and dark, each a square of 2 units: as many
// as 9000 at full width, a smaller cover drawing the first of the same dots.
struct Grain
{
    QList<QRectF> light;
    QList<QRectF> dark;
};
Grain grain(double width, double height);

// The family at `size` pixels (fractional sizes kept), bold unless the weight
// family (the family itself when absent) is drawn regular; a family that is
// not installed gives Georgia's metric twin at regular weight.
QFont font(const QString &family, double size, const std::optional<QString> &weightFor = std::nullopt);
// The family at `size` pixels when it is installed, set as every cover text
// is: unhinted and antialiased in grayscale.
std::optional<QFont> installedFont(const QString &family, double size, bool bold);
// Words (runs of non-white space) set on lines no wider than maxW; a word
// wider than that stands alone. `kern` is the extra spacing after each letter.
QStringList wrap(const QString &text, const QFont &font, double kern, double maxW);

// The picture of a data URL through the one-entry cache; null when there is
// no text or it does not decode (a failure is cached too).
QImage backgroundImage(const std::optional<QString> &url);
// The first picture of the bytes, upright, scaled to at most 4096 pixels on
// its longer side, decoded through decodeImage; a null image when the bytes
// hold no picture it accepts.
QImage cgImage(const QByteArray &data);

// The generated cover of the novel at width by height pixels; null when the
// bitmap cannot be made.
QImage autoCover(const Project &project, int width, int height);
// The bytes of an image file of `format` ("jpeg", "png"...) at a quality from
// 0 to 1; none when the format cannot be written.
std::optional<QByteArray> encode(const QImage &image, const QByteArray &format, double quality);
// A picked picture as the stored form of a cover picture: a JPEG data URL
// fitted into 1600 by 2400 and never enlarged; none when the bytes are not a
// readable picture.
std::optional<QString> intake(const QByteArray &bytes);

} // namespace CoverRenderer
} // namespace ink
