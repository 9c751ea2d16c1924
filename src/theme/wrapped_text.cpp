/*
 * Breaks a text into lines for a given width, and answers a layout's questions about size from the
 * same lines it paints. layOut() does the breaking; laidOut() keeps its last result, and the
 * heights and the widest paragraph are kept beside it. These depend on text and font, so a change
 * of either must go through forgetLayout(). Colour and centring are applied while painting and
 * need only a repaint.
 */
#include "theme/wrapped_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "theme/theme_context.h"

namespace ink {

WrappedText::WrappedText(const QString &text, const QFont &font, ThemedColor color, int maxLines, QWidget *parent)
    : QWidget(parent)
    , text_(text)
    , color_(color)
    , maxLines_(maxLines)
{
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The signal's palette is not passed on: paintEvent() resolves the colour against the current
    // one.
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, qOverload<>(&QWidget::update));
}

void WrappedText::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    // Before updateGeometry(), so that the sizes the layout asks for next are measured from the
    // new text.
    forgetLayout();
    updateGeometry();
    update();
}

void WrappedText::setColor(ThemedColor color)
{
    color_ = color;
    update();
}

void WrappedText::setCentered(bool centered)
{
    centered_ = centered;
    update();
}

WrappedText::Laid WrappedText::layOut(qreal width) const
{
    QList<Line> result;
    const QFontMetricsF metrics(font());
    qreal y = 0;
    const QStringList paragraphs = text_.split(u'\n');
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Lines are counted across paragraphs. The check after each paragraph leaves the loop
            // once the limit is met, so a line too many here comes from the same paragraph as the
            // last kept one, and the two can be joined.
            if (maxLines_ > 0 && result.size() == maxLines_) {
                // One line too many: the last kept one takes the rest and is cut.
                Line &last = result.last();
                last.text = metrics.elidedText(last.text + paragraph.mid(line.textStart()), Qt::ElideRight, width);
                layout.endLayout();
                return {width, y, result};
            }
            // The y kept is the top of the line; after the last line y is the height of the whole
            // text.
            result.append({paragraph.mid(line.textStart(), line.textLength()), y});
            y += metrics.lineSpacing();
        }
        layout.endLayout();
        // The limit was met just at a paragraph's end with more to follow: "a\nb\nc" at two lines
        // shows "a" and "b…". Addresses are compared, since an earlier paragraph may have the same
        // text as the last.
        if (maxLines_ > 0 && result.size() == maxLines_ && &paragraph != &paragraphs.last()) {
            Line &last = result.last();
            // The added ellipsis may make the line too wide, so it is cut to the width again.
            last.text = metrics.elidedText(last.text + QStringLiteral("\u2026"), Qt::ElideRight, width);
            break;
        }
    }
    return {width, y, result};
}

void WrappedText::forgetLayout()
{
    heights_.clear();
    widest_.reset();
    laid_.reset();
}

const WrappedText::Laid &WrappedText::laidOut(qreal width) const
{
    // Comparing the widths exactly is sound, as both callers pass whole numbers.
    if (!laid_ || laid_->width != width)
        laid_ = layOut(width);
    return *laid_;
}

int WrappedText::heightForWidth(int width) const
{
    if (const std::optional<int> known = heights_.find(width))
        return *known;
    const int height = int(std::ceil(laidOut(width).height));
    heights_.keep(width, height);
    return height;
}

QSize WrappedText::sizeHint() const
{
    if (!widest_) {
        const QFontMetricsF metrics(font());
        qreal widest = 0;
        for (const QString &paragraph : text_.split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(paragraph));
        widest_ = int(std::ceil(widest));
    }
    // An empty text is 0 wide; its height is asked at width 1 instead.
    return {*widest_, heightForWidth(std::max(*widest_, 1))};
}

QSize WrappedText::minimumSizeHint() const
{
    // Any width will do, since the text wraps, but one line's height is the least.
    return {0, QFontMetricsF(font()).lineSpacing() > 0 ? int(std::ceil(QFontMetricsF(font()).height())) : 0};
}

void WrappedText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        forgetLayout();
    QWidget::changeEvent(event);
}

void WrappedText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(color_.resolve(ThemeContext::current()));
    const QFontMetricsF metrics(font());
    for (const Line &line : laidOut(width()).lines) {
        const qreal x = centered_ ? (width() - metrics.horizontalAdvance(line.text)) / 2 : 0;
        // drawText() takes the baseline, so the ascent is added to the line's top.
        painter.drawText(QPointF(x, line.y + metrics.ascent()), line.text);
    }
}

} // namespace ink
