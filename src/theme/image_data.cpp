#include "theme/image_data.h"

#include <QBuffer>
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

std::optional<QImage> imageFromDataURL(const QString &text)
{
    const std::optional<QByteArray> bytes = bytesFromDataURL(text);
    if (!bytes)
        return std::nullopt;
    QImage image = QImage::fromData(*bytes);
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace ink
