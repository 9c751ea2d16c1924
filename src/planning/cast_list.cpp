/*
 * Shows the cast as a column of clickable rows. A row paints nothing itself; the list draws the
 * sheet behind the selected one. setCast() is the way in: it updates rows in place while the ids
 * and their order hold, and rebuilds them otherwise. A click only emits the character's id, and
 * the highlight moves when setCast() brings the new selection.
 */
#include "planning/cast_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/avatar.h"
#include "theme/font_family.h"
#include "theme/keyboard_panes.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

CastRow::CastRow(const StoryCharacter &character, QWidget *parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setProperty("focusRingRadius", CastList::selectedRadius);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    avatar_ = new Avatar(character, 36);
    // The avatar and labels let the mouse through, so a press on them reaches the row button.
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(avatar_, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    name_ = new QLabel;
    name_->setFont(systemFont(14, QFont::DemiBold));
    role_ = new QLabel;
    role_->setFont(systemFont(12));
    for (QLabel *label : {name_, role_}) {
        // A name containing markup such as <b> is shown as typed.
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Lets a long name be cut off instead of forcing the list wider.
        label->setMinimumWidth(1);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(name_, t.ink);
        ScrPaint::setTextColor(role_, t.muted);
    });
    setCharacter(character);
}

QString CastRow::nameText() const
{
    return character_.name.isEmpty() ? QStringLiteral("Unnamed") : character_.name;
}

void CastRow::setCharacter(const StoryCharacter &character)
{
    // The second condition lets the first call through: a blank character can equal the initial
    // character_ while the labels are still unfilled. Afterwards the name label is never empty,
    // because of "Unnamed".
    if (character == character_ && !name_->text().isEmpty())
        return;
    character_ = character;
    avatar_->setCharacter(character);
    const QString name = nameText();
    name_->setText(name);
    role_->setText(character.role);
    setAccessibleName(name + QStringLiteral(", ") + character.role);
}

CastList::CastList(QWidget *parent)
    : QWidget(parent)
{
    KeyboardPanes::mark(this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(4);
    column_->setAlignment(Qt::AlignTop);
    ScrPaint::followTheme(this);
}

void CastList::setCast(const QList<StoryCharacter> &cast, const std::optional<QString> &selected)
{
    bool sameIds = cast.size() == rows_.size();
    // Stops at the first difference, and the size check keeps the index within rows_. Renaming a
    // character keeps the rows and with them the keyboard focus; going from a, b to b, a rebuilds
    // them.
    for (qsizetype i = 0; sameIds && i < cast.size(); ++i)
        sameIds = rows_[i]->character().id == cast[i].id;
    if (!sameIds) {
        // Deleting a row also takes it out of the layout; the list of pointers has to be emptied
        // separately.
        qDeleteAll(rows_);
        rows_.clear();
        for (const StoryCharacter &character : cast) {
            auto *row = new CastRow(character, this);
            connect(row, &QAbstractButton::clicked, this, [this, row] { emit rowClicked(row->character().id); });
            column_->addWidget(row);
            rows_.append(row);
        }
    } else {
        for (qsizetype i = 0; i < cast.size(); ++i)
            rows_[i]->setCharacter(cast[i]);
    }
    if (selected_ != selected) {
        selected_ = selected;
        update();
    }
}

CastRow *CastList::selectedRow() const
{
    for (CastRow *row : rows_) {
        // Without a selection no id matches, so the result is null, as it is for an id outside the
        // cast.
        if (row->character().id == selected_)
            return row;
    }
    return nullptr;
}

void CastList::paintEvent(QPaintEvent *)
{
    CastRow *row = selectedRow();
    if (!row)
        return;
    const Theme &t = ThemeContext::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A parent paints before its children, so the sheet ends up beneath the row's avatar and
    // texts.
    ScrPaint::roundedBox(p, QRectF(row->geometry()), selectedRadius, t.paper, t.line);
}

} // namespace ink
