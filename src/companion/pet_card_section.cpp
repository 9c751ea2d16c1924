/*
 * Puts the figure on its glow and the information panel into one box layout, and paints the card
 * behind them. The constructor builds both for an assumed starting width; after that resizeEvent()
 * records each new width and has arrange() switch between row and column when the width crosses
 * stackWidth. The layout's direction is the only record of the current arrangement.
 */
#include "companion/pet_card_section.h"

#include <QBoxLayout>
#include <QPainter>
#include <QRadialGradient>
#include <QResizeEvent>

#include "companion/companion_view.h"
#include "companion/pet_info.h"
#include "companion/rewards_paint.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

constexpr int figureSize = 220;

// The figure's ground: a glow of the accent rising from below its middle.
class Glow : public QWidget
{
public:
    // Ten pixels taller than the figure, which the card places at y = 10; paintEvent() starts its
    // circle at the same offset, so these values change together.
    Glow() { setFixedSize(figureSize, figureSize + 10); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QRectF figure(0, 10, figureSize, figureSize);
        // The centre lies at (110, 164), as 10 + 0.7 * 220 = 164. The circle's top is 154 away,
        // past the radius of 143, so the glow has faded out before it gets there.
        QRadialGradient glow(QPointF(figure.left() + figure.width() * 0.5, figure.top() + figure.height() * 0.7), 143);
        glow.setColorAt(0, ThemeContext::current().accentSoft);
        glow.setColorAt(1, Qt::transparent);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(figure);
    }
};

} // namespace

PetCardSection::PetCardSection(Store &store, QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    content_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    content_->setContentsMargins(24, 24, 24, 24);

    stage_ = new Glow;
    CompanionView::Options options;
    options.size = figureSize;
    options.animated = true;
    options.showsBubble = true;
    options.pokable = true;
    figure_ = new CompanionView(options, stage_);
    figure_->move(0, 10);
    figure_->setStore(&store);
    figure_->setToolTip(QStringLiteral("Tap for inspiration"));
    stage_->setToolTip(figure_->toolTip());

    info_ = new PetInfo(store);
    content_->addWidget(stage_);
    content_->addWidget(info_, 1);
    // resizeEvent() arranges only on a crossing, so the first spacing and alignment are set here:
    // 800 gives a row.
    arrange(width_);
    ScrPaint::followTheme(this);
}

bool PetCardSection::isStacked() const
{
    return content_->direction() == QBoxLayout::TopToBottom;
}

void PetCardSection::arrange(qreal width)
{
    const bool stack = stacked(width);
    content_->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    content_->setSpacing(stack ? 18 : 28);
    content_->setAlignment(stage_, stack ? Qt::AlignHCenter : Qt::AlignVCenter);
}

void PetCardSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const qreal width = event->size().width();
    if (width == width_)
        return;
    // Taken before width_ is overwritten, or no crossing would show: 800 to 600 changes nothing,
    // 600 to 560 stacks.
    const bool wasStacked = stacked(width_);
    width_ = width;
    if (stacked(width) != wasStacked)
        arrange(width);
}

void PetCardSection::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    ScrPaint::roundedBox(painter, box, 22, t.panel, Qt::transparent, 0);
    painter.setOpacity(0.08);
    ScrPaint::roundedBox(painter, box, 22, RewardsPaint::gradAcross(box, t.grad), Qt::transparent, 0);
    // Back to full opacity, or the border would be as faint as the tint.
    painter.setOpacity(1);
    ScrPaint::roundedBox(painter, box, 22, Qt::NoBrush, t.line, 1);
}

} // namespace ink
