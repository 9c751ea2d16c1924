/*
 * Shows a fixed table of slides one at a time, with the current index kept in the model. The Next
 * button, the keys and the swipes end in `advance` or `prev`, which change that index or leave the
 * tour at its ends. The model's change signal then leads to `showSlide`, which builds the new
 * content and, on a visible page, moves from a picture of the old slide to one of the new.
 * `forward_` is set before the index changes because that transition reads it. The demo's height
 * follows the slide area through `fitDemo`.
 */
#include "onboarding/tour_page.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "companion/achievements.h"
#include "onboarding/back_chevron_button.h"
#include "onboarding/onb_palette.h"
#include "onboarding/onb_scaffold.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/page_slide.h"
#include "onboarding/rounded_card.h"
#include "onboarding/tour_demos.h"
#include "onboarding/tour_dots.h"
#include "platform/symbol_icon.h"
#include "platform/system_appearance.h"
#include "theme/brand.h"
#include "theme/brand_cta_style.h"
#include "theme/color_from_hex.h"
#include "theme/kicker.h"
#include "theme/soft_shadow.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

// Shared by the card, its shadow, the demo's mask and the outline, whose corners must lie on one
// another.
constexpr qreal demoRadius = 26;
constexpr int sidePadding = 24;
constexpr int subWidth = 500;
constexpr int footerWidth = 460;

// A view's picture over nothing, so that the stage shows through it as it moves.
QPixmap pictureOf(QWidget *widget, const QSize &size)
{
    // The pixmap is made in device pixels but keeps its logical size: 400 by 300 at a ratio of 2
    // is 800 by 600 pixels. Without the ratio the picture would be blurred on dense screens.
    const qreal dpr = widget->devicePixelRatioF();
    QPixmap picture(size * dpr);
    picture.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn on it.
    picture.fill(Qt::transparent);
    // The flags leave out DrawWindowBackground, which would fill the picture with the widget's own
    // background.
    widget->render(&picture, QPoint(), QRegion(QRect(QPoint(), size)), QWidget::DrawChildren);
    return picture;
}

QColor strongText(Brand brand)
{
    return OnbPalette::heading(brand);
}

// The top bar's "Skip": bold text on a card capsule.
class SkipButton : public QAbstractButton
{
public:
    explicit SkipButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("tourSkip"));
        setText(tr("Skip"));
        setAccessibleDescription(tr("Skips the tour"));
        setFont(brandFont(QStringLiteral("Public Sans"), 14, QFont::Bold));
        setCursor(Qt::PointingHandCursor);
        // Reached with the Tab key, while a mouse click leaves the focus where it was.
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // The padding is 16 on each side and 9 above and below: text 30 wide and 17 high gives a
        // button of 62 by 35.
        return {metrics.horizontalAdvance(text()) + 2 * 16, metrics.height() + 2 * 9};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Brand brand = Brand::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        // A radius of half the height turns the ends into half circles, which makes the card a
        // capsule.
        paintRoundedCard(p, box, box.height() / 2, OnbPalette::card(brand), QPen(OnbPalette::hairline(brand), 1));
        p.setPen(strongText(brand));
        p.drawText(box, Qt::AlignCenter, text());
    }
};

// A receipt of a slide: its symbol and label on a small tile-coloured capsule.
class ReceiptChip : public QWidget
{
public:
    ReceiptChip(const TourPage::Receipt &receipt, QWidget *parent)
        : QWidget(parent), receipt_(receipt)
    {
        setObjectName(QStringLiteral("tourReceipt"));
        setFont(brandFont(QStringLiteral("Public Sans"), 12.5, QFont::DemiBold));
        setAccessibleName(receipt.label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // The sum must have the same parts that `paintEvent` lays out from left to right. With an
        // icon of 15 and a label of 80 it is 22 + 15 + 6 + 80 = 123; rounding up leaves the label
        // its full width.
        return {int(std::ceil(2 * padX + iconSide() + iconGap + metrics.horizontalAdvance(receipt_.label))),
                int(std::ceil(2 * padY + std::max(metrics.height(), iconSide())))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Brand brand = Brand::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        paintRoundedCard(p, box, box.height() / 2, OnbPalette::tile(brand), QPen(OnbPalette::hairline(brand), 1));
        const QColor ink = withOpacity(strongText(brand), 0.85);
        const qreal side = iconSide();
        SymbolIcon::paint(p, QRectF(padX, (height() - side) / 2, side, side), receipt_.symbol, ink, QFont::DemiBold);
        p.setPen(ink);
        // The label gets what is left after the icon: it starts at `padX + side + iconGap` and
        // stops short of the right padding by nothing but alignment, since it is drawn from the
        // left.
        p.drawText(QRectF(padX + side + iconGap, 0, width() - padX - side - iconGap, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, receipt_.label);
    }

private:
    static constexpr qreal padX = 11;
    static constexpr qreal padY = 6;
    static constexpr qreal iconGap = 6;
    static qreal iconSide() { return SymbolIcon::sideForFontSize(12.5); }

    TourPage::Receipt receipt_;
};

// The outline over a demo: drawn above it, so that it hides the demo's edge
// where the rounded clip is coarse.
class DemoOutline : public QWidget
{
public:
    explicit DemoOutline(QWidget *parent)
        : QWidget(parent)
    {
        // The outline covers the whole demo, so without this it would take the clicks meant for
        // the demo's controls.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(OnbPalette::hairline(Brand::of(this)), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), demoRadius, demoRadius);
    }
};

// The rounded card a demo plays on: the card colour, a soft shadow, the demo
// cut to its corners and a hairline over the edge. Hidden from assistive
// technology: the slide's texts say what it shows.
class DemoFrame : public QWidget
{
public:
    // Takes the demo in as a child, so the demo lives and dies with its frame. The outline and the
    // shadow are made first, in the initialiser list.
    DemoFrame(QWidget *demo, QWidget *parent)
        : QWidget(parent), demo_(demo), outline_(new DemoOutline(this)), shadow_(new SoftShadow(this))
    {
        setObjectName(QStringLiteral("tourDemoFrame"));
        setMaximumWidth(TourPage::maxDemoWidth);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        demo_->setParent(this);
        // The demo became a child after the outline and so lies above it; raising the outline puts
        // the hairline back on top.
        outline_->raise();
        shadow_->setCornerRadius(demoRadius);
        shadow_->setBlurRadius(18);
        shadow_->setOffset(QPointF(0, 10));
        recolour();
    }
    // Black at about 35% opacity (89 of 255) on a dark brand and 8% (20 of 255) on a light one.
    void recolour() { shadow_->setColor(QColor(0, 0, 0, Brand::of(this).dark ? 89 : 20)); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        demo_->setGeometry(rect());
        outline_->setGeometry(rect());
        QPainterPath corners;
        corners.addRoundedRect(QRectF(rect()), demoRadius, demoRadius);
        // A mask is a region of whole pixels without soft edges, which is why the outline is drawn
        // over it. It doesn't stretch with the widget, so each new size needs a new one.
        demo_->setMask(QRegion(corners.toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), demoRadius, demoRadius);
        // Lies beneath the demo and shows wherever the demo paints nothing.
        p.fillPath(card, OnbPalette::card(Brand::of(this)));
    }
    bool event(QEvent *event) override
    {
        if (event->type() == Brand::changeEvent())
            recolour();
        return QWidget::event(event);
    }

private:
    QWidget *demo_;
    DemoOutline *outline_;
    SoftShadow *shadow_;
};

// The area the slides show in: it tells its height, and reads the drags that
// reach it (those the demos' own controls leave) as swipes.
class SlideArea : public QWidget
{
public:
    // Both callbacks are called without a check, so neither may be empty. A direction of 1 means
    // onwards and -1 means back.
    SlideArea(std::function<void(int direction)> swiped, std::function<void()> resized, QWidget *parent)
        : QWidget(parent), swiped_(std::move(swiped)), resized_(std::move(resized))
    {
        setObjectName(QStringLiteral("tourSlideArea"));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Called once the new size is in force, since the page reads this widget's height in
        // return.
        resized_();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        // A set `start_` marks a left press under way; the move and release handlers do nothing of
        // their own without it.
        start_ = event->position();
        dragging_ = false;
        // The widget that accepts a press also receives the moves and the release that belong to
        // it.
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Once true it stays true until the next press: a pointer that went far enough and came
        // back still counts as dragging.
        if (start_)
            dragging_ = dragging_ || reaches(event->position());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!start_ || event->button() != Qt::LeftButton)
            return QWidget::mouseReleaseEvent(event);
        // Signed and horizontal only, so a long vertical drag counts as a drag but turns no slide.
        const qreal travel = event->position().x() - start_->x();
        // The release point is tested as well, for a drag whose moves didn't arrive. This has to
        // come before the reset, because `reaches` reads `start_`.
        const bool drag = dragging_ || reaches(event->position());
        start_.reset();
        if (!drag)
            return;
        // Moving to the left brings the next slide, as if pulling it in from the right. The
        // comparisons are strict: a travel of exactly `swipeTravel` does nothing.
        if (travel < -TourPage::swipeTravel)
            swiped_(1);
        else if (travel > TourPage::swipeTravel)
            swiped_(-1);
    }

private:
    // Needs `start_` to be set; both callers check that first. It measures the straight distance
    // in any direction.
    bool reaches(const QPointF &point) const { return QLineF(*start_, point).length() >= TourPage::dragMinimum; }

    std::function<void(int)> swiped_;
    std::function<void()> resized_;
    std::optional<QPointF> start_;
    bool dragging_ = false;
};

} // namespace

// Built on the first call and kept, so the translations and the achievement count are those of
// that moment. A slide's position picks its demo in `makeTourDemo`: "plan" is at index 3 here and
// PlanDemo is case 3 there. The `id` goes into the object name of the slide's content.
const QList<TourPage::Slide> &TourPage::slides()
{
    static const QList<Slide> table = [] {
        // One count feeds both the sentence and the receipt, so the two can't disagree.
        const QString achievements = QString::number(Achievements::all().size());
        return QList<Slide>{
            {QStringLiteral("typewriter"), tr("Typewriter mode"), tr("Write like it's 1952"),
             tr("Thirteen vintage typewriters with their real sounds: the clack, the bell, the carriage return. No "
                "distractions, just the page."),
             {{QStringLiteral("keyboard"), tr("13 vintage machines")},
              {QStringLiteral("speaker.wave.2"), tr("Authentic sounds")}}},
            {QStringLiteral("companion"), tr("Companions"), tr("Feed your companion words"),
             tr("Every word you write helps your companion grow, from egg to legend. Skip a day and it gets hungry."),
             {{QStringLiteral("pawprint"), tr("5 companions")},
              {QStringLiteral("chart.line.uptrend.xyaxis"), tr("Grows as you write")}}},
            {QStringLiteral("rewards"), tr("Goals & achievements"), tr("Make writing a habit"),
             tr("Daily goals, streaks and %1 achievements that unlock typewriter finishes, papers and hats.")
                 .arg(achievements),
             {{QStringLiteral("flame"), tr("Streaks & goals")},
              {QStringLiteral("trophy"), tr("%1 achievements").arg(achievements)}}},
            {QStringLiteral("plan"), tr("Plan board"), tr("See the whole story"),
             tr("Lay out scenes on a board, track every scene's status, and keep a dossier for each character."),
             {{QStringLiteral("square.grid.3x2"), tr("Plan board")}, {QStringLiteral("person.2"), tr("Characters")}}},
            {QStringLiteral("coach"), tr("Roded Azora"), tr("Stuck? Ask your coach"),
             tr("A built-in coach that reads your plan and asks the questions that get you unstuck. The words are "
                "always yours: it never writes your story for you."),
             {{QStringLiteral("sparkles"), tr("Built in")},
              {QStringLiteral("hand.raised"), tr("Never writes for you")}}},
            {QStringLiteral("publish"), tr("Publish"), tr("From draft to real book"),
             tr("Export a polished EPUB and a print-ready PDF, and design your cover right in the app."),
             {{QStringLiteral("book"), tr("EPUB & PDF")},
              {QStringLiteral("paintbrush.pointed"), tr("Cover designer")}}},
        };
    }();
    return table;
}

// What the texts leave of the area's height goes to the demo, within limits. In a low window the
// result stops at the minimum, even when that is more than the room left, and the scroll area
// around the slide takes up the difference.
int TourPage::demoHeightFor(int areaHeight)
{
    return std::clamp(areaHeight - textRoom, minDemoHeight, maxDemoHeight);
}

// Builds from top to bottom and shows the first slide last, because `showSlide` needs the heading,
// the slide area, the dots and the button to exist.
TourPage::TourPage(OnboardingModel &model, Store &store, std::function<void()> next, std::function<void()> back,
                   QWidget *parent)
    : OnbScrollPage(parent), model_(model), store_(store), leaveForward_(std::move(next)), leaveBack_(std::move(back))
{
    setObjectName(QStringLiteral("tourPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar());

    slideArea_ = new SlideArea([this](int direction) { direction > 0 ? advance() : prev(); }, [this] { fitDemo(); },
                               this);
    auto *areaLayout = new QVBoxLayout(slideArea_);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    // Stays for the life of the page, while the slide content inside it is replaced at each turn.
    holder_ = new QWidget(slideArea_);
    auto *holderLayout = new QVBoxLayout(holder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    // A short slide fills the area and sits in its middle.
    areaLayout->addWidget(makeScrollArea(holder_, holder_, 1, slideArea_));
    column->addWidget(slideArea_, 1);

    // Starting at the stored slide makes the first `setCurrent` in `showSlide` a call without
    // effect, so the dots don't glide when the page opens.
    dots_ = new TourDots(int(slides().size()), slide(), this);
    column->addWidget(dots_, 0, Qt::AlignHCenter);
    column->addSpacing(14);

    auto *footer = new QWidget(this);
    // The margins count towards the footer's width: 460 + 2 × 24 = 508, which leaves the button at
    // most 460.
    footer->setMaximumWidth(footerWidth + 2 * sidePadding);
    auto *footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(sidePadding, 0, sidePadding, 22);
    // Made without a text: `showSlide` labels it, since the wording depends on the slide.
    next_ = BrandCTAStyle::make(QString(), Brand::red(), footer);
    next_->setObjectName(QStringLiteral("continueButton"));
    footerLayout->addWidget(next_);
    column->addLayout(centredRow(footer));
    connect(next_, &StyledButton::clicked, this, &TourPage::advance);
    // Return on the main keys and Enter on the keypad are different keys to Qt, so both are bound.
    // They click the button instead of calling `advance`, which keeps them under the button's own
    // enabled state.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, next_, &StyledButton::click);
    // The arrows turn the slides as a swipe does.
    connect(new QShortcut(QKeySequence(Qt::Key_Right), this), &QShortcut::activated, this, &TourPage::advance);
    connect(new QShortcut(QKeySequence(Qt::Key_Left), this), &QShortcut::activated, this, &TourPage::prev);

    // The signal comes for other changes of the model as well; comparing with the slide on screen
    // keeps those from rebuilding it and restarting its demo.
    connect(&model_, &OnboardingModel::changed, this, [this] {
        if (slide() != shownSlide_)
            showSlide(true);
    });
    showSlide(false);
    recolour();
}

QWidget *TourPage::topBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("tourTopBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 12, 20, 0);
    back_ = new BackChevronButton(BackChevronButton::Shape::disc, bar);
    back_->setObjectName(QStringLiteral("tourBack"));
    connect(back_, &QAbstractButton::clicked, this, &TourPage::prev);
    auto *heading = new QLabel(tr("THE TOUR"), bar);
    QFont font = brandFont(QStringLiteral("Public Sans"), 11, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    heading->setFont(font);
    heading->setTextFormat(Qt::PlainText);
    // Kept for `recolour`, which gives the heading its colour; none is set here.
    heading_ = heading;
    skip_ = new SkipButton(bar);
    // Leaves by the same callback as finishing the last slide, whatever the current one is.
    connect(skip_, &QAbstractButton::clicked, this, [this] { leaveForward_(); });
    row->addWidget(back_);
    // Equal stretches on both sides centre the heading in the space between the two buttons, not
    // in the bar as a whole.
    row->addStretch(1);
    row->addWidget(heading);
    row->addStretch(1);
    row->addWidget(skip_);
    return bar;
}

// Brings a stored index into the table's range: with six slides 9 becomes 5 and -1 becomes 0. Code
// that looks up a slide must use this and not the model's raw value.
int TourPage::slide() const
{
    return std::clamp(model_.tourSlide(), 0, int(slides().size()) - 1);
}

void TourPage::advance()
{
    // With six slides, index 4 still moves on to 5; from 5 the tour is left instead.
    if (model_.tourSlide() < slides().size() - 1) {
        // Must come before the model changes, as the change signal leads to `showSlide`, which
        // hands this to the transition.
        forward_ = true;
        model_.setTourSlide(model_.tourSlide() + 1);
        return;
    }
    leaveForward_();
}

void TourPage::prev()
{
    // The mirror of `advance`: slide 1 goes back to 0, and from 0 the page itself is left
    // backwards.
    if (model_.tourSlide() >= 1) {
        forward_ = false;
        model_.setTourSlide(model_.tourSlide() - 1);
        return;
    }
    leaveBack_();
}

void TourPage::showSlide(bool animated)
{
    const int index = slide();
    // From here on the change handler sees this slide as shown, so further signals for the same
    // index build nothing.
    shownSlide_ = index;
    const bool last = index == slides().size() - 1;
    next_->setText(last ? tr("Make it mine") : tr("Next"));
    dots_->setCurrent(index);

    // A slide transition needs an old slide, a page on screen and an area that has been laid out.
    // Without them there is no useful picture to start from, and the content is simply put in
    // place.
    const bool sliding = animated && content_ && isVisible() && slideArea_->width() > 0;
    // Has to be taken before the two deletions below. It covers the area's children, so a
    // transition still under way there is part of the picture.
    const QPixmap from = sliding ? pictureOf(slideArea_, slideArea_->size()) : QPixmap();
    // The running transition goes first, as it was given the content that is deleted next.
    delete transition_;
    delete content_;
    content_ = buildContent(index);
    holder_->layout()->addWidget(content_);
    // A new frame has no fixed height yet, and the area won't send a resize just because its
    // content changed.
    fitDemo();
    // The new texts were made with an invalid colour; this is where they get their real ones.
    recolour();
    if (!sliding) {
        content_->show();
        return;
    }
    // The new slide waits, hidden, until its picture has come in: its demo
    // starts when it shows.
    content_->hide();
    // A layout skips hidden widgets, so the size is set by hand; the picture below is taken at the
    // same size.
    content_->setGeometry(QRect(QPoint(), scrollArea()->viewport()->size()));
    PageSlide::settle(content_);
    const QPixmap to = pictureOf(content_, scrollArea()->viewport()->size());
    // The transition gets both pictures, the direction and the real content, which is still hidden
    // at this point.
    transition_ =
        new PageSlide(from, to, forward_, SystemAppearance::shared().reduceMotion(), content_.data(), slideArea_);
}

// The index must lie within the table, which `slide` ensures for `showSlide`. The result belongs
// to `holder_`, but adding it to the layout, sizing the demo and colouring the texts are left to
// the caller.
QWidget *TourPage::buildContent(int index)
{
    const Slide &slide = slides().at(index);
    auto *content = new QWidget(holder_);
    content->setObjectName(QStringLiteral("tourSlide_") + slide.id);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(sidePadding, 18, sidePadding, 0);
    column->setSpacing(22);
    // Together with the stretch at the end, this centres a slide that is shorter than the area.
    column->addStretch(1);

    const TourDemoContext context{SystemAppearance::shared().reduceMotion(), &store_, &model_};
    demo_ = makeTourDemo(index, context, content);
    // The demo is made as a child of the content and then moved into the frame.
    demoFrame_ = new DemoFrame(demo_, content);
    column->addLayout(centredRow(demoFrame_));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(9);
    texts->addWidget(new Kicker(slide.eyebrow, std::nullopt, content), 0, Qt::AlignHCenter);
    auto *title = new WrappedText(slide.title, brandFont(QStringLiteral("Special Elite"), 32, QFont::Normal), QColor(),
                                  0, content);
    // `recolour` tells the title from the other texts by this name; under another name it would
    // get the secondary colour.
    title->setObjectName(QStringLiteral("tourTitle"));
    title->setCentered(true);
    title->setAccessibleName(slide.title);
    texts->addWidget(title);
    auto *sub = new WrappedText(slide.sub, brandFont(QStringLiteral("Public Sans"), 16, QFont::Normal), QColor(), 0,
                                content);
    sub->setObjectName(QStringLiteral("tourSub"));
    sub->setCentered(true);
    // Caps the line length at 500 on a wide page, and the row around it keeps the text centred.
    sub->setMaximumWidth(subWidth);
    texts->addLayout(centredRow(sub));
    auto *receipts = new QHBoxLayout;
    receipts->setSpacing(8);
    receipts->addStretch(1);
    for (const Receipt &receipt : slide.receipts)
        receipts->addWidget(new ReceiptChip(receipt, content));
    receipts->addStretch(1);
    texts->addSpacing(2);
    texts->addLayout(receipts);
    column->addLayout(texts);
    column->addStretch(1);
    return content;
}

void TourPage::fitDemo()
{
    // The area can be resized before the first slide is built, when there is no frame to fit.
    if (demoFrame_)
        demoFrame_->setFixedHeight(demoHeightFor(slideArea_->height()));
}

void TourPage::recolour()
{
    const Brand brand = Brand::of(this);
    // Changes a copy of the label's palette, so its other colours stay as they are.
    QPalette palette = heading_->palette();
    palette.setColor(QPalette::WindowText, OnbPalette::secondary(brand));
    heading_->setPalette(palette);
    // The heading can be coloured without a slide; the texts need one.
    if (!content_)
        return;
    // The search goes down the whole tree beneath the content, not just its direct children.
    // Whatever isn't named as the title gets the secondary colour.
    for (auto *text : content_->findChildren<WrappedText *>()) {
        text->setColor(text->objectName() == QLatin1String("tourTitle") ? OnbPalette::heading(brand)
                                                                        : OnbPalette::secondary(brand));
    }
}

} // namespace ink
