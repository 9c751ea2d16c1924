/*
 * Builds the human companion's panel once and then updates it in place on each library change.
 * Edits go from the rows through PetWrites or Rewards into the store, while refresh carries the
 * stored state back to the rows. The rows read the store through functions, so they hold no state
 * of their own that could replace newer data. Without a human state the body is hidden and its
 * contents are left alone.
 */
#include "companion/human_panel.h"

#include <limits>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "companion/companion.h"
#include "companion/family_portrait.h"
#include "companion/panel_parts.h"
#include "companion/partner_rows.h"
#include "companion/person_look_rows.h"
#include "companion/pet_look_box.h"
#include "companion/pet_writes.h"
#include "companion/rebuild_slot.h"
#include "companion/rewards.h"
#include "store/store.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

// Wrapping lets long names take more lines in a narrow card instead of widening it.
QLabel *line(const QString &text, const QFont &font, QColor Theme::*color)
{
    QLabel *label = PanelParts::label(text, font, color);
    label->setWordWrap(true);
    return label;
}

// One past generation: its portrait, its number, the couple and their child.
class FamilyCard : public PaperTile
{
public:
    explicit FamilyCard(const FamilyRecord &record)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(8);
        row->addWidget(new FamilyPortrait(record), 0, Qt::AlignVCenter);
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        text->addWidget(new Eyebrow(QStringLiteral("Generation ") + QString::number(record.gen)));
        // A record without a partner still makes a card; the name is then empty and the line ends
        // after the ampersand, as in "Ada & ".
        const QString partner = record.partner ? record.partner->name : QString();
        text->addWidget(line(record.me.name + QStringLiteral(" & ") + partner, systemFont(13, QFont::Bold), &Theme::ink));
        text->addWidget(line(QStringLiteral("Parents of ") + record.child, systemFont(12.5), &Theme::muted));
        row->addLayout(text, 1);
    }
};

QWidget *album(const QList<FamilyRecord> &family)
{
    // An empty family gives a sentence in place of an empty grid.
    if (family.isEmpty())
        return new WrappedText(
            QStringLiteral("Your family album fills up as each generation grows up and has a baby."), systemFont(13),
            &Theme::muted);
    auto *grid = new QWidget;
    auto *layout = new AdaptiveGridLayout(180, std::numeric_limits<qreal>::infinity(), 10, 10, grid);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const FamilyRecord &record : family)
        layout->addWidget(new FamilyCard(record));
    return grid;
}

} // namespace

HumanPanel::HumanPanel(Store &store, QWidget *parent) : QWidget(parent), store_(store)
{
    // Everything sits in an inner widget, so refresh can hide the contents without touching the
    // visibility of the panel itself, which belongs to whoever placed it.
    body_ = new QWidget;
    PanelParts::column(this, 0)->addWidget(body_);
    QVBoxLayout *column = PanelParts::column(body_, 10);
    lookHead_ = PanelParts::addEyebrow(column, QString());
    Store *s = &store_;
    // The getter falls back to a default Person because it may be called while no human state
    // exists. The setter assigns just `me`, leaving the partner and the family in that state
    // alone.
    look_ = new PersonLookRows({[s] { return s->settings().pet.human ? s->settings().pet.human->me : Person(); },
                                [s](const Person &me) { PetWrites::editHuman(*s, [&me](HumanState &h) { h.me = me; }); }},
                               false);
    partner_ = new PartnerRows(
        QString(),
        [s] { return s->settings().pet.human ? Companion::partnerSex(*s->settings().pet.human) : QString(); },
        [s](const QString &sex) { Rewards::setPartnerSex(*s, sex); });
    column->addWidget(new PetLookBox({look_, partner_}));
    PanelParts::addEyebrow(column, QStringLiteral("Family album"));
    album_ = new RebuildSlot;
    column->addWidget(album_);
    connect(&store_, &Store::libraryChanged, this, &HumanPanel::refresh);
    refresh();
}

void HumanPanel::refresh()
{
    const std::optional<HumanState> &human = store_.settings().pet.human;
    // Visibility is set before the early return, so losing the state hides the body; when a state
    // comes back, the same call shows it and updates the rows.
    body_->setVisible(human.has_value());
    if (!human)
        return;
    lookHead_->setText(human->me.name + QStringLiteral("'s look"));
    look_->refresh();
    // The same chips serve both cases: the caption names the partner once there is one, and before
    // that whom the person falls for.
    partner_->setLabel(human->partner ? QStringLiteral("Partner") : QStringLiteral("Falls for"));
    partner_->refresh();
    // The builder refers to the store's own state instead of copying the family, so it must not be
    // called after that state has been replaced.
    album_->present(human->family, [&human] { return album(human->family); });
}

} // namespace ink
