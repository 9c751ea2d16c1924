/*
 * Lays out two kinds of card for the coach page, an idea with its buttons and a plot structure
 * with its beats. Neither card acts on a click: it emits a signal, and whoever connects to it does
 * the work. The idea can be replaced later through setText, while the structure is read during
 * construction and not kept.
 */
#include "coach/coach_cards.h"

#include <QBoxLayout>
#include <QLabel>

#include "coach/coach_chip_style.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/wrapped_text.h"

namespace ink {

CoachGeneratorCard::CoachGeneratorCard(const QString &kind, const QString &title, const QString &text,
                                       QWidget *parent)
    : PanelBackground(14, 16, parent), kind_(kind)
{
    setMinimumHeight(150);
    QBoxLayout *column = this->column(10);
    column->addWidget(new Eyebrow(title), 0, Qt::AlignLeft);
    text_ = new WrappedText(text, systemFont(14), &Theme::ink);
    column->addWidget(text_);
    // Takes up the spare height of a short idea, so the buttons stay at the foot of the card even
    // at its minimum height.
    column->addStretch();
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    another_ = KRButtonStyle::make(QStringLiteral("Another"), false, true);
    save_ = CoachTextButtonStyle::make(QStringLiteral("Save to Ideas"));
    row->addWidget(another_);
    row->addWidget(save_);
    row->addStretch();
    column->addLayout(row);
    connect(another_, &QPushButton::clicked, this, &CoachGeneratorCard::anotherClicked);
    connect(save_, &QPushButton::clicked, this, &CoachGeneratorCard::saveClicked);
}

QString CoachGeneratorCard::text() const
{
    // The label is the one place the idea is held, so this gives what is on show now, after any
    // setText.
    return text_->text();
}

void CoachGeneratorCard::setText(const QString &text)
{
    text_->setText(text);
}

CoachStructureCard::CoachStructureCard(const CoachData::Structure &structure, QWidget *parent)
    : PanelBackground(14, 16, parent)
{
    QBoxLayout *column = this->column(8);
    column->addWidget(new WrappedText(structure.name, systemFont(15, QFont::Bold), &Theme::ink));
    column->addWidget(new WrappedText(structure.description, systemFont(13), &Theme::muted));
    auto *beats = new QVBoxLayout;
    beats->setSpacing(3);
    // Declared outside the chapter loop so the count runs on: with chapters of three and two
    // beats, the second chapter starts at 4, not at 1.
    int number = 0;
    for (const auto &chapter : structure.chapters) {
        for (const auto &beat : chapter.scenes)
            beats->addWidget(new WrappedText(QStringLiteral("%1. ").arg(++number) + beat.title, systemFont(13),
                                             &Theme::ink));
    }
    column->addLayout(beats);
    column->addStretch();
    add_ = KRButtonStyle::make(QStringLiteral("Add these beats to my Plan"), false, true);
    add_->setSymbol(QStringLiteral("plus"));
    column->addWidget(add_, 0, Qt::AlignLeft);
    // The signal carries no structure, so the receiver has to know which one this card was made
    // for.
    connect(add_, &QPushButton::clicked, this, &CoachStructureCard::addClicked);
}

} // namespace ink
