/*
 * Builds a chip for each genre in a fixed table and keeps the selection in the model, not in the
 * chips. A click goes to toggle(), which writes a new list to the model; the model's changed
 * signal then runs refresh(), which sets the chips and the button's text from that list. The model
 * is held by reference and must outlive the page.
 */
#include "onboarding/genres_page.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "onboarding/genre_chip.h"
#include "onboarding/onb_scaffold.h"
#include "onboarding/onboarding_model.h"
#include "theme/brand.h"
#include "theme/brand_cta_style.h"
#include "theme/centered_flow_layout.h"

namespace ink {

const QList<GenresPage::Genre> &GenresPage::genres()
{
    // Built on the first call and kept for good, so the returned reference stays valid.
    static const QList<Genre> table{
        {QStringLiteral("Fantasy"), QStringLiteral("wand.and.stars")},
        {QStringLiteral("Romance"), QStringLiteral("heart")},
        {QStringLiteral("Mystery"), QStringLiteral("magnifyingglass")},
        {QStringLiteral("Thriller"), QStringLiteral("bolt")},
        {QStringLiteral("Science fiction"), QStringLiteral("sparkles")},
        {QStringLiteral("Literary"), QStringLiteral("text.book.closed")},
        {QStringLiteral("Historical"), QStringLiteral("building.columns")},
        {QStringLiteral("Horror"), QStringLiteral("moon.stars")},
        {QStringLiteral("Young adult"), QStringLiteral("figure.walk")},
        {QStringLiteral("Children's"), QStringLiteral("teddybear")},
        {QStringLiteral("Romantasy"), QStringLiteral("crown")},
        {QStringLiteral("Cozy"), QStringLiteral("cup.and.saucer")},
        {QStringLiteral("Memoir"), QStringLiteral("person.text.rectangle")},
        {QStringLiteral("Short stories"), QStringLiteral("doc.plaintext")},
        {QStringLiteral("Poetry"), QStringLiteral("quote.opening")},
        {QStringLiteral("Something else"), QStringLiteral("questionmark.circle")},
    };
    return table;
}

GenresPage::GenresPage(OnboardingModel &model, std::function<void()> next, QWidget *parent)
    : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("genresPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new OnbScaffold(tr("About your book"), tr("What are you writing?"),
                                  tr("Pick as many as you like. We'll set up your first novel to match."), 640, this);
    outer->addWidget(frame);

    auto *chipArea = new QWidget(frame);
    auto *flow = new CenteredFlowLayout(10, chipArea);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Genre &genre : genres()) {
        auto *chip = new GenreChip(genre.name, genre.symbol, false, chipArea);
        flow->addWidget(chip);
        chips_.append(chip);
        connect(chip, &GenreChip::clicked, this, [this, name = genre.name] { toggle(name); });
    }
    frame->content()->addWidget(chipArea);

    // Added without text; the refresh() that ends the constructor fills it in.
    continue_ = frame->addAction(QString());
    connect(continue_, &StyledButton::clicked, this, std::move(next));
    connect(&model_, &OnboardingModel::changed, this, &GenresPage::refresh);
    refresh();
}

void GenresPage::toggle(const QString &name)
{
    // A copy is edited and handed back whole. Appending keeps the order of picking: with Horror
    // and Poetry on, clicking Horror leaves Poetry, and clicking it again gives Poetry, Horror.
    QStringList picked = model_.genres();
    if (picked.contains(name))
        picked.removeAll(name);
    else
        picked.append(name);
    model_.setGenres(picked);
}

void GenresPage::refresh()
{
    const QStringList picked = model_.genres();
    for (GenreChip *chip : chips_) {
        // setChecked() emits toggled(), not clicked(), so updating the chips here does not lead
        // back into toggle().
        chip->setChecked(picked.contains(chip->name()));
        chip->update();
    }
    continue_->setText(picked.isEmpty() ? tr("Skip") : tr("Continue"));
}

} // namespace ink
