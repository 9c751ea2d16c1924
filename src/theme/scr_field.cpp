/*
 * Stacks a muted caption and the control it names in one column, and shows the caption alone when
 * the control is null.
 */
#include "theme/scr_field.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

ScrField::ScrField(const QString &label, QWidget *content, QWidget *parent)
    : QWidget(parent), caption_(new QLabel(label))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    caption_->setTextFormat(Qt::PlainText);
    caption_->setFont(systemFont(12, QFont::DemiBold));
    // Adding to the installed layout makes the caption, and the control below, children of this
    // row, which deletes them with itself.
    column->addWidget(caption_);
    if (content)
        column->addWidget(content);
    ScrPaint::followTheme(this, [this] {
        ScrPaint::setTextColor(caption_, ThemeContext::current().muted);
    });
}

} // namespace ink
