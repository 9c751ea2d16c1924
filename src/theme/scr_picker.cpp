/*
 * Shows the label of the bound value in a closed box and offers the options in a menu built afresh
 * for each opening. The value is read through selection_ whenever the label, the checks or the
 * size hint need it, so a change made elsewhere shows after refresh. A click runs openMenu, the
 * picked item writes through selection_, and refresh then has the box measured and repainted.
 */
#include "theme/scr_picker.h"

#include <QMenu>
#include <QPainter>

#include "platform/symbol_icon.h"
#include "theme/font_family.h"
#include "theme/paper_card.h"
#include "theme/scr_paint.h"
#include "theme/scr_themed.h"
#include "theme/theme_context.h"

namespace ink {

namespace {
constexpr int padX = 10;
constexpr int padY = 8;
constexpr int minGap = 4;
constexpr qreal chevronFontSize = 10;
const QString chevron = QStringLiteral("chevron.up.chevron.down");

QFont labelFont()
{
    return systemFont(14);
}

int chevronSide()
{
    return qRound(SymbolIcon::sideForFontSize(chevronFontSize));
}
} // namespace

ScrPicker::ScrPicker(QList<Option> options, ScrBinding<QVariant> selection, QWidget *parent)
    : QAbstractButton(parent), options_(std::move(options)), selection_(std::move(selection))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::ArrowCursor);
    connect(this, &QAbstractButton::clicked, this, &ScrPicker::openMenu);
    ScrPaint::followTheme(this);
}

void ScrPicker::setOptions(QList<Option> options)
{
    options_ = std::move(options);
    refresh();
}

int ScrPicker::chosenIndex() const
{
    const QVariant value = selection_.get();
    for (qsizetype i = 0; i < options_.size(); ++i)
        if (options_[i].first == value)
            return int(i);
    return -1;
}

QString ScrPicker::shownLabel() const
{
    const int index = chosenIndex();
    return index < 0 ? QString() : options_[index].second;
}

void ScrPicker::refresh()
{
    // The size hint depends on the shown label, so the layout has to ask for it again; a repaint
    // alone would keep the old width.
    updateGeometry();
    update();
}

std::unique_ptr<QMenu> ScrPicker::buildMenu()
{
    const Theme &t = ThemeContext::current();
    // Has no parent, so the returned pointer is its sole owner.
    auto menu = std::make_unique<QMenu>();
    menu->setPalette(ScrThemed::palette(t));
    menu->setFont(labelFont());
    const QVariant value = selection_.get();
    for (const Option &option : options_) {
        QAction *item = menu->addAction(option.second);
        // Every item whose value is the bound one carries the check, so
        // equal values are all checked.
        const bool chosen = option.first == value;
        item->setCheckable(chosen);
        item->setChecked(chosen);
        item->setEnabled(!locked_ || !locked_(option.first));
        if (const std::optional<QFont> font = optionFont_ ? optionFont_(option.first) : std::nullopt)
            item->setFont(*font);
        // Copied for the handler, since setOptions may replace options_ while the menu is open.
        const QVariant optionValue = option.first;
        connect(item, &QAction::triggered, this, [this, optionValue] {
            // Written first, as refresh leads to reading the value back through selection_.
            selection_.set(optionValue);
            refresh();
        });
    }
    return menu;
}

void ScrPicker::openMenu()
{
    std::unique_ptr<QMenu> menu = buildMenu();
    menu->setMinimumWidth(width());
    // Blocks until the menu closes; the picked item's handler has run by then, so the menu can be
    // destroyed on return.
    menu->exec(mapToGlobal(QPoint(0, height())));
}

QSize ScrPicker::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    const int label = fm.horizontalAdvance(shownLabel());
    // A label 80 wide and a chevron of 12 give 10 + 80 + 4 + 12 + 10 = 116, and at that width
    // paintEvent leaves the label exactly 80.
    return QSize(padX + label + minGap + chevronSide() + padX, padY + fm.height() + padY);
}

QSize ScrPicker::minimumSizeHint() const
{
    const QFontMetrics fm(labelFont());
    // Leaves out the label, which paintEvent elides when the box is narrower than the hint.
    return QSize(padX + minGap + chevronSide() + padX, padY + fm.height() + padY);
}

void ScrPicker::setTint(const std::optional<QColor> &tint)
{
    if (tint_ == tint)
        return;
    tint_ = tint;
    update();
}

void ScrPicker::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintPaperCard(p, rect(), 7, t);

    const int side = chevronSide();
    const QRect chevronRect(width() - padX - side, (height() - side) / 2, side, side);
    // A tint colours chevron and label alike; without one the chevron is muted and the label ink.
    SymbolIcon::paint(p, chevronRect, chevron, tint_.value_or(t.muted), QFont::DemiBold);

    const QFont font = labelFont();
    p.setFont(font);
    p.setPen(tint_.value_or(t.ink));
    const QRect labelRect(padX, 0, chevronRect.left() - minGap - padX, height());
    const QString text =
        QFontMetrics(font).elidedText(shownLabel(), Qt::ElideRight, labelRect.width());
    p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

} // namespace ink
