/*
 * Stacks its content in a padded column and paints a dashed rounded frame around it. The muted
 * colour goes into this widget's own palette, and children without a text colour of their own
 * inherit it.
 */
#include "theme/scr_empty.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr qreal lineWidth = 1.5;
constexpr qreal radius = 10;
constexpr qreal dash = 6;
constexpr qreal gap = 4;
} // namespace

ScrEmpty::ScrEmpty(QWidget *parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(28, 28, 28, 28);
    column_->setSpacing(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ScrPaint::followTheme(this, [this] {
        // Only plain text turns muted: buttons and fields inside keep their colours.
        QPalette p = palette();
        p.setColor(QPalette::WindowText, ThemeContext::current().muted);
        setPalette(p);
    });
}

void ScrEmpty::addWidget(QWidget *widget)
{
    // The alignment keeps the widget at its own hinted width; without it the column would stretch
    // it.
    column_->addWidget(widget, 0, Qt::AlignHCenter);
}

QLabel *ScrEmpty::addText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    // Added without an alignment, so the label gets the column's full width to wrap in and centres
    // its lines itself.
    column_->addWidget(label);
    return label;
}

void ScrEmpty::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ScrPaint::dashedBox(p, QRectF(rect()), radius, ThemeContext::current().line, lineWidth, dash, gap);
}

} // namespace ink
