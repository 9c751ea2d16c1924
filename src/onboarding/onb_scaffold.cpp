/*
 * Lays out a first-run page as a scrolling column above a footer that stays in place. Both
 * constructors go through build(), which makes the empty content and footer layouts; the first
 * then puts a header on top of the content. Pages add their own widgets to those layouts
 * afterwards and get their main button from addAction().
 */
#include "onboarding/onb_scaffold.h"

#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "onboarding/onb_palette.h"
#include "theme/brand_cta_style.h"
#include "theme/font_family.h"
#include "theme/kicker.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {
constexpr int sidePadding = 24;
constexpr int subtitleWidth = 520;
constexpr int footerWidth = 460;
// A short column is centred in this share of the visible height.
constexpr qreal bandShare = 0.92;

QWidget *clearWidget(QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setAutoFillBackground(false);
    return widget;
}
} // namespace

// Centres a widget that has a maximum width. One limited to 560 in a row of 800 leaves 240, shared
// as 120 on either side; in a narrower row it takes nearly the whole width. The caller must add
// the row to a layout.
QBoxLayout *centredRow(QWidget *widget)
{
    // The stretches on either side take only what the widget's maximum leaves.
    constexpr int greedy = 1000;
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(widget, greedy);
    row->addStretch(1);
    return row;
}

OnbScaffold::OnbScaffold(const std::optional<QString> &kicker, const QString &title,
                         const std::optional<QString> &subtitle, int maxWidth, QWidget *parent)
    : OnbScrollPage(parent)
{
    // The padding is added to the width, so the content itself can reach maxWidth: 640 makes a
    // column of up to 688.
    QWidget *column = build(maxWidth + 2 * sidePadding, 24, QMargins(sidePadding, 22, sidePadding, 24));
    auto *header = new QVBoxLayout;
    header->setSpacing(10);
    if (kicker)
        header->addWidget(new Kicker(*kicker, std::nullopt, column), 0, Qt::AlignHCenter);
    title_ = new WrappedText(title, fontFamily(QStringLiteral("Special Elite"), 36, false, false), QColor(), 0, column);
    title_->setCentered(true);
    title_->setObjectName(QStringLiteral("onbTitle"));
    title_->setAccessibleName(title);
    header->addWidget(title_);
    if (subtitle) {
        subtitle_ =
            new WrappedText(*subtitle, fontFamily(QStringLiteral("Public Sans"), 16, false, false), QColor(), 0, column);
        subtitle_->setCentered(true);
        subtitle_->setMaximumWidth(subtitleWidth);
        header->addLayout(centredRow(subtitle_));
    }
    content_->insertLayout(0, header);
    recolour();
}

// A page without a header, whose column may grow to the full width.
OnbScaffold::OnbScaffold(int spacing, const QMargins &padding, QWidget *parent)
    : OnbScrollPage(parent)
{
    build(QWIDGETSIZE_MAX, spacing, padding);
}

// Sets the layout of the page and creates content_ and footer_, so it has to run once, before
// anything is added to either.
QWidget *OnbScaffold::build(int maxWidth, int spacing, const QMargins &padding)
{
    setObjectName(QStringLiteral("onbScaffold"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    QWidget *inner = clearWidget(this);
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    band_ = clearWidget(inner);
    innerLayout->addWidget(band_);
    // Height that the band doesn't use goes below it, while the stretches inside the band centre
    // the column.
    innerLayout->addStretch(1);
    auto *bandLayout = new QVBoxLayout(band_);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    QWidget *column = clearWidget(band_);
    column->setObjectName(QStringLiteral("onbColumn"));
    column->setMaximumWidth(maxWidth);
    bandLayout->addStretch(1);
    bandLayout->addLayout(centredRow(column));
    bandLayout->addStretch(1);
    content_ = new QVBoxLayout(column);
    content_->setContentsMargins(padding);
    content_->setSpacing(spacing);
    // Only the scroll area stretches, so the footer keeps its natural height and stays visible
    // however long the content is.
    outer->addWidget(makeScrollArea(inner, band_, bandShare, this), 1);

    QWidget *footerArea = clearWidget(this);
    footerArea->setObjectName(QStringLiteral("onbFooter"));
    footerArea->setMaximumWidth(footerWidth + 2 * sidePadding);
    outer->addLayout(centredRow(footerArea));
    footer_ = new QVBoxLayout(footerArea);
    footer_->setContentsMargins(sidePadding, 8, sidePadding, 22);
    footer_->setSpacing(4);
    return column;
}

// Call it once per page: a second button would register the same keys again, and Qt activates
// neither of two shortcuts that clash.
StyledButton *OnbScaffold::addAction(const QString &text)
{
    StyledButton *button = BrandCTAStyle::make(text, Brand::red(), this);
    button->setObjectName(QStringLiteral("continueButton"));
    footer_->addWidget(button);
    // Qt treats the main Return key and the keypad's Enter as different keys, so each needs its
    // own shortcut.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, button, &StyledButton::click);
    return button;
}

void OnbScaffold::recolour()
{
    // A page built without a header has no title to colour.
    if (!title_)
        return;
    const Brand brand = Brand::of(this);
    title_->setColor(OnbPalette::heading(brand));
    if (subtitle_)
        subtitle_->setColor(OnbPalette::secondary(brand));
}

} // namespace ink
