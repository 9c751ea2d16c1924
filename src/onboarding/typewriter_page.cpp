/*
 * Lets the writer choose a typewriter from a grid of cards, with a larger machine above it typing
 * a sample sentence in the chosen sound. The choice lives in the OnboardingModel: a click goes
 * through pick(), which sets it there and starts the sentence afresh, while the model's changed
 * signal brings refresh() to update the drawing, cards, description and button. The store is only
 * read for the preview until the button is clicked, when the choice is applied to it and the flow
 * moves on.
 */
#include "onboarding/typewriter_page.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

#include "feedback/type_sounds.h"
#include "onboarding/machine_drawing.h"
#include "onboarding/machine_keys.h"
#include "onboarding/onb_palette.h"
#include "onboarding/onb_scaffold.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/rounded_card.h"
#include "onboarding/symbol_label.h"
#include "store/store.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/brand.h"
#include "theme/color_from_hex.h"
#include "theme/paper_sheet.h"
#include "theme/styled_button.h"
#include "theme/swap_transition.h"
#include "feedback/typed_text.h"
#include "theme/wrapped_text.h"
#include "typewriter/kr_machine.h"
#include "typewriter/kr_model.h"

namespace ink {

namespace {

constexpr qreal stageScale = 0.6;
constexpr qreal cardScale = 0.21;

QColor muted(Brand brand)
{
    return colorFromHex(QString::fromLatin1(brand.dark ? "#A9A3A0" : "#6B6460"));
}

// One machine of the grid: its still drawing over its name and era, with a
// speaker in the corner; red while chosen.
class MachineCard : public QAbstractButton
{
public:
    // The texts start without a colour and the speaker without a symbol; select() supplies them,
    // so it has to run before the card is seen. The drawing gets no KRMachine, so typing on the
    // stage moves no keys here.
    MachineCard(const KRModel &model, QWidget *parent)
        : QAbstractButton(parent), id_(model.id)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setProperty("focusRingRadius", 16);
        setProperty("modelId", model.id);
        setAccessibleName(model.name + QStringLiteral(", ") + model.era);
        setAccessibleDescription(tr("Plays its sound"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 14, 8, 14);
        column->setSpacing(8);
        column->addWidget(new MachineDrawing(model, nullptr, cardScale, this), 0, Qt::AlignHCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        name_ = new WrappedText(model.name, brandFont(QStringLiteral("Public Sans"), 14, QFont::Bold), QColor(), 1, this);
        name_->setCentered(true);
        era_ = new WrappedText(model.era, brandFont(QStringLiteral("Courier Prime"), 12.5, QFont::Normal), QColor(), 0,
                               this);
        era_->setCentered(true);
        texts->addWidget(name_);
        texts->addWidget(era_);
        column->addLayout(texts);
        speaker_ = new SymbolLabel(QString(), 12, 16, this);
        // A click on the speaker has to reach the card beneath, since it is the card that picks
        // the machine.
        speaker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QString id() const { return id_; }
    // Sets the colours even when the choice is unchanged, because refresh() also calls this after
    // a change of look.
    void select(bool on)
    {
        setChecked(on);
        const Brand brand = Brand::of(this);
        name_->setColor(on ? OnbPalette::accent(brand) : OnbPalette::heading(brand));
        era_->setColor(muted(brand));
        speaker_->set(on ? QStringLiteral("speaker.wave.2.fill") : QStringLiteral("speaker.wave.1"),
                      on ? OnbPalette::accent(brand) : muted(brand));
        update();
    }

protected:
    // A checkable button would toggle itself on a click, and clicking the chosen card would clear
    // it. With this empty, only select() changes the checked state.
    void nextCheckState() override {}
    void resizeEvent(QResizeEvent *event) override
    {
        QAbstractButton::resizeEvent(event);
        // The speaker is in no layout, so it is placed again at each resize, 10 pixels in from the
        // top right corner: in a card 170 wide, a speaker 16 wide goes to x = 144.
        speaker_->move(width() - 10 - speaker_->width(), 10);
    }
    void paintEvent(QPaintEvent *) override
    {
        const Brand brand = Brand::of(this);
        const bool on = isChecked();
        QPainter p(this);
        paintRoundedCard(p, QRectF(rect()), 16,
                         on ? withOpacity(Brand::red(), brand.dark ? 0.16 : 0.07) : OnbPalette::card(brand),
                         QPen(on ? OnbPalette::accent(brand) : OnbPalette::hairline(brand), on ? 2 : 1));
    }

private:
    QString id_;
    WrappedText *name_;
    WrappedText *era_;
    SymbolLabel *speaker_;
};

} // namespace

// The grid shows its cards in this order. If the model holds an id that is not listed here, the
// stage still draws that machine but no card is marked as chosen.
const QStringList &TypewriterPage::modelIds()
{
    static const QStringList ids{QStringLiteral("royalqdl"),   QStringLiteral("underwood5"), QStringLiteral("hermes3000"),
                                 QStringLiteral("lettera22"), QStringLiteral("valentine"),  QStringLiteral("selectric")};
    return ids;
}

const QString &TypewriterPage::sampleSentence()
{
    static const QString sentence = QStringLiteral("Every word counts: the quick brown fox jumps over the lazy dogs.");
    return sentence;
}

TypewriterPage::TypewriterPage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent)
    : QWidget(parent), model_(model), store_(store), machine_(new KRMachine(this))
{
    setObjectName(QStringLiteral("typewriterPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new OnbScaffold(tr("Typewriter mode"), tr("Pick your typewriter"),
                                  tr("Thirteen vintage machines, each with its own sound. Tap one to hear it."), 640,
                                  this);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout;
    column->setSpacing(18);
    column->addWidget(stage(), 0, Qt::AlignHCenter);
    column->addLayout(grid());
    about_ = new WrappedText(QString(), brandFont(QStringLiteral("Public Sans"), 14, QFont::Normal), QColor(), 0, this);
    about_->setCentered(true);
    about_->setMaximumWidth(520);
    column->addLayout(centredRow(about_));
    frame->content()->addLayout(column);

    use_ = frame->addAction(QString());
    // The choice is applied before next() runs, so whatever follows finds it in place. next is
    // called without a test and must not be empty.
    connect(use_, &StyledButton::clicked, this, [this, next = std::move(next)] {
        model_.applyTypewriter(store_);
        next();
    });
    connect(&model_, &OnboardingModel::changed, this, &TypewriterPage::refresh);
    // Fills in the button's label, the description and the card colours, all left blank so far. It
    // uses the stage, the cards, about_ and use_, so it can only run once they all exist.
    refresh();
}

// Works on a local copy: the sample is heard in the chosen machine's voice even when the library's
// sound is off, and the store's own settings stay as they are.
Settings TypewriterPage::previewSettings() const
{
    Settings settings = store_.settings();
    settings.sound = true;
    settings.kr.model = model_.model();
    return settings;
}

QWidget *TypewriterPage::stage()
{
    auto *stage = new QWidget(this);
    auto *stack = new QVBoxLayout(stage);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto *paper = new PaperSheet(0, stage);
    Brand::setFor(paper, Brand{false}); // light paper in both looks
    paper->setFixedWidth(440);
    QBoxLayout *sheet = paper->column(0);
    // A holder for the sentence alone, so typeAgain() can replace the text without disturbing the
    // gap below it on the sheet.
    auto *line = new QWidget(paper);
    paperColumn_ = new QVBoxLayout(line);
    paperColumn_->setContentsMargins(0, 0, 0, 0);
    sheet->addWidget(line);
    sheet->addSpacing(26);
    stack->addWidget(paper, 0, Qt::AlignHCenter);
    drawing_ = new MachineDrawing(KRModel::get(model_.model()), machine_, stageScale, stage);
    stack->addSpacing(-22); // the machine overlaps the paper's foot
    stack->addWidget(drawing_, 0, Qt::AlignHCenter);
    drawing_->raise();
    stage->setAccessibleName(QString());
    // Needs paperColumn_, which is set above, as the place to put the sentence.
    typeAgain();
    return stage;
}

QLayout *TypewriterPage::grid()
{
    // A layout rather than a widget of its own: the focus ring of a card
    // needs the room around the grid to be drawn outside the card's outline.
    auto *layout = new AdaptiveGridLayout(170, QWIDGETSIZE_MAX, 12, 12);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString &id : modelIds()) {
        auto *card = new MachineCard(KRModel::get(id), this);
        layout->addWidget(card);
        cards_.append(card);
        // The id is captured by value, so each card keeps its own after the loop has ended.
        connect(card, &MachineCard::clicked, this, [this, id] { pick(id); });
    }
    return layout;
}

// The model is set first because typeAgain() reads it through previewSettings(); the other way
// round, the sentence would start with the previous machine's sound. Typing starts here and not in
// refresh(), so clicking the chosen card again replays it, and a change of look does not.
void TypewriterPage::pick(const QString &id)
{
    model_.setModel(id);
    OnboardingModel::prepareSounds(id);
    typeAgain();
}

void TypewriterPage::typeAgain()
{
    // A fresh sentence for every pick: the old one stops where it is, silent.
    delete typed_;
    // Deleting the old text also took it out of paperColumn_, so the column holds one sentence at
    // a time. The first call comes from stage() and relies on typed_ starting out null.
    typed_ = new TypedText(sampleSentence(), brandFont(QStringLiteral("Courier Prime"), 19, QFont::Normal),
                           Brand::ink(), 0.05, 0.25, true, previewSettings(), paperColumn_->parentWidget());
    typed_->setWrapping(true);
    typed_->setMinimumHeight(56);
    typed_->setOnChar([this](const QString &character) { press(character); });
    typed_->setOnDone([this] { TypeSounds::shared().sound(TypeSound::carriageReturn, previewSettings()); });
    paperColumn_->addWidget(typed_);
    // A child added to a parent already on screen stays hidden until it is shown, as happens with
    // each pick after the first showing.
    typed_->show();
}

void TypewriterPage::press(const QString &character)
{
    MachineKeys::press(*machine_, character);
}

QString TypewriterPage::description() const
{
    return about_->text();
}

// Prepares the sounds of the machine already chosen when the page appears; later choices are
// prepared in pick().
void TypewriterPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    OnboardingModel::prepareSounds(model_.model());
}

// Runs for model changes and changes of look alike. The swap is kept for a different machine, so a
// change of look only recolours, and the constructor's call finds the drawing already on the
// chosen model.
void TypewriterPage::refresh()
{
    const Brand brand = Brand::of(this);
    const KRModel &chosen = KRModel::get(model_.model());
    if (drawing_->modelId() != chosen.id) {
        // The old machine leaves as the new one comes in from 0.96, on the
        // stage's spring.
        constexpr SwapTransition::Motion machineSwap{0.96, 0, 0.4, 0.825};
        // Taken before setModel(), while the drawing still shows the old machine that the
        // transition fades from.
        const QPixmap before = SwapTransition::look(drawing_);
        drawing_->setModel(chosen);
        SwapTransition::swap(drawing_, before, machineSwap.orFade());
    }
    for (QWidget *card : cards_) {
        // The cast holds because grid() puts nothing but MachineCards into cards_.
        auto *machineCard = static_cast<MachineCard *>(card);
        machineCard->select(machineCard->id() == model_.model());
    }
    about_->setText(chosen.about);
    about_->setColor(muted(brand));
    use_->setText(tr("Use the ") + chosen.name);
}

// The text and symbol colours are stored in the widgets and not looked up at each paint, so a
// change of look has to set them again. The event still goes on to QWidget.
bool TypewriterPage::event(QEvent *event)
{
    if (event->type() == Brand::changeEvent())
        refresh();
    return QWidget::event(event);
}

} // namespace ink
