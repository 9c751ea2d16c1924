/*
 * Keeps a line edit and the stored name of the human companion's person in step. Typing goes
 * through write(), which cuts the text and stores it; a change of the library comes back through
 * refresh(), which puts the stored name into the edit. The box around the text is painted by the
 * widget itself, under a frameless edit with a transparent base.
 */
#include "companion/baby_name_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include "companion/pet_writes.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

void BabyNameField::write(Store &store, const QString &typed)
{
    const QString name = PetWrites::cutName(typed, PetWrites::babyNameLength);
    // Without a human nothing changes, yet the library is marked as for any edit.
    if (!PetWrites::editHuman(store, [&name](HumanState &h) { h.me.name = name; }))
        store.markUnsaved();
}

BabyNameField::BabyNameField(Store &store, QWidget *parent) : QWidget(parent), store_(store), edit_(new QLineEdit)
{
    setMaximumWidth(240);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    edit_->setFrame(false);
    edit_->setAlignment(Qt::AlignCenter);
    edit_->setFont(systemFont(16, QFont::DemiBold));
    edit_->setPlaceholderText(tr("Name"));
    edit_->setAccessibleName(tr("Baby's name"));
    row->addWidget(edit_);
    // textEdited fires for the user's edits but not for setText(), so the text refresh() sets is
    // not written back to the store.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString &text) { write(store_, text); });
    connect(&store_, &Store::libraryChanged, this, &BabyNameField::refresh);
    ScrPaint::followTheme(this, [this] {
        QPalette palette = edit_->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, ThemeContext::current().ink);
        edit_->setPalette(palette);
    });
    refresh();
}

void BabyNameField::refresh()
{
    const std::optional<HumanState> &human = store_.settings().pet.human;
    const QString name = human ? human->me.name : QString();
    // Leaving equal text alone keeps the caret, the selection and the undo history while the user
    // types.
    if (edit_->text() == name)
        return;
    const int caret = edit_->cursorPosition();
    edit_->setText(name);
    // setText() moves the caret to the end, so it is put back, at most to the end of the new name:
    // caret 12 in a name of 8 lands at 8.
    edit_->setCursorPosition(std::min(caret, int(name.size())));
}

void BabyNameField::paintEvent(QPaintEvent *)
{
    const Theme &t = ThemeContext::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ScrPaint::roundedBox(painter, QRectF(rect()), 8, t.panel, t.line, 1);
}

} // namespace ink
