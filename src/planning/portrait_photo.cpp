/*
 * Turns picture bytes into the text of a JPEG data URL, and supplies the file name check and
 * refusal messages for callers that take pictures from users. A failure to read the size, decode
 * or encode yields nothing instead of a partial result.
 */
#include "planning/portrait_photo.h"

#include <QImage>
#include <QMimeDatabase>
#include <cmath>

#include "theme/image_data.h"

namespace ink::PortraitPhoto {

QString notAnImage()
{
    return QStringLiteral("That file isn't an image. Try a JPG, PNG or HEIC exported as JPG.");
}

QString unreadable()
{
    return QStringLiteral("Couldn't read that image. Try a different file.");
}

std::optional<QString> fromBytes(const QByteArray &bytes)
{
    const std::optional<QSize> source = imageSize(bytes);
    const std::optional<QImage> decoded = source ? decodeImage(bytes, longestSide) : std::nullopt;
    if (!decoded)
        return std::nullopt;
    const int longest = std::max(source->width(), source->height());
    // The scale comes from the source size, not the decoded one, and is capped at 1 so small
    // pictures are never enlarged: 4000 by 3000 gives 0.14 and a target of 560 by 420. Each side
    // stays at least 1, so 1200 by 1 becomes 560 by 1.
    const double scale = longest <= 1 ? 1.0 : std::min(double(longestSide) / longest, 1.0);
    const auto side = [scale](int length) { return std::max(1, int(std::lround(length * scale))); };
    const QSize target(side(source->width()), side(source->height()));
    const QImage scaled = decoded->size() == target
        ? *decoded
        : decoded->scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const std::optional<QByteArray> jpeg = jpegData(scaled, quality);
    if (!jpeg)
        return std::nullopt;
    return QString::fromLatin1(prefix) + QString::fromLatin1(jpeg->toBase64());
}

bool isImageFileName(const QString &fileName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() && type.name().startsWith(QLatin1String("image/"));
}

} // namespace ink::PortraitPhoto
