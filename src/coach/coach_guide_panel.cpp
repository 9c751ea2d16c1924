/*
 * Builds the craft-guide panel: a picker and a title that live as long as the panel, above a list
 * of sections that rebuild() empties and fills again. The chosen guide is kept in the store's UI
 * settings and not in the widget: a pick writes the key there, and the uiChanged handler redraws
 * only when the key differs from shown_. Theme changes redraw regardless of the key, since colours
 * and fonts are fixed in the labels when they are made. The ask button belongs to the rebuilt
 * part, so ask_ may be null and is replaced on a redraw.
 */
#include "coach/coach_guide_panel.h"

#include <QHBoxLayout>
#include <QLabel>

#include "coach/coach_data.h"
#include "coach/coach_session.h"
#include "store/store.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_paint.h"
#include "theme/scr_segmented.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// The result refers into the list from guides(), so it needs that list to stay alive, and the
// fallback needs it to hold at least one guide.
const CoachData::Guide &guideFor(const QString &key)
{
    for (const CoachData::Guide &guide : CoachData::guides()) {
        if (guide.key == key)
            return guide;
    }
    return CoachData::guides().first();
}

QLabel *label(const QString &text, const QFont &font, const QColor &color)
{
    auto *made = new QLabel(text);
    // QLabel otherwise guesses the format, and guide text that looks like markup would be rendered
    // instead of shown.
    made->setTextFormat(Qt::PlainText);
    made->setWordWrap(true);
    made->setFont(font);
    ScrPaint::setTextColor(made, color);
    return made;
}

} // namespace

CoachGuidePanel::CoachGuidePanel(Store &store, CoachSession &coach, QWidget *parent)
    : PanelBackground(14, 18, parent), store_(store), coach_(coach)
{
    setObjectName(QStringLiteral("coachGuides"));
    QBoxLayout *column = this->column(10);
    QList<ScrSegmented::Option> options;
    for (const CoachData::Guide &guide : CoachData::guides())
        options.append({guide.key, guide.title, true, QString()});
    // The picker reads and writes through the store and so has no selection of its own to keep in
    // step. The default key here must match the one in guideKey(), or the picker would mark one
    // guide while the body shows another.
    picker_ = new ScrSegmented(options, ScrBinding<QString>{
                                            [this] { return store_.settings().ui.guide.value_or(QStringLiteral("beginnings")); },
                                            [this](const QString &key) {
                                                // The UI position only: no novel is stamped.
                                                store_.setUI([&key](UIState &ui) { ui.guide = key; });
                                            }});
    picker_->setAccessibleName(QStringLiteral("Guide"));
    column->addWidget(picker_);
    title_ = new QLabel;
    title_->setTextFormat(Qt::RichText);
    title_->setWordWrap(true);
    column->addWidget(title_);
    sections_ = new QVBoxLayout;
    sections_->setSpacing(10);
    column->addLayout(sections_);

    // The test spares the sections a teardown when some other UI value changed.
    connect(&store_, &Store::uiChanged, this, [this] {
        if (guideKey() != shown_)
            rebuild();
    });
    connect(&coach_, &CoachSession::stateChanged, this, [this] {
        if (ask_)
            ask_->setEnabled(!coach_.busy());
    });
    // Registered last because rebuild() uses picker_, title_ and sections_, which must exist by
    // then.
    ScrPaint::followTheme(this, [this] { rebuild(); });
}

QString CoachGuidePanel::guideKey() const
{
    return store_.settings().ui.guide.value_or(QStringLiteral("beginnings"));
}

QString CoachGuidePanel::nounFor(const QString &key)
{
    // Keys outside the table lose their last letter, so "characters" would read "character".
    // "plotting" needs its row because the cut would leave "plottin".
    static const QMap<QString, QString> nouns{
        {"beginnings", "beginning"}, {"middles", "middle"}, {"endings", "ending"}, {"plotting", "outline"}};
    return nouns.value(key, key.left(key.size() - 1));
}

QString CoachGuidePanel::askFor(const QString &key)
{
    // The values are ask ids from CoachPrompt::asks(), not display words. An unknown key therefore
    // falls back to a real id instead of a shortened word that may match no row.
    static const QMap<QString, QString> asks{
        {"beginnings", "beginning"}, {"middles", "middle"}, {"endings", "ending"}, {"plotting", "outline"}};
    return asks.value(key, QStringLiteral("outline"));
}

void CoachGuidePanel::rebuild()
{
    // Holds the stored key even when guideFor() falls back to another guide; otherwise an unknown
    // key would look changed at every uiChanged.
    shown_ = guideKey();
    picker_->refresh();
    const Theme &theme = ThemeContext::current();
    const CoachData::Guide &guide = guideFor(shown_);
    const QString titleFamily = fontFamily(QStringLiteral("Special Elite"), 22, false, false).family();
    // The label is rich text, so the guide's words are escaped. One arg() call with all five
    // values fills them in a single pass, and a "%1" inside a title stays as it is.
    title_->setText(QStringLiteral("<span style=\"font-family:'%1'; font-size:22px; color:%2\">%3</span>"
                                   "<span style=\"font-size:13px; color:%4\">&nbsp;&nbsp;%5</span>")
                        .arg(titleFamily.toHtmlEscaped(), theme.ink.name(), guide.title.toHtmlEscaped(),
                             theme.muted.name(), guide.subtitle.toHtmlEscaped()));

    // takeAt() hands over the item, and deleting a layout item does not delete its widget, so both
    // are freed. The entries are all plain widgets, whose children go with them.
    while (QLayoutItem *item = sections_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old button was freed with its holder. Clearing the pointer before the early return below
    // keeps the busy handler and askButton() off a dead object.
    ask_ = nullptr;
    for (const CoachData::Guide::Section &section : guide.sections) {
        QLabel *heading = label(section.heading, systemFont(14, QFont::Bold), theme.ink);
        heading->setContentsMargins(0, 4, 0, 0);
        sections_->addWidget(heading);
        for (const QString &bullet : section.bullets) {
            auto *row = new QWidget;
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            // Top alignment keeps the dot beside the first line when the text wraps; the text
            // takes the remaining width.
            line->addWidget(label(QStringLiteral("•"), systemFont(14), theme.accent), 0, Qt::AlignTop);
            line->addWidget(label(bullet, systemFont(14), theme.ink), 1);
            sections_->addWidget(row);
        }
    }
    if (!store_.currentProject())
        return;
    ask_ = KRButtonStyle::make(QStringLiteral("Ask the coach about my ") + nounFor(shown_), false, true);
    ask_->setSymbol(QStringLiteral("sparkles"));
    // A new button takes the present state here, as stateChanged only tells of later changes.
    ask_->setEnabled(!coach_.busy());
    connect(ask_, &QPushButton::clicked, this, &CoachGuidePanel::askCoach);
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 6, 0, 0);
    row->addWidget(ask_);
    row->addStretch();
    sections_->addWidget(holder);
}

void CoachGuidePanel::askCoach()
{
    // Asked again at the click, since the button was made at an earlier moment.
    const Project *project = store_.currentProject();
    if (!project)
        return;
    coach_.run(askFor(guideKey()), std::nullopt, *project, store_.currentSceneID());
}

} // namespace ink
