/*
 * Builds the ideas page and keeps it in step with the store. Input takes one path: the capture box
 * adds an idea through Store::edit, the search box and the chips write ui.q and ui.tag through
 * Store::setUI, and the store's signals lead to refresh, which reads the state again and updates
 * the search field, chips, cards and empty panel. The constructor must have built all of these
 * before the first refresh. The project's id is taken once, at construction, and changes to
 * another project are ignored.
 */
#include "planning/ideas_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "companion/rewards.h"
#include "planning/idea_card.h"
#include "planning/idea_card_list.h"
#include "planning/idea_ops.h"
#include "planning/paper_ground.h"
#include "platform/symbol_icon.h"
#include "store/store.h"
#include "theme/eyebrow.h"
#include "theme/font_family.h"
#include "theme/heights_by_width.h"
#include "theme/keyboard_panes.h"
#include "theme/kr_button_style.h"
#include "theme/retire_widget.h"
#include "theme/scr_chip.h"
#include "theme/scr_empty.h"
#include "theme/scr_flow.h"
#include "theme/scr_icon_button.h"
#include "theme/scr_paint.h"
#include "theme/theme_context.h"

namespace ink {

namespace {

// The width of the paper alone: the page is given 1120 + 2 * 8 = 1136, so the bleed comes on top.
constexpr qreal maxWidth = 1120;
// The cards and the capture box draw their shadows past their paper. The
// page's column is wider by this much on each side, and everything else is
// inset by it, so that the paper lines up with the header.
constexpr int bleed = 8;
constexpr int captureMinLines = 3;
constexpr int captureMaxLines = 12;
constexpr int searchWidth = 260;

// The capture box: paper with its shadow, the shadow drawn in the margin the
// box keeps around itself.
class CaptureBox : public QWidget
{
public:
    // The room left for the shadow, deeper below than above. buildCapture adds the same margins to
    // its padding, so that the contents stay on the paper.
    static constexpr QMargins reach{bleed, 2, bleed, 16};
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawImage(QPoint(), PaperGround::image(size(), reach, 8, std::nullopt, devicePixelRatioF()));
    }
};

// A key cap of the hint: small text on the panel colour in a hairline box.
class KeyCap : public QLabel
{
public:
    explicit KeyCap(const QString &text) : QLabel(text)
    {
        // Without this QLabel would guess the format from the text.
        setTextFormat(Qt::PlainText);
        setFont(systemFont(11, QFont::Medium));
        setContentsMargins(5, 1, 5, 1);
        ScrPaint::followTheme(this);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ScrPaint::roundedBox(p, QRectF(rect()), 4, t.panel, t.line, 1);
        // Only one painter may be active on a widget at a time, so this one ends before QLabel
        // draws the text over the box.
        p.end();
        QLabel::paintEvent(event);
    }
};

// The search box: paper in a hairline rounded box.
class SearchBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme &t = ThemeContext::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ScrPaint::roundedBox(p, QRectF(rect()), 7, t.paper, t.line, 1);
    }
};

// A wrapped text that remembers its height for the last few widths asked:
// the page's column asks its rows their heights again, at the widths with
// and without a scroll bar, each time the list below them changes, and a
// wrapped text is laid out anew for each answer.
class WrappedLabel : public QLabel
{
public:
    explicit WrappedLabel(const QString &text) : QLabel(text) { setWordWrap(true); }

    // Answers from the kept heights where it can and measures only a width not yet known.
    // QLabel::setText is not virtual, so a new text is noticed here, by comparison, at the next
    // question. The members are mutable because Qt asks through a const method.
    int heightForWidth(int width) const override
    {
        if (text() != measuredText_) {
            measuredText_ = text();
            heights_.clear();
        }
        if (const std::optional<int> known = heights_.find(width))
            return *known;
        const int height = QLabel::heightForWidth(width);
        heights_.keep(width, height);
        return height;
    }

protected:
    void changeEvent(QEvent *event) override
    {
        // A new font or style changes the heights while the text stays the same, which the
        // comparison in heightForWidth cannot notice. The heights go before the base class handles
        // the event, since that may lead to a new layout.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            heights_.clear();
        QLabel::changeEvent(event);
    }

private:
    mutable QString measuredText_;
    mutable HeightsByWidth heights_;
};

// The label comes without a parent; the layout it is added to gives it one.
QLabel *mutedLabel(const QString &text, qreal size)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(size));
    ScrPaint::followTheme(label, [label] { ScrPaint::setTextColor(label, ThemeContext::current().muted); });
    return label;
}

} // namespace

IdeaCaptureEdit::IdeaCaptureEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFont(fontFamily(QStringLiteral("Courier Prime"), 16, false, false));
    setPlaceholderText(QStringLiteral("What if…"));
    setAccessibleName(QStringLiteral("New idea"));
    // With no margin the text starts right at the capture box's padding, and fitLines can count
    // lines alone.
    document()->setDocumentMargin(0);
    // The viewport stays unfilled and the base colour below is transparent, so that the paper
    // drawn by the capture box shows through.
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of writing a tab into the idea.
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &IdeaCaptureEdit::fitLines);
    ScrPaint::followTheme(this, [this] {
        const Theme &t = ThemeContext::current();
        QPalette palette = this->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, t.ink);
        palette.setColor(QPalette::PlaceholderText, t.muted);
        palette.setColor(QPalette::Highlight, t.accentSoft);
        palette.setColor(QPalette::HighlightedText, t.ink);
        setPalette(palette);
    });
    // An empty editor has sent no textChanged yet, so the first height is set by hand.
    fitLines();
}

void IdeaCaptureEdit::fitLines()
{
    // The plain-text layout measures its document in lines, wrapped ones included.
    const int lines = std::clamp(int(std::ceil(document()->documentLayout()->documentSize().height())),
                                 captureMinLines, captureMaxLines);
    setFixedHeight(int(std::ceil(lines * QFontMetricsF(font()).lineSpacing())) + 2 * frameWidth() + 1);
}

IdeasView::IdeasView(Store &store, QWidget *parent)
    : Page(maxWidth + 2 * bleed, parent), store_(store)
{
    // The cards' shadows must reach as far as the capture box's, or their paper would no longer
    // line up with it and the header.
    static_assert(IdeaCard::outsets.left() == bleed && IdeaCard::outsets.right() == bleed);
    setObjectName(QStringLiteral("ideasView"));
    // Null when no project is open; the id then stays empty and the parts above the list are
    // hidden below.
    const Project *project = store_.currentProject();
    if (project)
        projectId_ = project->id;

    QWidget *header = buildHeader();
    QWidget *capture = buildCapture();
    filters_ = new QWidget;
    // The flow must exist before the search box is added, and the search box goes in first so that
    // the chips follow it.
    filterFlow_ = new ScrFlow(12, 10, filters_);
    filterFlow_->setContentsMargins(bleed, 0, bleed, 0);
    QSizePolicy flowPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The flow wraps its chips, so the height of the row depends on the width it gets.
    flowPolicy.setHeightForWidth(true);
    filters_->setSizePolicy(flowPolicy);
    filterFlow_->addWidget(buildSearch());

    empty_ = new ScrEmpty;
    emptyText_ = empty_->addText(QString());
    list_ = new IdeaCardList(store_);

    // The holder carries the inset. refresh shows and hides the panel through
    // empty_->parentWidget(), so the panel must stay a direct child of it.
    auto *emptyHolder = new QWidget;
    auto *emptyInset = new QVBoxLayout(emptyHolder);
    emptyInset->setContentsMargins(bleed, 0, bleed, 0);
    emptyInset->addWidget(empty_);
    addWidget(header);
    addWidget(capture);
    addWidget(filters_);
    addWidget(emptyHolder);
    addWidget(list_);
    // Comes after the parts are added to the page, because a widget made visible without a parent
    // opens as a window of its own.
    for (QWidget *part : {header, capture, filters_})
        part->setVisible(project != nullptr);

    // The mark must be set before refresh, since showChips counts the tags again only when it
    // finds it. A change of the search or the chosen tag goes straight to refresh and leaves the
    // counts alone.
    const auto follow = [this](const QString &id) {
        if (id != projectId_)
            return;
        tagsStale_ = true;
        refresh();
    };
    connect(&store_, &Store::projectChanged, this, follow);
    connect(&store_, &Store::uiChanged, this, &IdeasView::refresh);
    // Scrolling brings other cards near the view, so the list places its cards again at each move.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, list_, &IdeaCardList::placeCards);
    refresh();
}

QWidget *IdeasView::buildHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(bleed, 0, bleed, 0);
    column->setSpacing(4);
    column->addWidget(new Eyebrow(QStringLiteral("Ideas")), 0, Qt::AlignLeft);
    auto *title = new QLabel(QStringLiteral("Notebook"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(fontFamily(QStringLiteral("Special Elite"), 34, false, false));
    column->addWidget(title);
    // A fixed text of our own, so rich text only sets "#tags" in bold.
    auto *subtitle = new WrappedLabel(QStringLiteral(
        "Catch every stray thought. Add <b>#tags</b> anywhere in a note to sort it, pin the ones that matter, "
        "and turn the good ones into scene cards."));
    subtitle->setTextFormat(Qt::RichText);
    column->addWidget(subtitle);
    // One follower on the header colours both labels, which are its children and live as long as
    // it does.
    ScrPaint::followTheme(header, [title, subtitle] {
        const Theme &t = ThemeContext::current();
        ScrPaint::setTextColor(title, t.ink);
        ScrPaint::setTextColor(subtitle, t.muted);
    });
    return header;
}

QWidget *IdeasView::buildCapture()
{
    auto *box = new CaptureBox;
    // The keyboard reaches the one place an idea is written first, at its text.
    KeyboardPanes::mark(box, [this] { return capture_; });
    auto *column = new QVBoxLayout(box);
    const QMargins reach = CaptureBox::reach;
    // Shadow room plus padding: 8 + 16 = 24 at the sides, 2 + 14 = 16 above and 16 + 14 = 30
    // below.
    column->setContentsMargins(reach.left() + 16, reach.top() + 14, reach.right() + 16, reach.bottom() + 14);
    column->setSpacing(10);
    capture_ = new IdeaCaptureEdit;
    column->addWidget(capture_);

    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(new KeyCap(QStringLiteral("Ctrl")), 0, Qt::AlignVCenter);
    row->addWidget(new KeyCap(QStringLiteral("Return")), 0, Qt::AlignVCenter);
    row->addWidget(mutedLabel(QStringLiteral("to save"), 12), 0, Qt::AlignVCenter);
    row->addStretch(1);
    save_ = KRButtonStyle::make(QStringLiteral("Save idea"), true, false);
    save_->setSymbol(QStringLiteral("plus"));
    row->addWidget(save_, 0, Qt::AlignVCenter);
    column->addLayout(row);

    connect(save_, &QPushButton::clicked, this, &IdeasView::submit);
    // Qt tells the main Return key from the Enter key of the number pad, so each needs its own
    // shortcut. Both belong to the whole page: they also work from the search box or a card, but
    // not while the focus is outside the page.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &IdeasView::submit);
    auto *enter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    enter->setContext(Qt::WidgetWithChildrenShortcut);
    connect(enter, &QShortcut::activated, this, &IdeasView::submit);
    return box;
}

QWidget *IdeasView::buildSearch()
{
    auto *box = new SearchBox;
    box->setFixedWidth(searchWidth);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(6);
    auto *glass = new QLabel;
    // The symbol's colour is fixed in its pixmap, so a new theme needs a new pixmap; the follower
    // below calls this.
    const auto paintGlass = [glass] {
        glass->setPixmap(SymbolIcon::pixmap(QStringLiteral("magnifyingglass"), SymbolIcon::sideForFontSize(12),
                                            ThemeContext::current().muted, glass->devicePixelRatioF()));
    };
    row->addWidget(glass);
    search_ = new QLineEdit;
    KeyboardPanes::mark(search_);
    search_->setFrame(false);
    search_->setFont(systemFont(14));
    search_->setPlaceholderText(QStringLiteral("Search ideas"));
    search_->setAccessibleName(QStringLiteral("Search ideas"));
    row->addWidget(search_, 1);
    ScrIconButton::Look look;
    look.side = 18;
    look.symbolFontSize = 12;
    clear_ = new ScrIconButton(QStringLiteral("xmark.circle.fill"), QStringLiteral("Clear search"), look);
    row->addWidget(clear_);
    // textEdited comes only from the user's typing, not from setText, so refresh can write the
    // stored query into the field without sending it back to the store.
    connect(search_, &QLineEdit::textEdited, this, &IdeasView::setQuery);
    // Only the stored query is emptied here; refresh then empties the field.
    connect(clear_, &QAbstractButton::clicked, this, [this] { setQuery(QString()); });
    ScrPaint::followTheme(box, [this, paintGlass] {
        const Theme &t = ThemeContext::current();
        paintGlass();
        QPalette palette = search_->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, t.ink);
        palette.setColor(QPalette::PlaceholderText, t.muted);
        search_->setPalette(palette);
    });
    return box;
}

QList<IdeaCard *> IdeasView::cards() const
{
    return list_->cards();
}

IdeaCard *IdeasView::card(const QString &ideaId) const
{
    return list_->card(ideaId);
}

// Touches no widget: the chips and the list change when the store reports the new state.
void IdeasView::setTag(const QString &tag)
{
    store_.setUI([&tag](UIState &ui) { ui.tag = tag; });
}

// The query is stored as typed, capitals included, so that the field can show it unchanged; the
// filter lowers its own copy.
void IdeasView::setQuery(const QString &query)
{
    store_.setUI([&query](UIState &ui) { ui.q = query; });
}

void IdeasView::submit()
{
    // A blank draft saves nothing and stays in the box.
    const std::optional<QString> text = IdeaOps::captured(capture_->toPlainText());
    if (!text)
        return;
    store_.edit([&text](Project &project) { IdeaOps::add(project, *text); });
    capture_->clear();
    // A click on the button takes the focus away, so it is put back for the next idea.
    capture_->setFocus(Qt::OtherFocusReason);
    store_.say(QStringLiteral("Idea saved"));
    // Comes after the edit, so that the check is given a store that already holds the new idea.
    Rewards::check(store_, false);
}

void IdeasView::refresh()
{
    const Project *project = store_.currentProject();
    // With the project closed or another one open, this page has nothing to list, so both the
    // cards and the empty panel go.
    if (!project || project->id != projectId_) {
        empty_->parentWidget()->hide();
        list_->hide();
        return;
    }
    const UIState &ui = store_.settings().ui;
    // setText moves the caret to the end. While the user types, both texts are already equal, and
    // skipping the call keeps a caret in the middle of a word where it is.
    if (search_->text() != ui.q)
        search_->setText(ui.q);
    clear_->setVisible(!ui.q.isEmpty());
    showChips(project->ideas, ui.tag);
    const QList<Idea> visible = IdeasFilter::visible(project->ideas, ui.tag, ui.q, &tagMemo_);
    emptyText_->setText(IdeasFilter::emptyText(project->ideas));
    // The panel and the list take turns: exactly one of them is shown from here on.
    empty_->parentWidget()->setVisible(visible.isEmpty());
    list_->setIdeas(project->ideas, visible);
    list_->setVisible(!visible.isEmpty());
}

// Works in two steps: the tags are counted only when the ideas have changed, and the chips are
// made anew only when that count differs from the one they were made for. Otherwise just their
// numbers and the selection are set.
void IdeasView::showChips(const QList<Idea> &ideas, const QString &selected)
{
    // The chips count every idea's tags: a search or a chosen tag leaves them as they were.
    if (tagsStale_ || chips_.isEmpty()) {
        shownTags_ = IdeasFilter::tags(ideas, &tagMemo_);
        tagsStale_ = false;
    }
    const QList<IdeasFilter::TagCount> &tags = shownTags_;
    // Tags are compared with their counts, so a changed number also remakes the row. chips_ is
    // empty only before the first build, since "All" is added even when there are no tags.
    if (tags != chipTags_ || chips_.isEmpty()) {
        chipTags_ = tags;
        // A chip may be what asked for this: the old ones go once control has left them.
        for (ScrChip *chip : std::as_const(chips_))
            retireWidget(chip->parentWidget(), filterFlow_);
        // The list is emptied at once, even if the old widgets live a little longer, so that the
        // positions used below mean the new chips.
        chips_.clear();
        const auto addChip = [this](const QString &text, const QString &tag) {
            // Each chip stands 6 lower than the top of its line, level with the search text.
            auto *holder = new QWidget(filters_);
            auto *inset = new QVBoxLayout(holder);
            inset->setContentsMargins(0, 6, 0, 0);
            auto *chip = new ScrChip(text, std::nullopt);
            inset->addWidget(chip);
            // The tag is captured by value, because the counted list it comes from is replaced
            // later.
            connect(chip, &QAbstractButton::clicked, this, [this, tag] { setTag(tag); });
            filterFlow_->addWidget(holder);
            chips_.append(chip);
        };
        // "All" goes first, which puts the chip of tags[i] at chips_[i + 1]: with the tags war and
        // spy, chips_[2] is "#spy".
        addChip(QStringLiteral("All"), QString());
        for (const IdeasFilter::TagCount &tag : tags)
            addChip(QStringLiteral("#") + tag.tag, tag.tag);
    }
    // This counts ideas, not tags: an idea with two tags counts once here and once at each of its
    // two chips.
    chips_[0]->setCount(ideas.size());
    chips_[0]->setOn(selected.isEmpty());
    for (qsizetype i = 0; i < tags.size(); ++i) {
        chips_[i + 1]->setCount(tags[i].count);
        chips_[i + 1]->setOn(tags[i].tag == selected);
    }
}

} // namespace ink
