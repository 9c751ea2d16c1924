/*
 * Builds the page on which a new novel gets its title, first line and starting structure. Edits
 * and card clicks go straight into the OnboardingModel; its changed signal and the store's
 * libraryChanged lead to refresh(), which sets colours, selection, lock and button text from the
 * current state. Edits to the two text fields also pass through clack(), which compares old and
 * new text to pick a typewriter sound. The page hands the answers to the store only when the
 * create button calls applyNovel(). Model and store are held by reference, so both must outlive
 * the page.
 */
#include "onboarding/novel_page.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "model/text_helpers.h"
#include "onboarding/choice_card.h"
#include "onboarding/onb_palette.h"
#include "onboarding/onb_scaffold.h"
#include "onboarding/onboarding_model.h"
#include "onboarding/symbol_label.h"
#include "model/examples.h"
#include "store/store.h"
#include "theme/adaptive_grid_layout.h"
#include "theme/brand.h"
#include "theme/brand_quiet_style.h"
#include "theme/color_from_hex.h"
#include "theme/graphemes.h"
#include "theme/paper_sheet.h"
#include "theme/styled_button.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

constexpr int columnWidth = 560;
constexpr int lineFieldMaxLines = 4;

// The small capitals over each field of the sheet.
QWidget *fieldLabel(const QString &text, QWidget *parent)
{
    QFont font = brandFont(QStringLiteral("Public Sans"), 11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    return new WrappedText(text, font, withOpacity(Brand::ink(), 0.45), 0, parent);
}

// A field drawn straight on the paper: no frame, no fill, ink-coloured text.
template <typename Field> void onPaper(Field *field, const QFont &font)
{
    field->setFont(font);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = field->palette();
    // Both background roles are cleared, so the sheet shows through whichever of them the field
    // fills itself with.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        palette.setColor(role, Qt::transparent);
    palette.setColor(QPalette::Text, Brand::ink());
    palette.setColor(QPalette::PlaceholderText, withOpacity(Brand::ink(), 0.3));
    field->setPalette(palette);
}

} // namespace

// Compares the lengths in graphemes rather than in QChars, so a character made of several code
// units counts once. "cat" to "ca" gives a backspace, "cat" to "cat " a space, and "ca" to "cat"
// the character "t".
std::optional<NovelPage::Clack> NovelPage::clackFor(const QString &before, const QString &after)
{
    const QStringList was = graphemes(before);
    const QStringList now = graphemes(after);
    if (was.size() == now.size())
        return std::nullopt;
    if (now.size() < was.size())
        return Clack{TypeSound::backspace, std::nullopt};
    // The new text is the longer one here, so it has at least one character and last() is valid.
    const QString last = now.last();
    if (last == QLatin1String(" "))
        return Clack{TypeSound::space, std::nullopt};
    return Clack{TypeSound::character, last};
}

// Only a count of exactly 1 takes the singular, so 1 and 3 give "1 chapter · 3 scenes", and 0
// takes the plural.
QString NovelPage::countLine(qsizetype chapters, qsizetype scenes)
{
    return fmt(chapters) + (chapters == 1 ? tr(" chapter") : tr(" chapters")) + QStringLiteral(" · ") + fmt(scenes) +
           (scenes == 1 ? tr(" scene") : tr(" scenes"));
}

// An id missing from the table gets the same "doc" symbol as the blank template, so a new template
// still shows an icon before it has an entry here.
QString NovelPage::iconFor(const QString &templateId)
{
    static const QHash<QString, QString> icons{{QStringLiteral("blank"), QStringLiteral("doc")},
                                               {QStringLiteral("three"), QStringLiteral("rectangle.split.3x1")},
                                               {QStringLiteral("journey"), QStringLiteral("map")},
                                               {QStringLiteral("mystery"), QStringLiteral("magnifyingglass")}};
    return icons.value(templateId, QStringLiteral("doc"));
}

NovelPage::NovelPage(OnboardingModel &model, Store &store, std::function<void()> next, QWidget *parent)
    : QWidget(parent), model_(model), store_(store)
{
    setObjectName(QStringLiteral("novelPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new OnbScaffold(tr("Your first novel"), tr("Start your novel"),
                                  tr("Give it a working title. You can change everything later."), 640, this);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout;
    column->setSpacing(18);
    column->addLayout(centredRow(titleSheet()));
    column->addLayout(centredRow(templateCards()));
    frame->content()->addLayout(column);

    // Made without a text because the label depends on whether the model has a novel id; the
    // refresh() at the end of the constructor fills it in.
    create_ = frame->addAction(QString());
    create_->setSymbol(QStringLiteral("book.closed.fill"));
    // The answers are applied before next() runs, so whatever it opens finds them already handed
    // to the store. The later button calls next() alone and leaves the library as it is.
    connect(create_, &StyledButton::clicked, this, [this, next] {
        model_.applyNovel(store_);
        next();
    });
    later_ = BrandQuietStyle::make(tr("I'll do this later"), frame);
    later_->setObjectName(QStringLiteral("laterButton"));
    frame->footer()->addWidget(later_, 0, Qt::AlignHCenter);
    connect(later_, &StyledButton::clicked, this, next);

    // Both signals are needed: the selection and the button text come from the model, while the
    // lock on the templates also depends on which projects the library holds.
    connect(&model_, &OnboardingModel::changed, this, &NovelPage::refresh);
    connect(&store_, &Store::libraryChanged, this, &NovelPage::refresh);
    // Must come last, as it uses the cards, the template section and the create button built
    // above.
    refresh();
}

QWidget *NovelPage::titleSheet()
{
    auto *paper = new PaperSheet(0, this);
    Brand::setFor(paper, Brand{false}); // a light sheet in both looks
    paper->setMaximumWidth(columnWidth);
    QBoxLayout *sheet = paper->column(16);

    auto *titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(4);
    titleBlock->addWidget(fieldLabel(tr("WORKING TITLE"), paper));
    title_ = new QLineEdit(model_.novelTitle(), paper);
    title_->setObjectName(QStringLiteral("workingTitle"));
    title_->setPlaceholderText(tr("Untitled Novel"));
    title_->setAccessibleName(tr("Working title"));
    title_->setFrame(false);
    onPaper(title_, brandFont(QStringLiteral("Special Elite"), 28, QFont::Normal));
    title_->installEventFilter(this);
    titleBlock->addWidget(title_);
    sheet->addLayout(titleBlock);
    // textEdited reports only the writer's own edits, not setText(). The field already holds the
    // new text by now, so the old one has to be read from the model before it is overwritten.
    connect(title_, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString before = model_.novelTitle();
        model_.setNovelTitle(text);
        clack(before, text);
    });
    // line_ is looked up when Return is pressed, not when this is connected, so the field may be
    // created further down.
    connect(title_, &QLineEdit::returnPressed, this, [this] { line_->setFocus(Qt::TabFocusReason); });

    auto *divider = new QWidget(paper);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette rule = divider->palette();
    rule.setColor(QPalette::Window, withOpacity(Brand::ink(), 0.1));
    divider->setPalette(rule);
    sheet->addWidget(divider);

    auto *lineBlock = new QVBoxLayout;
    lineBlock->setSpacing(4);
    lineBlock->addWidget(fieldLabel(tr("YOUR FIRST LINE (OPTIONAL)"), paper));
    line_ = new QPlainTextEdit(paper);
    line_->setObjectName(QStringLiteral("firstLine"));
    line_->setPlaceholderText(tr("It was a dark and stormy night…"));
    line_->setAccessibleName(tr("Your first line"));
    // Tab leaves the field instead of typing a tab, so the keyboard can reach the cards and
    // buttons.
    line_->setTabChangesFocus(true);
    line_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    line_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    line_->setFrameShape(QFrame::NoFrame);
    // Without a document margin the height of the text is its lines alone, which is what
    // fitLineField() counts.
    line_->document()->setDocumentMargin(0);
    onPaper(line_, brandFont(QStringLiteral("Courier Prime"), 18, QFont::Normal));
    // Filled before textChanged is connected, so putting back an earlier first line makes no sound
    // and writes nothing to the model.
    line_->setPlainText(model_.firstLine());
    line_->installEventFilter(this);
    lineBlock->addWidget(line_);
    sheet->addLayout(lineBlock);
    connect(line_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = line_->toPlainText();
        const QString before = model_.firstLine();
        // textChanged can also come when only the formatting changed. Comparing with the model
        // keeps such a signal from sounding a key or storing the same text again.
        if (text != before) {
            model_.setFirstLine(text);
            clack(before, text);
        }
        fitLineField();
    });
    fitLineField();
    return paper;
}

// Sums the wrapped lines of all paragraphs and fixes the field's height to match. A paragraph of
// two wrapped lines followed by an empty one counts as 3; a total of 6 is cut to 4. Setting the
// height can resize the field and bring eventFilter() back here, but the same count gives the same
// height, so it settles.
void NovelPage::fitLineField()
{
    // From one to four lines of the text as it wraps; longer text scrolls.
    const QFontMetricsF metrics(line_->font());
    int lines = 0;
    // A block that has not been laid out yet reports no lines, so it counts as one.
    for (QTextBlock block = line_->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, 1, lineFieldMaxLines);
    // Rounded up to a whole pixel, so a fractional line spacing doesn't cut into the last line.
    line_->setFixedHeight(int(std::ceil(lines * metrics.lineSpacing() + 2)));
}

QWidget *NovelPage::templateCards()
{
    templates_ = new QWidget(this);
    templates_->setObjectName(QStringLiteral("templateSection"));
    templates_->setMaximumWidth(columnWidth);
    auto *section = new QVBoxLayout(templates_);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(8);
    auto *heading = new WrappedText(tr("Start from"), brandFont(QStringLiteral("Public Sans"), 15, QFont::Bold),
                                    QColor(), 0, templates_);
    heading->setObjectName(QStringLiteral("startFromHeading"));
    // The texts and icons are collected because they start without a colour of their own;
    // refresh() goes through this list and gives them one that suits the current look.
    cardTexts_.append(heading);
    section->addWidget(heading);

    auto *gridArea = new QWidget(templates_);
    auto *grid = new AdaptiveGridLayout(220, QWIDGETSIZE_MAX, 10, 10, gridArea);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const Examples::Template &plan : Examples::templates()) {
        auto *card = new ChoiceCard(false, gridArea);
        // refresh() reads this property to tell which card matches the model's template.
        card->setProperty("templateId", plan.id);
        const QString counts = countLine(plan.chapters.size(), plan.sceneCount());
        card->setAccessibleName(plan.name + QStringLiteral(", ") + counts);
        auto *icon = new SymbolLabel(iconFor(plan.id), 18, 26, card);
        card->row()->setSpacing(12);
        card->row()->addWidget(icon, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *name = new WrappedText(plan.name, brandFont(QStringLiteral("Public Sans"), 15, QFont::Bold), QColor(), 0,
                                     card);
        auto *count =
            new WrappedText(counts, brandFont(QStringLiteral("Public Sans"), 12.5, QFont::Normal), QColor(), 0, card);
        // The name also marks this text for refresh(), which gives it a quieter colour than the
        // headings.
        count->setObjectName(QStringLiteral("countLine"));
        texts->addWidget(name);
        texts->addWidget(count);
        card->row()->addLayout(texts, 1);
        cardTexts_ << icon << name << count;
        grid->addWidget(card);
        cards_.append(card);
        // The id is copied into the handler, since `plan` lasts only for this turn of the loop.
        // The click changes the model alone; the card is shown as selected by refresh().
        connect(card, &ChoiceCard::clicked, this, [this, id = plan.id] { model_.setTemplateId(id); });
    }
    section->addWidget(gridArea);
    return templates_;
}

// Having an id is not enough: the novel may have been deleted from the library since it was made,
// so the id is looked up among the current projects.
bool NovelPage::novelExists() const
{
    const std::optional<QString> id = model_.novelId();
    if (!id)
        return false;
    const QList<Project> &projects = store_.library().projects;
    return std::any_of(projects.begin(), projects.end(), [&](const Project &p) { return p.id == *id; });
}

void NovelPage::clack(const QString &before, const QString &after)
{
    const Settings &library = store_.settings();
    if (!library.sound)
        return;
    const std::optional<Clack> key = clackFor(before, after);
    if (!key)
        return;
    // The machine is swapped in a copy, so the choice affects this one sound and leaves the
    // store's settings untouched.
    Settings settings = library;
    settings.kr.model = model_.model(); // the machine chosen a page ago, before it reaches the library
    TypeSounds::shared().sound(key->kind, settings, key->character);
}

// Brings the page in line with the model, the library and the look, and may run any number of
// times. It never writes to the two text fields, so a refresh in the middle of typing leaves the
// text and cursor alone.
void NovelPage::refresh()
{
    const Brand brand = Brand::of(this);
    for (QWidget *text : cardTexts_) {
        if (auto *icon = dynamic_cast<SymbolLabel *>(text))
            icon->set(icon->symbol(), colorFromHex(QString::fromLatin1(brand.dark ? "#E08A55" : "#A9552A")));
        else if (auto *wrapped = qobject_cast<WrappedText *>(text))
            wrapped->setColor(wrapped->objectName() == QLatin1String("countLine")
                                  ? colorFromHex(QString::fromLatin1(brand.dark ? "#A9A3A0" : "#6B6460"))
                                  : OnbPalette::heading(brand));
    }
    for (ChoiceCard *card : cards_)
        card->setSelected(card->property("templateId").toString() == model_.templateId());
    // A novel that is in the library already has its structure, so the choice of template is
    // closed and dimmed. If the novel is removed, the next refresh opens it again.
    const bool locked = novelExists();
    templates_->setEnabled(!locked);
    if (locked) {
        auto *dim = new QGraphicsOpacityEffect(templates_);
        dim->setOpacity(0.6);
        // The widget takes over the effect and deletes the one it had before, so a new one on
        // every refresh doesn't pile up.
        templates_->setGraphicsEffect(dim);
    } else {
        templates_->setGraphicsEffect(nullptr);
    }
    create_->setText(model_.novelId() ? tr("Save my novel") : tr("Create my novel"));
}

bool NovelPage::event(QEvent *event)
{
    // The colours are set by hand on each text, so a change of look has to run refresh() to
    // replace them.
    if (event->type() == Brand::changeEvent())
        refresh();
    return QWidget::event(event);
}

bool NovelPage::eventFilter(QObject *watched, QEvent *event)
{
    // Return belongs to the field that has the keys: the title moves on to the
    // first line and the first line takes a new line, instead of the page's
    // default button.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Accepting this event tells Qt that the field wants the key, so it arrives as an ordinary
        // key press and the Return and Enter shortcuts made by OnbScaffold::addAction() don't
        // fire.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            event->accept();
    }
    if (watched == line_ && event->type() == QEvent::Resize)
        fitLineField();
    return QWidget::eventFilter(watched, event);
}

} // namespace ink
