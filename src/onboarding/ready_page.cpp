/*
 * Builds a summary page from the model's answers and then reveals it step by step. The constructor
 * creates the companion line and the sheet with its rows, then calls refresh to fill in the bubble
 * and the milestone days; a brand change runs refresh again. The first show starts the reveal, in
 * which a runner passes a growing row count and each new row gets its own short-lived spring. The
 * milestones fade in with the last row. The number of rows already shown is kept, so showing the
 * page again replays nothing.
 */
#include "onboarding/ready_page.h"

#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTime>
#include <cmath>

#include "feedback/type_sounds.h"
#include "model/text_helpers.h"
#include "onboarding/cheering_companion.h"
#include "onboarding/onb_palette.h"
#include "onboarding/onb_scaffold.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/rounded_card.h"
#include "onboarding/sequence_runner.h"
#include "onboarding/symbol_label.h"
#include "onboarding/writing_reminders.h"
#include "platform/system_appearance.h"
#include "store/store.h"
#include "theme/brand.h"
#include "theme/color_from_hex.h"
#include "theme/paper_sheet.h"
#include "theme/soft_shadow.h"
#include "theme/spring.h"
#include "theme/styled_button.h"
#include "theme/wrapped_text.h"
#include "typewriter/kr_model.h"

namespace ink {

namespace {

constexpr int sheetWidth = 560;
constexpr int rowShift = 8;
// The spring each revealed row comes in on.
constexpr double revealResponse = 0.35;
constexpr double revealDamping = 0.825;

// A row of the plan before its turn: transparent and a little toward the
// leading edge; `progress` 1 stands it in place.
class RevealEffect : public QGraphicsEffect
{
public:
    explicit RevealEffect(QObject *parent)
        : QGraphicsEffect(parent)
    {
    }
    qreal progress() const { return progress_; }
    void setProgress(qreal progress)
    {
        progress_ = progress;
        update();
    }

protected:
    // The picture is drawn up to 8 pixels left of its source, so the bounds grow on that side;
    // without this the start of the slide could be cut off.
    QRectF boundingRectFor(const QRectF &rect) const override { return rect.adjusted(-rowShift, 0, 0, 0); }
    void draw(QPainter *painter) override
    {
        // A row not yet revealed draws nothing, but the layout already counts it, so its place on
        // the sheet stays blank.
        if (progress_ <= 0)
            return;
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset);
        painter->save();
        painter->setOpacity(progress_);
        // At progress 0.25 the row is a quarter opaque and 8 * 0.75 = 6 pixels left of its place.
        const qreal shift = rowShift * (1 - progress_);
        painter->drawPixmap(QPointF(offset) - QPointF(shift, 0), picture);
        painter->restore();
    }

private:
    qreal progress_ = 0;
};

// "Let's write … together!" in a rounded card, wrapping rather than cut.
class ReadyBubble : public QWidget
{
public:
    // Room around the card for its soft shadow.
    static constexpr int room = 12;

    // Takes over the text by making it a child. The margins are the card's padding plus the room
    // for the shadow, 28 at the sides and 24 above and below, so the widget may be 304 wide while
    // its card stays within 280.
    ReadyBubble(WrappedText *text, QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16 + room, 12 + room, 16 + room, 12 + room);
        text->setParent(this);
        layout->addWidget(text);
        setMaximumWidth(280 + 2 * room);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Brand brand = Brand::of(this);
        QPainter p(this);
        const QRectF box = QRectF(rect()).adjusted(room, room, -room, -room);
        QPainterPath shape;
        shape.addRoundedRect(box.translated(0, 3), 16, 16);
        // The shadow is rendered at the full widget size from a shape 3 pixels lower than the
        // card, so its blur can spill into the margin around it.
        p.drawImage(QPointF(0, 0), SoftShadow::render(size(), shape, 8, QColor::fromRgbF(0, 0, 0, 0.08f)));
        paintRoundedCard(p, box, 16, OnbPalette::bubble(brand), QPen(OnbPalette::hairline(brand), 1));
    }
};

// The bar from today to "The End" with a dot per milestone, and under it each
// milestone's label and day at the end of its quarter.
class MilestoneView : public QWidget
{
public:
    explicit MilestoneView(QWidget *parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(sizeHint().height());
    }
    // Dates pair with milestones by index; a missing entry leaves that day blank.
    void setDates(const QList<QDate> &dates)
    {
        dates_ = dates;
        update();
    }
    // Adds up the bar, a gap of 6 and the two text lines, rounded up so that fractional line
    // heights are not cut. The constructor fixes the height to this.
    QSize sizeHint() const override
    {
        return {sheetWidth - 80, int(std::ceil(barHeight + 6 + QFontMetricsF(labelFont()).height() +
                                               QFontMetricsF(dateFont()).height()))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = width();
        const qreal middle = barHeight / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(Brand::ink(), 0.08));
        p.drawRoundedRect(QRectF(0, middle - 2, w, 4), 2, 2);
        QLinearGradient start(0, 0, 0.04 * w, 0);
        start.setColorAt(0, Brand::red());
        start.setColorAt(1, Brand::copper());
        p.setBrush(start);
        p.drawRoundedRect(QRectF(0, middle - 2, 0.04 * w, 4), 2, 2);
        const QList<ReadyPage::Milestone> &stones = ReadyPage::milestones();
        for (const ReadyPage::Milestone &stone : stones) {
            p.setBrush(stone.fraction >= 1.0 ? Brand::red() : Brand::sheetDot());
            p.setPen(QPen(Brand::red(), 1.5));
            // The last dot is held back to stay inside the right edge: 10.75 is its width plus
            // half of the 1.5 pen. At w = 480 it starts at 469.25 instead of 475, and its outline
            // ends at 480.
            p.drawEllipse(QRectF(std::min(stone.fraction * w - 5, w - 10.75), middle - 5, 10, 10));
        }
        const qreal quarter = w / stones.size();
        const QFontMetricsF label(labelFont()), date(dateFont());
        for (int i = 0; i < stones.size(); ++i) {
            // Cell i ends at i + 1 quarters, which is also where milestone i lies on the bar.
            // Labels line up with their dots only while the fractions are evenly spaced.
            const QRectF cell(i * quarter, barHeight + 6, quarter, height() - barHeight - 6);
            // The two lines centre on each other and end together at the
            // quarter's trailing edge.
            const QString day = i < dates_.size() ? QLocale().toString(dates_.at(i), QStringLiteral("MMM d")) : QString();
            const qreal column = std::max(label.horizontalAdvance(stones.at(i).label), date.horizontalAdvance(day));
            const QRectF box(cell.right() - column, cell.top(), column, cell.height());
            p.setPen(withOpacity(Brand::ink(), 0.7));
            p.setFont(labelFont());
            p.drawText(QRectF(box.left(), box.top(), column, label.height()), Qt::AlignHCenter | Qt::AlignTop,
                       stones.at(i).label);
            p.setPen(withOpacity(Brand::ink(), 0.55));
            p.setFont(dateFont());
            p.drawText(QRectF(box.left(), box.top() + label.height(), column, date.height()),
                       Qt::AlignHCenter | Qt::AlignTop, day);
        }
    }

private:
    static constexpr qreal barHeight = 12;
    static QFont labelFont() { return brandFont(QStringLiteral("Public Sans"), 11, QFont::Bold); }
    static QFont dateFont() { return brandFont(QStringLiteral("Courier Prime"), 11.5, QFont::Normal); }

    QList<QDate> dates_;
};

// One line of the plan: icon, caption in a 130-wide column, and the answer.
QWidget *planRow(const ReadyPage::Row &row, QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *layout = new QHBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *icon = new SymbolLabel(row.icon, 14, 20, view);
    icon->set(row.icon, Brand::copper());
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto *label = new WrappedText(row.label, brandFont(QStringLiteral("Courier Prime"), 15, QFont::Normal),
                                  withOpacity(Brand::ink(), 0.6), 0, view);
    label->setFixedWidth(130);
    layout->addWidget(label, 0, Qt::AlignTop);
    auto *value = new WrappedText(row.value, brandFont(QStringLiteral("Courier Prime"), 16, QFont::Bold), Brand::ink(),
                                  0, view);
    value->setObjectName(QStringLiteral("planValue"));
    layout->addWidget(value, 1, Qt::AlignTop);
    view->setAccessibleName(row.label + QStringLiteral(": ") + row.value);
    view->setGraphicsEffect(new RevealEffect(view));
    return view;
}

} // namespace

const QList<ReadyPage::Milestone> &ReadyPage::milestones()
{
    static const QList<Milestone> table{{QStringLiteral("25%"), 0.25},
                                        {QStringLiteral("Halfway"), 0.5},
                                        {QStringLiteral("75%"), 0.75},
                                        {QStringLiteral("The End"), 1.0}};
    return table;
}

// Rounds down to whole days: with 90 days to go, 25% falls 22 days out and 75% falls 67. A day
// beyond the range of QDate comes out invalid, and today is used instead.
QDate ReadyPage::milestoneDate(const QDate &today, qint64 daysToDraft, qreal fraction)
{
    const QDate date = today.addDays(qint64(std::trunc(fraction * double(daysToDraft))));
    return date.isValid() ? date : today;
}

ReadyPage::ReadyPage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent)
    : QWidget(parent), model_(model), store_(store)
{
    setObjectName(QStringLiteral("readyPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new OnbScaffold(tr("All set"), tr("Your writing plan is ready"), std::nullopt, 640, this);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout;
    column->setSpacing(20);
    column->addLayout(centredRow(cheerLine()));
    column->addLayout(centredRow(planSheetView()));
    frame->content()->addLayout(column);
    finish_ = frame->addAction(tr("Start writing"));
    connect(finish_, &StyledButton::clicked, this, std::move(next));
    // This has to come last, because it writes to the bubble and the milestone view that cheerLine
    // and planSheetView create.
    refresh();
}

// Falls back to a general name both when the model has no novel id and when no project in the
// library carries it.
QString ReadyPage::novelTitle() const
{
    const std::optional<QString> id = model_.novelId();
    if (id) {
        for (const Project &project : store_.library().projects)
            if (project.id == *id)
                return project.title;
    }
    return tr("Your novel");
}

// The order here is also the order on the sheet and of the reveal. Of several genres only the
// first is named, after the title.
QList<ReadyPage::Row> ReadyPage::rows() const
{
    QString novel = novelTitle();
    if (!model_.genres().isEmpty())
        novel += QStringLiteral(" · ") + model_.genres().first();
    const qint64 days = model_.daysPerWeek();
    const QString pace = fmt(model_.dailyGoal()) + tr(" words, ") +
                         (days == 7 ? tr("every day") : QString::number(days) + tr(" days a week"));
    const QDate done = model_.draftDate(QDateTime::currentDateTime()).date();
    // A reminder without an answer counts as off.
    const std::optional<bool> reminder = model_.reminderOn();
    return {{QStringLiteral("book.closed"), tr("Novel"), novel},
            {QStringLiteral("target"), tr("Daily goal"), pace},
            {QStringLiteral("ruler"), tr("Book length"), fmt(model_.targetWords()) + tr(" words")},
            {QStringLiteral("flag.checkered"), tr("First draft by"),
             QLocale().toString(done, QStringLiteral("MMMM d, yyyy"))},
            {QStringLiteral("keyboard"), tr("Typewriter"), KRModel::get(model_.model()).name},
            {QStringLiteral("bell"), tr("Reminder"),
             reminder.value_or(false) ? tr("Daily at ") + WritingReminders::timeLabel(int(model_.reminderMinutes())) : tr("Off")}};
}

QString ReadyPage::bubbleText() const
{
    const QString title = novelTitle();
    const QString novel = title == QLatin1String("Your novel") ? tr("your book")
                                                               : QStringLiteral("“") + title + QStringLiteral("”");
    return tr("Let's write ") + novel + tr(" together!");
}

QString ReadyPage::milestoneLabel() const
{
    // Halving drops an odd day, so 91 days give 45, the same day milestoneDate finds for a
    // fraction of 0.5.
    const QDate halfway = QDate::currentDate().addDays(model_.daysToDraft() / 2);
    return tr("Milestones: halfway by ") + QLocale().toString(halfway, QStringLiteral("MMM d, yyyy"));
}

QWidget *ReadyPage::cheerLine()
{
    auto *line = new QWidget(this);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    companion_ = new CheeringCompanion(120, model_.petKind(), std::nullopt, std::nullopt, store_, line);
    layout->addWidget(companion_, 0, Qt::AlignVCenter);
    // The gap comes to -6, so the bubble's transparent margin of 12 overlaps the space beside the
    // companion.
    layout->addSpacing(6 - ReadyBubble::room); // the card itself stands 6 from the companion
    // Text and colour stay empty here until refresh sets them.
    bubble_ = new WrappedText(QString(), brandFont(QStringLiteral("Courier Prime"), 16, QFont::Bold), QColor(), 0, line);
    bubble_->setObjectName(QStringLiteral("readyBubble"));
    bubbleBox_ = new ReadyBubble(bubble_, line);
    layout->addWidget(bubbleBox_, 0, Qt::AlignVCenter);
    // This equals the parts laid side by side: 120 - 6 + 304 = 418.
    line->setMaximumWidth(120 + 6 + 280 + ReadyBubble::room);
    return line;
}

QWidget *ReadyPage::planSheetView()
{
    const bool still = SystemAppearance::shared().reduceMotion();
    auto *paper = new PaperSheet(still ? 0 : -0.6, this);
    Brand::setFor(paper, Brand{false}); // light paper in both looks
    paper->setMaximumWidth(sheetWidth);
    sheet_ = paper;
    QBoxLayout *column = paper->column(12);
    QFont heading = brandFont(QStringLiteral("Public Sans"), 11, QFont::ExtraBold);
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    column->addWidget(new WrappedText(tr("THE PLAN"), heading, Brand::red(), 0, paper));
    for (const Row &row : rows()) {
        // The list keeps the rows in sheet order, and reveal walks it by index. The heading is not
        // in it and so is visible from the start.
        rowViews_.append(planRow(row, paper));
        column->addWidget(rowViews_.last());
    }
    milestoneView_ = new MilestoneView(paper);
    milestoneView_->setAccessibleName(milestoneLabel());
    // At opacity 0 the milestones are hidden but keep their space, so the sheet does not grow when
    // they appear. reveal relies on this effect being a QGraphicsOpacityEffect.
    milestoneView_->setGraphicsEffect(new QGraphicsOpacityEffect(milestoneView_));
    static_cast<QGraphicsOpacityEffect *>(milestoneView_->graphicsEffect())->setOpacity(0);
    column->addSpacing(6);
    column->addWidget(milestoneView_);
    return paper;
}

// The bubble's colour depends on the current look, so it is read again on each brand change, and
// the milestone days are counted again from today. The plan rows keep the text they were built
// with.
void ReadyPage::refresh()
{
    bubble_->setText(bubbleText());
    bubble_->setColor(OnbPalette::heading(Brand::of(this)));
    const qint64 days = model_.daysToDraft();
    const QDate today = QDate::currentDate();
    QList<QDate> dates;
    for (const Milestone &stone : milestones())
        dates.append(milestoneDate(today, days, stone.fraction));
    static_cast<MilestoneView *>(milestoneView_)->setDates(dates);
}

void ReadyPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Two marks are needed: revealRun_ tells of an animated run even before its first row is due,
    // while shown_ covers reduced motion, which creates no runner.
    if (revealRun_ || shown_ > 0)
        return;
    if (SystemAppearance::shared().reduceMotion()) {
        reveal(int(rowViews_.size()), false);
        return;
    }
    // The steps belong to the page: leaving it drops those still due.
    revealRun_ = new SequenceRunner(this);
    // Each step passes a running count, not an index: the first row is due at 220 ms and the sixth
    // at 1320.
    for (int i = 1; i <= rowViews_.size(); ++i)
        revealRun_->at(qint64(i) * revealStepMs, [this, i] { reveal(i, true); });
}

// The count is the total that should be visible, not how many to add. Only rows from shown_ up to
// it are started, so a row already in place does not move again.
void ReadyPage::reveal(int count, bool animated)
{
    // Each newly shown part springs in with the reveal, or stands at once
    // when nothing moves.
    const auto easeIn = [animated](QObject *owner, std::function<void(qreal)> apply) {
        if (!animated) {
            apply(1);
            return;
        }
        // The effect owns the spring that drives it, so a spring still moving goes away together
        // with its effect.
        auto *spring = new SpringValue(revealResponse, revealDamping, owner);
        // The jump comes before the connection, so the handler cannot meet the spring at rest on 0
        // and retire it before it has moved. It retires it with deleteLater because it runs inside
        // the spring's own signal.
        spring->jump(0);
        QObject::connect(spring, &SpringValue::changed, owner, [spring, apply] {
            apply(spring->value());
            if (!spring->moving())
                spring->deleteLater();
        });
        spring->setTarget(1);
    };
    for (int i = shown_; i < count; ++i) {
        auto *effect = static_cast<RevealEffect *>(rowViews_.at(i)->graphicsEffect());
        easeIn(effect, [effect](qreal progress) { effect->setProgress(progress); });
    }
    shown_ = count;
    const bool all = count >= rowViews_.size();
    if (all) {
        auto *fade = static_cast<QGraphicsOpacityEffect *>(milestoneView_->graphicsEffect());
        easeIn(fade, [fade](qreal progress) { fade->setOpacity(progress); });
    }
    // Without motion the whole plan appears in one call, and no sound is played.
    if (!animated)
        return;
    const Settings &settings = store_.settings();
    TypeSounds::shared().sound(TypeSound::character, settings);
    if (all)
        TypeSounds::shared().sound(TypeSound::bell, settings);
}

// The event goes on to the base class after the refresh, so the usual handling still takes place.
bool ReadyPage::event(QEvent *event)
{
    if (event->type() == Brand::changeEvent())
        refresh();
    return QWidget::event(event);
}

} // namespace ink
