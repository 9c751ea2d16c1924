/*
 * Draws the day's progress and the save state at the bottom of the sidebar, between a companion
 * button and a settings button. Its rows are placed by small rect functions, each built on the
 * ones above it, which painting, tooltips and button placement share; a changed distance therefore
 * moves all three. setState stores the state, hands the pet to the companion's view and refits the
 * height, because a warning is a wrapping child widget that may need several lines, while other
 * save labels are painted here on one line and cut.
 */
#include "app/sidebar_footer.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

#include "model/writing_rules.h"
#include "companion/companion_view.h"
#include "model/text_helpers.h"
#include "platform/symbol_icon.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

// The inset of the rows from the footer's edges; the rect functions measure from it.
constexpr qreal pad = 10;
constexpr qreal companionSide = 40;
// The least room between "Today" and the count beside it.
constexpr qreal countGap = 8;
// The room around a footer button's drawing, where its focus ring goes.
constexpr QMarginsF ringRoom(5, 3, 5, 3);
// The footer's height with a save label of one line, and that line's.
constexpr int baseHeight = 150;
constexpr qreal saveLineHeight = 14;

// Pixel sizes are whole numbers, so a half is rounded up: 11.5 gives 12 and 12.5 would give 13.
// Measuring and painting must ask for the same size and weight, or the cut text and its tooltip
// disagree.
QFont systemFont(qreal px, QFont::Weight weight = QFont::Normal)
{
    QFont font;
    font.setPixelSize(qRound(px));
    font.setWeight(weight);
    return font;
}

// The switch has no default, so a compiler can warn when a new save state lacks a colour. The
// return after it serves only a value outside the enum.
QColor saveColor(const Theme &t, SidebarState::Save save)
{
    switch (save) {
    case SidebarState::Save::saving: return t.warn;
    case SidebarState::Save::saved: return t.ok;
    case SidebarState::Save::warned: return t.warn;
    case SidebarState::Save::failed: return t.accent;
    }
    return t.ok;
}

// Even steps from left to right, with a lone colour placed at 0 to avoid dividing by zero.
QLinearGradient gradAcross(const QRectF &rect, const QList<QColor> &stops)
{
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    for (int i = 0; i < stops.size(); ++i)
        gradient.setColorAt(stops.size() == 1 ? 0 : qreal(i) / (stops.size() - 1), stops[i]);
    return gradient;
}

// A plain button of the footer, drawn by `paint` in its area and as far as
// the paint event asks; Tab reaches it, a click leaves the focus where it was.
class FooterButton : public QAbstractButton
{
public:
    using Paint = std::function<void(QPainter &, const QRectF &area, const QRect &dirty)>;

    // The label is not painted by the button itself; it is the name that assistive tools read out.
    FooterButton(const QString &name, const QString &label, Paint paint, QWidget *parent)
        : QAbstractButton(parent), paint_(std::move(paint))
    {
        setObjectName(name);
        setAccessibleName(label);
        setFocusPolicy(Qt::TabFocus);
        setProperty("focusRingRadius", 8);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Takes off the room that fitSaveLabel added around the button, so the drawing lands
        // exactly on the row's rect and the focus ring has the margin to itself.
        paint_(p, QRectF(rect()) - ringRoom, event->rect());
    }

private:
    Paint paint_;
};

} // namespace

// Makes the two buttons, the companion's view and the hidden warning. The buttons get their places
// in fitSaveLabel, once a width or a state arrives.
SidebarFooter::SidebarFooter(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(baseHeight);
    setCursor(Qt::ArrowCursor);
    companion_ = new FooterButton(
        QStringLiteral("companionButton"), tr("Companion"),
        [this](QPainter &p, const QRectF &r, const QRect &dirty) { paintCompanion(p, r, dirty); }, this);
    settings_ = new FooterButton(QStringLiteral("settingsButton"), tr("Settings"),
                                 [this](QPainter &p, const QRectF &r, const QRect &) { paintSettings(p, r); }, this);
    CompanionView::Options figure;
    figure.size = int(companionSide);
    companionView_ = new CompanionView(figure, companion_);
    // The view lies past the ring's room, at 5, 3 in the button, which is the square
    // paintCompanion leaves free for the face.
    companionView_->move(int(ringRoom.left()), int(ringRoom.top()));
    connect(companion_, &QAbstractButton::clicked, this, &SidebarFooter::companionClicked);
    connect(settings_, &QAbstractButton::clicked, this, &SidebarFooter::settingsClicked);
    // A warning is read whole, over as many lines as it takes.
    warning_ = new WrappedText(QString(), systemFont(11.5), &Theme::warn, 0, this);
    warning_->setObjectName(QStringLiteral("saveWarning"));
    warning_->hide();
}

// Returns early when nothing the footer shows has changed. To leave the page out of the
// comparison, the copy takes over the page already stored; stateSet_ lets the first state through
// even if it equals the default one.
void SidebarFooter::setState(const SidebarState &state)
{
    // Handed over at every change of the library, a page switch or a key
    // included; the page is not the footer's to show.
    SidebarState shown = state;
    shown.currentPage = state_.currentPage;
    if (stateSet_ && shown == state_)
        return;
    stateSet_ = true;
    state_ = state;
    // The view is given a whole Settings object, of which only the pet is filled in here.
    Settings settings;
    settings.pet = state.pet;
    companionView_->setSnapshot(settings, state.mood);
    const bool warned = state.save == SidebarState::Save::warned;
    // The text and the visibility must be set before fitSaveLabel, which measures the warning and
    // tests whether it is hidden.
    warning_->setText(warned ? oneLine(state.saveLabel) : QString());
    warning_->setVisible(warned);
    fitSaveLabel();
    update();
    // The companion's name and stage are painted by the button, not by the footer.
    companion_->update();
}

// A new width can wrap the warning differently. The fixed height set in turn may bring another
// resize, but the row's height depends on the width alone, so the second pass changes nothing.
void SidebarFooter::resizeEvent(QResizeEvent *)
{
    fitSaveLabel();
}

void SidebarFooter::fitSaveLabel()
{
    // The footer grows by the lines a warning takes beyond the row's one.
    const QRectF row = saveLabelRect();
    // A warning 42 pixels high gives 150 + 28 = 178. The height is rounded up so that a fraction
    // of a line is not lost.
    setFixedHeight(baseHeight + int(std::ceil(row.height() - saveLineHeight)));
    warning_->setGeometry(row.toAlignedRect());
    companion_->setGeometry((companionRect() + ringRoom).toAlignedRect());
    settings_->setGeometry((settingsRect() + ringRoom).toAlignedRect());
}

// Any value other than the two tested, an empty one included, reads as "hungry".
QString SidebarFooter::moodWord(const QString &mood)
{
    if (mood == QLatin1String("stuffed"))
        return QStringLiteral("stuffed");
    if (mood == QLatin1String("happy"))
        return QStringLiteral("fed today");
    return QStringLiteral("hungry");
}

// Puts a space in place of each line break character, so the length stays the same and "\r\n"
// becomes two spaces. Painted text would otherwise start a second line inside a row made for one.
QString SidebarFooter::oneLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == u'\v' || c == u'\f' || c == QChar(0x85))
            c = u' ';
    }
    return line;
}

QRectF SidebarFooter::saveLabelRect() const
{
    // The 12 pixels are the save dot's column: 6 for the dot and 6 of gap. A footer 224 pixels
    // wide leaves 192 for the label.
    const qreal labelWidth = width() - 2 * pad - 12;
    // isHidden asks whether the warning was hidden on purpose. isVisible would also be false while
    // the window is not yet shown, and the height would come out too small.
    const qreal labelHeight = warning_->isHidden() ? saveLineHeight
                                                   : std::max<qreal>(saveLineHeight,
                                                                     warning_->heightForWidth(int(labelWidth)));
    return QRectF(pad + 12, barRect().bottom() + 10, labelWidth, labelHeight);
}

QRectF SidebarFooter::todayLabelRect() const
{
    const QFontMetricsF metrics(systemFont(12, QFont::DemiBold));
    // Measured in the font paintEvent uses for the word, and in the current language, since the
    // count begins where this rect ends.
    return QRectF(pad, companionRect().bottom() + 10, std::ceil(metrics.horizontalAdvance(tr("Today"))), 16);
}

QRectF SidebarFooter::countRect() const
{
    const QRectF today = todayLabelRect();
    const qreal left = today.right() + countGap;
    // With "Today" 35 pixels wide in a footer of 224, the count starts at 53 and has 161. In a
    // very narrow footer the width stops at 0 instead of turning negative.
    return QRectF(left, today.top(), std::max<qreal>(0, width() - pad - left), today.height());
}

QString SidebarFooter::countText() const
{
    // Below 1 the goal reads as 1: every word is then a full day's work.
    return fmt(state_.today) + QStringLiteral(" / ") + fmt(std::max<qint64>(state_.dailyGoal, 1));
}

// Gives a tooltip only where painted text is cut, and an empty string elsewhere. A visible warning
// needs none, as it wraps and is read whole.
QString SidebarFooter::toolTipAt(const QPointF &position) const
{
    const QFontMetricsF metrics(systemFont(11.5));
    const QRectF label = saveLabelRect();
    // The area reaches 12 pixels to the left to take in the save dot, and 3 beyond the line to be
    // easier to hit.
    if (label.adjusted(-12, -3, 0, 3).contains(position))
        return warning_->isHidden() && metrics.horizontalAdvance(state_.saveLabel) > label.width() ? state_.saveLabel
                                                                                                   : QString();
    const QRectF count = countRect();
    if (count.adjusted(0, -3, 0, 3).contains(position))
        return metrics.horizontalAdvance(countText()) > count.width() ? countText() : QString();
    return {};
}

// Handles tooltip requests and passes on all other events. Returning true even without a tip keeps
// the request from going on to the parent widget.
bool SidebarFooter::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QString tip = toolTipAt(help->pos());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this, saveLabelRect().toAlignedRect());
    return true;
}

QRectF SidebarFooter::companionRect() const
{
    return QRectF(pad, pad, width() - 2 * pad, companionSide);
}

QRectF SidebarFooter::barRect() const
{
    // Adds up the companion, a gap of 10, the "Today" row of 16 and a gap of 5, which puts the bar
    // at y 81 to 87. The save row follows at 97.
    return QRectF(pad, pad + companionSide + 10 + 16 + 5, width() - 2 * pad, 6);
}

// Follows the save row, so it moves down as a warning grows. With one line it spans y 121 to 145
// of the 150.
QRectF SidebarFooter::settingsRect() const
{
    return QRectF(pad, saveLabelRect().bottom() + 10, width() - 2 * pad, 24);
}

void SidebarFooter::paintEvent(QPaintEvent *event)
{
    // The companion above redraws itself many times a second, and the footer
    // under it with it: the rows below are drawn only when they are asked for.
    if (!event->rect().intersects(QRect(0, int(companionRect().bottom()), width(), height())))
        return;
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QFont small = systemFont(11.5);
    p.setPen(t.ink);
    p.setFont(systemFont(12, QFont::DemiBold));
    p.drawText(todayLabelRect(), Qt::AlignLeft | Qt::AlignVCenter, tr("Today"));
    p.setPen(t.muted);
    p.setFont(small);
    // A count too long for the row is cut; its whole text is the tooltip.
    const QRectF count = countRect();
    p.drawText(count, Qt::AlignRight | Qt::AlignVCenter,
               QFontMetrics(small).elidedText(countText(), Qt::ElideRight, int(count.width())));

    const QRectF bar = barRect();
    p.setPen(Qt::NoPen);
    p.setBrush(t.line);
    p.drawRoundedRect(bar, 3, 3);
    // The goal has the same floor of 1 as in countText, so the bar and the figures agree and a
    // goal of 0 is not passed on.
    const qreal share = WritingRules::goalShare(state_.today, std::max<qint64>(state_.dailyGoal, 1));
    if (share > 0) {
        const QRectF fill(bar.left(), bar.top(), bar.width() * share, bar.height());
        // The gradient spans the whole bar, not the filled part: at a share of 0.5 the left half
        // of the colours shows, and a colour keeps its place as the bar grows.
        p.setBrush(gradAcross(bar, t.grad));
        p.drawRoundedRect(fill, 3, 3);
    }

    const qreal saveTop = bar.bottom() + 10;
    p.setBrush(saveColor(t, state_.save));
    // Centred on a line of 14 pixels: the row starts at y 97 and the dot's middle is at 104.
    // Beside a longer warning it stays with the first line.
    p.drawEllipse(QRectF(pad, saveTop + 4, 6, 6));
    // The warning's own widget draws the text, so painting the label here too would put one over
    // the other.
    if (!warning_->isHidden())
        return;
    p.setPen(t.muted);
    p.setFont(small);
    // A long failure is cut here; its whole text is the row's tooltip.
    const QRectF label = saveLabelRect();
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(small).elidedText(oneLine(state_.saveLabel), Qt::ElideRight, int(label.width())));
}

// The companion itself is its own view over the button; here go its two lines.
void SidebarFooter::paintCompanion(QPainter &p, const QRectF &area, const QRect &dirty) const
{
    const Theme &t = ThemeContext::current();
    // The two text lines lie within the face's height: the name from 3 to 20 below its top, the
    // stage from 21 to 37.
    const QRectF face(area.left(), area.top(), companionSide, companionSide);
    const qreal textLeft = face.right() + 10;
    const qreal textWidth = area.right() - textLeft;
    // The companion's own frames ask only for the face.
    if (!dirty.intersects(QRectF(textLeft, face.top(), textWidth, face.height()).toAlignedRect()))
        return;
    p.setPen(t.ink);
    const QString name = oneLine(state_.companionName);

    const QFont nameFont = systemFont(13, QFont::DemiBold);
    p.setFont(nameFont);
    p.drawText(QRectF(textLeft, face.top() + 3, textWidth, 17), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, int(textWidth)));
    // Without a stage the mood stands alone, so no separator is left dangling in front of it.
    QString stage = state_.companionStage.isEmpty() ? moodWord(state_.mood)
                                                    : state_.companionStage + QStringLiteral(" · ")
                                                          + moodWord(state_.mood);
    const QFont small = systemFont(11.5);
    p.setFont(small);
    p.setPen(t.muted);
    // Line breaks go before the cut, so the width is measured on the text that is drawn.
    stage = QFontMetrics(small).elidedText(oneLine(stage), Qt::ElideRight, int(textWidth));
    p.drawText(QRectF(textLeft, face.top() + 21, textWidth, 16), Qt::AlignLeft | Qt::AlignVCenter, stage);
}

void SidebarFooter::paintSettings(QPainter &p, const QRectF &area) const
{
    const Theme &t = ThemeContext::current();
    const QRectF settings = area.adjusted(2, 0, -2, 0);
    const QFont settingsFont = systemFont(14, QFont::Medium);
    // The icon's side comes from the label's font size, so the two must be changed together; the
    // text then starts 6 pixels after the icon.
    const qreal iconSide = SymbolIcon::sideForFontSize(14);
    SymbolIcon::paint(p, QRectF(settings.left(), settings.center().y() - iconSide / 2, iconSide, iconSide),
                      QStringLiteral("gearshape"), t.muted);
    p.setFont(settingsFont);
    p.setPen(t.muted);
    p.drawText(settings.adjusted(iconSide + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, tr("Settings"));
}

} // namespace ink
