/*
 * Turns picture bytes into images and images into file bytes. A data URL goes through
 * backgroundImage, which keeps the last result, to cgImage, which bounds the size. A picked file
 * goes through intake, which also uses cgImage, then shrinks the picture and encodes it as a data
 * URL. Failures come back as a null image or an empty optional, which the next step checks before
 * going on.
 */
#include "publish/cover_renderer.h"

#include "theme/image_data.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <cmath>

namespace ink::CoverRenderer {

namespace {

struct PictureCache
{
    QMutex lock;
    std::optional<size_t> key;
    QImage picture; // null when the cached text did not decode
};

PictureCache &pictureCache()
{
    static PictureCache cache;
    return cache;
}

} // namespace

QImage backgroundImage(const std::optional<QString> &url)
{
    if (!url)
        return {};
    // A 64-bit hash of the whole text: the cache keeps no copy of a picture's text.
    const size_t key = qHash(*url, size_t(0x9e3779b97f4a7c15ull));
    PictureCache &cache = pictureCache();
    // Held through the decoding, so threads asking for the same picture at once decode it a single
    // time; the others wait.
    const QMutexLocker locker(&cache.lock);
    if (cache.key == key)
        return cache.picture;
    const std::optional<QByteArray> bytes = bytesFromDataURL(*url);
    cache.picture = bytes ? cgImage(*bytes) : QImage();
    cache.key = key;
    return cache.picture;
}

QImage cgImage(const QByteArray &data)
{
    // Through the one decoder for outside pictures: raster formats only, and
    // a header claiming more pixels than may be decoded is refused unread.
    constexpr int maxSide = 4096;
    const std::optional<QImage> decoded = decodeImage(data, maxSide);
    if (!decoded)
        return {};
    // 8192 by 2048 would become 4096 by 1024; a picture within the limit is returned as it is.
    if (std::max(decoded->width(), decoded->height()) <= maxSide)
        return *decoded;
    return decoded->scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::optional<QByteArray> encode(const QImage &image, const QByteArray &format, double quality)
{
    if (image.isNull())
        return std::nullopt;
    if (format == "jpeg" || format == "jpg")
        return jpegData(image, quality);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(int(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

std::optional<QString> intake(const QByteArray &bytes)
{
    const QImage picture = cgImage(bytes);
    if (picture.isNull())
        return std::nullopt;
    const double w = picture.width(), h = picture.height();
    // The tighter side decides, and 1.0 rules out enlarging: 3000 by 3000 gives 0.533 and so 1600
    // by 1600.
    const double k = std::min({1600 / w, 2400 / h, 1.0});
    // A very flat picture can round to nothing: 4096 by 1 gives a height of 0.39, raised to 1.
    const int nw = std::max(int(std::lround(k * w)), 1);
    const int nh = std::max(int(std::lround(k * h)), 1);
    QImage fitted = canvas(nw, nh);
    if (fitted.isNull())
        return std::nullopt;
    {
        // The block ends the painter before the pixels are encoded.
        QPainter painter(&fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, nw, nh), picture);
    }
    const std::optional<QByteArray> jpeg = encode(fitted, "jpeg", 0.9);
    if (!jpeg)
        return std::nullopt;
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg->toBase64());
}

} // namespace ink::CoverRenderer
