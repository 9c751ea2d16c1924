/*
 * Builds the welcome page and plays its entrance. The constructor lays everything out in its
 * starting state, with the icon, motto and texts clear. showEvent() then starts the icon's spring,
 * while the typed name calls typed() when it is done, which rings the bell and drives reveal()
 * from 0 to 1. With reduced motion the same end state is set in one step. The store is only read
 * here, and the page is left through the callback given to the constructor.
 */
#include "onboarding/welcome_page.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "feedback/type_sounds.h"
#include "onboarding/onb_palette.h"
#include "onboarding/onb_scaffold.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/platen.h"
#include "onboarding/sequence_runner.h"
#include "platform/system_appearance.h"
#include "store/store.h"
#include "theme/brand.h"
#include "theme/brand_cta_style.h"
#include "theme/color_from_hex.h"
#include "theme/font_family.h"
#include "theme/paper_sheet.h"
#include "theme/soft_shadow.h"
#include "feedback/typed_text.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {
constexpr int iconSide = 128;
constexpr qreal iconRadius = 29;
constexpr int paperWidth = 440;
constexpr int platenWidth = 500;
constexpr int platenOverlap = 6;
constexpr int textsWidth = 480;
constexpr int textsRise = 10;
constexpr int iconDelayMs = 100;
constexpr int iconSpringMs = 700;
constexpr int revealMs = 600;

// Runs `apply` with a value from 0 to 1 over `ms`, the animation a child of `owner`.
void animate(QObject *owner, int ms, QEasingCurve curve, std::function<void(qreal)> apply)
{
    // The owner is both the animation's parent and the context of the connection, so destroying it
    // ends the callbacks before they can touch a dead object.
    auto *animation = new QVariantAnimation(owner);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ms);
    // An overshooting curve such as OutBack carries the value past 1 before it settles, so `apply`
    // must cope with that when such a curve is passed.
    animation->setEasingCurve(curve);
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner,
                     [apply](const QVariant &value) { apply(value.toReal()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// The widget takes ownership of the effect, so the returned pointer is good only while the widget
// lives and keeps this effect.
QGraphicsOpacityEffect *fading(QWidget *widget, qreal opacity)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
    return effect;
}

// The paper over the platen, the platen overlapping the paper's lower edge.
class TypewriterStack : public QWidget
{
public:
    TypewriterStack(PaperSheet *paper, Platen *platen, QWidget *parent)
        : QWidget(parent), paper_(paper), platen_(platen)
    {
        // Both widgets become children of the stack, which has no layout: resizeEvent() places
        // them by hand.
        paper_->setParent(this);
        platen_->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        return {platenWidth, paperHeight(paperWidth) + Platen::height - platenOverlap};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The paper follows the width up to 440 and then stays, so the height stops changing too:
        // at 400 it is measured for 400, at 600 for 440.
        return paperHeight(std::min(width, paperWidth)) + Platen::height - platenOverlap;
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Each part is centred on its own. At a width of 600 the paper starts at x = 80 and the
        // platen at x = 50; at 460 the paper keeps its 440 while the platen shrinks to 460.
        const int paper = std::min(width(), paperWidth);
        const int platen = std::min(width(), platenWidth);
        const int height = paperHeight(paper);
        paper_->setGeometry((width() - paper) / 2, 0, paper, height);
        platen_->setGeometry((width() - platen) / 2, height - platenOverlap, platen, Platen::height);
        // The two are siblings, so the platen has to be on top to hide the paper's lower edge.
        platen_->raise();
    }

private:
    int paperHeight(int width) const
    {
        // A paper without height-for-width is measured by its size hint, whatever the width.
        return paper_->hasHeightForWidth() ? paper_->heightForWidth(width) : paper_->sizeHint().height();
    }

    PaperSheet *paper_;
    Platen *platen_;
};

} // namespace

// The application icon, brought in by a spring: from 0.6 of its size, clear and
// turned by -8 degrees to full size, opaque and upright.
class WelcomeIcon : public QWidget
{
public:
    explicit WelcomeIcon(QWidget *parent)
        : QWidget(parent), renderer_(QStringLiteral(":/AppIcon/inkvale.svg"))
    {
        setFixedSize(iconSide, iconSide);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        shadow_ = new SoftShadow(this);
        shadow_->setColor(withOpacity(Brand::red(), 0.35));
        shadow_->setBlurRadius(22);
        shadow_->setOffset(QPointF(0, 10));
        shadow_->setCornerRadius(iconRadius);
        // Comes last because it dereferences shadow_. It puts the shadow in the same starting pose
        // as the picture.
        setProgress(0);
    }
    // Poses the shadow and asks for a repaint; paintEvent() uses the same formulas, so a change to
    // scale or angle belongs in both places. Values above 1 are expected from the spring: at 1.1
    // the scale is 1.04 and the turn +0.8 degrees, while the opacity is held at 1.
    void setProgress(qreal in)
    {
        in_ = in;
        const qreal scale = 0.6 + 0.4 * in;
        shadow_->setScale(scale);
        shadow_->setRotation(-8 * (1 - in));
        shadow_->setOpacity(std::clamp(in, 0.0, 1.0));
        update();
    }
    qreal progress() const { return in_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(std::clamp(in_, 0.0, 1.0));
        const QPointF centre = QRectF(rect()).center();
        // Moving the centre to the origin and back makes the icon turn and grow around its middle
        // instead of its top left corner.
        p.translate(centre);
        p.rotate(-8 * (1 - in_));
        const qreal scale = 0.6 + 0.4 * in_;
        p.scale(scale, scale);
        p.translate(-centre);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), iconRadius, iconRadius);
        // The clip is set after the transform, so the rounded corners turn and scale together with
        // the picture.
        p.setClipPath(clip);
        renderer_.render(&p, QRectF(rect()));
    }

private:
    QSvgRenderer renderer_;
    SoftShadow *shadow_;
    qreal in_ = 0;
};

WelcomePage::WelcomePage(Store &store, std::function<void()> next, QWidget *parent)
    : QWidget(parent), store_(store), next_(std::move(next))
{
    setObjectName(QStringLiteral("welcomePage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new OnbScaffold(26, QMargins(24, 20, 24, 20), this);
    outer->addWidget(frame);
    QBoxLayout *column = frame->content();

    icon_ = new WelcomeIcon(this);
    column->addWidget(icon_, 0, Qt::AlignHCenter);

    auto *paper = new PaperSheet(0, this);
    QBoxLayout *sheet = paper->column(10);
    sheet->setAlignment(Qt::Alignment()); // a full-width column: the name and motto centre in it
    // The sound settings are read once here, when the page is built.
    name_ = new TypedText(QStringLiteral("Inkvale"), fontFamily(QStringLiteral("Special Elite"), 58, false, false),
                          Brand::ink(), 0.09, 0.7, true, store_.settings(), paper);
    name_->setObjectName(QStringLiteral("typedName"));
    name_->setAccessibleName(QStringLiteral("Inkvale"));
    // typed() uses motto_, texts_ and the opacity effects, which are created further down, so this
    // callback must not run before the constructor has finished.
    name_->setOnDone([this] { typed(); });
    sheet->addWidget(name_, 0, Qt::AlignHCenter);
    auto *motto = new WrappedText(tr("Every word counts."), fontFamily(QStringLiteral("Courier Prime"), 17, false, false),
                                  withOpacity(Brand::ink(), 0.7), 0, paper);
    motto->setCentered(true);
    // The motto needs an effect of its own: it lies on the paper, which is visible from the start.
    motto_ = fading(motto, 0);
    sheet->addWidget(motto);
    // The stack takes the paper over from this page, its first parent.
    column->addWidget(new TypewriterStack(paper, new Platen, this));

    texts_ = new QWidget(this);
    texts_->setMaximumWidth(textsWidth);
    auto *textColumn = new QVBoxLayout(texts_);
    textColumn->setSpacing(10);
    tagline_ = new WrappedText(tr("The typewriter that helps you finish your novel."),
                               brandFont(QStringLiteral("Public Sans"), 21, QFont::DemiBold), QColor(), 0, texts_);
    tagline_->setCentered(true);
    textColumn->addWidget(tagline_);
    description_ =
        new WrappedText(tr("Write a little every day, grow a companion, and turn your draft into a real book."),
                        fontFamily(QStringLiteral("Public Sans"), 16, false, false), QColor(), 0, texts_);
    description_->setCentered(true);
    textColumn->addWidget(description_);
    // One effect on the holder fades the tagline and the description together.
    textsOpacity_ = fading(texts_, 0);
    column->addLayout(centredRow(texts_));

    begin_ = frame->addAction(tr("Let's begin"));
    // next_ must hold a function, since calling an empty std::function throws.
    connect(begin_, &StyledButton::clicked, this, [this] { next_(); });
    // The button is there to press from the start when motion is reduced.
    footerOpacity_ = fading(begin_->parentWidget(), SystemAppearance::shared().reduceMotion() ? 1 : 0);
    // Needs the three effects and the layout of texts_ to exist. It puts the texts in their
    // lowered position, ready to rise.
    reveal(0);
    // The tagline and description were made with an invalid colour and get their real ones here.
    recolour();
}

void WelcomePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs at every showing, before the checks below, so a machine changed in the meantime is
    // prepared as well.
    OnboardingModel::prepareSounds(store_.settings().kr.model);
    if (SystemAppearance::shared().reduceMotion()) {
        icon_->setProgress(1);
        return; // the name shows whole and calls typed() at once
    }
    // A widget can be shown many times, but the spring plays once. The progress check also covers
    // a first showing with reduced motion, which left the icon at 1 without a sequence.
    if (sequence_ || icon_->progress() > 0)
        return;
    sequence_ = new SequenceRunner(this);
    sequence_->at(iconDelayMs, [this] {
        animate(this, iconSpringMs, QEasingCurve::OutBack, [this](qreal v) { icon_->setProgress(v); });
    });
}

// The flag is set before anything else, so a second call neither rings the bell again nor restarts
// the fade.
void WelcomePage::typed()
{
    if (typed_)
        return;
    typed_ = true;
    // One copy serves both the check and the bell.
    const Settings settings = store_.settings();
    if (settings.sound)
        TypeSounds::shared().sound(TypeSound::bell, settings);
    if (SystemAppearance::shared().reduceMotion()) {
        reveal(1);
        return;
    }
    // OutCubic does not overshoot, which matters because reveal() does not clamp: a value above 1
    // would give a negative top margin.
    animate(this, revealMs, QEasingCurve::OutCubic, [this](qreal v) { reveal(v); });
}

// Takes a progress from 0 to 1 and may be called repeatedly; the result depends on the value
// alone, apart from the reduced-motion setting.
void WelcomePage::reveal(qreal progress)
{
    motto_->setOpacity(progress);
    textsOpacity_->setOpacity(progress);
    // The rise moves the texts inside a constant height, so nothing below them jumps.
    const int lowered = int(std::lround(textsRise * (1 - progress)));
    // The two margins always add up to 10: 10 and 0 at the start, 5 and 5 halfway, 0 and 10 at the
    // end.
    texts_->layout()->setContentsMargins(0, lowered, 0, textsRise - lowered);
    // With reduced motion the footer keeps the opacity from the constructor; without this check
    // reveal(0) would hide the button there.
    if (!SystemAppearance::shared().reduceMotion())
        footerOpacity_->setOpacity(progress);
}

bool WelcomePage::event(QEvent *event)
{
    // The event is still passed on, so the base class handles it as usual.
    if (event->type() == Brand::changeEvent())
        recolour();
    return QWidget::event(event);
}

// Covers only the two texts outside the paper. The name and motto keep the ink colour they were
// built with.
void WelcomePage::recolour()
{
    const Brand brand = Brand::of(this);
    tagline_->setColor(OnbPalette::heading(brand));
    description_->setColor(OnbPalette::secondary(brand));
}

} // namespace ink
