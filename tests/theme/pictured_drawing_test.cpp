/*
 * Holds two ways of drawing the same thing against each other, pixel by pixel. A scroll bar with
 * PicturedScrollBarStyle installed is grabbed beside a plain one taken through the same steps, and
 * PaperShadow is painted in two composition modes. Both tables return to an earlier state, so a
 * look drawn a second time is compared as well.
 */
#include "theme/paper_shadow.h"
#include "theme/pictured_scroll_bar_style.h"

#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace ink;

TEST(PicturedScrollBarStyle, ShowsWhatTheApplicationStyleDrawsAsTheBarChanges)
{
    QScrollBar pictured(Qt::Vertical);
    QScrollBar drawn(Qt::Vertical);
    PicturedScrollBarStyle::install(&pictured);
    QPalette dark = pictured.palette();
    dark.setColor(QPalette::Window, QColor(0x22, 0x22, 0x26));
    dark.setColor(QPalette::Button, QColor(0x33, 0x33, 0x38));
    const struct {
        QSize size;
        int value;
        bool darkPalette;
    } steps[] = {
        {{16, 400}, 0, false},   {{16, 400}, 500, false}, {{16, 400}, 1000, false},
        {{16, 400}, 500, false}, // back to a look seen before
        {{16, 300}, 500, false}, {{16, 300}, 500, true},  {{16, 300}, 0, true},
    };
    for (QScrollBar *bar : {&pictured, &drawn}) {
        bar->setRange(0, 1000);
        bar->setPageStep(200);
    }
    for (const auto &step : steps) {
        for (QScrollBar *bar : {&pictured, &drawn}) {
            bar->resize(step.size);
            bar->setValue(step.value);
            // A default QPalette() drops the colours set before, so the bar goes back to the
            // palette it inherits.
            bar->setPalette(step.darkPalette ? dark : QPalette());
        }
        EXPECT_EQ(pictured.grab().toImage(), drawn.grab().toImage())
            << step.size.height() << " tall at " << step.value << (step.darkPalette ? " dark" : "");
    }
}

TEST(PaperShadow, OnePictureOfASheetSizeIsExactlyItsStretchedPieces)
{
    // Laid over a clear canvas, "source over" (one picture per sheet size)
    // and "source" (the pieces, each stretched) give the same pixels.
    const struct {
        // The sheet 400 wide runs past the canvas, 30 + 400 = 430 against 320, so that case
        // compares the part inside.
        QRectF sheet;
        qreal corner;
        bool dark;
    } cases[] = {
        {{30, 30, 220, 170}, 6, false}, {{30, 30, 220, 171}, 6, false}, {{31, 29, 221, 170}, 6, true},
        {{30, 30, 400, 60}, 12, false}, {{30, 30, 220, 170}, 6, false}, // a size drawn before
    };
    for (const auto &c : cases) {
        QImage pieces(320, 260, QImage::Format_ARGB32_Premultiplied);
        pieces.fill(Qt::transparent);
        // QImage shares its pixels until one copy is written to. Painting on pieces detaches it,
        // so picture stays clear.
        QImage picture = pieces;
        QPainter onPieces(&pieces);
        onPieces.setRenderHint(QPainter::SmoothPixmapTransform);
        // Set before the paint call, because the mode is what makes PaperShadow lay down its
        // stretched pieces here; the second painter keeps the default, source over.
        onPieces.setCompositionMode(QPainter::CompositionMode_Source);
        PaperShadow::paint(onPieces, c.sheet, c.corner, c.dark);
        QPainter onPicture(&picture);
        onPicture.setRenderHint(QPainter::SmoothPixmapTransform);
        PaperShadow::paint(onPicture, c.sheet, c.corner, c.dark);
        EXPECT_EQ(picture, pieces) << c.sheet.width() << "x" << c.sheet.height() << (c.dark ? " dark" : "");
    }
}
