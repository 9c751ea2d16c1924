/*
 * Builds one card per row of a fixed stage table and keeps the page in step with the model. A
 * click goes through `pick` into the model, and the model's change signal leads to `refresh`,
 * which recolours the cards, opens or closes Continue and, when the stage differs from the one
 * last answered, has `showReply` build a new companion and bubble. A brand change takes the same
 * way through `refresh`. Cards and stages are matched by index, so both must keep the table's
 * order.
 */
#include "onboarding/stage_page.h"

#include <QGraphicsOpacityEffect>
#include <cmath>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QVariantAnimation>

#include "companion/companion_view.h"
#include "onboarding/choice_card.h"
#include "onboarding/onb_palette.h"
#include "onboarding/onb_scaffold.h"
#include "onboarding/symbol_label.h"
#include "onboarding/onboarding_model.h"
#include "platform/symbol_icon.h"
#include "platform/system_appearance.h"
#include "store/store.h"
#include "theme/brand.h"
#include "theme/brand_cta_style.h"
#include "theme/font_family.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

// The space over the reply at rest, and how far below that place it starts its rise. Both are
// layout margins in `showReply`, so the motion moves the row's contents and not the row itself.
constexpr int replyGap = 6;
constexpr int replyRise = 12;

// The companion's speech bubble: a rounded card around a typewritten line.
class SpeechBubble : public QWidget
{
public:
    SpeechBubble(const QString &text, QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(14, 10, 14, 10);
        // The colour given here holds until the first paint, which sets it again from the brand of
        // that moment.
        text_ = new WrappedText(text, fontFamily(QStringLiteral("Courier Prime"), 15, false, false),
                                OnbPalette::heading(Brand::of(parent)), 0, this);
        // The name is a handle for finding the line from outside; the code here reaches it through
        // `text_`.
        text_->setObjectName(QStringLiteral("replyText"));
        layout->addWidget(text_);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    QString text() const { return text_->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Brand brand = Brand::of(this);
        // Set at paint time and not just in the constructor, so the words change with the brand
        // together with the fill and hairline below.
        text_->setColor(OnbPalette::heading(brand));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The half-pixel inset keeps the 1-wide outline inside the widget, where its outer half
        // would otherwise be cut off.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        p.fillPath(shape, OnbPalette::bubble(brand));
        p.setPen(QPen(OnbPalette::hairline(brand), 1));
        p.drawPath(shape);
    }

private:
    WrappedText *text_;
};

// One stage's face on its card: icon, title over line, and the check.
class StageFace : public QWidget
{
public:
    // Lays out the parts without their final colours: `paintAs` must run before the face is
    // complete, and `refresh` sees to that for each card.
    StageFace(const StagePage::Stage &stage, QWidget *parent)
        : QWidget(parent), symbol_(stage.icon)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(14);
        icon_ = new SymbolLabel(stage.icon, 19, 30, this);
        row->addWidget(icon_);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        // Both texts get an invalid colour as a placeholder; `paintAs` supplies the real ones.
        title_ = new WrappedText(stage.title, brandFont(QStringLiteral("Public Sans"), 17, QFont::Bold), QColor(), 0, this);
        sub_ = new WrappedText(stage.sub, brandFont(QStringLiteral("Public Sans"), 14, QFont::Normal), QColor(), 0, this);
        texts->addWidget(title_);
        texts->addWidget(sub_);
        // The stretch of 1 gives the texts the spare width, which pushes the check to the card's
        // right edge.
        row->addLayout(texts, 1);
        check_ = new SymbolLabel(QString(), 20, 26, this);
        row->addWidget(check_);
    }
    // Sets every colour anew whatever the earlier state, so it can be called again freely for a
    // new selection, a new brand or both at once.
    void paintAs(bool selected, Brand brand)
    {
        icon_->set(symbol_, selected ? OnbPalette::accent(brand) : OnbPalette::warm(brand));
        title_->setColor(OnbPalette::heading(brand));
        sub_->setColor(OnbPalette::secondary(brand));
        check_->set(selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                    selected ? OnbPalette::accent(brand) : OnbPalette::hairline(brand));
    }

private:
    QString symbol_;
    SymbolLabel *icon_;
    WrappedText *title_;
    WrappedText *sub_;
    SymbolLabel *check_;
};

} // namespace

// The table is built on the first call and shared after that, so references and iterators into it
// stay valid. Its order is the order on screen and the index into `cards_`. The `id` is what the
// model stores and what `showReply` looks up, so changing one means a stored stage no longer finds
// its row.
const QList<StagePage::Stage> &StagePage::stages()
{
    static const QList<Stage> table{
        {QStringLiteral("idea"), QStringLiteral("Just an idea"), QStringLiteral("A spark I can't stop thinking about"),
         QStringLiteral("lightbulb"),
         QStringLiteral("Every novel starts as a spark. The Ideas board will catch the rest."), QStringLiteral("three")},
        {QStringLiteral("outlining"), QStringLiteral("Outlining"), QStringLiteral("Working out the plot and the people"),
         QStringLiteral("list.bullet.rectangle"),
         QStringLiteral("The plan board and character dossiers were made for this."), QStringLiteral("three")},
        {QStringLiteral("drafting"), QStringLiteral("Drafting"), QStringLiteral("Getting the words down"),
         QStringLiteral("pencil.line"), QStringLiteral("Typewriter mode and a daily goal will carry you to The End."),
         QStringLiteral("blank")},
        {QStringLiteral("revising"), QStringLiteral("Revising"), QStringLiteral("A draft exists. Now make it sing"),
         QStringLiteral("scissors"), QStringLiteral("Scene statuses and the Roded Azora will help you polish."),
         QStringLiteral("blank")},
        {QStringLiteral("publishing"), QStringLiteral("Ready to publish"), QStringLiteral("Time for a cover and an ebook"),
         QStringLiteral("book.closed"), QStringLiteral("Export to EPUB and print-ready PDF, with a cover you design."),
         QStringLiteral("blank")},
    };
    return table;
}

// The order matters at the end: `refresh` uses the cards, the stack and the Continue button, so it
// is called once all of them exist.
StagePage::StagePage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent)
    : QWidget(parent), model_(model), store_(store)
{
    setObjectName(QStringLiteral("stagePage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new OnbScaffold(tr("About your book"), tr("Where are you with it?"), std::nullopt, 640, this);
    outer->addWidget(frame);

    stack_ = new QVBoxLayout;
    stack_->setSpacing(10);
    for (const Stage &stage : stages()) {
        auto *card = new ChoiceCard(false, frame);
        card->setObjectName(QStringLiteral("stage_") + stage.id);
        card->setAccessibleName(stage.title);
        card->row()->addWidget(new StageFace(stage, card));
        stack_->addWidget(card);
        cards_.append(card);
        // The lambda holds its own copy of the stage, so it doesn't depend on the loop variable
        // after the loop.
        connect(card, &ChoiceCard::clicked, this, [this, stage] { pick(stage); });
    }
    // The layout is handed over already filled; `showReply` later appends the reply row to it,
    // below the last card.
    frame->content()->addLayout(stack_);

    continue_ = frame->addAction(tr("Continue"));
    connect(continue_, &StyledButton::clicked, this, std::move(next));
    connect(&model_, &OnboardingModel::changed, this, &StagePage::refresh);
    // A model that already holds a stage, as when the writer returns to the page, gets its card
    // selected and its reply shown straight away.
    refresh();
}

QString StagePage::reply() const
{
    if (!replyRow_)
        return QString();
    // The bubble is found by its object name as a plain QWidget, since its class has no Q_OBJECT
    // of its own to search by. The cast holds because `showReply` gives that name to a
    // SpeechBubble; renaming it there breaks this line.
    return static_cast<SpeechBubble *>(replyRow_->findChild<QWidget *>(QStringLiteral("bubble")))->text();
}

// An unset novel id and an empty one both count as no novel yet. In that case picking "idea"
// stores the template "three" and picking "drafting" stores "blank"; later picks replace the
// earlier template. With a novel id present, just the stage changes.
void StagePage::pick(const Stage &stage)
{
    model_.setStage(stage.id);
    // Once the first novel exists, its template is history.
    if (!model_.novelId() || model_.novelId()->isEmpty())
        model_.setTemplateId(stage.templateId);
}

void StagePage::refresh()
{
    const Brand brand = Brand::of(this);
    for (int i = 0; i < cards_.size(); ++i) {
        // With no stage stored, no id in the table matches and every card is drawn unselected.
        const bool selected = stages().at(i).id == model_.stage();
        cards_[i]->setSelected(selected);
        cards_[i]->findChild<StageFace *>()->paintAs(selected, brand);
    }
    continue_->setEnabled(!model_.stage().isEmpty());
    // The model reports other changes too, and brand changes also come here. Comparing with the
    // stage last answered keeps the companion and its fade from starting over each time.
    if (shownStage_ != model_.stage())
        showReply();
}

void StagePage::showReply()
{
    // Recorded before the lookup, so a stage id that isn't in the table is tried once and not at
    // each refresh.
    shownStage_ = model_.stage();
    // Deleting the row takes its children along: companion, bubble and a fade still running. The
    // pointer is cleared at once because the early return below leaves no new row, and `reply`
    // reads null as no reply.
    delete replyRow_;
    replyRow_ = nullptr;
    const auto found = std::find_if(stages().begin(), stages().end(),
                                    [this](const Stage &stage) { return stage.id == shownStage_; });
    if (found == stages().end())
        return;
    replyRow_ = new QWidget(this);
    replyRow_->setObjectName(QStringLiteral("replyRow"));
    auto *row = new QHBoxLayout(replyRow_);
    row->setContentsMargins(0, replyGap, 0, 0);
    row->setSpacing(12);
    CompanionView::Options options;
    options.size = 64;
    // Read when the row is built; a later change of kind alone doesn't make `refresh` build a new
    // one.
    options.kind = model_.petKind();
    options.mood = QStringLiteral("happy");
    auto *companion = new CompanionView(options, replyRow_);
    companion->setStore(&store_);
    row->addWidget(companion, 0, Qt::AlignVCenter);
    auto *bubble = new SpeechBubble(found->reply, replyRow_);
    bubble->setObjectName(QStringLiteral("bubble"));
    row->addWidget(bubble, 1, Qt::AlignVCenter);
    stack_->addWidget(replyRow_);
    // The row already has its resting margins and full opacity here, so with reduced motion
    // nothing more is needed.
    if (SystemAppearance::shared().reduceMotion())
        return;
    auto *fade = new QGraphicsOpacityEffect(replyRow_);
    replyRow_->setGraphicsEffect(fade);
    // A child of the row, so a new pick in the middle of the fade deletes it and its `finished`
    // handler never runs against the next row.
    auto *animation = new QVariantAnimation(replyRow_);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(350);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // The reply rises into place from below inside a constant height, fading in.
    connect(animation, &QVariantAnimation::valueChanged, fade, [fade, row](const QVariant &v) {
        fade->setOpacity(v.toReal());
        // The two margins add up to 18 throughout: 18 above and 0 below at the start, 12 and 6 at
        // half way, 6 and 12 at the end. The row's height therefore holds still while its contents
        // rise.
        const int lowered = int(std::lround(replyRise * (1 - v.toReal())));
        row->setContentsMargins(0, replyGap + lowered, 0, replyRise - lowered);
    });
    connect(animation, &QVariantAnimation::finished, replyRow_, [this, row] {
        // Removing the effect deletes it, which also drops the connection above, and the row goes
        // back to being painted directly.
        replyRow_->setGraphicsEffect(nullptr);
        row->setContentsMargins(0, replyGap, 0, 0);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// A brand change is handled here and still passed on, so the widget's normal event handling isn't
// cut short.
bool StagePage::event(QEvent *event)
{
    if (event->type() == Brand::changeEvent())
        refresh();
    return QWidget::event(event);
}

} // namespace ink
