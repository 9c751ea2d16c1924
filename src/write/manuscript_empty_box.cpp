/*
 * Lays out a message and a button, centred between two stretches, and paints a dashed rounded
 * outline around them. Layout margins and outline are reckoned from the same two constants, so the
 * content keeps its distance from the dashes when either changes.
 */
#include "write/manuscript_empty_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_paint.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr int outside = 8; // beyond the outline, above and below
constexpr int inside = 18;

} // namespace

ManuscriptEmptyBox::ManuscriptEmptyBox(const QString &text, const QString &button, bool primary,
                                       std::function<void()> action, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    // Top and bottom take 8 + 18 = 26, as the outline is drawn 8 in from those edges; at the sides
    // it runs along the widget's edge.
    row->setContentsMargins(inside, outside + inside, inside, outside + inside);
    row->setSpacing(10);
    auto *label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(13));
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().muted); });
    button_ = KRButtonStyle::make(button, primary, true, this);
    button_->setSymbol(QStringLiteral("plus"));
    // Called with no test for an empty function, so `action` must hold something callable.
    connect(button_, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    row->addStretch(1);
    row->addWidget(label);
    row->addWidget(button_);
    row->addStretch(1);
    ScrPaint::followTheme(this);
}

void ManuscriptEmptyBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ThemeContext::current().line, 1.5, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    pen.setDashPattern({5 / 1.5, 4 / 1.5}); // Qt counts dashes in pen widths
    painter.setPen(pen);
    QPainterPath outline;
    // The 0.75 is half the pen's width: the stroke is centred on the path and would be cut off at
    // the sides without it.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.75, outside + 0.75, -0.75, -outside - 0.75), 8, 8);
    painter.drawPath(outline);
}

} // namespace ink
