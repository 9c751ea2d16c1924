/*
 * Paints a round portrait from a decoded photo, or initials on a colour when there is none.
 * setCharacter does the decoding once and keeps the image, so paintEvent just scales and clips it.
 */
#include "theme/avatar.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "model/text_helpers.h"
#include "theme/font_family.h"
#include "theme/image_data.h"

namespace ink {

Avatar::Avatar(const StoryCharacter &character, qreal size, QWidget *parent)
    : QWidget(parent)
    , size_(size)
{
    const int side = int(std::lround(size));
    setFixedSize(side, side);
    setFont(systemFont(size * 0.36, QFont::Bold));
    // Comes last because decoding needs size_ already set.
    setCharacter(character);
}

void Avatar::setCharacter(const StoryCharacter &character)
{
    character_ = character;
    // Decoded no larger than the circle it fills, however large the photo.
    const int side = int(std::ceil(size_ * devicePixelRatioF()));
    const auto bytes = character.photo ? bytesFromDataURL(*character.photo) : std::nullopt;
    const auto decoded = bytes ? decodeImageFilling(*bytes, QSize(side, side)) : std::nullopt;
    // A missing photo, unreadable data and a failed decode all end as a null image, which also
    // clears the previous character's photo and makes paintEvent fall back to initials.
    photo_ = decoded.value_or(QImage());
    setAccessibleName(character.name);
    update();
}

QColor Avatar::colorFor(const StoryCharacter &character)
{
    // The hue is in degrees, while fromHsvF takes 0 to 1. Renaming a character can change its
    // colour, as the name is part of the input.
    return QColor::fromHsvF(float(hueOf(character.id + character.name) / 360.0), 0.551f, 0.635f);
}

void Avatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square(0, 0, size_, size_);
    QPainterPath circle;
    circle.addEllipse(square);
    painter.setClipPath(circle);
    if (!photo_.isNull()) {
        // Scaled to fill: the shorter side fits, the longer one is cropped evenly.
        const QSizeF filled = QSizeF(photo_.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        // A 300 by 200 photo in a 40 circle becomes 60 by 40, drawn from x = -10 to 50; the clip
        // cuts the overhang.
        painter.drawImage(QRectF(square.center() - QPointF(filled.width() / 2, filled.height() / 2), filled), photo_);
        return;
    }
    painter.fillRect(square, colorFor(character_));
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(square, Qt::AlignCenter, initials(character_.name));
}

} // namespace ink
