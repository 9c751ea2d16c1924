/*
 * Reveals a text one grapheme at a time. play() resets the count and waits out the delay; from
 * then on step() shows one character, reports and sounds it, and books the next step through
 * waitThen(), until a step finds nothing left and calls onDone_. Painting works from shown_, so
 * changes to it are followed by update(). Showing the widget starts a run and hiding it ends one.
 */
#include "feedback/typed_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <cmath>
#include <limits>

#include "feedback/type_sounds.h"
#include "platform/system_appearance.h"
#include "theme/brand.h"
#include "theme/color_from_hex.h"
#include "theme/graphemes.h"
#include "theme/typed_text_rhythm.h"

namespace ink {

namespace {

const QString caret = QStringLiteral("\u258D");

// QTextLayout breaks lines at the line separator, not at a line feed.
QString forLayout(QString text)
{
    // One code unit replaces another, so offsets into the text stay valid for the format ranges.
    return text.replace(u'\n', QChar::LineSeparator);
}

} // namespace

TypedText::TypedText(const QString &text, const QFont &font, const QColor &color, double speed, double delay,
                     bool clack, std::optional<Settings> settings, QWidget *parent)
    : QWidget(parent)
    , text_(text)
    , characters_(graphemes(text))
    , color_(color)
    , speed_(speed)
    , delay_(delay)
    , clack_(clack)
    , settings_(std::move(settings))
{
    setFont(font);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Single shot, because step() books the next pause itself and each may differ.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TypedText::step);
}

void TypedText::setColor(const QColor &color)
{
    color_ = color;
    update();
}

void TypedText::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    characters_ = graphemes(text);
    setAccessibleName(text);
    updateGeometry();
    if (isVisible())
        play(); // on screen, typing (or the typed line) starts over
    update();
}

void TypedText::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A run that play() began off screen goes on; after a finished or stopped one the text types
    // again from the start.
    if (!running_)
        play();
}

void TypedText::hideEvent(QHideEvent *event)
{
    stop(); // leaving the screen ends the typing
    QWidget::hideEvent(event);
}

void TypedText::stop()
{
    timer_.stop();
    // A callback already handed to pacing_ cannot be cancelled like the timer, so the new number
    // makes it stale.
    ++run_;
    running_ = false;
}

void TypedText::play()
{
    stop();
    running_ = true;
    if (SystemAppearance::shared().reduceMotion()) {
        shown_ = characterCount();
        update();
        // Cleared before onDone_, so that a callback which starts a new run does not have its flag
        // reset afterwards.
        running_ = false;
        if (onDone_)
            onDone_();
        return;
    }
    shown_ = 0;
    update();
    waitThen(int(std::lround(delay_ * 1000)));
}

void TypedText::waitThen(int ms)
{
    if (!pacing_) {
        timer_.start(ms);
        return;
    }
    // The callback may outlive the widget or its run. If play() is called twice on a new widget,
    // the first callback holds run 1, finds run_ at 2 and does nothing.
    pacing_(ms, [self = QPointer<TypedText>(this), run = run_] {
        if (self && self->run_ == run)
            self->step();
    });
}

void TypedText::step()
{
    // The end is noticed one step after the last character, so its pause passes before onDone_:
    // three characters take four steps. An empty text is done at the first step.
    if (shown_ >= characterCount()) {
        running_ = false;
        if (onDone_)
            onDone_();
        return;
    }
    const QString character = characters_.at(shown_);
    ++shown_;
    update();
    if (onChar_)
        onChar_(character);
    strike(character);
    // speed_ is the basic pause in seconds, so a larger value types slower: 0.05 with a factor of
    // 1.5 waits 75 ms.
    const double pause = speed_ * TypedTextRhythm::pauseFactor(character, TypedTextRhythm::unitRandom());
    waitThen(int(std::lround(pause * 1000)));
}

void TypedText::strike(const QString &character) const
{
    // fire() plays even when sound is off, so the setting has to be checked here.
    if (!clack_ || !settings_ || !settings_->sound)
        return;
    if (const auto name = TypedTextRhythm::keySoundName(character))
        TypeSounds::shared().fire(TypeSounds::profileFor(*settings_), *name, *settings_);
}

void TypedText::setWrapping(bool wrap)
{
    wrap_ = wrap;
    updateGeometry();
    update();
}

qreal TypedText::layOut(QTextLayout &layout, qreal width) const
{
    QTextOption option;
    option.setWrapMode(wrap_ ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font());
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Without wrapping the line gets a width of about 536 million, so only line separators
        // start a new one.
        line.setLineWidth(wrap_ ? width : std::numeric_limits<int>::max() / 4);
        line.setPosition(QPointF(0, y));
        y += metrics.lineSpacing();
    }
    layout.endLayout();
    // Three lines with a spacing of 20 give 60; the font's height is the least, also when no line
    // was laid out.
    return std::max(y, metrics.height());
}

int TypedText::heightForWidth(int width) const
{
    // Measured with the caret, which can need one more line than the text alone.
    QTextLayout layout(forLayout(text_ + caret), font());
    return int(std::ceil(layOut(layout, width)));
}

QSize TypedText::minimumSizeHint() const
{
    return wrap_ ? QSize(0, int(std::ceil(QFontMetricsF(font()).height()))) : sizeHint();
}

QSize TypedText::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text_);
    return {int(std::ceil(bounds.width())), int(std::ceil(std::max(bounds.height(), metrics.height())))};
}

void TypedText::paintEvent(QPaintEvent *)
{
    const bool typing = shown_ < characterCount();
    const QString typed = characters_.mid(0, shown_).join(QString());
    QTextLayout layout(forLayout(typed + (typing ? caret : QString())), font());
    QTextCharFormat caretFormat;
    caretFormat.setForeground(withOpacity(Brand::red(), 0.8)); // the caret does not blink
    QTextCharFormat typedFormat;
    typedFormat.setForeground(color_);
    // Ranges count UTF-16 units, not graphemes: one typed emoji makes shown_ 1 but typed.size() 2
    // or more, so the caret's range starts at the size.
    QList<QTextLayout::FormatRange> formats{{0, int(typed.size()), typedFormat}};
    if (typing)
        formats.append({int(typed.size()), int(caret.size()), caretFormat});
    layout.setFormats(formats);
    layOut(layout, width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    layout.draw(&painter, QPointF(0, 0));
}

} // namespace ink
