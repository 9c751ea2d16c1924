#include "publish/cover_renderer.h"

#include "model/project.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace ink::CoverRenderer {

QImage cgImage(const QByteArray &data)
{
    constexpr int maxSide = 4096;
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > maxSide)
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    return reader.read();
}

QImage autoCover(const Project &project, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(QColor(0x1f, 0x24, 0x33));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Laid out on a 1600-unit-wide design space, scaled to the bitmap.
    const double scale = width / 1600.0;
    painter.scale(scale, scale);
    const double designHeight = height / scale;
    painter.setPen(QPen(QColor(0xd9, 0xb8, 0x6a), 6));
    painter.drawRect(QRectF(80, 80, 1440, designHeight - 160));

    const auto drawText = [&](const QString &text, double top, double bottom, int pixels,
                              bool italic) {
        QFont font(QStringLiteral("Serif"));
        font.setPixelSize(pixels);
        font.setItalic(italic);
        painter.setFont(font);
        painter.setPen(QColor(0xf4, 0xee, 0xe0));
        painter.drawText(QRectF(160, top, 1280, bottom - top),
                         Qt::AlignCenter | Qt::TextWordWrap, text);
    };
    const QString title = project.title.isEmpty() ? QStringLiteral("Untitled") : project.title;
    drawText(title, designHeight * 0.22, designHeight * 0.55, 150, false);
    if (!project.genre.isEmpty())
        drawText(project.genre.toUpper(), designHeight * 0.58, designHeight * 0.64, 56, false);
    drawText(project.author, designHeight * 0.78, designHeight * 0.88, 80, true);
    return image;
}

} // namespace ink::CoverRenderer
