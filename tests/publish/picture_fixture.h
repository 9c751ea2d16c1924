/*
 * Makes pictures of a single colour in memory, as encoded file bytes or as a data URL, for tests
 * that need a picture without a file.
 */
#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>

namespace ink::test {

// The file bytes of a picture of one colour.
inline QByteArray pictureBytes(QColor colour, QSize size, const char *format = "PNG")
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The prefix names PNG, which matches the default format of pictureBytes.
inline QString pictureURL(QColor colour, QSize size)
{
    return "data:image/png;base64," + QString::fromLatin1(pictureBytes(colour, size).toBase64());
}

} // namespace ink::test
