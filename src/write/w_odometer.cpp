/*
 * Shows a number as a row of digit wheels and commas, each wheel turned by its own spring.
 * setValue() lines the places up with the written text and sends the springs to their digits. What
 * is painted is not the spring's raw value but its distance from the digit in whole device pixels,
 * which also names each wheel's state to the kept picture. idealSize(), cells() and the painting
 * work in points; the scale is applied when sizes, update areas and the painter are set up.
 */
#include "write/w_odometer.h"

#include "model/text_helpers.h"
#include "platform/system_appearance.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/spring.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <utility>

namespace ink {

namespace {

constexpr qreal spacing = 2, padX = 9, padY = 7, plateRadius = 11, wheelRadius = 4;
constexpr double rollResponse = 0.7, rollDamping = 0.72;

QFont digitFont()
{
    return fontFamily(QStringLiteral("Courier Prime"), 30, true, false);
}

QColor cream()
{
    return colorFromHex(QStringLiteral("#f4ecd8"));
}

} // namespace

WOdometer::WOdometer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("odometer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Builds the places for "0,000" at once; the widget is not yet visible, so they stand still.
    setValue(0);
}

QString WOdometer::text(qint64 value)
{
    if (value > 999)
        return fmt(value);
    // Padded to four digits, so 42 reads "0,042" and the plate does not narrow for small counts.
    return QStringLiteral("0,") + QString::asprintf("%03lld", static_cast<long long>(value));
}

QSizeF WOdometer::idealSize(const QString &text)
{
    // For "0,042" this is 18 of padding, four wheels, one comma and four gaps of 2. cells() must
    // step by the same widths.
    qreal width = 2 * padX;
    for (int i = 0; i < text.size(); ++i)
        width += (text.at(i).isDigit() ? wheelWidth : commaWidth) + (i > 0 ? spacing : 0);
    return {width, rowHeight + 2 * padY};
}

void WOdometer::setValue(qint64 value)
{
    // Unseen, the wheels stand at their digits: only a change on screen rolls,
    // and none while the desktop asks for reduced motion.
    const bool still = !isVisible() || SystemAppearance::shared().reduceMotion();
    value_ = value;
    const QString shown = text(value);
    // Places are counted from the left. From "9,999" to "10,000" the second place turns from comma
    // to wheel, the third from wheel to comma, and a sixth is added at the end.
    while (places_.size() > shown.size())
        delete places_.takeLast().turn;
    for (int i = 0; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        const int digit = c.isDigit() ? c.digitValue() : -1;
        if (i == places_.size())
            places_.append(Place{});
        Place &place = places_[i];
        if (digit < 0) {
            // Deleting the spring also drops its connection, so no signal arrives for a place that
            // has become a comma.
            delete place.turn;
            place = {};
            continue;
        }
        // A new wheel, or one that was a comma, starts at its digit.
        if (!place.turn) {
            place.turn = new SpringValue(rollResponse, rollDamping, this);
            // Captures the index, not the place: the list may move its elements when it grows,
            // which would leave a reference dangling.
            connect(place.turn, &SpringValue::changed, this, [this, i] {
                Place &turning = places_[i];
                if (std::exchange(turning.shownOff, pixelsOff(turning)) != turning.shownOff)
                    update(wheelArea(i));
            });
        }
        // A negative digit marks a place that had no wheel until now, so there is nothing to roll
        // from.
        if (place.digit < 0 || still)
            place.turn->jump(digit);
        else
            place.turn->setTarget(digit);
        place.digit = digit;
        // Must follow the new digit, since the offset is measured from it: just after a change
        // from 3 to 4 the wheel stands about one row off.
        place.shownOff = pixelsOff(place);
    }
    updateGeometry();
    update();
}

void WOdometer::setScale(qreal scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    // The offsets count device pixels, whose number per row has just changed, so they are worked
    // out anew from the springs.
    for (Place &place : places_)
        if (place.turn)
            place.shownOff = pixelsOff(place);
    updateGeometry();
    update();
}

QList<int> WOdometer::digits() const
{
    QList<int> out;
    for (const Place &place : places_)
        out.append(place.digit);
    return out;
}

bool WOdometer::isRolling(int place) const
{
    return place >= 0 && place < places_.size() && places_[place].turn && places_[place].turn->moving();
}

double WOdometer::turnOf(int place) const
{
    if (place < 0 || place >= places_.size() || !places_[place].turn)
        return 0;
    return places_[place].turn->value();
}

QList<QRectF> WOdometer::cells() const
{
    // One cell for each place, commas included, so an index here is the same index in places_.
    QList<QRectF> cells;
    qreal x = padX;
    for (const Place &place : places_) {
        const qreal width = place.digit >= 0 ? wheelWidth : commaWidth;
        cells.append(QRectF(x, padY, width, rowHeight));
        x += width + spacing;
    }
    return cells;
}

QRect WOdometer::wheelArea(int place) const
{
    // An index out of range gives an empty rectangle.
    return areaOf(cells().value(place));
}

QRect WOdometer::areaOf(const QRectF &cell) const
{
    // Rounded outwards to whole widget pixels. The repaint request and the kept picture's part
    // both use this, so they cover the same area.
    return QRectF(cell.topLeft() * scale_, cell.size() * scale_).toAlignedRect();
}

QSize WOdometer::sizeHint() const
{
    const QSizeF ideal = idealSize(text(value_));
    return QSize(int(std::ceil(ideal.width() * scale_)), int(std::ceil(ideal.height() * scale_)));
}

qreal WOdometer::pixelsPerDigit() const
{
    return rowHeight * scale_ * devicePixelRatioF();
}

int WOdometer::pixelsOff(const Place &place) const
{
    // With 40 pixels to a row, a spring at 3.26 on its way to 4 is -29.6 pixels off, kept as -30;
    // shownTurn() turns that back into 3.25.
    return int(std::lround((place.turn->value() - place.digit) * pixelsPerDigit()));
}

double WOdometer::shownTurn(const Place &place) const
{
    return place.digit + place.shownOff / pixelsPerDigit();
}

void WOdometer::paintWheel(QPainter &painter, const QRectF &window, double turn) const
{
    QPainterPath shape;
    shape.addRoundedRect(window, wheelRadius, wheelRadius);
    painter.save();
    // Intersected with the clip already set, so a partial redraw stays within its own area.
    painter.setClipPath(shape, Qt::IntersectClip);
    QLinearGradient ground(window.topLeft(), window.bottomLeft());
    ground.setColorAt(0, colorFromHex(QStringLiteral("#1a1d25")));
    ground.setColorAt(0.5, colorFromHex(QStringLiteral("#30353f")));
    ground.setColorAt(1, colorFromHex(QStringLiteral("#1a1d25")));
    painter.fillRect(window, ground);
    painter.setPen(cream());
    // Two digits at most can show. At 3.25, the 3 stands a quarter row above the window's top and
    // the 4 three quarters below it. There is no wrap: past 9 or below 0 the end digit shifts and
    // the ground shows beside it, and from 9 to 0 the wheel rolls back through the digits between.
    const int low = std::max(0, int(std::floor(turn)));
    for (int k = low; k <= std::min(9, low + 1); ++k) {
        const QRectF cell(window.left(), window.top() + (k - turn) * rowHeight, window.width(), rowHeight);
        painter.drawText(cell, Qt::AlignCenter, QString::number(k));
    }
    painter.restore();
}

void WOdometer::paintAt(QPainter &painter) const
{
    const QSizeF ideal = idealSize(text(value_));
    const QRectF plate(QPointF(0, 0), ideal);
    // Drawn again only where wheels roll, the plate skips the wheels and
    // commas that stand clear of it: each draws inside its window.
    const QRectF redrawn = painter.hasClipping() ? painter.clipBoundingRect() : plate;
    // Well inside the plate, its rounded edge and outline leave the pixels be.
    const bool inside = painter.hasClipping() && ScrPaint::wellInside(redrawn, plate, plateRadius, 1);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(plate, plateRadius, plateRadius);
    painter.save();
    if (!inside)
        painter.setClipPath(outline, Qt::IntersectClip);
    QLinearGradient ground(plate.topLeft(), plate.bottomLeft());
    ground.setColorAt(0, colorFromHex(QStringLiteral("#0b0d12")));
    ground.setColorAt(1, colorFromHex(QStringLiteral("#20242d")));
    painter.fillRect(plate, ground);
    painter.setFont(digitFont());
    const QList<QRectF> at = cells();
    for (int i = 0; i < places_.size(); ++i) {
        if (places_[i].digit >= 0) {
            if (at[i].intersects(redrawn))
                paintWheel(painter, at[i], shownTurn(places_[i]));
        } else if (at[i].adjusted(-3, 0, 3, 0).intersects(redrawn)) {
            // A comma is not clipped to its cell, hence the 3 points of slack in the test. The
            // lower opacity must be undone before the next wheel.
            painter.save();
            painter.setOpacity(painter.opacity() * 0.55);
            painter.setPen(cream());
            painter.drawText(at[i], Qt::AlignCenter, QStringLiteral(","));
            painter.restore();
        }
    }
    // Laid over the wheels, so digits darken towards the top and bottom as the plate does; the
    // middle, from 0.3 to 0.7, stays clear.
    QLinearGradient shading(plate.topLeft(), plate.bottomLeft());
    shading.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.55f));
    shading.setColorAt(0.3, Qt::transparent);
    shading.setColorAt(0.7, Qt::transparent);
    shading.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.55f));
    painter.fillRect(plate, shading);
    painter.restore();
    if (inside)
        return;
    // Drawn after the restore, free of the plate's own clip, which would cut off the outer half of
    // the line.
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.07f), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(outline);
}

void WOdometer::paintEvent(QPaintEvent *)
{
    // Repainted with whatever moves beneath the dock: the plate is kept, and
    // only a wheel that turns is drawn again.
    QString plate = QString::number(scale_) + QLatin1Char(' ');
    QList<WKeptPicture::Part> wheels;
    const QList<QRectF> at = cells();
    for (int i = 0; i < places_.size(); ++i) {
        const Place &place = places_[i];
        // Every digit is written as 0, so the key holds only the scale and the pattern of wheels
        // and commas. At scale 1, 42 gives "1 0,000" and the third wheel's part key is "4 0" at
        // rest: a new digit redraws one wheel, a longer number the whole plate. Colours and font
        // are fixed, so the key needs no theme.
        plate += place.digit >= 0 ? QLatin1Char('0') : QLatin1Char(',');
        if (place.digit >= 0)
            wheels.append({QStringLiteral("%1 %2").arg(place.digit).arg(place.shownOff), areaOf(at[i])});
    }
    QPainter painter(this);
    picture_.draw(painter, size(), plate, wheels, [this](QPainter &p) {
        p.scale(scale_, scale_);
        paintAt(p);
    });
}

} // namespace ink
