/*
 * Builds the onboarding step where a writer picks a kind of companion, names it and adjusts its
 * look. Input goes into the OnboardingModel, whose changed signal runs refresh(), and refresh()
 * copies kind, name, colours and button texts back into the widgets. A timer moves growStage_ on,
 * and refresh() then swaps the figure and its stage name in the preview. The look box is rebuilt
 * when the kind changes, since its rows edit different parts of the draft, and rowRefreshers_ must
 * be cleared along with it. Showing the page asks the model for a draft before the growth starts
 * over.
 */
#include "onboarding/companion_page.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include "companion/cat_look_rows.h"
#include "companion/companion.h"
#include "companion/hue_row.h"
#include "companion/partner_rows.h"
#include "companion/person_look_rows.h"
#include "companion/pet_brand_style.h"
#include "companion/pet_bus.h"
#include "companion/pet_look_box.h"
#include "onboarding/onb_palette.h"
#include "onboarding/onb_pet_view.h"
#include "onboarding/onb_scaffold.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/rounded_card.h"
#include "onboarding/symbol_label.h"
#include "platform/clock.h"
#include "platform/system_appearance.h"
#include "store/store.h"
#include "theme/brand.h"
#include "theme/brand_quiet_style.h"
#include "theme/color_from_hex.h"
#include "theme/graphemes.h"
#include "theme/styled_button.h"
#include "theme/swap_transition.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

QColor muted(Brand brand)
{
    return colorFromHex(QString::fromLatin1(brand.dark ? "#A9A3A0" : "#6B6460"));
}

// A new stage grows in from 0.85 as the old one shrinks away; its name only
// fades. Both on the preview's spring.
constexpr SwapTransition::Motion figureSwap{0.85, 0, 0.5, 0.7};
constexpr SwapTransition::Motion labelFade{1, 0, 0.5, 0.7};
// The look box comes down from its top edge, and goes back up.
constexpr SwapTransition::Motion boxSlide{1, 1, 0.4, 0.85};

// The fill shared by the unchosen kind cards and the name box; a chosen card takes a red tint
// instead.
QColor field(Brand brand)
{
    return brand.dark ? colorFromHex(QStringLiteral("#202024")) : Brand::paperWhite();
}

// A kind on its card: the figure at stage 2 over the title, red and happy
// while chosen, hungry and still otherwise.
class KindCard : public QAbstractButton
{
public:
    // The title starts with no colour and the figure hungry and still. The page's first refresh()
    // calls select() on each card and gives it its real state.
    KindCard(OnboardingModel &model, Store &store, const Companion::Choice &kind, QWidget *parent)
        : QAbstractButton(parent), kind_(kind.id)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(kind.label);
        setProperty("focusRingRadius", 16);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(4, 10, 4, 10);
        column->setSpacing(6);
        figure_ = new OnbPetView(model, store, 62, kind.id, 2, QStringLiteral("hungry"), false, this);
        // Clicks on the figure, and on the title below, have to reach the button underneath them.
        figure_->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(figure_, 0, Qt::AlignHCenter);
        title_ = new WrappedText(kind.label, brandFont(QStringLiteral("Public Sans"), 13.5, QFont::Bold), QColor(), 0,
                                 this);
        title_->setCentered(true);
        title_->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(title_);
    }
    QString kind() const { return kind_; }
    // Called for each card on every full refresh, so it also picks up the new colours after a
    // change of theme.
    void select(bool on)
    {
        setChecked(on);
        figure_->set(kind_, 2, on ? QStringLiteral("happy") : QStringLiteral("hungry"), on);
        const Brand brand = Brand::of(this);
        title_->setColor(on ? OnbPalette::accent(brand) : OnbPalette::heading(brand));
        update();
    }
    // The width is the same for all kinds, so a long title does not claim a wider card; the height
    // follows the figure and title.
    QSize sizeHint() const override { return {90, layout()->sizeHint().height()}; }

protected:
    // A click does not check the card by itself. It sets the kind in the model, and the refresh
    // that follows checks the matching card through select(), so clicking the chosen card again
    // cannot uncheck it.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override
    {
        const Brand brand = Brand::of(this);
        const bool on = isChecked();
        QPainter p(this);
        paintRoundedCard(p, QRectF(rect()), 16, on ? withOpacity(Brand::red(), brand.dark ? 0.16 : 0.07) : field(brand),
                         QPen(on ? OnbPalette::accent(brand) : OnbPalette::hairline(brand), on ? 2 : 1));
    }

private:
    QString kind_;
    OnbPetView *figure_;
    WrappedText *title_;
};

// The rounded field behind the name.
class NameBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Brand brand = Brand::of(this);
        QPainter p(this);
        paintRoundedCard(p, QRectF(rect()), 14, field(brand), QPen(OnbPalette::hairline(brand), 1));
    }
};

} // namespace

// topStage is the index of the last stage, counted from 0: 5 means six stages, the human's 10
// means eleven and the cat's 3 means four.
CompanionPage::About CompanionPage::about(const QString &kind)
{
    static const QHash<QString, About> table{
        {QStringLiteral("monster"), {QStringLiteral("Hatches from an egg and grows by eating your words."), 5}},
        {QStringLiteral("plant"), {QStringLiteral("A seed that grows into an ancient tree."), 5}},
        {QStringLiteral("human"), {QStringLiteral("Grows up, falls in love and starts a family."), 10}},
        {QStringLiteral("author"), {QStringLiteral("Goes from a card table to bestselling author."), 5}},
        {QStringLiteral("cat"), {QStringLiteral("A newborn kitten that grows up and learns tricks."), 3}},
    };
    // An unknown kind gets an empty description and a top stage of 5, so callers need no check of
    // their own.
    return table.value(kind, About{QString(), 5});
}

// Texts and colours are left empty while the parts are built, because refresh() at the end fills
// them. It touches nearly all of these widgets, so they must exist before it runs.
CompanionPage::CompanionPage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent)
    : QWidget(parent), model_(model), store_(store)
{
    setObjectName(QStringLiteral("companionPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new OnbScaffold(tr("Your companion"), tr("Pick your writing companion"),
                                  tr("It grows with every word you write. Miss a day and it gets hungry."), 640, this);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout;
    column->setSpacing(18);
    column->addWidget(growPreview());
    column->addLayout(kindRow());
    description_ = new WrappedText(QString(), brandFont(QStringLiteral("Public Sans"), 15, QFont::Normal), QColor(), 0,
                                   this);
    description_->setCentered(true);
    column->addWidget(description_);
    column->addLayout(centredRow(nameRow()));
    customize_ = BrandQuietStyle::make(QString(), this);
    customize_->setObjectName(QStringLiteral("customizeButton"));
    customize_->setAccessibleDescription(tr("Shows options for your companion's look"));
    connect(customize_, &StyledButton::clicked, this, &CompanionPage::toggleLookBox);
    column->addWidget(customize_, 0, Qt::AlignHCenter);
    // An empty place under the customize button, which holds the look box while it is open.
    boxSlot_ = new QVBoxLayout;
    boxSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(boxSlot_);
    frame->content()->addLayout(column);

    meet_ = frame->addAction(QString());
    // The companion is put into the store before next() runs, so whatever follows finds it there.
    connect(meet_, &StyledButton::clicked, this, [this, next = std::move(next)] {
        model_.applyCompanion(store_);
        PetBus::shared().setPurrAt(Clock::nowMs());
        next();
    });

    // Only the interval is set here; restartGrowth() starts the timer once the page is shown.
    growth_.setInterval(growStepMs);
    connect(&growth_, &QTimer::timeout, this, &CompanionPage::grow);
    connect(&model_, &OnboardingModel::changed, this, &CompanionPage::refresh);
    // Set before the first refresh(), which would otherwise take the starting kind for a change of
    // kind.
    shownKind_ = model_.petKind();
    refresh();
}

QWidget *CompanionPage::growPreview()
{
    auto *box = new QWidget(this);
    // The fixed height keeps the cards and fields below from moving when a stage brings a name of
    // another length.
    box->setFixedHeight(200);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    preview_ = new OnbPetView(model_, store_, 170, model_.petKind(), 0, QStringLiteral("happy"), true, box);
    stack->addWidget(preview_, 0, Qt::AlignHCenter);
    stageText_ = new WrappedText(QString(), brandFont(QStringLiteral("Courier Prime"), 14, QFont::Normal), QColor(), 0,
                                 box);
    stageText_->setObjectName(QStringLiteral("stageLabel"));
    stageText_->setCentered(true);
    stack->addWidget(stageText_);
    return box;
}

QBoxLayout *CompanionPage::kindRow()
{
    // A layout rather than a widget of its own: the focus ring of a card
    // needs the room around the row to be drawn outside the card's outline.
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (const Companion::Choice &kind : Companion::kinds()) {
        auto *card = new KindCard(model_, store_, kind, this);
        layout->addWidget(card, 1);
        cards_.append(card);
        // The id is captured by value, as the loop variable is gone by the time a card is clicked.
        connect(card, &KindCard::clicked, this, [this, id = kind.id] { model_.setPetKind(id); });
    }
    return layout;
}

QWidget *CompanionPage::nameRow()
{
    nameBox_ = new NameBox(this);
    nameBox_->setMaximumWidth(360);
    auto *row = new QHBoxLayout(nameBox_);
    row->setContentsMargins(16, 13, 16, 13);
    row->setSpacing(10);
    pencil_ = new SymbolLabel(QStringLiteral("pencil"), 15, 20, nameBox_);
    row->addWidget(pencil_, 0, Qt::AlignVCenter);
    name_ = new QLineEdit(nameBox_);
    name_->setObjectName(QStringLiteral("companionName"));
    name_->setAccessibleName(tr("Companion's name"));
    name_->setFrame(false);
    name_->setFont(brandFont(QStringLiteral("Courier Prime"), 18, QFont::Bold));
    row->addWidget(name_, 1);
    // textEdited comes only from the writer's own typing, not from setText(), so neither the cut
    // below nor refresh() filling the field runs this again.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Longer names are cut while typing, by what the writer sees as letters.
        const QStringList letters = graphemes(text);
        // With a limit of 24, a text of 26 letters keeps its first 24. An emoji made of several
        // code points counts as one letter and is not split.
        const QString kept = letters.size() > nameLimit ? letters.mid(0, nameLimit).join(QString()) : text;
        if (kept != text)
            name_->setText(kept);
        // The name is stored under the current kind, so each kind keeps its own typed name.
        model_.setPetNameFor(model_.petKind(), kept);
    });
    return nameBox_;
}

void CompanionPage::toggleLookBox()
{
    // The box slides down from under the toggle as it fades in, and back up
    // as it goes; under reduced motion it comes and goes at once.
    const bool animated = !SystemAppearance::shared().reduceMotion();
    customizing_ = !customizing_;
    if (!customizing_ && box_ && animated) {
        // Taking the box out of box_ first keeps rebuildLookBox() from deleting it while it is
        // still sliding away. Its refreshers are dropped at the same time, and the box deletes
        // itself when the movement ends.
        PetLookBox *leaving = std::exchange(box_, nullptr);
        rowRefreshers_.clear();
        SwapTransition::leave(leaving, boxSlide, [leaving] { leaving->deleteLater(); });
    }
    // When opening, this makes the box. When closing without a movement, it deletes the old one at
    // once.
    rebuildLookBox();
    if (box_ && animated) {
        // Once the layout has given the new box its place.
        QTimer::singleShot(0, box_, [box = box_] { SwapTransition::enter(box, boxSlide); });
    }
    refresh();
}

// The stage is held between 0 and growStage_: with the preview at stage 2, asking for 5 gives the
// name of stage 2, and asking for -1 gives that of stage 0. refresh() passes the top stage and so
// gets the name of the stage being shown.
QString CompanionPage::stageLabel(qint64 stage) const
{
    const qint64 i = std::max<qint64>(0, std::min(stage, growStage_));
    const QString kind = model_.petKind();
    // A list with fewer names than stages gives an empty label rather than an index out of range.
    const auto at = [i](const QStringList &names) { return i < names.size() ? names.at(int(i)) : QString(); };
    if (kind == QLatin1String("cat"))
        return at(Companion::catNames());
    if (kind == QLatin1String("human")) {
        // Without a human draft the plain list of names is used; the heart list needs a draft for
        // which hSame() holds.
        const std::optional<Pet> &draft = model_.draft();
        const bool heart = draft && draft->human && Companion::hSame(*draft->human);
        return at(heart ? Companion::hNamesHeart() : Companion::hNames());
    }
    if (kind == QLatin1String("author"))
        return at(Companion::aNames());
    return at(Companion::stageNamesOf(kind));
}

QString CompanionPage::description() const
{
    return description_->text();
}

void CompanionPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    model_.ensureDraft(store_);
    // The page comes in as a whole; its parts move only once it is there.
    swapsMove_ = false;
    restartGrowth();
    swapsMove_ = true;
}

// Changes that arrive while the page is hidden are set at once, without a movement.
void CompanionPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    swapsMove_ = false;
}

// Under reduced motion the timer stays stopped and the preview rests at stage 2, or at the top
// stage if that is lower. Otherwise it starts at 0 and takes a step every 1300 ms.
void CompanionPage::restartGrowth()
{
    growth_.stop();
    growStage_ = 0;
    if (SystemAppearance::shared().reduceMotion())
        growStage_ = std::min<qint64>(about(model_.petKind()).topStage, 2);
    else
        growth_.start();
    refresh();
}

// The top stage is shown for one interval like the others, then the loop wraps: a cat goes 0, 1,
// 2, 3, 0.
void CompanionPage::grow()
{
    growStage_ = growStage_ < about(model_.petKind()).topStage ? growStage_ + 1 : 0;
    refresh();
}

// Leaves no box when the options are closed or there is no draft yet. In the second case
// customizing_ stays true, and refresh() tries again once a draft exists.
void CompanionPage::rebuildLookBox()
{
    delete box_;
    box_ = nullptr;
    // The refreshers hold bare pointers to the rows of the old box, so they must not outlive it.
    rowRefreshers_.clear();
    if (!customizing_ || !model_.draft())
        return;
    // The lambdas below outlive this call. m refers to the page's model rather than to a local, so
    // it may be captured by reference, while editDraft is a local and has to be copied into them.
    OnboardingModel &m = model_;
    // Each row reads the draft as it is now and writes only into a draft
    // state that exists.
    const auto editDraft = [&m](const std::function<void(Pet &)> &edit) {
        if (!m.draft())
            return;
        // The edit is made on a copy and handed back whole, so the model learns of the change
        // through setDraft().
        Pet pet = *m.draft();
        edit(pet);
        m.setDraft(pet);
    };
    QList<QWidget *> rows;
    const QString kind = model_.petKind();
    if (kind == QLatin1String("human")) {
        auto *person = new PersonLookRows(
            {[&m] { return m.draft() && m.draft()->human ? m.draft()->human->me : Companion::placeholderPerson(); },
             [editDraft](const Person &me) {
                 editDraft([&me](Pet &pet) {
                     if (pet.human)
                         pet.human->me = me;
                 });
             }},
            false);
        auto *partner = new PartnerRows(
            tr("Falls for"),
            [&m] {
                return m.draft() && m.draft()->human ? Companion::partnerSex(*m.draft()->human)
                                                     : QStringLiteral("boy");
            },
            [editDraft, &m](const QString &sex) {
                editDraft([&sex](Pet &pet) {
                    if (pet.human)
                        pet.human->partnerSex = sex;
                });
                // Runs after the draft holds the new choice, so that the model works from it.
                m.syncDraftPartner();
            });
        rows << person << partner;
        rowRefreshers_ << [person] { person->refresh(); } << [partner] { partner->refresh(); };
    } else if (kind == QLatin1String("author")) {
        auto *person = new PersonLookRows(
            {[&m] {
                 return m.draft() && m.draft()->author ? Companion::authorLook(*m.draft()->author)
                                                       : Companion::placeholderPerson();
             },
             [editDraft](const Person &look) {
                 editDraft([&look](Pet &pet) {
                     if (pet.author)
                         pet.author->look = look;
                 });
             }},
            true);
        rows << person;
        rowRefreshers_ << [person] { person->refresh(); };
    } else if (kind == QLatin1String("cat")) {
        auto *cat = new CatLookRows({[&m] { return m.draft() && m.draft()->cat ? *m.draft()->cat : CatState(); },
                                     [editDraft](const CatState &state) {
                                         editDraft([&state](Pet &pet) { pet.cat = state; });
                                     }});
        rows << cat;
        rowRefreshers_ << [cat] { cat->refresh(); };
    } else {
        // The remaining kinds, monster and plant among them, have only a hue to choose. The 265 is
        // used only while there is no draft.
        auto *hue = new HueRow({[&m] { return m.draft() ? m.draft()->hue : qint64(265); },
                                [editDraft](const qint64 &value) { editDraft([value](Pet &pet) { pet.hue = value; }); }});
        rows << hue;
        rowRefreshers_ << [hue] { hue->refresh(); };
    }
    box_ = new PetLookBox(rows, this);
    box_->setMaximumWidth(560);
    PetBrandStyle::setFor(box_, true);
    boxSlot_->addLayout(centredRow(box_));
}

// Brings the widgets in line with the model, and may be called at any time after construction.
// Values are compared before a swap, so a call that changes neither stage nor name starts no
// movement.
void CompanionPage::refresh()
{
    const Brand brand = Brand::of(this);
    const QString kind = model_.petKind();
    if (kind != shownKind_) {
        // Updated before restartGrowth(), which calls refresh() again: the inner call then finds
        // the kind unchanged and goes on to the end, and the outer one returns.
        shownKind_ = kind;
        if (customizing_)
            rebuildLookBox();
        if (isVisible()) {
            restartGrowth(); // comes back here with the new kind's first stage
            return;
        }
        // A hidden page only goes back to the first stage; showEvent() starts the growth.
        growStage_ = 0;
    }
    // The options were opened before there was a draft, so the box is made now.
    if (customizing_ && !box_ && model_.draft())
        rebuildLookBox();
    const qint64 top = about(kind).topStage;
    const qint64 shownStage = std::min(growStage_, top);
    // Sets figure and name directly, which leaves the two comparisons below with nothing to swap.
    if (!swapsMove_) {
        preview_->set(kind, shownStage, QStringLiteral("happy"), true);
        stageText_->setText(stageLabel(top));
    }
    if (preview_->kind() != kind || preview_->stage() != shownStage) {
        // Each stage is a new figure: the old one shrinks away as the new
        // one grows in, and the stage's name cross-fades.
        const QPixmap figure = SwapTransition::look(preview_);
        // The picture of the old figure has to be taken before this call replaces it.
        preview_->set(kind, shownStage, QStringLiteral("happy"), true);
        SwapTransition::swap(preview_, figure, figureSwap.orFade());
    }
    // Checked apart from the figure, since the name can change while the stage stays: an edit to a
    // human draft may switch between the two lists of names.
    if (stageText_->text() != stageLabel(top)) {
        const QPixmap label = SwapTransition::look(stageText_);
        stageText_->setText(stageLabel(top));
        SwapTransition::swap(stageText_, label, labelFade.orFade());
    }
    stageText_->setColor(muted(brand));
    for (QWidget *card : cards_) {
        // cards_ is filled only by kindRow(), with KindCards, so the cast holds. Anything else
        // added to the list would break it.
        auto *kindCard = static_cast<KindCard *>(card);
        kindCard->select(kindCard->kind() == kind);
    }
    description_->setText(about(kind).description);
    description_->setColor(muted(brand));
    const QString typed = model_.petNames().value(kind);
    // Setting the text moves the cursor to the end, so it is left alone when it already matches;
    // otherwise typing in the middle of a name would be disturbed.
    if (name_->text() != typed)
        name_->setText(typed);
    name_->setPlaceholderText(model_.nameDefault(kind));
    QPalette palette = name_->palette();
    palette.setColor(QPalette::Text, OnbPalette::heading(brand));
    palette.setColor(QPalette::PlaceholderText, withOpacity(OnbPalette::heading(brand), 0.35));
    // Lets the rounded field painted by NameBox show through the line edit.
    palette.setColor(QPalette::Base, Qt::transparent);
    name_->setPalette(palette);
    pencil_->set(QStringLiteral("pencil"), muted(brand));
    customize_->setText(customizing_ ? tr("Hide options") : tr("Customize ") + model_.petName(kind));
    customize_->setSymbol(customizing_ ? QStringLiteral("chevron.up") : QStringLiteral("slider.horizontal.3"));
    meet_->setText(tr("Meet ") + model_.petName(kind));
    // Lets the open rows read the draft again; the list is empty while the box is closed.
    for (const auto &refreshRow : rowRefreshers_)
        refreshRow();
}

// Colours are handed to the child widgets as values, so a change of brand needs a refresh to reach
// them.
bool CompanionPage::event(QEvent *event)
{
    if (event->type() == Brand::changeEvent())
        refresh();
    return QWidget::event(event);
}

} // namespace ink
