/*
 * Shows one selectable card per companion kind and passes a click on a card to PetWrites as the
 * new choice. refresh runs once at construction and again on each libraryChanged from the store.
 * It works in two steps: the grid is keyed by the active kind, because a card's active or paused
 * look is fixed when it is built, and then the cards in the grid get the pet's current stage,
 * progress and note.
 */
#include "companion/companion_cards.h"

#include <limits>
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "companion/companion.h"
#include "companion/companion_view.h"
#include "companion/pet_bar.h"
#include "companion/pet_writes.h"
#include "companion/rebuild_slot.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/scr_paint.h"
#include "theme/soft_shadow.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// A label that always keeps the room of two lines.
QLabel *twoLines(const QFont &font)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    // The fixed height keeps a card from changing size when its text goes from one line to two.
    // Text beyond the second line is cut off.
    label->setFixedHeight(QFontMetrics(font).lineSpacing() * 2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A card is used in a set order: construct it, add it to a layout, call attachShadow, then call
// present whenever progress changes. The constructor leaves the stage and status texts empty and
// the bar at 0.
class CompanionCard : public QAbstractButton
{
public:
    CompanionCard(Store &store, const Companion::Choice &kind, bool active) : active_(active), kind_(kind.id)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCheckable(true); // read out as selected while active
        setChecked(active);
        setFocusPolicy(Qt::StrongFocus);
        setProperty("focusRingRadius", 16);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(kind.label);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(8);
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        CompanionView::Options options;
        options.size = 64;
        options.kind = kind.id;
        // A paused companion is shown happy and still; the active one keeps the default mood
        // option and moves.
        if (!active)
            options.mood = QStringLiteral("happy");
        options.animated = active;
        auto *figure = new CompanionView(options);
        figure->setStore(&store);
        row->addWidget(figure, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *name = new QLabel(kind.label);
        name->setTextFormat(Qt::PlainText);
        name->setFont(systemFont(14, QFont::Bold));
        stage_ = twoLines(systemFont(12));
        texts->addWidget(name);
        texts->addWidget(stage_);
        row->addLayout(texts, 1);
        column->addLayout(row);
        bar_ = new PetBar(0, 6, 0.02, !active);
        column->addWidget(bar_);
        status_ = twoLines(systemFont(11.5));
        column->addWidget(status_);
        // The labels, figure and bar cover most of the button, so they let the mouse through for
        // clicks and hover to reach it. This has to follow the layout calls, which make these
        // widgets children of the card; one added later would be missed.
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        ScrPaint::followTheme(this, [this, name] {
            const Theme &t = ThemeContext::current();
            ScrPaint::setTextColor(name, t.ink);
            ScrPaint::setTextColor(stage_, t.muted);
            ScrPaint::setTextColor(status_, active_ ? t.accent : t.muted);
            // There is no shadow before attachShadow, so a theme pass may find none.
            if (shadow_)
                shadow_->setColor(QColor(0, 0, 0, active_ ? qRound((t.dark ? 0.3 : 0.08) * 255) : 0));
        });
    }

    void attachShadow()
    {
        shadow_ = new SoftShadow(this);
        shadow_->setBlurRadius(8);
        shadow_->setOffset({0, 3});
        shadow_->setCornerRadius(16);
        const Theme &t = ThemeContext::current();
        // Set here as well as in the theme handler, which does nothing for the shadow until it
        // exists. A paused card gets alpha 0, an invisible shadow; an active one in a light theme
        // gets 0.08 * 255 = 20.4, rounded to 20.
        shadow_->setColor(QColor(0, 0, 0, active_ ? qRound((t.dark ? 0.3 : 0.08) * 255) : 0));
    }

    void present(const Pet &pet)
    {
        const Companion::Info info = Companion::info(kind_, pet);
        stage_->setText(info.stage);
        bar_->setFrac(info.frac);
        status_->setText((active_ ? QStringLiteral("Growing with you") : QStringLiteral("Paused")) + QStringLiteral(" · ")
                         + info.note);
    }

protected:
    // A checkable button would toggle itself on a click. Doing nothing here keeps the check on the
    // active card until the grid is rebuilt.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The radius of 16 matches the focus ring and the shadow, so change all three together.
        ScrPaint::roundedBox(painter, QRectF(rect()), 16, active_ ? t.paper : t.panel, active_ ? t.accent : t.line,
                             active_ ? 2 : 1);
    }

private:
    // Set once by the constructor; a change of the active kind needs a new card.
    bool active_;
    QString kind_;
    QLabel *stage_;
    PetBar *bar_;
    QLabel *status_;
    QPointer<SoftShadow> shadow_;
};

} // namespace

// No card is touched here: the cards follow when the store emits libraryChanged.
void CompanionCards::choose(Store &store, const QString &kind)
{
    PetWrites::chooseCompanion(store, kind);
}

CompanionCards::CompanionCards(Store &store, QWidget *parent) : QWidget(parent), store_(store)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    grid_ = new RebuildSlot;
    column->addWidget(grid_);
    connect(&store_, &Store::libraryChanged, this, &CompanionCards::refresh);
    refresh();
}

QList<QWidget *> CompanionCards::cards() const
{
    QList<QWidget *> out;
    if (QWidget *grid = grid_->content()) {
        // The list's size serves as the next index, so itemAt runs from 0 until it returns null
        // past the last item. This relies on each item holding a widget.
        for (QLayoutItem *item = nullptr; (item = grid->layout()->itemAt(out.size()));)
            out.append(item->widget());
    }
    return out;
}

void CompanionCards::refresh()
{
    // The cards are built again only when another companion becomes the active one.
    const QString active = store_.settings().pet.kind;
    // The builder captures active by reference, so it must run before refresh returns.
    grid_->present(active, [this, &active] {
        auto *grid = new QWidget;
        auto *layout = new AdaptiveGridLayout(180, std::numeric_limits<qreal>::infinity(), 12, 12, grid);
        layout->setContentsMargins(0, 0, 0, 0);
        for (const Companion::Choice &kind : Companion::kinds()) {
            auto *card = new CompanionCard(store_, kind, kind.id == active);
            layout->addWidget(card);
            card->attachShadow();
            // The id is copied into the handler, which outlives the loop.
            connect(card, &QAbstractButton::clicked, this, [this, id = kind.id] { choose(store_, id); });
        }
        return grid;
    });
    // Runs after a rebuild and without one, so progress shows even when the active kind stays the
    // same. The cast holds because the builder above puts only CompanionCard widgets into the
    // grid.
    for (QWidget *card : cards())
        static_cast<CompanionCard *>(card)->present(store_.settings().pet);
}

} // namespace ink
