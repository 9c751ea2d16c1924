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
            bar->setPalette(step.darkPalette ? dark : QPalette());
        }
        EXPECT_EQ(pictured.grab().toImage(), drawn.grab().toImage())
            << step.size.height() << " tall at " << step.value << (step.darkPalette ? " dark" : "");
    }
}
