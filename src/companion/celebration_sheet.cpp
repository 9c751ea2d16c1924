#include "companion/celebration_sheet.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "companion/author_scene_view.h"
#include "companion/baby_name_field.h"
#include "companion/companion.h"
#include "companion/companion_view.h"
#include "companion/partner_picker.h"
#include "companion/pet_confetti.h"
#include "store/store.h"
#include "platform/symbol_icon.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

// The round badge of an achievement or a reached goal.
class Badge : public QWidget
{
public:
    Badge(const QString &symbol, QWidget *parent) : QWidget(parent), symbol_(symbol) { setFixedSize(96, 96); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), 0);
        for (qsizetype i = 0; i < t.grad.size(); ++i)
            fill.setColorAt(t.grad.size() > 1 ? qreal(i) / qreal(t.grad.size() - 1) : 0, t.grad[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(rect());
        const qreal side = SymbolIcon::sideForFontSize(40);
        SymbolIcon::paint(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side), symbol_, Qt::white);
    }

private:
    QString symbol_;
};

// A companion on a soft round glow of the theme's accent.
class Hero : public QWidget
{
public:
    Hero(const CompanionView::Options &options, Store *store, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(options.size, options.size);
        auto *view = new CompanionView(options, this);
        view->setStore(store);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glow(QPointF(width() * 0.5, height() * 0.7), 120);
        const QColor soft = ThemeContext::current().accentSoft;
        glow.setColorAt(0, soft);
        glow.setColorAt(1, QColor(soft.red(), soft.green(), soft.blue(), 0));
        p.fillRect(rect(), glow);
    }
};

constexpr int leastSide = 420;
constexpr int idealWidth = 480;

// The life stage at which the human meets someone.
constexpr qint64 partnerStage = 5;

WrappedText *textRow(const QString &text, const QFont &font, QColor Theme::*color, QWidget *parent)
{
    auto *row = new WrappedText(text, font, color, 0, parent);
    row->setCentered(true);
    return row;
}

} // namespace

CelebrationSheet::CelebrationSheet(const Celebration &celebration, Store *store, QWidget *parent)
    : QWidget(parent), celebration_(celebration), store_(store)
{
    setObjectName(QStringLiteral("celebrationSheet"));
    setMinimumSize(leastSide, leastSide);
    const Celebration &c = celebration_;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = scroll_ = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the sheet's button
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    auto *body = new QWidget;
    auto *centre = new QHBoxLayout(body);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *card = new QWidget(body);
    card->setMaximumWidth(idealWidth);
    centre->addWidget(card);
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(28, 26, 28, 26);
    rows->setSpacing(12);
    scroll->setWidget(body);
    body->setAutoFillBackground(false); // after setWidget, which turns it on

    if (!c.eyebrow.isEmpty())
        rows->addWidget(new Eyebrow(c.eyebrow, card), 0, Qt::AlignHCenter);
    rows->addWidget(picture(card), 0, Qt::AlignHCenter);
    title_ = textRow(c.title, fontFamily(QStringLiteral("Special Elite"), 24, false, false), &Theme::ink, card);
    title_->setObjectName(QStringLiteral("celebrationTitle"));
    rows->addWidget(title_);
    if (store_ && c.kind == QLatin1String("human") && c.stage == partnerStage) {
        partnerRow_ = new QWidget(card);
        auto *row = new QHBoxLayout(partnerRow_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        fellFor_ = new WrappedText(QString(), font(), &Theme::muted, 0, partnerRow_);
        row->addWidget(fellFor_, 0, Qt::AlignVCenter);
        row->addWidget(new PartnerPicker(*store_, partnerRow_), 1, Qt::AlignVCenter);
        rows->addWidget(partnerRow_);
    }
    if (!c.message.isEmpty())
        rows->addWidget(textRow(c.message, font(), &Theme::muted, card));
    if (store_ && c.kind == QLatin1String("baby"))
        rows->addWidget(new BabyNameField(*store_, card), 0, Qt::AlignHCenter);
    if (!c.detail.isEmpty()) {
        QFont small = font();
        small.setPixelSize(13);
        rows->addWidget(textRow(c.detail, small, &Theme::muted, card));
    }
    rows->addSpacing(4);
    StyledButton *button = KRButtonStyle::make(c.button, true, false, card);
    button->setObjectName(QStringLiteral("celebrationButton"));
    rows->addWidget(button, 0, Qt::AlignHCenter);
    // The rows stand at the top of a taller sheet. A stretch rather than
    // aligning the layout to the top: an aligned layout takes the height of
    // its ideal width, where a long title still fits on one line, and the
    // rows below the picture would then be drawn over it.
    rows->addStretch(1);
    connect(button, &StyledButton::clicked, this, &CelebrationSheet::dismissRequested);
    // Space is the key a writer still typing presses most: it never presses
    // the button, Return does. Like any character it goes on to whoever
    // shows the sheet.
    button->installEventFilter(this);
    for (const QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, button, &StyledButton::click);
    connect(&ThemeContext::shared(), &ThemeContext::themeChanged, this, qOverload<>(&QWidget::update));
    confetti_ = new PetConfetti(c.confetti, this);
    confetti_->raise();
    if (store_)
        connect(store_, &Store::libraryChanged, this, &CelebrationSheet::followCompanion);
    followCompanion();
}

bool CelebrationSheet::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        event->ignore(); // handed on to the sheet's parents, not taken
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The title and the partner row of a human's life event follow the live
// family, so a partner chosen here is named at once.
void CelebrationSheet::followCompanion()
{
    const Celebration &c = celebration_;
    const std::optional<HumanState> human = store_ ? store_->settings().pet.human : std::nullopt;
    const bool live = human && c.kind == QLatin1String("human") && c.stage;
    title_->setText(live ? Companion::humanTitle(*human, *c.stage) : c.title);
    if (!partnerRow_)
        return;
    partnerRow_->setVisible(human && human->partner);
    if (human)
        fellFor_->setText(human->me.name + QStringLiteral(" fell for"));
}

QWidget *CelebrationSheet::picture(QWidget *card)
{
    const Celebration &c = celebration_;
    if (c.kind == QLatin1String("book") || c.kind == QLatin1String("career")) {
        auto *scene = new AuthorSceneView(c, store_, card);
        scene->setObjectName(QStringLiteral("celebrationScene"));
        scene->setMinimumSize(364, 218);
        return scene;
    }
    if (c.kind == QLatin1String("ach") || c.kind == QLatin1String("goal")) {
        const QString symbol = c.kind == QLatin1String("goal") ? QStringLiteral("flag.checkered")
                                                               : QStringLiteral("trophy.fill");
        return new Badge(symbol, card);
    }
    CompanionView::Options options;
    options.size = 180;
    if (c.kind == QLatin1String("stage"))
        options.stage = c.stage;
    else
        options.mood = QStringLiteral("happy");
    auto *hero = new Hero(options, store_, card);
    hero->setObjectName(QStringLiteral("celebrationCompanion"));
    return hero;
}

QSize CelebrationSheet::sizeHint() const
{
    return QSize(idealWidth, std::max(leastSide, scroll_->widget()->heightForWidth(idealWidth)));
}

void CelebrationSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    confetti_->setGeometry(rect());
}

void CelebrationSheet::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeContext::current().paper);
}

} // namespace ink
