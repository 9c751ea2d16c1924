/*
 * The constructor builds the widgets once and refresh() fills them from the store's current
 * project. Nothing here listens to the store for changes, so the owner has to call setCharacter()
 * after the library changes, and that runs refresh() again. The buttons and the cards' signals
 * hand their work to CastActions with the store and leave the shown cards as they are. refresh()
 * also keeps the list of candidates, which chosenWho() reads for both the picker and add(), so the
 * person shown is the person added.
 */
#include "planning/relationships_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "planning/cast_actions.h"
#include "planning/relation_card.h"
#include "planning/relation_type_menu.h"
#include "store/store.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/plain_text_button.h"
#include "theme/scr_flow.h"
#include "theme/scr_paint.h"
#include "theme/scr_picker.h"
#include "theme/styled_button.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// The text is set as plain text because one of these labels shows a character's name, and a name
// with markup in it must appear as typed. The colour is left to the theme callback in the
// constructor.
QLabel *mutedText(const QString &text, qreal size)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(size));
    label->setWordWrap(true);
    return label;
}

QString nameOrUnnamed(const StoryCharacter &character)
{
    return character.name.isEmpty() ? QStringLiteral("Unnamed") : character.name;
}

} // namespace

RelationshipsBox::RelationshipsBox(Store &store, const StoryCharacter &character, QWidget *parent)
    : QWidget(parent), store_(store), character_(character)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->addWidget(new Eyebrow(QStringLiteral("Relationships")));
    header->addStretch();
    mapButton_ = new PlainTextButton(QStringLiteral("See the map"), 12.5);
    connect(mapButton_, &QAbstractButton::clicked, this,
            [this] { CastActions::showTab(store_, QString::fromLatin1(CastActions::mapTab)); });
    header->addWidget(mapButton_);
    column->addLayout(header);

    empty_ = mutedText(QStringLiteral("No relationships yet."), 13);
    column->addWidget(empty_);
    list_ = new QVBoxLayout;
    list_->setSpacing(8);
    column->addLayout(list_);

    noCandidates_ = mutedText(QStringLiteral("Create another character to connect them."), 12.5);
    column->addWidget(noCandidates_);
    addLine_ = new QWidget;
    auto *flow = new ScrFlow(8, 8, addLine_);
    subject_ = mutedText(QString(), 12.5);
    // The start of the sentence stays on one line, unlike the two longer messages made by the same
    // helper.
    subject_->setWordWrap(false);
    subject_->setContentsMargins(0, 9, 0, 0);
    flow->addWidget(subject_);
    typeMenu_ = new RelationTypeMenu;
    flow->addWidget(typeMenu_);
    // The getter asks chosenWho() instead of reading newWho_, so a choice that is no longer
    // possible shows as the first candidate. The setter only remembers the choice; nothing reaches
    // the store until add().
    who_ = new ScrPicker({}, {[this] { return QVariant(chosenWho().value_or(QString())); },
                              [this](const QVariant &value) {
                                  newWho_ = value.toString();
                                  who_->refresh();
                              }});
    who_->setFixedWidth(170);
    who_->setAccessibleName(QStringLiteral("Other character"));
    flow->addWidget(who_);
    add_ = KRButtonStyle::make(QStringLiteral("Add"), true, true);
    add_->setSymbol(QStringLiteral("plus"));
    connect(add_, &QPushButton::clicked, this, &RelationshipsBox::add);
    // The button sits in a holder so that it can have a top margin of its own within the flow,
    // much as the subject has.
    auto *addHolder = new QWidget;
    auto *addColumn = new QVBoxLayout(addHolder);
    addColumn->setContentsMargins(0, 5, 0, 0);
    addColumn->addWidget(add_);
    flow->addWidget(addHolder);
    column->addWidget(addLine_);

    ScrPaint::followTheme(this, [this] {
        // The theme is read inside the callback, so each run takes the colours of the theme
        // current at that moment.
        const Theme &t = ThemeContext::current();
        for (QLabel *label : {empty_, noCandidates_, subject_})
            ScrPaint::setTextColor(label, t.muted);
    });
    // Comes last because refresh() uses the labels, the pickers and the card list made above.
    refresh();
}

void RelationshipsBox::setCharacter(const StoryCharacter &character)
{
    // newWho_ is kept when the character changes. If it names the new character, candidates()
    // leaves that person out and chosenWho() falls back to the first one left.
    character_ = character;
    refresh();
}

Project RelationshipsBox::project() const
{
    // Without a current project this gives an empty one, so there are no rows or candidates and
    // both messages show.
    const Project *current = store_.currentProject();
    return current ? *current : Project();
}

QList<RelationshipsBox::Row> RelationshipsBox::rows(const Project &project) const
{
    QList<Row> out;
    for (const Relation &relation : project.relations) {
        if (relation.a != character_.id && relation.b != character_.id)
            continue;
        // True when this character is the relation's a side. For character x and a relation with a
        // = y and b = x it is false, and y is looked up as the other person. A relation whose
        // other person isn't in the project gets no row.
        const bool mine = relation.a == character_.id;
        if (const std::optional<StoryCharacter> other = project.character(mine ? relation.b : relation.a))
            out.append({relation, *other, mine});
    }
    return out;
}

QList<StoryCharacter> RelationshipsBox::candidates(const Project &project) const
{
    QList<StoryCharacter> out;
    for (const StoryCharacter &character : project.characters) {
        if (character.id != character_.id)
            out.append(character);
    }
    return out;
}

std::optional<QString> RelationshipsBox::chosenWho() const
{
    // With candidates b and c, a remembered c gives c, while a remembered d or no choice yet gives
    // b.
    for (const StoryCharacter &candidate : candidates_) {
        if (candidate.id == newWho_)
            return newWho_;
    }
    if (candidates_.isEmpty())
        return std::nullopt;
    return candidates_.first().id;
}

void RelationshipsBox::add()
{
    const std::optional<QString> who = chosenWho();
    if (!who)
        return;
    // This character goes first and the chosen one second, in the order of the sentence on screen.
    CastActions::addRelation(store_, character_.id, *who, typeMenu_->type());
}

void RelationshipsBox::refresh()
{
    const Project p = project();
    const QList<Row> shown = rows(p);
    // Cards are reused when the same relations appear in the same order, because deleting a card
    // would take the keyboard focus and text cursor in its note along with it. Cards r1, r2
    // against rows r1, r3 are rebuilt. Comparing the sizes first keeps cards_[i] in range.
    bool sameCards = shown.size() == cards_.size();
    for (qsizetype i = 0; sameCards && i < shown.size(); ++i)
        sameCards = cards_[i]->relationId() == shown[i].relation.id;
    if (!sameCards) {
        // Deleting a widget also takes it out of its layout, so only the list of pointers is left
        // to clear.
        qDeleteAll(cards_);
        cards_.clear();
        for (const Row &row : shown) {
            auto *card = new RelationCard(row.relation, row.other, row.mine, this);
            connect(card, &RelationCard::noteEdited, this, [this](const QString &id, const QString &note) {
                CastActions::setRelationNote(store_, id, note);
            });
            connect(card, &RelationCard::removeClicked, this,
                    [this](const QString &id) { CastActions::removeRelation(store_, id); });
            connect(card, &RelationCard::otherClicked, this,
                    [this](const QString &id) { CastActions::select(store_, id); });
            list_->addWidget(card);
            cards_.append(card);
        }
    } else {
        for (qsizetype i = 0; i < shown.size(); ++i)
            cards_[i]->setRelation(shown[i].relation, shown[i].other, shown[i].mine);
    }
    empty_->setVisible(shown.isEmpty());

    // Must be set before the picker is refreshed below, since its getter goes through chosenWho()
    // to this list.
    candidates_ = candidates(p);
    noCandidates_->setVisible(candidates_.isEmpty());
    addLine_->setVisible(!candidates_.isEmpty());
    subject_->setText((character_.name.isEmpty() ? QStringLiteral("This character") : character_.name)
                      + QStringLiteral(" is"));
    QList<ScrPicker::Option> options;
    for (const StoryCharacter &candidate : std::as_const(candidates_))
        options.append({candidate.id, nameOrUnnamed(candidate)});
    if (options != who_->options())
        who_->setOptions(options);
    // Runs even when the options are unchanged, so that the picker shows what chosenWho() gives
    // now.
    who_->refresh();
}

void RelationshipsBox::paintEvent(QPaintEvent *)
{
    // A line one pixel high across the top, inside the 16 pixels the column leaves free above the
    // header.
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), 1), ThemeContext::current().line);
}

} // namespace ink
