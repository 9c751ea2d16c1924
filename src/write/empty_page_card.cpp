/*
 * Centres a dashed card holding a message and a button. The constructor builds it all, and the
 * button's click goes straight to the Store. Colours follow the theme by two routes: the label
 * through a followTheme callback, the outline by reading the current theme at each paint.
 */
#include "write/empty_page_card.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/store.h"
#include "theme/kr_button_style.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// The padded stack under its dashed outline.
class DashedCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(ThemeContext::current().line, 1.5);
        // Dashes are counted in pen widths: 5 on and 4 off in points.
        pen.setDashPattern({5 / 1.5, 4 / 1.5});
        // Flat caps keep the dash lengths true: round or square ones would add 0.75 at both ends
        // of a dash and shrink the gap of 4 to 2.5.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(10);
        pen.setDashOffset(0);
        QPainterPath path;
        // The inset is half the pen width, which keeps the whole stroke inside the widget instead
        // of cutting its outer half at the edges.
        path.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
        p.strokePath(path, pen);
    }
};

} // namespace

EmptyPageCard::EmptyPageCard(Store &store, QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    card_ = new DashedCard(this);
    card_->setObjectName(QStringLiteral("emptyCard"));
    card_->setMaximumWidth(maxWidth);
    // With an alignment given, the layout leaves the card at its preferred size, up to maxWidth,
    // instead of stretching it over the page.
    outer->addWidget(card_, 0, Qt::AlignCenter);
    auto *stack = new QVBoxLayout(card_);
    stack->setContentsMargins(28, 28, 28, 28);
    stack->setSpacing(12);
    auto *text = new QLabel(QStringLiteral("There's nothing to write in yet."), card_);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    ScrPaint::followTheme(text, [text] { ScrPaint::setTextColor(text, ThemeContext::current().muted); });
    stack->addWidget(text, 0, Qt::AlignHCenter);
    QPushButton *add = KRButtonStyle::make(QStringLiteral("Add a chapter"), true, false, card_);
    add->setObjectName(QStringLiteral("addChapter"));
    // The Store is the connection's context object, so the connection ends with it and the
    // captured reference is not used afterwards.
    connect(add, &QPushButton::clicked, &store, [&store] { store.writeNewChapter(); });
    stack->addWidget(add, 0, Qt::AlignHCenter);
}

} // namespace ink
