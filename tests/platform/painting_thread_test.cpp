#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace ink::test {
namespace {

int threadsOfThisProcess()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Large fills, scaling and conversion are the work Qt would hand to its
// painting threads: all of it stays on the thread that asked, and draws what
// it would draw there.
TEST(PaintingThread, LargePaintingStaysOnTheThreadThatAsks)
{
    const int before = threadsOfThisProcess();

    QImage canvas(900, 900, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 40, 40, 128));
    painter.drawEllipse(QRectF(10.5, 10.5, 860, 860));
    painter.fillRect(QRect(0, 0, 900, 400), QColor(0, 0, 255, 60));
    painter.end();
    const QImage scaled = canvas.scaled(450, 450, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage converted = canvas.convertToFormat(QImage::Format_RGB888);

    EXPECT_EQ(threadsOfThisProcess(), before);
    // A translucent red over white, and blue over that at the top.
    const QColor middle = canvas.pixelColor(450, 600);
    EXPECT_NEAR(middle.red(), 227, 2);
    EXPECT_NEAR(middle.green(), 147, 2);
    EXPECT_EQ(scaled.pixelColor(225, 300), converted.pixelColor(450, 600));
}

} // namespace
} // namespace ink::test
