/*
 * Shows the cat's part of the companion card: look editor, tricks seen and, for a grown cat, a
 * button to pet it. The frame is built once in the constructor, while refresh() fills in what
 * depends on the cat each time the library changes. Edits go the other way, through set() into the
 * store. Petting does not touch the store: it only sends a line and a purr to the shared bus.
 */
#include "companion/cat_panel.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "companion/cat_look_rows.h"
#include "companion/companion.h"
#include "companion/panel_parts.h"
#include "companion/pet_bus.h"
#include "companion/pet_evo_chip.h"
#include "companion/pet_flow_layout.h"
#include "companion/pet_look_box.h"
#include "companion/pet_writes.h"
#include "companion/rebuild_slot.h"
#include "platform/clock.h"
#include "platform/random_source.h"
#include "store/store.h"
#include "theme/eyebrow.h"
#include "theme/kr_button_style.h"

namespace ink {

namespace {

constexpr qint64 petLineMs = 4200;

QWidget *trickChips(const CatState &cat)
{
    auto *chips = new QWidget;
    auto *flow = new PetFlowLayout(4, std::nullopt, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    // Goes through the catalogue and not through the seen ids, so the chips keep its order and an
    // unseen trick holds its place as a question mark without a tooltip.
    for (const Companion::Trick &trick : Companion::catTricks()) {
        const bool seen = cat.seen.contains(trick.id);
        auto *chip = new PetEvoChip(seen ? Companion::trickLabel(trick.line) : QStringLiteral("?"), seen, false);
        chip->setToolTip(seen ? trick.line : QString());
        flow->addWidget(chip);
    }
    return chips;
}

} // namespace

qint64 CatPanel::tricksSeen(const CatState &cat)
{
    // Ids the catalogue does not know are not tricks it can count.
    qint64 seen = 0;
    for (const Companion::Trick &trick : Companion::catTricks())
        seen += cat.seen.contains(trick.id) ? 1 : 0;
    return seen;
}

void CatPanel::set(Store &store, const std::function<void(CatState &)> &change)
{
    PetWrites::editCat(store, change);
}

void CatPanel::pet()
{
    const QStringList &lines = Companion::catPetLines();
    // The index is drawn below the number of lines, so the list must not be empty.
    PetBus::shared().speak(lines.at(RandomSource::below(lines.size())), petLineMs);
    PetBus::shared().setPurrAt(Clock::nowMs());
}

CatPanel::CatPanel(Store &store, QWidget *parent) : QWidget(parent), store_(store)
{
    body_ = new QWidget;
    PanelParts::column(this, 0)->addWidget(body_);
    QVBoxLayout *column = PanelParts::column(body_, 10);
    PanelParts::addEyebrow(column, QStringLiteral("Your cat"));
    Store *s = &store_;
    // The editor works on a whole CatState, a default one when there is no cat. Only coat and eyes
    // are copied back into the stored cat, so its name and seen tricks cannot be overwritten from
    // the editor's copy.
    look_ = new CatLookRows({[s] { return s->settings().pet.cat.value_or(CatState()); },
                             [s](const CatState &edited) {
                                 set(*s, [&edited](CatState &cat) {
                                     cat.coat = edited.coat;
                                     cat.eyes = edited.eyes;
                                 });
                             }});
    column->addWidget(new PetLookBox({look_}));
    tricksHead_ = PanelParts::addEyebrow(column, QString());
    tricks_ = new RebuildSlot;
    column->addWidget(tricks_);
    petting_ = new RebuildSlot;
    column->addWidget(petting_, 0, Qt::AlignLeft);
    connect(&store_, &Store::libraryChanged, this, &CatPanel::refresh);
    refresh();
}

QPushButton *CatPanel::petButton() const
{
    // Null while the slot holds no button, as before the cat is grown; callers have to check.
    return qobject_cast<QPushButton *>(petting_->content());
}

void CatPanel::refresh()
{
    const Pet &pet = store_.settings().pet;
    // The body is hidden before the early return, so a removed cat leaves no old content on show;
    // everything below may rely on the cat being there.
    body_->setVisible(pet.cat.has_value());
    if (!pet.cat)
        return;
    const CatState &cat = *pet.cat;
    look_->refresh();
    tricksHead_->setText(QStringLiteral("Tricks seen · ") + QString::number(tricksSeen(cat)) + QStringLiteral(" of ")
                         + QString::number(Companion::catTricks().size()));
    tricks_->present(cat.seen.keys(), [&cat] { return trickChips(cat); });
    const bool grown = Companion::catProgress(pet).stage >= 3;
    const QString label = QStringLiteral("Pet ") + (cat.name.isEmpty() ? QStringLiteral("Mittens") : cat.name);
    // Until stage 3 the text is empty and the builder returns no widget. From then on the label
    // carries the name, so a renamed cat presents a different text to the slot.
    petting_->present(grown ? label : QString(), [grown, label]() -> QWidget * {
        if (!grown)
            return nullptr;
        QPushButton *button = KRButtonStyle::make(label, false, true);
        QObject::connect(button, &QPushButton::clicked, [] { CatPanel::pet(); });
        return button;
    });
}

} // namespace ink
