/*
 * Checks that symbol icons are drawn from the bundled symbol table. The names come from the table
 * itself, so a symbol added there is tested without a change here. Each pixmap is turned into an
 * image and judged by counting its covered pixels, which shows that something was drawn and lets
 * weights and shapes be compared without reference pictures.
 */
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/symbol_icon.h"

using ink::SymbolIcon;

namespace {

// The first tab-separated field of each line that is neither empty nor a # comment. The empty
// check also drops the piece that split leaves after a final newline. EXPECT is used because
// ASSERT cannot return from a function with a result; a file that fails to open gives no names,
// and the caller's size check stops the test.
QStringList tableNames()
{
    QFile file(QStringLiteral(":/icons/symbols.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList names;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            names << QString::fromUtf8(line.split('\t').first());
    return names;
}

// Counts pixels at least half opaque, so faint antialiased edges are left out.
int coveredPixels(const QImage &image, QColor *seen = nullptr)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.alpha() >= 128) {
                ++count;
                // Partly transparent pixels can lose colour precision when premultiplied, so the
                // colour is taken from a fully opaque one. With none, seen stays invalid and the
                // caller's comparison fails.
                if (seen && c.alpha() == 255)
                    *seen = c;
            }
    return count;
}

} // namespace

TEST(SymbolIcon, EveryNamedSymbolDrawsInTheColourAskedFor)
{
    const QStringList names = tableNames();
    ASSERT_GT(names.size(), 100);
    for (const QString &name : names) {
        for (QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
            const QPixmap pix = SymbolIcon::pixmap(name, 32, QColor(0xd4, 0x2a, 0x26), 1, weight);
            ASSERT_FALSE(pix.isNull()) << name.toStdString();
            QColor seen;
            EXPECT_GT(coveredPixels(pix.toImage(), &seen), 10) << name.toStdString();
            EXPECT_EQ(seen, QColor(0xd4, 0x2a, 0x26)) << name.toStdString();
        }
    }
    for (const char *name : {"trophy.fill", "square.and.arrow.up", "1.circle.fill", "xmark"})
        EXPECT_TRUE(SymbolIcon::exists(QString::fromLatin1(name))) << name;
}

TEST(SymbolIcon, BoldAndFillDiffer)
{
    const QImage regular = SymbolIcon::pixmap(QStringLiteral("trophy"), 48, Qt::black).toImage();
    const QImage bold = SymbolIcon::pixmap(QStringLiteral("trophy"), 48, Qt::black, 1, QFont::DemiBold).toImage();
    const QImage fill = SymbolIcon::pixmap(QStringLiteral("trophy.fill"), 48, Qt::black).toImage();
    EXPECT_GT(coveredPixels(bold), coveredPixels(regular));
    EXPECT_GT(coveredPixels(fill), coveredPixels(bold));
}

TEST(SymbolIcon, AnUnknownNameDrawsNothing)
{
    EXPECT_FALSE(SymbolIcon::exists(QStringLiteral("no.such.symbol")));
    EXPECT_TRUE(SymbolIcon::pixmap(QStringLiteral("no.such.symbol"), 24, Qt::black).isNull());
    QImage canvas(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, which could otherwise count as covered.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    SymbolIcon::paint(painter, QRectF(0, 0, 24, 24), QStringLiteral("no.such.symbol"), Qt::black);
    SymbolIcon::paint(painter, QRectF(0, 0, 24, 24), QString(), Qt::black);
    painter.end();
    EXPECT_EQ(coveredPixels(canvas), 0);

    // A high-density device gets a sharper drawing of the same size.
    const QPixmap retina = SymbolIcon::pixmap(QStringLiteral("plus"), 20, Qt::black, 2);
    // 20 units at a ratio of 2 make 40 pixels a side, and 40 / 2 gives back the layout size of 20.
    EXPECT_EQ(retina.size(), QSize(40, 40));
    EXPECT_EQ(retina.deviceIndependentSize(), QSizeF(20, 20));
}
