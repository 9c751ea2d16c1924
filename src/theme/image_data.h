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

// Pictures from outside (a dropped file, a photo written into library.json
// elsewhere) are decoded only through this: raster formats alone, never SVG;
// the size is read from the header first and pictures of more than
// `maxPixels` are refused, as are progressive JPEGs whose coefficients
// (which the decoder keeps whole, whatever size it decodes to) would take
// more than `maxProgressiveBytes`; a picture is decoded scaled down so that
// its longest side is at most `longestSide` (none: full size), a JPEG
// already while it decodes. EXIF orientation is applied. Nothing when the
// bytes are not such a picture.
inline constexpr qint64 maxPixels = 100'000'000;
inline constexpr qint64 maxProgressiveBytes = 128'000'000;
std::optional<QImage> decodeImage(const QByteArray &bytes, std::optional<int> longestSide = std::nullopt);
// The same, scaled down just enough to fill `box` when cropped to it.
std::optional<QImage> decodeImageFilling(const QByteArray &bytes, QSize box);
// The pixel size a picture will have once decoded by decodeImage at full
// size (EXIF orientation applied), read from its header; nothing when the
// bytes are not a picture decodeImage accepts.
std::optional<QSize> imageSize(const QByteArray &bytes);

// The bytes of a data URL ("data:<anything>,<base64>"), or nothing when the
// text is no data URL. Characters outside the Base64 alphabet are skipped.
std::optional<QByteArray> bytesFromDataURL(const QString &text);

// The image of a data URL ("data:<anything>,<base64>"), or nothing. The media
// type is not examined; characters outside the Base64 alphabet are skipped.
// Decoded through decodeImage.
std::optional<QImage> imageFromDataURL(const QString &text, std::optional<int> longestSide = std::nullopt);

} // namespace ink
