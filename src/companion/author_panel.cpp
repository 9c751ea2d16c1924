/*
 * Shows how far the author's career has come and lets the user change the author's look. The
 * widgets are built once, and refresh() fills them from the store after every library or theme
 * change. Edits take the opposite way through set(), which writes to the store and touches no
 * widget. The panel keeps no copy of the author, so what it shows depends on refresh() being
 * called.
 */
#include "companion/author_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "companion/companion.h"
#include "companion/panel_parts.h"
#include "companion/person_look_rows.h"
#include "companion/pet_evo_chip.h"
#include "companion/pet_flow_layout.h"
#include "companion/pet_look_box.h"
#include "companion/pet_writes.h"
#include "companion/rebuild_slot.h"
#include "model/saturating.h"
#include "model/text_helpers.h"
#include "store/store.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// Only exactly one book takes the singular; zero reads as "0 books".
QString books(qint64 n)
{
    return fmt(n) + (n == 1 ? QStringLiteral(" book") : QStringLiteral(" books"));
}

// Builds a chip for each tier in table order. The result has no parent, so the caller has to take
// it over.
QWidget *ladder(qint64 tier)
{
    auto *chips = new QWidget;
    auto *flow = new PetFlowLayout(4, std::nullopt, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    const QList<Companion::Tier> &tiers = Companion::aTiers();
    for (qsizetype i = 0; i < tiers.size(); ++i) {
        // Every tier up to the present one counts as reached and only that one as current: at tier
        // 2, chips 0 to 2 are reached and chip 2 is current.
        auto *chip = new PetEvoChip(tiers[i].name, i <= tier, i == tier);
        chip->setToolTip(QString::number(tiers[i].books) + QStringLiteral(" books"));
        flow->addWidget(chip);
    }
    return chips;
}

} // namespace

// Builds the sentence in pieces so that the name of the next tier can be set apart: it is the only
// run flagged true. A missing reader count reads as 0.
QList<LifeRun> AuthorPanel::careerLine(const AuthorState &author)
{
    const QList<Companion::Tier> &tiers = Companion::aTiers();
    const qint64 tier = Companion::tierOf(author.books);
    QList<LifeRun> runs{{tiers[tier].name + QStringLiteral(" · ") + books(author.books) + QStringLiteral(" published · ")
                             + fmt(author.readers.value_or(0)) + QStringLiteral(" readers."),
                         false}};
    // The highest tier has no successor, so the sentence ends after the readers and the table is
    // not read past its end.
    if (tier + 1 < tiers.size()) {
        const Companion::Tier &next = tiers[tier + 1];
        runs.append({QStringLiteral(" Next: "), false});
        runs.append({next.name, true});
        runs.append({QStringLiteral(" at ") + books(next.books) + QLatin1Char('.'), false});
    }
    return runs;
}

void AuthorPanel::set(Store &store, const std::function<void(Person &)> &change)
{
    PetWrites::editAuthor(store, [&change](AuthorState &author) {
        // The change starts from the look the rows display, as they read through authorLook() too,
        // and the whole person is stored afterwards. An edit to one trait thus also stores the
        // others as they were shown.
        Person look = Companion::authorLook(author);
        change(look);
        author.look = look;
    });
}

AuthorPanel::AuthorPanel(Store &store, QWidget *parent) : QWidget(parent), store_(store)
{
    // Everything sits in an inner widget, so the content can be hidden while the panel itself
    // stays in place and goes on listening to the store.
    body_ = new QWidget;
    PanelParts::column(this, 0)->addWidget(body_);
    QVBoxLayout *column = PanelParts::column(body_, 10);
    PanelParts::addEyebrow(column, QStringLiteral("Career"));
    ladder_ = new RebuildSlot;
    column->addWidget(ladder_);
    line_ = new QLabel;
    line_->setTextFormat(Qt::RichText);
    line_->setWordWrap(true);
    column->addWidget(line_);
    PanelParts::addEyebrow(column, QStringLiteral("Your author's look"));
    // The two functions below run long after the constructor has returned. They hold this pointer,
    // so the store has to outlive the rows.
    Store *s = &store_;
    look_ = new PersonLookRows(
        {[s] { return s->settings().pet.author ? Companion::authorLook(*s->settings().pet.author) : Person(); },
         [s](const Person &edited) { set(*s, [&edited](Person &look) { look = edited; }); }},
        true);
    column->addWidget(new PetLookBox({look_}));
    connect(&store_, &Store::libraryChanged, this, &AuthorPanel::refresh);
    // A new theme needs the full refresh, because the text colour is written into the label's HTML
    // and does not change by itself.
    ScrPaint::followTheme(this, [this] { refresh(); });
}

void AuthorPanel::refresh()
{
    const std::optional<AuthorState> &author = store_.settings().pet.author;
    // Without an author the content is hidden and nothing below runs, since all of it reads the
    // author.
    body_->setVisible(author.has_value());
    if (!author)
        return;
    const Theme &t = ThemeContext::current();
    const qint64 tier = Companion::tierOf(author->books);
    // The chips depend on nothing but the tier, so the tier is handed over as the key for the
    // ladder. It is captured by value and stays valid after this call.
    ladder_->present(tier, [tier] { return ladder(tier); });
    ScrPaint::setTextColor(line_, t.muted);
    line_->setText(PanelParts::runsHtml(careerLine(*author), t.ink));
    look_->refresh();
}

} // namespace ink
