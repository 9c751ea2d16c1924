/*
 * Draws companion artwork off screen for tests. A drawing is a callable that gets a PetPen, and
 * what it draws goes through a sink to a QPainter on an image. The image can be measured by its
 * painted pixels or saved once per look, and two builders give frames whose clock the caller sets.
 */
#pragma once

#include "companion/pet_look.h"
#include "companion/pet_pen.h"
#include "theme/theme.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <functional>

namespace ink::test {

using PetDrawing = std::function<void(const PetPen &)>;

// The drawing on a square of `side` pixels, scaled from the 120-unit design space.
inline QImage renderPet(const PetDrawing &draw, int side = 120, QColor background = Qt::transparent)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    PetPainterSink sink(painter);
    PetPen pen(sink);
    // Side 180 gives a factor of 1.5, so the design's centre (60, 60) lands on pixel (90, 90).
    pen.scaleBy(side / 120.0, side / 120.0);
    draw(pen);
    return image;
}

// Faint pixels count too, as any alpha above 0 adds one, so this needs a transparent background:
// an opaque one gives width times height.
inline int paintedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// Saves the drawing on the paper of the light and the dark look under screenshots/.
inline void savePetGrabs(const PetDrawing &draw, const QString &name, int side = 180)
{
    QDir().mkpath(QStringLiteral(INKVALE_SCREENSHOT_DIR));
    const std::pair<const char *, QColor> looks[] = {{"light", Theme::light().paper},
                                                     {"dark", Theme::darkBase().paper}};
    for (const auto &[look, paper] : looks)
        renderPet(draw, side, paper)
            .save(QStringLiteral(INKVALE_SCREENSHOT_DIR "/") + name + QLatin1Char('_') + QLatin1String(look)
                  + QStringLiteral(".png"));
}

inline PetFrame stillFrame(double t = 1000)
{
    PetFrame frame;
    frame.t = frame.now = t;
    return frame;
}

inline PetFrame movingFrame(double t)
{
    PetFrame frame = stillFrame(t);
    frame.motion = true;
    return frame;
}

} // namespace ink::test
