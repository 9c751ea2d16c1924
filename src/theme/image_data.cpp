#include "theme/image_data.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <cmath>

namespace ink {

std::optional<QByteArray> jpegData(const QImage &image, qreal quality)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
    // JPEG has no opacity: flatten over white rather than letting clear pixels turn black.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    if (!writer.write(flat))
        return std::nullopt;
    return bytes;
}

QSize pixelSize(const QImage &image)
{
    return image.size();
}

namespace {

// The formats a picture from outside may have: raster only. SVG and other
// vector or container formats could reach files or run for long.
bool isRasterFormat(const QByteArray &format)
{
    static const QList<QByteArray> raster = {"jpeg", "jpg", "png", "gif", "bmp", "webp", "tif", "tiff",
                                             "ppm", "pgm", "pbm", "tga", "ico", "wbmp"};
    return raster.contains(format.toLower());
}

// The bytes libjpeg holds for the coefficients of a progressive JPEG, two
// per coefficient of every component, from its frame header; 0 for any
// other picture.
qint64 progressiveCoefficientBytes(const QByteArray &bytes)
{
    const auto at = [&bytes](qsizetype i) { return i < bytes.size() ? int(quint8(bytes[i])) : 0; };
    if (at(0) != 0xFF || at(1) != 0xD8)
        return 0;
    qsizetype i = 2;
    while (i + 4 <= bytes.size() && at(i) == 0xFF) {
        const int marker = at(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // scan data or the end: no frame header came
            return 0;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            const bool progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            if (!progressive)
                return 0;
            const qint64 height = at(i + 5) << 8 | at(i + 6);
            const qint64 width = at(i + 7) << 8 | at(i + 8);
            const int components = at(i + 9);
            int hMax = 1, vMax = 1;
            for (int c = 0; c < components; ++c) {
                hMax = std::max(hMax, at(i + 11 + 3 * c) >> 4);
                vMax = std::max(vMax, at(i + 11 + 3 * c) & 0x0F);
            }
            const auto blocks = [](qint64 length, int factor, int most) {
                return ((length * std::max(factor, 1) + most - 1) / most + 7) / 8;
            };
            qint64 total = 0;
            for (int c = 0; c < components; ++c) {
                const int sampling = at(i + 11 + 3 * c);
                total += blocks(width, sampling >> 4, hMax) * blocks(height, sampling & 0x0F, vMax);
            }
            return total * 64 * 2;
        }
        i += 2 + (at(i + 2) << 8 | at(i + 3));
    }
    return 0;
}

bool swapsSides(QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

// A reader over the bytes that has looked at the header: the picture's
// format, and its size as stored, before the orientation.
struct HeaderRead {
    QBuffer buffer;
    QImageReader reader;
    QSize size;
    QByteArray format;

    qint64 workingBytes = 0;

    explicit HeaderRead(const QByteArray &bytes)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
        format = reader.format();
        size = reader.size();
        if (format.startsWith("jp"))
            workingBytes = progressiveCoefficientBytes(bytes);
    }
    // Raster, and no more pixels than may be decoded.
    bool acceptable() const
    {
        return isRasterFormat(format) && size.isValid() && !size.isEmpty()
            && qint64(size.width()) * size.height() <= maxPixels && workingBytes <= maxProgressiveBytes;
    }
    // Decodes at `wanted` when it is smaller than the picture as stored.
    std::optional<QImage> decode(QSize wanted)
    {
        wanted = wanted.expandedTo(QSize(1, 1));
        if (wanted.width() < size.width() && wanted.height() < size.height())
            reader.setScaledSize(wanted);
        QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        return image;
    }
};

} // namespace

std::optional<QSize> imageSize(const QByteArray &bytes)
{
    HeaderRead read(bytes);
    if (!read.acceptable())
        return std::nullopt;
    return swapsSides(read.reader.transformation()) ? read.size.transposed() : read.size;
}

std::optional<QImage> decodeImage(const QByteArray &bytes, std::optional<int> longestSide)
{
    HeaderRead read(bytes);
    if (!read.acceptable())
        return std::nullopt;
    // The reader scales a JPEG while it decodes it, and smoothly.
    return read.decode(longestSide ? read.size.scaled(*longestSide, *longestSide, Qt::KeepAspectRatio) : read.size);
}

std::optional<QImage> decodeImageFilling(const QByteArray &bytes, QSize box)
{
    HeaderRead read(bytes);
    if (!read.acceptable())
        return std::nullopt;
    // The box is upright; the size as stored may lie on its side.
    const QSize upright = swapsSides(read.reader.transformation()) ? box.transposed() : box;
    return read.decode(read.size.scaled(upright, Qt::KeepAspectRatioByExpanding));
}

std::optional<QByteArray> bytesFromDataURL(const QString &text)
{
    if (!text.startsWith(QLatin1String("data:")))
        return std::nullopt;
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    QByteArray base64;
    base64.reserve(text.size() - comma);
    for (qsizetype i = comma + 1; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool inAlphabet = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
            || c == u'+' || c == u'/' || c == u'=';
        if (inAlphabet)
            base64.append(char(c));
    }
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<QImage> imageFromDataURL(const QString &text, std::optional<int> longestSide)
{
    const std::optional<QByteArray> bytes = bytesFromDataURL(text);
    if (!bytes)
        return std::nullopt;
    return decodeImage(*bytes, longestSide);
}

} // namespace ink
