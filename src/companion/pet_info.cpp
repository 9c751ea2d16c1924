/*
 * Shows the companion's name, level, progress, life text and statistics, and writes edits of the
 * name and hue back to the store. Data flows one way through refresh(), which reads the settings
 * again and fills the widgets whenever the library or the theme changes. Typing goes the other
 * way, through writeName(), which picks the field to change by the companion's kind. The chips and
 * the panel of the kind sit in slots because they are built anew as the data changes.
 */
#include "companion/pet_info.h"

#include <limits>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "companion/author_panel.h"
#include "companion/cat_panel.h"
#include "companion/companion.h"
#include "companion/hue_row.h"
#include "companion/human_panel.h"
#include "companion/panel_parts.h"
#include "companion/pet_bar.h"
#include "companion/pet_evo_chip.h"
#include "companion/pet_flow_layout.h"
#include "companion/pet_writes.h"
#include "companion/rebuild_slot.h"
#include "model/text_helpers.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/pill.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// The kinds with a name or panel of their own; in nameField() and writeName() any kind but cat and
// human falls through to the pet's own name.
const QString cat = QStringLiteral("cat");
const QString human = QStringLiteral("human");
const QString author = QStringLiteral("author");

// One statistic: a typewritten figure over its label, on a paper tile.
class MiniTile : public PaperTile
{
public:
    explicit MiniTile(const QString &label)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(10, 8, 10, 8);
        column->setSpacing(1);
        // Stays empty until refresh() writes the figure through value().
        value_ = PanelParts::label(QString(), fontFamily(QStringLiteral("Courier Prime"), 20, true, false), &Theme::ink);
        column->addWidget(value_);
        column->addWidget(PanelParts::label(label, systemFont(11.5), &Theme::muted));
    }

    QLabel *value() const { return value_; }

private:
    QLabel *value_;
};

QWidget *stageChipsFor(const PetInfoDetails &d)
{
    auto *chips = new QWidget;
    auto *flow = new PetFlowLayout(4, std::nullopt, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (qsizetype i = 0; i < d.names.size(); ++i) {
        // Stages count from 0 and each one reached is on: stage 1 lights the first two chips. The
        // current one is not filled.
        auto *chip = new PetEvoChip(d.names[i], d.stage >= i, false);
        // A stage without its own entry shows the last threshold. That fallback is evaluated on
        // each pass, so `at` must not be empty when there are names.
        chip->setToolTip(fmt(d.at.value(i, d.at.last())) + QStringLiteral(" words"));
        flow->addWidget(chip);
    }
    return chips;
}

QWidget *kindPanel(const QString &kind, Store &store)
{
    if (kind == human)
        return new HumanPanel(store);
    if (kind == author)
        return new AuthorPanel(store);
    if (kind == cat)
        return new CatPanel(store);
    // Other kinds have no panel.
    return nullptr;
}

} // namespace

// The sentence starts with a space so that it can follow other text; any mood but these two gives
// an empty string.
QString PetInfo::moodText(const Settings &settings, const QString &mood)
{
    if (mood == QLatin1String("hungry"))
        return QLatin1Char(' ') + Companion::displayName(settings) + QStringLiteral(" hasn't eaten today.");
    if (mood == QLatin1String("stuffed"))
        return QLatin1Char(' ') + Companion::displayName(settings) + QStringLiteral(" is stuffed from today's writing.");
    return {};
}

// What the name field shows for the current kind. A cat without state or with an empty name
// appears as Mittens, while a human without state appears as an empty field.
PetInfo::NameField PetInfo::nameField(const Settings &settings)
{
    const Pet &pet = settings.pet;
    if (pet.kind == cat)
        return {QStringLiteral("Cat's name"),
                pet.cat && !pet.cat->name.isEmpty() ? pet.cat->name : QStringLiteral("Mittens")};
    if (pet.kind == human)
        return {QStringLiteral("Name"), pet.human ? pet.human->me.name : QString()};
    return {QStringLiteral("Companion name"), pet.name};
}

void PetInfo::writeName(Store &store, const QString &typed)
{
    const Settings &settings = store.settings();
    // Compared with the name shown, not the one stored: typing Mittens for an unnamed cat changes
    // nothing.
    if (typed == nameField(settings).shown)
        return;
    const QString name = PetWrites::cutName(typed);
    const QString kind = settings.pet.kind;
    // Without the kind's state nothing is stored, yet the library is marked
    // as for any other edit.
    if (kind == cat) {
        if (!PetWrites::editCat(store, [&name](CatState &c) { c.name = name; }))
            store.markUnsaved();
    } else if (kind == human) {
        if (!PetWrites::editHuman(store, [&name](HumanState &h) { h.me.name = name; }))
            store.markUnsaved();
    } else {
        PetWrites::editPet(store, [&name](Pet &pet) { pet.name = name; });
    }
}

PetInfo::PetInfo(Store &store, QWidget *parent) : QWidget(parent), store_(store)
{
    auto *column = PanelParts::column(this, 12);

    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(10);
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("petName"));
    name_->setFrame(false);
    name_->setFont(fontFamily(QStringLiteral("Special Elite"), 28, false, false));
    name_->setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(name_, &QLineEdit::textEdited, this, [this](const QString &text) { writeName(store_, text); });
    nameRow->addWidget(name_, 1);
    level_ = new Pill(QString(), ThemeContext::current().accent);
    nameRow->addWidget(level_, 0, Qt::AlignVCenter);
    column->addLayout(nameRow);

    bar_ = new PetBar(0, 12, 0, false);
    column->addWidget(bar_);

    life_ = new QLabel;
    life_->setTextFormat(Qt::RichText);
    life_->setWordWrap(true);
    column->addWidget(life_);

    // Both functions keep this address, so the store must outlive the row.
    Store *s = &store_;
    hue_ = new HueRow({[s] { return s->settings().pet.hue; },
                       [s](const qint64 &hue) { PetWrites::editPet(*s, [hue](Pet &pet) { pet.hue = hue; }); }});
    column->addWidget(hue_);

    auto *minis = new QWidget;
    QList<MiniTile *> tiles;
    int widest = 110;
    // refresh() fills these tiles by position, so the labels must keep the order of its figures.
    for (const QString &label : {QStringLiteral("words eaten"), QStringLiteral("best day"), QStringLiteral("day streak"),
                                 QStringLiteral("typewriter words")}) {
        tiles.append(new MiniTile(label));
        miniValues_.append(tiles.last()->value());
        widest = std::max(widest, tiles.last()->sizeHint().width());
    }
    // Columns of at least 110, and never so narrow that a label is cut.
    auto *grid = new AdaptiveGridLayout(widest, std::numeric_limits<qreal>::infinity(), 8, 8, minis);
    grid->setContentsMargins(0, 0, 0, 0);
    for (MiniTile *tile : tiles)
        grid->addWidget(tile);
    column->addWidget(minis);

    stages_ = new RebuildSlot;
    column->addWidget(stages_);
    panel_ = new RebuildSlot;
    column->addWidget(panel_);

    connect(&store_, &Store::libraryChanged, this, &PetInfo::refresh);
    ScrPaint::followTheme(this, [this] { refresh(); });
}

QWidget *PetInfo::panel() const
{
    return panel_->content();
}

QWidget *PetInfo::stageChips() const
{
    return stages_->content();
}

QStringList PetInfo::minis() const
{
    QStringList values;
    for (const QLabel *value : miniValues_)
        values.append(value->text());
    return values;
}

void PetInfo::refresh()
{
    const Settings &settings = store_.settings();
    const Theme &t = ThemeContext::current();
    const QString kind = settings.pet.kind;
    const Details d = details(settings);

    const NameField field = nameField(settings);
    name_->setPlaceholderText(field.placeholder);
    name_->setAccessibleName(field.placeholder);
    // Left alone when equal, as it is while typing matches the store. Otherwise setText() would
    // send the caret to the end, so it is put back, no further than the new text: from 7 to 5 in a
    // name of five letters.
    if (name_->text() != field.shown) {
        const int caret = name_->cursorPosition();
        name_->setText(field.shown);
        name_->setCursorPosition(std::min(caret, int(field.shown.size())));
    }
    QPalette palette = name_->palette();
    palette.setColor(QPalette::Text, t.ink);
    palette.setColor(QPalette::Base, Qt::transparent);
    name_->setPalette(palette);

    // The stage counts from 0 and the level from 1, so stage 0 reads as Level 1; the stage must be
    // a valid index into the names.
    level_->setText(QStringLiteral("Level ") + QString::number(d.stage + 1) + QStringLiteral(" · ") + d.names.at(d.stage));
    level_->setColor(t.accent);
    bar_->setFrac(d.prog);
    ScrPaint::setTextColor(life_, t.muted);
    life_->setText(PanelParts::runsHtml(d.life, t.ink, moodText(settings, store_.mood())));
    // Human and cat have no hue to choose here; an author keeps the row.
    hue_->setVisible(kind != human && kind != cat);
    hue_->refresh();

    // In the order of the tiles built in the constructor, one figure for each. The first belongs
    // to the current kind, the rest to the whole library.
    const qint64 figures[] = {settings.pet.xpBy.value(kind), store_.bestDay(), store_.globalStreak(),
                              settings.stats.krWords};
    for (int i = 0; i < miniValues_.size(); ++i)
        miniValues_[i]->setText(fmt(figures[i]));

    // The tuple holds all that stageChipsFor() reads, so a detail it comes to use belongs here
    // too. The builders capture locals of this call by reference and must not be kept beyond it.
    stages_->present(std::tuple(d.names, d.stage, d.at), [&d] { return stageChipsFor(d); });
    panel_->present(kind, [&kind, this] { return kindPanel(kind, store_); });
}

} // namespace ink
