#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ink {

// How a picture becomes a character's stored photo: scaled down so that its
// longest side is at most 560 pixels, encoded as JPEG at quality 0.86 and kept
// as a data URL inside the library.
namespace PortraitPhoto {

inline constexpr int longestSide = 560;
inline constexpr qreal quality = 0.86;
inline constexpr char prefix[] = "data:image/jpeg;base64,";

// What the writer is told when a drop or a file is no picture at all, and
// when a picture cannot be decoded.
QString notAnImage();
QString unreadable();

// The stored text for the picture in `bytes`; nothing when they are no
// picture that may be decoded (see decodeImage) or cannot be encoded.
std::optional<QString> fromBytes(const QByteArray &bytes);

// Whether a local file's name, by its extension alone, names a picture.
bool isImageFileName(const QString &fileName);

} // namespace PortraitPhoto

} // namespace ink
