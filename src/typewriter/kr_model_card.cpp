/*
 * Shows the chosen typewriter as a button that paints its own box beneath child labels. The
 * constructor builds the labels once and ends with refresh(), which copies the picture, name and
 * era of the model in the store's settings into them. A change of model or finish therefore shows
 * only after another refresh(). Theme changes take a separate path: the followTheme callback
 * recolours the texts, while paintEvent reads the current theme at each paint.
 */
#include "typewriter/kr_model_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "store/store.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "typewriter/kr_machine_picture.h"
#include "typewriter/kr_model.h"

namespace ink {

namespace {

constexpr int pictureWidth = 90;
constexpr qreal radius = 12;

// Plain text format keeps a text with markup characters from being taken for rich text. The label
// has no parent until the card's layout adopts it.
QLabel *plainLabel(const QFont &font)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

} // namespace

KRModelCard::KRModelCard(Store &store, QWidget *parent)
    : QAbstractButton(parent)
    , store_(store)
{
    setObjectName(QStringLiteral("modelCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    picture_ = new QLabel;
    picture_->setFixedWidth(pictureWidth);
    row->addWidget(picture_, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    name_ = plainLabel(systemFont(14, QFont::DemiBold));
    era_ = plainLabel(systemFont(12));
    names->addWidget(name_);
    names->addWidget(era_);
    row->addLayout(names);
    row->addStretch(1);
    auto *choose = plainLabel(systemFont(12.5, QFont::Medium));
    choose->setText(tr("Choose…"));
    row->addWidget(choose, 0, Qt::AlignVCenter);
    // The labels lie over the button: mouse events pass through them, so that a press on the
    // picture or a text still clicks the card.
    for (QLabel *label : {picture_, name_, era_, choose})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ScrPaint::followTheme(this, [this, choose] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(name_, t.ink);
        ScrPaint::setTextColor(era_, t.muted);
        ScrPaint::setTextColor(choose, t.accent);
    });
    refresh();
}

void KRModelCard::refresh()
{
    const Settings &settings = store_.settings();
    const KRModel &model = KRModel::get(settings.kr.model);
    picture_->setPixmap(krMachinePicture(model, settings.kr.machine, pictureWidth, devicePixelRatioF()));
    name_->setText(model.name);
    era_->setText(model.era);
    setAccessibleName(model.name);
}

// Reads the label, not the settings, so this is the name as of the last refresh().
QString KRModelCard::modelName() const
{
    return name_->text();
}

void KRModelCard::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the stroke of 1 is taken off each side, which keeps a line centred on the edge inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    ScrPaint::roundedBox(p, box, radius, t.paper, hasFocus() ? t.accent : t.line, 1);
}

} // namespace ink
