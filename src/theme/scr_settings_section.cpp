/*
 * Stacks a heading and the widgets added after it in one column, and paints a line in the theme's
 * colour across the top pixel row.
 */
#include "theme/scr_settings_section.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

ScrSettingsSection::ScrSettingsSection(const QString &title, QWidget *parent)
    : QWidget(parent), heading_(new QLabel(title.toUpper())), column_(new QVBoxLayout(this))
{
    // The top margin keeps the heading clear of the line, which is painted on the widget itself
    // and not laid out.
    column_->setContentsMargins(0, 14, 0, 0);
    column_->setSpacing(12);
    heading_->setTextFormat(Qt::PlainText);
    QFont font = systemFont(12, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    heading_->setFont(font);
    column_->addWidget(heading_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ScrPaint::followTheme(this, [this] {
        ScrPaint::setTextColor(heading_, ThemeContext::current().muted);
    });
}

// The layout makes the widget a child of this section, which then deletes it.
void ScrSettingsSection::addWidget(QWidget *widget)
{
    column_->addWidget(widget);
}

void ScrSettingsSection::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(QRect(0, 0, width(), 1), ThemeContext::current().line);
}

} // namespace ink
