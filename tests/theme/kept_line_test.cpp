/*
 * Holds two text helpers to what QPainter draws for the same text, comparing whole pictures pixel
 * by pixel. Both sides of a comparison are painted through the same function, so a difference can
 * only come from how the text is placed or shaped. The expected side repeats the helper's
 * arithmetic with plain font metrics.
 */
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

#include "theme/even_digits.h"
#include "theme/font_family.h"
#include "theme/kept_line.h"

using namespace ink;

namespace {

// Gives each picture the same size, white ground, pen and text smoothing. The rectangles used by
// the tests have to fit in 220 by 40, or a difference outside would go unseen.
QImage drawn(const std::function<void(QPainter &)> &draw)
{
    QImage image(220, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(30, 34, 40));
    draw(painter);
    return image;
}

} // namespace

// A kept line is drawn where drawText puts the same text cut to the same
// width, pixel for pixel, and shaped again when what it shows changes.
TEST(KeptLine, DrawsWhatDrawTextDrawsAndFollowsItsText)
{
    // Extra spacing between letters adds to the line's width, so measuring and cutting have to
    // take it into account.
    QFont spaced = systemFont(11.5, QFont::Bold);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    // Text that fits, text that is cut, spaced letters, a leading space at a fractional position,
    // text that looks like markup, and no text.
    const struct {
        QString text;
        QFont font;
        QRectF rect;
    } cases[] = {
        {QStringLiteral("Scene 12"), systemFont(13), QRectF(26, 5, 150, 18)},
        {QStringLiteral("A chapter whose title runs past its row"), systemFont(13, QFont::DemiBold),
         QRectF(26, 5, 120, 18)},
        {QStringLiteral("PART ONE"), spaced, QRectF(10, 6, 180, 18)},
        {QStringLiteral(" \u00B7 the rest"), systemFont(12), QRectF(73.4, 5, 90.6, 18)},
        {QStringLiteral("<b>not markup</b>"), systemFont(13), QRectF(4, 3, 200, 21)},
        {QString(), systemFont(13), QRectF(4, 3, 100, 18)},
    };
    // One line serves all the cases, so shaping left over from the text, font or width before
    // would show as a difference.
    KeptLine line;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        line.set(c.text, c.font, c.rect.width());
        // Text that fits comes back unchanged, so the short cases go through the same path as the
        // cut one.
        const QString cut = QFontMetricsF(c.font).elidedText(c.text, Qt::ElideRight, c.rect.width());
        EXPECT_NEAR(line.width(), QFontMetricsF(c.font).horizontalAdvance(cut), 1);
        const QImage expected = drawn([&](QPainter &p) {
            p.setFont(c.font);
            p.drawText(c.rect, Qt::AlignLeft | Qt::AlignVCenter, cut);
        });
        EXPECT_TRUE(drawn([&](QPainter &p) { line.draw(p, c.rect); }) == expected);
    }
    // Narrower, the same text is cut again.
    line.set(cases[0].text, cases[0].font, 40);
    // The limit of 40 plus the one pixel of tolerance allowed above.
    EXPECT_LT(line.width(), 41);
    EXPECT_TRUE(drawn([&](QPainter &p) { line.draw(p, QRectF(26, 5, 40, 18)); }) == drawn([&](QPainter &p) {
        p.setFont(cases[0].font);
        p.drawText(QRectF(26, 5, 40, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(cases[0].font).elidedText(cases[0].text, Qt::ElideRight, 40));
    }));
}

// Each character of a number stands in a cell of its own, drawn where the
// character alone is drawn at that point, in each font it is asked for.
TEST(EvenDigits, DrawsEachCharacterCentredInItsCell)
{
    for (const QFont &font : {systemFont(11), systemFont(14, QFont::Bold)}) {
        for (const QString &text : {QStringLiteral("20,000"), QStringLiteral("7"), QStringLiteral("1,111")}) {
            SCOPED_TRACE(text.toStdString());
            const QRectF rect(10, 4, 120, 20);
            const QImage expected = drawn([&](QPainter &p) {
                p.setFont(font);
                const QFontMetricsF metrics(font);
                // The widest of the ten digits sets the cell, so "1,111" takes the same room as
                // any other four digits and a comma.
                qreal cell = 0;
                for (char d = '0'; d <= '9'; ++d)
                    cell = std::max(cell, metrics.horizontalAdvance(QLatin1Char(d)));
                qreal x = rect.right() - EvenDigits::width(font, text);
                // Centres the text's height on the rectangle. The centre is at 14; with an ascent
                // of 12 and a descent of 4 the baseline is 14 + 4 = 18, and the text reaches from
                // 6 to 22.
                const qreal baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
                for (const QChar c : text) {
                    // A digit gets the full cell and a comma only its own width. A digit 5 wide in
                    // a cell of 7 starts 1 pixel in; a comma starts where its cell does.
                    const qreal w = c.isDigit() ? cell : metrics.horizontalAdvance(c);
                    p.drawText(QPointF(x + (w - metrics.horizontalAdvance(c)) / 2, baseline), QString(c));
                    x += w;
                }
            });
            // Drawn twice, so a repeat of the same text and font is held to the same pixels as the
            // first drawing.
            for (int again = 0; again < 2; ++again)
                EXPECT_TRUE(drawn([&](QPainter &p) {
                                p.setFont(font);
                                EvenDigits::draw(p, rect, Qt::AlignRight | Qt::AlignVCenter, text);
                            }) == expected);
        }
    }
}
