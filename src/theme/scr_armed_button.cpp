/*
 * Turns clicks into a two-step confirmation: press() feeds the latch, and refresh() brings the
 * timer, the accessible name and the width animation in line with it. The armed state lives in
 * latch_ alone; shownArmed_ only remembers which text was last shown, so that refresh() can spot a
 * change and start the morph. During the morph sizeHint() blends the old and new widths while
 * paintEvent() fades the new text in, both from morphProgress().
 */
#include "theme/scr_armed_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/symbol_icon.h"
#include "platform/system_appearance.h"
#include "theme/font_family.h"
#include "theme/paper_card.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int iconGap = 5;
constexpr int morphMs = 150;
} // namespace

ScrArmedButton::ScrArmedButton(const QString &label, const QString &armedLabel, const QString &icon,
                               bool small, QWidget *parent)
    : QAbstractButton(parent), label_(label), armedLabel_(armedLabel), icon_(icon), small_(small)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
    holdTimer_.setSingleShot(true);
    // The end of the hold takes the same path as a press, so disarming by time also animates back.
    connect(&holdTimer_, &QTimer::timeout, this, &ScrArmedButton::refresh);
    connect(this, &QAbstractButton::clicked, this, &ScrArmedButton::press);
    morph_.setDuration(morphMs);
    morph_.setEasingCurve(QEasingCurve::OutCubic);
    morph_.setStartValue(0.0);
    morph_.setEndValue(1.0);
    connect(&morph_, &QVariantAnimation::valueChanged, this, [this] {
        // The parent layout has to read sizeHint() again at every step, or the width would not
        // move with the animation.
        updateGeometry();
        update();
    });
    ScrPaint::followTheme(this);
    // Gives the first morph a real width to start from; left at 0, the button would grow from
    // nothing.
    toWidth_ = restingSize().width();
}

QString ScrArmedButton::shownText() const
{
    return isArmed() ? armedLabel_ : label_;
}

void ScrArmedButton::press()
{
    const bool confirms = latch_.press();
    // The signal comes last: its receivers find the button already showing the new state, and no
    // member is touched afterwards.
    refresh();
    if (confirms)
        emit confirmed();
}

void ScrArmedButton::refresh()
{
    // The clock decides; the timer only looks again when the hold should end.
    const qint64 remaining = latch_.remainingMs();
    if (remaining > 0)
        holdTimer_.start(int(remaining));
    else
        holdTimer_.stop();
    setAccessibleName(shownText());
    if (isArmed() != shownArmed_) {
        // From wherever the width stands now, also in the middle of a move.
        fromWidth_ = morph_.state() == QAbstractAnimation::Running ? sizeHint().width() : toWidth_;
        shownArmed_ = isArmed();
        toWidth_ = restingSize().width();
        morph_.stop();
        // Without the animation, sizeHint() and morphProgress() give the final state at once.
        if (!SystemAppearance::shared().reduceMotion())
            morph_.start();
    }
    updateGeometry();
    update();
}

void ScrArmedButton::setArmedLabel(const QString &label)
{
    if (label == armedLabel_)
        return;
    armedLabel_ = label;
    // The warning is measured only while it is shown; otherwise the next arming measures it in
    // refresh().
    if (isArmed())
        toWidth_ = restingSize().width();
    setAccessibleName(shownText());
    updateGeometry();
    update();
}

qreal ScrArmedButton::morphProgress() const
{
    // A button at rest reports 1, so it is painted fully opaque even if the animation never ran.
    return morph_.state() == QAbstractAnimation::Running ? morph_.currentValue().toReal() : 1.0;
}

void ScrArmedButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second click of a double-click as a press of its own;
    // swallowing it makes the double-click one press.
    event->accept();
}

bool ScrArmedButton::showsIcon() const
{
    // Measuring and painting both ask here, so an icon that is hidden or has no symbol takes no
    // room in either.
    return !icon_.isEmpty() && !isArmed() && SymbolIcon::exists(icon_);
}

qreal ScrArmedButton::fontSize() const
{
    return small_ ? 12.5 : 14;
}

QFont ScrArmedButton::labelFont() const
{
    return systemFont(fontSize(), QFont::Medium);
}

QSize ScrArmedButton::sizeHint() const
{
    // While the text swaps, the width moves from the old text's to the new.
    const QSize resting = restingSize();
    if (morph_.state() != QAbstractAnimation::Running)
        return resting;
    const qreal t = morphProgress();
    return QSize(qRound(fromWidth_ + (toWidth_ - fromWidth_) * t), resting.height());
}

QSize ScrArmedButton::restingSize() const
{
    const QFontMetrics fm(labelFont());
    const int padX = small_ ? 9 : 12;
    const int padY = small_ ? 4 : 7;
    int content = fm.horizontalAdvance(shownText());
    if (showsIcon())
        content += qRound(SymbolIcon::sideForFontSize(fontSize())) + iconGap;
    // A small button with a text 60 wide and no icon is 9 + 60 + 9 = 78 wide.
    return QSize(padX + content + padX, padY + fm.height() + padY);
}

void ScrArmedButton::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        // The two translations make the pressed button shrink about its centre instead of towards
        // its top left corner.
        p.translate(rect().center());
        p.scale(0.97, 0.97);
        p.translate(-rect().center());
    }
    paintPaperCard(p, rect(), 10, t);
    // While the width still moves, the text can be wider than the button: 120 in a width of 80
    // starts at x = -20, and the clip cuts what sticks out.
    p.setClipRect(rect());
    // Set after the card is painted, so the card stays solid and only the icon and text fade.
    p.setOpacity(morphProgress()); // the new text fades in

    const QFont font = labelFont();
    const QFontMetrics fm(font);
    const QString text = shownText();
    const int iconSide = showsIcon() ? qRound(SymbolIcon::sideForFontSize(fontSize())) : 0;
    const int content = fm.horizontalAdvance(text) + (iconSide ? iconSide + iconGap : 0);
    int x = (width() - content) / 2;
    if (iconSide) {
        SymbolIcon::paint(p, QRectF(x, (height() - iconSide) / 2.0, iconSide, iconSide), icon_,
                          t.accent, QFont::Medium);
        x += iconSide + iconGap;
    }
    p.setFont(font);
    p.setPen(t.accent);
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace ink
