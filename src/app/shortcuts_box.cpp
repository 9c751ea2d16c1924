/*
 * Stacks a bold heading over a wrapping line of shortcuts and paints the rounded box behind them.
 * The two labels take their colours from a theme callback, while paintEvent reads the current
 * theme at each paint.
 */
#include "app/shortcuts_box.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

ShortcutsBox::ShortcutsBox(QWidget *parent)
    : QWidget(parent), heading_(new QLabel(tr("Shortcuts"))), line_(new QLabel(line()))
{
    setObjectName(QStringLiteral("shortcutsBox"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(4);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setFont(systemFont(12.5, QFont::Bold));
    line_->setTextFormat(Qt::PlainText);
    line_->setWordWrap(true);
    line_->setFont(systemFont(12.5));
    // Both labels were made without a parent; adding them to the box's layout makes the box their
    // parent and owner.
    column->addWidget(heading_);
    column->addWidget(line_);
    // The theme is looked up inside the callback, so each run colours the labels from the theme
    // current at that moment.
    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(heading_, t.ink);
        ScrPaint::setTextColor(line_, t.muted);
    });
}

QString ShortcutsBox::line()
{
    return tr("Ctrl+Shift+F focus mode · Esc leave focus mode · Ctrl+1–6 switch views · Ctrl+S save now");
}

void ShortcutsBox::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ScrPaint::roundedBox(p, rect(), 14, t.paper, t.line, 1);
}

} // namespace ink
