/*
 * Paints shadows for a list of sheets, each held as a function that is asked for its rectangle at
 * every paint, so a sheet that moves or resizes need not be added again.
 */
#include "theme/paper_shadow_pane.h"

#include <QPainter>

#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

PaperShadowPane::PaperShadowPane(QWidget *parent)
    : QWidget(parent)
{
    ScrPaint::followTheme(this);
}

void PaperShadowPane::addSheet(std::function<QRect()> rect, qreal radius)
{
    sheets_.append({std::move(rect), radius, {}});
}

void PaperShadowPane::addSheet(QWidget *sheet, qreal radius)
{
    // The sheet may be deleted before the pane: its entry then stays in the list and yields an
    // empty rectangle, which paintEvent() skips.
    QPointer<QWidget> watched = sheet;
    addSheet([this, watched] {
        return watched && watched->isVisible() ? QRect(watched->mapTo(this, QPoint(0, 0)), watched->size()) : QRect();
    }, radius);
}

void PaperShadowPane::paintEvent(QPaintEvent *)
{
    const bool dark = ThemeContext::current().dark;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (Sheet &sheet : sheets_) {
        const QRect rect = sheet.rect();
        if (!rect.isEmpty())
            sheet.shadow.paint(p, QRectF(rect), sheet.radius, dark);
    }
}

} // namespace ink
