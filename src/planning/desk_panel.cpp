/*
 * Builds a card whose children stack in one padded column and paints the rounded box behind them
 * in the current theme's colours.
 */
#include "planning/desk_panel.h"

#include <QPainter>
#include <QVBoxLayout>

#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

DeskPanel::DeskPanel(qreal padding, int spacing, QWidget *parent)
    : QWidget(parent)
{
    column_ = new QVBoxLayout(this);
    // Padding is cut to whole pixels: 20.9 would give 20.
    const int p = int(padding);
    column_->setContentsMargins(p, p, p, p);
    column_->setSpacing(spacing);
    ScrPaint::followTheme(this);
}

void DeskPanel::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ScrPaint::roundedBox(p, QRectF(rect()), 14, t.panel, t.line);
}

} // namespace ink
