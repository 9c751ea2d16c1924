#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

namespace ink {

// JPEG bytes of an image at a compression quality from 0 to 1, or nothing when
// the image is empty or cannot be encoded.
std::optional<QByteArray> jpegData(const QImage &image, qreal quality);

// The pixel width and height of an image, whatever its device pixel ratio.
QSize pixelSize(const QImage &image);

// The bytes of a data URL ("data:<anything>,<base64>"), or nothing when the
// text is no data URL. Characters outside the Base64 alphabet are skipped.
std::optional<QByteArray> bytesFromDataURL(const QString &text);

// The image of a data URL ("data:<anything>,<base64>"), or nothing. The media
// type is not examined; characters outside the Base64 alphabet are skipped.
std::optional<QImage> imageFromDataURL(const QString &text);

} // namespace ink
