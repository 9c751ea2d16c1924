/*
 * Lets the writer set a daily goal, a book length and the writing days, with all three values held
 * in the model. The controls only write to the model; its changed signal runs refresh(), which
 * puts every label, slider position and selection back in line with it. The constructor builds the
 * cards first and refreshes last, since refresh() uses the widgets they create. A brand change
 * takes the same path, because refresh() also sets the colours. The store is touched only when
 * Continue is clicked.
 */
#include "onboarding/goals_page.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QSlider>
#include <cmath>

#include "model/text_helpers.h"
#include "onboarding/onb_palette.h"
#include "onboarding/onb_scaffold.h"
#include "onboarding/onboarding_model.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/brand.h"
#include "theme/brand_cta_style.h"
#include "theme/font_family.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

constexpr int sliderMin = 100;
constexpr int sliderMax = 3000;
constexpr int sliderStep = 50;

// The rounded card behind each of the page's three controls, with its column.
class GoalsCard : public QWidget
{
public:
    // The column is installed as the card's own layout, which lets callers holding a plain QWidget
    // reach it through layout().
    explicit GoalsCard(QWidget *parent)
        : QWidget(parent), column_(new QVBoxLayout(this))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        column_->setContentsMargins(18, 18, 18, 18);
        column_->setSpacing(10);
    }
    QVBoxLayout *column() const { return column_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        paintBrandCard(this, 18);
    }

private:
    QVBoxLayout *column_;
};

// A length tile or a days chip: one or two centred lines on a red fill while
// selected, else on the card's tile colour. The page decides the selection.
class PaceChoice : public QAbstractButton
{
public:
    // An empty `bottom` gives a single centred line. `round` switches the shape, the size hint and
    // the font of the top line.
    PaceChoice(const QString &top, const QString &bottom, bool round, QWidget *parent)
        : QAbstractButton(parent), top_(top), bottom_(bottom), round_(round)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (round)
            setProperty("focusRingRadius", 22);
    }
    // A tile's height is 10 above, the two lines with 2 between them, and 10 below; paintEvent()
    // uses the same gap of 2.
    QSize sizeHint() const override
    {
        if (round_)
            return {44, 44};
        const QFontMetricsF top(topFont()), bottom(bottomFont());
        return {104, int(std::ceil(10 + top.height() + 2 + bottom.height() + 10))};
    }

protected:
    // A click still emits clicked() but does not check the button; the page's refresh() does that
    // from the model.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override
    {
        const Brand brand = Brand::of(this);
        const bool on = isChecked();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? Brand::red() : OnbPalette::tile(brand));
        if (round_) {
            // The row may stretch a chip wider than it is high, so the circle takes the shorter
            // side and is centred: in 80 by 44 it is 44 across and starts at x = 18.
            const qreal side = std::min(width(), height());
            p.drawEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
        } else {
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        }
        p.setPen(on ? QColor(Qt::white) : OnbPalette::heading(brand));
        if (bottom_.isEmpty()) {
            p.setFont(topFont());
            p.drawText(rect(), Qt::AlignCenter, top_);
            return;
        }
        const QFontMetricsF top(topFont()), bottom(bottomFont());
        // Centres the two lines as one block. With a height of 60 and lines of 18 and 14, the
        // block starts at (60 - 18 - 2 - 14) / 2 = 13.
        const qreal y = (height() - top.height() - 2 - bottom.height()) / 2;
        p.setFont(topFont());
        p.drawText(QRectF(0, y, width(), top.height()), Qt::AlignCenter, top_);
        p.setFont(bottomFont());
        p.drawText(QRectF(0, y + top.height() + 2, width(), bottom.height()), Qt::AlignCenter, bottom_);
    }

private:
    QFont topFont() const
    {
        return round_ ? brandFont(QStringLiteral("Courier Prime"), 18, QFont::Bold)
                      : brandFont(QStringLiteral("Public Sans"), 14, QFont::Bold);
    }
    static QFont bottomFont() { return brandFont(QStringLiteral("Courier Prime"), 12.5, QFont::Normal); }

    QString top_;
    QString bottom_;
    bool round_;
};

// The finish line's flag.
class FlagIcon : public QWidget
{
public:
    explicit FlagIcon(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        SymbolIcon::paint(p, QRectF(rect()), QStringLiteral("flag.checkered"), OnbPalette::success(Brand::of(this)));
    }
};

// The invalid colour is a placeholder; refresh() sets the real one for the current brand.
WrappedText *heading(const QString &text, QWidget *parent)
{
    return new WrappedText(text, brandFont(QStringLiteral("Public Sans"), 15, QFont::Bold), QColor(), 0, parent);
}

} // namespace

const QList<GoalsPage::Length> &GoalsPage::lengths()
{
    // Created once, so the reference handed out stays valid. The lengths are whole thousands,
    // which the tiles' "k" labels count on.
    static const QList<Length> table{{30000, QStringLiteral("Novella")},
                                     {60000, QStringLiteral("Short novel")},
                                     {80000, QStringLiteral("Novel")},
                                     {100000, QStringLiteral("Long novel")},
                                     {120000, QStringLiteral("Epic")}};
    return table;
}

// The first three limits are exclusive and the last is inclusive: 300 is already "Steady and
// sure", 1666 still "Seriously ambitious", and 1667 the first goal with the last name. Of the
// slider's steps of 50, 1650 and 1700 lie on either side of that limit.
QString GoalsPage::paceName(qint64 goal)
{
    if (goal < 300)
        return QStringLiteral("A page a day");
    if (goal < 750)
        return QStringLiteral("Steady and sure");
    if (goal < 1500)
        return QStringLiteral("Ambitious");
    if (goal <= 1666)
        return QStringLiteral("Seriously ambitious");
    return QStringLiteral("NaNoWriMo pace");
}

// Counts 250 words to a page and 20 to a minute, rounding down, with at least 1 page and 5
// minutes. A goal of 700 gives 2 pages and 35 min; 100 would give 0 pages and is raised to 1,
// without the plural "s".
QString GoalsPage::estimate(qint64 goal)
{
    const qint64 pages = std::max<qint64>(1, goal / 250);
    const qint64 minutes = std::max<qint64>(5, goal / 20);
    return QStringLiteral("≈ %1 page%2 · %3 min").arg(pages).arg(pages == 1 ? QString() : QStringLiteral("s")).arg(minutes);
}

// Halves round away from zero: 1024 / 50 = 20.48 gives 1000, while 1025 / 50 = 20.5 gives 1050.
qint64 GoalsPage::sliderGoal(double value)
{
    return qint64(std::lround(value / sliderStep)) * sliderStep;
}

GoalsPage::GoalsPage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent)
    : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("goalsPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new OnbScaffold(tr("Your goals"), tr("Set your writing pace"),
                                  tr("Small and steady wins. You can change these any time in Settings."), 640, this);
    outer->addWidget(frame);
    auto *stack = new QVBoxLayout;
    stack->setSpacing(16);
    // Each of these calls fills in members that refresh() reads, so all four must come before it.
    stack->addWidget(goalCard());
    stack->addWidget(lengthCard());
    stack->addWidget(daysCard());
    stack->addWidget(finishRow());
    frame->content()->addLayout(stack);

    continue_ = frame->addAction(tr("Continue"));
    // The goal is applied before next() runs, so whatever follows finds it done. The store is
    // captured by reference and has to live as long as the page.
    connect(continue_, &StyledButton::clicked, this, [this, &store, next = std::move(next)] {
        model_.applyGoal(store);
        next();
    });
    connect(&model_, &OnboardingModel::changed, this, &GoalsPage::refresh);
    refresh();
}

QWidget *GoalsPage::goalCard()
{
    auto *card = new GoalsCard(this);
    QVBoxLayout *column = card->column();

    auto *header = new QHBoxLayout;
    // Headings are collected as they are made, so that refresh() can recolour them together.
    headings_.append(heading(tr("Daily word goal"), card));
    header->addWidget(headings_.last(), 1);
    // Starts without text or colour, as the figure and the estimate start without text; refresh()
    // supplies them from the model.
    pace_ = new WrappedText(QString(), brandFont(QStringLiteral("Public Sans"), 13, QFont::DemiBold), QColor(), 0, card);
    pace_->setObjectName(QStringLiteral("paceName"));
    header->addWidget(pace_, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addLayout(header);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(8);
    figure_ = new QLabel(card);
    figure_->setObjectName(QStringLiteral("goalFigure"));
    figure_->setTextFormat(Qt::PlainText);
    figure_->setFont(fontFamily(QStringLiteral("Special Elite"), 46, false, false));
    figures->addWidget(figure_, 0, Qt::AlignBottom);
    unit_ = new WrappedText(tr("words a day"), brandFont(QStringLiteral("Courier Prime"), 16, QFont::Normal), QColor(), 0, card);
    figures->addWidget(unit_, 0, Qt::AlignBottom);
    figures->addStretch(1);
    estimate_ = new WrappedText(QString(), brandFont(QStringLiteral("Public Sans"), 13, QFont::Normal), QColor(), 0, card);
    estimate_->setObjectName(QStringLiteral("estimate"));
    figures->addWidget(estimate_, 0, Qt::AlignBottom);
    column->addLayout(figures);

    slider_ = new QSlider(Qt::Horizontal, card);
    slider_->setObjectName(QStringLiteral("goalSlider"));
    slider_->setRange(sliderMin, sliderMax);
    slider_->setSingleStep(sliderStep);
    slider_->setPageStep(250);
    slider_->setAccessibleName(tr("Daily word goal"));
    // The handle's margin of -8px lets it stand out of the 4px groove on both sides, 8 + 4 + 8 =
    // 20, its full height. The part behind the handle takes the brand's red.
    slider_->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; border-radius: 2px; background: rgba(128,128,128,0.35); }"
        "QSlider::sub-page:horizontal { height: 4px; border-radius: 2px; background: %1; }"
        "QSlider::handle:horizontal { width: 20px; height: 20px; margin: -8px 0; border-radius: 10px;"
        " background: white; border: 1px solid rgba(0,0,0,0.18); }")
                               .arg(Brand::red().name()));
    // A drag can stop at any whole number, as the single step only governs the keys, so the
    // position is rounded first: 512 hands the model 500.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) { model_.setDailyGoal(sliderGoal(value)); });
    column->addWidget(slider_);
    return card;
}

QWidget *GoalsPage::titledCard(const QString &title)
{
    auto *card = new GoalsCard(this);
    headings_.append(heading(title, card));
    card->column()->addWidget(headings_.last());
    return card;
}

QWidget *GoalsPage::lengthCard()
{
    QWidget *card = titledCard(tr("How long is your book?"));
    // The cast holds because titledCard() returns a GoalsCard, whose constructor installs a
    // QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(card->layout());
    auto *gridArea = new QWidget(card);
    auto *grid = new AdaptiveGridLayout(104, QWIDGETSIZE_MAX, 8, 8, gridArea);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const Length &length : lengths()) {
        // Whole division, so 30000 reads as 30k.
        const QString words = tr("%1k words").arg(length.words / 1000);
        auto *tile = new PaceChoice(length.label, words, false, gridArea);
        tile->setAccessibleName(length.label + QStringLiteral(", ") + words);
        // refresh() finds the selected tile by comparing this property with the model's target, so
        // its name must match the key used there.
        tile->setProperty("words", length.words);
        grid->addWidget(tile);
        tiles_.append(tile);
        connect(tile, &PaceChoice::clicked, this, [this, words = length.words] { model_.setTargetWords(words); });
    }
    column->addWidget(gridArea);
    return card;
}

QWidget *GoalsPage::daysCard()
{
    QWidget *card = titledCard(tr("Days a week you'll write"));
    auto *column = static_cast<QVBoxLayout *>(card->layout());
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    for (int day = 1; day <= 7; ++day) {
        auto *chip = new PaceChoice(QString::number(day), QString(), true, card);
        chip->setAccessibleName(tr("%1 days a week").arg(day));
        // The counterpart of the tiles' property, compared with the model's days per week.
        chip->setProperty("days", day);
        // Equal stretch shares the row's width evenly among the seven chips.
        row->addWidget(chip, 1);
        days_.append(chip);
        connect(chip, &PaceChoice::clicked, this, [this, day] { model_.setDaysPerWeek(day); });
    }
    column->addLayout(row);
    return card;
}

QWidget *GoalsPage::finishRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(10);
    flag_ = new FlagIcon(row);
    layout->addWidget(flag_, 0, Qt::AlignVCenter);
    finish_ = new QLabel(row);
    finish_->setObjectName(QStringLiteral("finishLine"));
    // refresh() sets the date in bold tags, which plain text would show literally.
    finish_->setTextFormat(Qt::RichText);
    finish_->setWordWrap(true);
    finish_->setFont(brandFont(QStringLiteral("Public Sans"), 15, QFont::Normal));
    layout->addWidget(finish_, 1);
    return row;
}

// Returns the label's source text, so the bold tags around the date are part of it.
QString GoalsPage::finishLine() const
{
    return finish_->text();
}

QString GoalsPage::paceLabel() const
{
    return pace_->text();
}

QString GoalsPage::estimateLabel() const
{
    return estimate_->text();
}

// Brings the whole page in line with the model and the brand. It sets everything each time instead
// of tracking what changed, so it can be called at any moment once the cards exist.
void GoalsPage::refresh()
{
    const Brand brand = Brand::of(this);
    const qint64 goal = model_.dailyGoal();
    for (WrappedText *text : headings_)
        text->setColor(OnbPalette::heading(brand));
    pace_->setText(paceName(goal));
    pace_->setColor(OnbPalette::warm(brand));
    figure_->setText(fmt(goal));
    QPalette palette = figure_->palette();
    palette.setColor(QPalette::WindowText, OnbPalette::accent(brand));
    figure_->setPalette(palette);
    unit_->setColor(OnbPalette::secondary(brand));
    estimate_->setText(estimate(goal));
    estimate_->setColor(OnbPalette::secondary(brand));
    {
        // Only the writer's movements write: showing a goal outside the range
        // must not store the clamped value.
        const QSignalBlocker quiet(slider_);
        // A goal of 5000 puts the handle at 3000, while the labels go on using 5000.
        slider_->setValue(int(std::clamp<qint64>(goal, sliderMin, sliderMax)));
    }
    // Tells assistive technology the real goal, which the slider's own value may not be when it is
    // clamped.
    slider_->setAccessibleDescription(QString::number(goal) + tr(" words"));
    // Checks the choices whose property equals the model's value and unchecks the rest. A value
    // that no choice carries, such as a target of 70000 words, leaves the whole group unselected.
    // The cast relies on the lists holding only PaceChoice buttons.
    const auto mark = [](const QList<QWidget *> &choices, const char *key, qint64 chosen) {
        for (QWidget *choice : choices) {
            static_cast<QAbstractButton *>(choice)->setChecked(choice->property(key).toLongLong() == chosen);
            choice->update();
        }
    };
    mark(tiles_, "words", model_.targetWords());
    mark(days_, "days", model_.daysPerWeek());
    const qint64 days = model_.daysToDraft();
    const QDate date = model_.draftDate(QDateTime::currentDateTime()).date();
    // The label reads rich text, so the locale's date is escaped. One arg() call fills all three
    // places at once, so text put in for one is not searched for the next placeholder.
    finish_->setText(tr("At this pace your first draft is done by <b>%1</b> (%2 %3).")
                         .arg(QLocale().toString(date, QStringLiteral("MMMM d, yyyy")).toHtmlEscaped(), fmt(days),
                              days == 1 ? tr("day") : tr("days")));
    palette = finish_->palette();
    palette.setColor(QPalette::WindowText, OnbPalette::heading(brand));
    finish_->setPalette(palette);
    // The flag looks up its colour when it paints, so a repaint is enough.
    flag_->update();
}

// Refreshes on a brand change, since the label colours are stored in the widgets, and still passes
// the event on to QWidget.
bool GoalsPage::event(QEvent *event)
{
    if (event->type() == Brand::changeEvent())
        refresh();
    return QWidget::event(event);
}

} // namespace ink
