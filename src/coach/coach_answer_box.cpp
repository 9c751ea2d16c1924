/*
 * Builds the answer box once in the constructor and from then on mostly shows, hides and refills
 * its parts to match the coach session. A streamed piece of text arrives by textChanged and goes
 * to showText, the light path; stateChanged goes to refresh, which also updates the question, the
 * error, the stop button and the outline before it ends in showText. The outline is the part whose
 * widgets are thrown away and made again, when it differs from the copy kept in shownOutline_.
 * Button clicks leave as signals, and the session is read here but not changed.
 */
#include "coach/coach_answer_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "coach/coach_session.h"
#include "coach/coach_spinner.h"
#include "coach/markdown_lite.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/kr_button_style.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"
#include "theme/wrapped_text.h"

namespace ink {

namespace {

constexpr int padding = 14;

QLabel *plainLabel(const QString &text, const QFont &font)
{
    // Made without a parent; the layout it is added to gives it one. Plain text keeps a title such
    // as "<i>" from being read as markup.
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    return label;
}

// A bullet row of the outline: "•" and the scene's title in bold before its synopsis.
QWidget *sceneRow(const CoachPrompt::OutlineScene &scene)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *mark = plainLabel(QStringLiteral("•"), QFont());
    // This tag is how colorOutline tells the bullets from the other labels of the outline and
    // gives them the accent colour.
    mark->setProperty("coachRole", QStringLiteral("mark"));
    layout->addWidget(mark, 0, Qt::AlignTop);
    // The label is rich text for the sake of the bold title, so both strings are escaped;
    // otherwise a "<" in a synopsis would start a tag and swallow words.
    auto *text = new QLabel(QStringLiteral("<b>") + scene.title.toHtmlEscaped() + QStringLiteral("</b> ")
                            + scene.synopsis.toHtmlEscaped());
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text, 1);
    return row;
}

} // namespace

// The placeholder and content_ are siblings in the box, and showText shows one and hides the
// other. Everything else sits inside content_, so hiding that widget hides the whole answer side
// at once.
CoachAnswerBox::CoachAnswerBox(CoachSession &coach, QWidget *parent) : QWidget(parent), coach_(coach)
{
    setObjectName(QStringLiteral("coachAnswerBox"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(padding, padding, padding, padding);
    placeholder_ = new WrappedText(
        QStringLiteral("Pick a question above, or ask your own. The coach reads your logline, characters, "
                       "relationships and outline, so the advice is about your story."),
        systemFont(14), &Theme::muted);
    box->addWidget(placeholder_);

    content_ = new QWidget;
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    question_ = new Eyebrow(QString());
    column->addWidget(question_, 0, Qt::AlignLeft);

    thinking_ = new QWidget;
    auto *thinkingRow = new QHBoxLayout(thinking_);
    thinkingRow->setContentsMargins(0, 0, 0, 0);
    thinkingRow->setSpacing(8);
    thinkingRow->addWidget(new CoachSpinner);
    QFont italic = systemFont(14);
    italic.setItalic(true);
    auto *thinkingText = plainLabel(QStringLiteral("Thinking about your story…"), italic);
    thinkingText->setObjectName(QStringLiteral("coachThinking"));
    thinkingRow->addWidget(thinkingText, 1);
    column->addWidget(thinking_);

    answer_ = new MarkdownLite;
    answer_->setFont(systemFont(14));
    column->addWidget(answer_);

    outline_ = new QWidget;
    outlineColumn_ = new QVBoxLayout(outline_);
    outlineColumn_->setContentsMargins(0, 0, 0, 0);
    outlineColumn_->setSpacing(8);
    column->addWidget(outline_);

    error_ = new WrappedText(QString(), systemFont(14), &Theme::accent);
    column->addWidget(error_);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    stop_ = KRButtonStyle::make(QStringLiteral("Stop"), false, true);
    copy_ = KRButtonStyle::make(QStringLiteral("Copy"), false, true);
    copy_->setSymbol(QStringLiteral("doc.on.doc"));
    save_ = KRButtonStyle::make(QStringLiteral("Save to Ideas"), false, true);
    for (StyledButton *button : {stop_, copy_, save_})
        actions->addWidget(button);
    actions->addStretch();
    column->addLayout(actions);
    box->addWidget(content_);

    connect(stop_, &QPushButton::clicked, this, &CoachAnswerBox::stopClicked);
    connect(copy_, &QPushButton::clicked, this, &CoachAnswerBox::copyClicked);
    connect(save_, &QPushButton::clicked, this, &CoachAnswerBox::saveClicked);
    connect(&coach_, &CoachSession::textChanged, this, &CoachAnswerBox::showText);
    connect(&coach_, &CoachSession::stateChanged, this, &CoachAnswerBox::refresh);
    // The captured label is a child of the box, so the pointer holds as long as the box does. The
    // outline needs its own pass because its labels come and go.
    ScrPaint::followTheme(this, [this, thinkingText] {
        ScrPaint::setTextColor(thinkingText, ThemeContext::current().muted);
        colorOutline();
    });
    // The signals tell of later changes, so the state the session is already in has to be read
    // once here. It also hides the parts that have nothing to show yet.
    refresh();
}

bool CoachAnswerBox::showsPlaceholder() const
{
    // isHidden asks about this widget's own flag. isVisible would say false whenever the page
    // around it is not on screen.
    return !placeholder_->isHidden();
}

bool CoachAnswerBox::showsThinking() const
{
    return !content_->isHidden() && !thinking_->isHidden();
}

// Runs for every piece of a streaming answer: only the answer and the rows
// that depend on whether there is text change.
void CoachAnswerBox::showText()
{
    // While the session is busy with no text, the thinking line shows. The first piece swaps it
    // for the answer, and Copy and Save wait until the session is no longer busy, so half an
    // answer is not offered.
    const bool hasText = !coach_.text().isEmpty();
    answer_->setText(coach_.text());
    answer_->setVisible(hasText);
    thinking_->setVisible(coach_.busy() && !hasText);
    copy_->setVisible(!coach_.busy() && hasText);
    save_->setVisible(!coach_.busy() && hasText);
    // All four must hold for the placeholder to return. A question that failed before any text
    // came still has its error, so content_ stays up to show it.
    const bool idle = !coach_.busy() && !hasText && coach_.error().isEmpty() && !coach_.outline();
    placeholder_->setVisible(idle);
    content_->setVisible(!idle);
}

void CoachAnswerBox::refresh()
{
    // With no question asked the text is empty and the label is hidden, so it takes no room in the
    // column.
    const QString ask = coach_.ask().value_or(QString());
    question_->setText(ask);
    question_->setVisible(!ask.isEmpty());
    error_->setText(coach_.error());
    error_->setVisible(!coach_.error().isEmpty());
    stop_->setVisible(coach_.busy());
    rebuildOutline();
    showText();
}

void CoachAnswerBox::rebuildOutline()
{
    // On the first call both outlines may be empty and so equal; without outlineBuilt_ the method
    // would return before hiding outline_. Later the comparison keeps the widgets, and the pointer
    // addOutlineButton gives out, through state changes that leave the outline alone.
    if (outlineBuilt_ && coach_.outline() == shownOutline_)
        return;
    outlineBuilt_ = true;
    shownOutline_ = coach_.outline();
    // takeAt hands over the layout item but leaves its widget alive under outline_, so both are
    // deleted. The old add button goes with its holder, which is why addOutline_ is cleared next.
    while (QLayoutItem *item = outlineColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    addOutline_ = nullptr;
    // An outline that is present but has no chapters still counts as one: it shows "0 chapters, 0
    // scenes." and the add button.
    outline_->setVisible(shownOutline_.has_value());
    if (!shownOutline_)
        return;
    qsizetype scenes = 0;
    for (const auto &chapter : *shownOutline_)
        scenes += chapter.scenes.size();
    outlineColumn_->addWidget(plainLabel(QStringLiteral("%1 chapters, %2 scenes.").arg(shownOutline_->size()).arg(scenes),
                                         systemFont(14, QFont::Bold)));
    int number = 0;
    for (const auto &chapter : *shownOutline_) {
        // The number is filled in before the title is joined on, so a "%1" inside a chapter title
        // stays as written.
        QLabel *title = plainLabel(QStringLiteral("%1. ").arg(++number) + chapter.title, systemFont(15, QFont::Bold));
        title->setContentsMargins(0, 4, 0, 0);
        outlineColumn_->addWidget(title);
        for (const auto &scene : chapter.scenes)
            outlineColumn_->addWidget(sceneRow(scene));
    }
    addOutline_ = KRButtonStyle::make(QStringLiteral("Add these chapters to my Plan"), true, false);
    addOutline_->setSymbol(QStringLiteral("plus"));
    connect(addOutline_, &QPushButton::clicked, this, &CoachAnswerBox::addOutlineClicked);
    // The row is wrapped in a widget because the clearing loop above deletes the widget of each
    // item. A bare layout added here would leave its button behind under outline_.
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 6, 0, 0);
    row->addWidget(addOutline_);
    row->addStretch();
    outlineColumn_->addWidget(holder);
    // The labels are new and must be coloured now, after they have become children of outline_,
    // where colorOutline looks for them.
    colorOutline();
}

void CoachAnswerBox::colorOutline()
{
    const Theme &theme = ThemeContext::current();
    ScrPaint::setTextColor(outline_, theme.ink);
    // The search goes through all levels, as it must: the bullets sit inside the scene rows, not
    // directly under outline_.
    for (QLabel *mark : outline_->findChildren<QLabel *>()) {
        if (mark->property("coachRole").toString() == u"mark")
            ScrPaint::setTextColor(mark, theme.accent);
    }
}

void CoachAnswerBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Theme &theme = ThemeContext::current();
    QColor fill = theme.bg;
    fill.setAlphaF(0.6f);
    ScrPaint::roundedBox(painter, QRectF(rect()), 10, fill, theme.line);
}

} // namespace ink
