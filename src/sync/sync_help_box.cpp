/*
 * Draws the rounded box that holds set-up instructions and makes the wrapping label that goes
 * inside it. The label reports the height its text needs at its present width, and asks for a new
 * layout when a resize changes that height.
 */
#include "sync/sync_help_box.h"

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

#include <QLabel>
#include <QPainter>
#include <utility>

namespace ink {

namespace {

// Wrapped text whose least height is the one its present width needs, not
// the one of the narrowest width it could take: the box fits it snugly.
class HelpText : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override { return {QLabel::sizeHint().width(), fittedHeight()}; }
    QSize minimumSizeHint() const override { return {QLabel::minimumSizeHint().width(), fittedHeight()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        const int needed = heightForWidth(width());
        // Stores the new height and compares it with the old one. Asking for a layout on an
        // unchanged height would be wasted work, and could keep resize and layout calling each
        // other.
        if (std::exchange(fitted_, needed) != needed)
            updateGeometry();
    }

private:
    // At width 0 there is nothing to wrap to, so QLabel's preferred width is used instead.
    int fittedHeight() const { return heightForWidth(width() > 0 ? width() : QLabel::sizeHint().width()); }

    // The height found at the last resize; -1 until the first one.
    int fitted_ = -1;
};

} // namespace

SyncHelpBox::SyncHelpBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("syncHelpBox"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ScrPaint::followTheme(this);
}

QLabel *SyncHelpBox::textLabel(const QString &html)
{
    auto *label = new HelpText(html);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(systemFont(13));
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().ink); });
    return label;
}

void SyncHelpBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ScrPaint::roundedBox(p, rect(), 12, ThemeContext::current().accentSoft, Qt::transparent, 0);
}

} // namespace ink
