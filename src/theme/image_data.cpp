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

    explicit HeaderRead(const QByteArray &bytes)
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
        format = reader.format();
        size = reader.size();
    }
    // Raster, and no more pixels than may be decoded.
    bool acceptable() const
    {
        return isRasterFormat(format) && size.isValid() && !size.isEmpty()
            && qint64(size.width()) * size.height() <= maxPixels;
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
    // JPEG decodes scaled for a fraction of the work; twice the size asked
    // for leaves room for a smooth scale afterwards.
    const int longest = std::max(read.size.width(), read.size.height());
    if (longestSide && read.format.startsWith("jp") && longest > 2 * *longestSide)
        read.reader.setScaledSize(read.size.scaled(2 * *longestSide, 2 * *longestSide, Qt::KeepAspectRatio));
    QImage image = read.reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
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
