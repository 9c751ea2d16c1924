/*
 * Shared building blocks for the companion panels: layouts without margins, headings, themed
 * labels, escaped rich text and a framed tile. Label and tile take their colours from the current
 * theme, through followTheme or while painting, so they do not keep a colour from an earlier one.
 */
#include "companion/panel_parts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/eyebrow.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

QVBoxLayout *PanelParts::column(QWidget *widget, int spacing)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

Eyebrow *PanelParts::addEyebrow(QVBoxLayout *column, const QString &text)
{
    // The space above belongs to this holder, not to the eyebrow that is returned: hiding the
    // eyebrow alone leaves the holder in the column.
    auto *holder = new QWidget;
    auto *inset = new QVBoxLayout(holder);
    inset->setContentsMargins(0, 4, 0, 0);
    auto *eyebrow = new Eyebrow(text);
    inset->addWidget(eyebrow, 0, Qt::AlignLeft);
    column->addWidget(holder);
    return eyebrow;
}

QLabel *PanelParts::label(const QString &text, const QFont &font, QColor Theme::*color)
{
    auto *label = new QLabel(text);
    // Names typed by the user may contain markup; as plain text, "<b>" is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // What is captured is the theme's member, not a colour, so each call looks it up in the theme
    // of that moment.
    ScrPaint::followTheme(label, [label, color] { ScrPaint::setTextColor(label, ThemeContext::current().*color); });
    return label;
}

QString PanelParts::runsHtml(const QList<LifeRun> &runs, const QColor &emphasis, const QString &tail)
{
    QString html;
    for (const LifeRun &run : runs) {
        const QString text = run.text.toHtmlEscaped();
        // Both values go into one arg call, so a "%1" inside the text is not taken for a
        // placeholder. The text is escaped beforehand: "a<b" becomes "a&lt;b".
        html += run.emphasised ? QStringLiteral("<b style=\"color:%1\">%2</b>").arg(emphasis.name(), text) : text;
    }
    return html + tail.toHtmlEscaped();
}

PaperTile::PaperTile(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ScrPaint::followTheme(this);
}

void PaperTile::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ScrPaint::roundedBox(painter, QRectF(rect()), 12, t.paper, t.line, 1);
}

} // namespace ink
