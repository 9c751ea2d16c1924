/*
 * Lays out a model's picture, name and description in a button that paints its own box. The texts
 * are set once in the constructor, but the picture waits for resizeEvent because its width follows
 * the tile's. The tile holds a reference to the model rather than a copy, so the model must
 * outlive it. setCurrent only stores a flag and asks for a repaint; paintEvent turns the flag into
 * the outline's colour and thickness.
 */
#include "typewriter/kr_model_tile.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "typewriter/kr_machine_picture.h"
#include "typewriter/kr_model.h"

namespace ink {

namespace {

constexpr int padding = 12;
constexpr qreal radius = 14;

} // namespace

KRModelTile::KRModelTile(const KRModel &model, QWidget *parent)
    : QAbstractButton(parent)
    , model_(model)
{
    setObjectName(QStringLiteral("model:") + model.id);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(model.name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumWidth(narrowest);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(5);
    picture_ = new QLabel;
    picture_->setFixedHeight(58);
    auto *name = new QLabel(model.name);
    name->setFont(systemFont(14, QFont::Bold));
    auto *about = new QLabel(model.about);
    about->setFont(systemFont(11.5));
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    for (QLabel *label : {picture_, name, about}) {
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    column->addStretch(1);
    ScrPaint::followTheme(this, [name, about] {
        ScrPaint::setTextColor(name, ThemeContext::current().ink);
        ScrPaint::setTextColor(about, ThemeContext::current().muted);
    });
}

QSize KRModelTile::sizeHint() const
{
    // At 200 wide the padding leaves 200 - 2 * 12 = 176 for the description to wrap in.
    return QSize(narrowest, layout()->totalHeightForWidth(narrowest));
}

void KRModelTile::setCurrent(bool current)
{
    if (current_ == current)
        return;
    current_ = current;
    update();
}

void KRModelTile::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // The floor of 1 keeps a tile no wider than its padding from asking for a picture of zero or
    // negative width.
    const int width = std::max(1, this->width() - 2 * padding);
    // Compared in device-independent units, as the pixmap may hold more pixels than that. Before
    // the first picture the width is 0, which never matches; later a change of height alone
    // redraws nothing.
    if (picture_->pixmap().deviceIndependentSize().width() != width)
        picture_->setPixmap(krMachinePicture(model_, QStringLiteral("classic"), width, devicePixelRatioF()));
}

void KRModelTile::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = current_ ? 2 : 1;
    // The inset follows the stroke, 1 for the current tile and 0.5 for others, so that the thicker
    // outline also stays inside.
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    ScrPaint::roundedBox(p, box, radius, t.paper, current_ ? t.accent : (hasFocus() ? t.muted : t.line), stroke);
}

} // namespace ink
