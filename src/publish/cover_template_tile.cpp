/*
 * Paints a selectable template button: a rounded 2:3 thumbnail with room for two lines of name
 * beneath. heightForWidth, thumbnailRect and paintEvent rely on the same proportions and gap, so a
 * change to one needs the others checked. Selection and thumbnail are asked for on each paint
 * rather than stored, so a change in either shows only after a repaint.
 */
#include "publish/cover_template_tile.h"

#include "theme/font_family.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>

namespace ink {

namespace {
constexpr int gap = 5;
constexpr qreal radius = 4;
} // namespace

CoverTemplateTile::CoverTemplateTile(const QString &name, std::function<QImage()> thumbnail,
                                     std::function<bool()> isSelected, QWidget *parent)
    : QAbstractButton(parent), thumbnail_(std::move(thumbnail)), isSelected_(std::move(isSelected))
{
    setText(name);
    setAccessibleName(name);
    setFont(systemFont(11));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int CoverTemplateTile::heightForWidth(int width) const
{
    // A width of 90 gives 135 for the picture, 5 for the gap and two text lines, whether or not
    // the name wraps.
    return qRound(width * 1.5) + gap + 2 * fontMetrics().lineSpacing();
}

QSize CoverTemplateTile::sizeHint() const
{
    return {90, heightForWidth(90)};
}

QRectF CoverTemplateTile::thumbnailRect() const
{
    // The 2 pixel margin leaves room for the outer half of the widest outline, 1.25 pixels.
    const qreal w = width() - 4;
    return {2, 2, w, w * 1.5};
}

void CoverTemplateTile::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    const bool selected = isSelected_();
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF box = thumbnailRect();
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    const QImage thumbnail = thumbnail_();
    if (thumbnail.isNull()) {
        p.fillPath(shape, t.line);
    } else {
        p.save();
        p.setClipPath(shape);
        p.drawImage(box, thumbnail);
        // Drops the clip before the outline is drawn, or the outer half of its pen would be cut
        // off.
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    // Selection outranks focus in width, 2.5 against 2; both use the accent.
    p.setPen(QPen(selected || hasFocus() ? t.accent : t.line, selected ? 2.5 : hasFocus() ? 2 : 1));
    p.drawPath(shape);
    p.setPen(selected ? t.ink : t.muted);
    p.setFont(font());
    const QRectF nameRect(0, box.bottom() + gap, width(), 2 * fontMetrics().lineSpacing());
    p.drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
}

} // namespace ink
