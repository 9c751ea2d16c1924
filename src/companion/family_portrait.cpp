/*
 * Paints a past couple with a heart into an image once and copies that image on later paints. The
 * record is copied at construction and not changed afterwards, so a change of the screen's pixel
 * ratio is what makes paintEvent call draw again.
 */
#include "companion/family_portrait.h"

#include <QPainter>

#include "companion/person_art.h"
#include "companion/pet_pen.h"
#include "theme/color_from_hex.h"

namespace ink {

namespace {
constexpr qint64 grownUp = 4;
constexpr double eyesOpen = 1;
} // namespace

FamilyPortrait::FamilyPortrait(const FamilyRecord &record, QWidget *parent) : QWidget(parent), record_(record)
{
    setFixedSize(52, 52);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FamilyPortrait::draw(QPainter &painter, const FamilyRecord &record, const QSizeF &size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // At the widget's 52 by 52 the factor is 52 / 120, about 0.43; save and restore keep it from
    // leaking into the caller's painter.
    painter.scale(size.width() / 120, size.height() / 120);
    PetPainterSink sink(painter);
    const PetPen pen(sink);
    PersonOpts opts;
    opts.mood = QStringLiteral("happy");
    // The partner first, so that the person stands in front where they overlap.
    if (record.partner)
        PersonArt::person(pen, *record.partner, grownUp, 76, 0.86, opts, eyesOpen);
    PersonArt::person(pen, record.me, grownUp, 44, 0.86, opts, eyesOpen);
    PersonArt::heart(pen, 60, 30, 1, colorFromHex(QStringLiteral("#ff5d8f")));
    painter.restore();
}

void FamilyPortrait::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (cached_.isNull() || cached_.devicePixelRatio() != ratio) {
        // The image is sized in device pixels: a ratio of 2 gives 104 by 104. Setting the ratio on
        // it lets draw go on working in 52 by 52.
        cached_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        cached_.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, so it is cleared before painting.
        cached_.fill(Qt::transparent);
        QPainter picture(&cached_);
        draw(picture, record_, QSizeF(size()));
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), cached_);
}

} // namespace ink
